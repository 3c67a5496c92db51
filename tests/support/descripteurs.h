// Open file descriptors of the test process, to check that a port is closed and that nothing
// leaks over many readings.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace melvorin::test {

inline int nombre_descripteurs_ouverts() {
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs)
                   .size());
}

// How many of this process's descriptors are open on the device `chemin`.
inline int descripteurs_sur(const QString& chemin) {
    int nombre = 0;
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString& nom :
         fd.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs)) {
        if (QFileInfo(fd.filePath(nom)).symLinkTarget() == chemin) {
            ++nombre;
        }
    }
    return nombre;
}

} // namespace melvorin::test
