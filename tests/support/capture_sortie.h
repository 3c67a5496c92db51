// Captures what the code under test writes on standard output (the diagnostic lines), at the
// file descriptor level so that nothing escapes a buffered stream.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace melvorin::test {

class CaptureSortie {
public:
    CaptureSortie();
    ~CaptureSortie();
    CaptureSortie(const CaptureSortie&) = delete;
    CaptureSortie& operator=(const CaptureSortie&) = delete;

    // Stops the capture (if still running) and gives the bytes written.
    QByteArray octets();
    // The same, decoded as UTF-8 and split into lines, without the final empty one.
    QStringList lignes();

private:
    void arreter();

    int sortie_sauvegardee_ = -1;
    int fichier_ = -1;
    bool arretee_ = false;
    QByteArray octets_;
};

} // namespace melvorin::test
