// The busy cursor over every window of the program while a blocking task runs (a reading takes
// at least 2 s, during which nothing is redrawn): set by the constructor, put back by the
// destructor, on whichever path the task ends.
#pragma once

namespace melvorin {

class CurseurOccupe {
public:
    CurseurOccupe();
    ~CurseurOccupe();
    CurseurOccupe(const CurseurOccupe&) = delete;
    CurseurOccupe& operator=(const CurseurOccupe&) = delete;
};

} // namespace melvorin
