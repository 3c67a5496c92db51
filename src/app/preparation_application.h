// What every way into the program does first, the program and its test tool alike: its name,
// under which the system keeps its data (the recovery files), and Qt's texts in French.
#pragma once

class QApplication;

namespace melvorin {

inline constexpr const char* nom_application = "Melvorin";

void preparer_application(QApplication& application);

} // namespace melvorin
