#include "support/capture_sortie.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace melvorin::test {

CaptureSortie::CaptureSortie() {
    std::fflush(stdout);
    char modele[] = "/tmp/melvorin-sortie-XXXXXX";
    fichier_ = mkstemp(modele);
    unlink(modele);
    sortie_sauvegardee_ = dup(STDOUT_FILENO);
    dup2(fichier_, STDOUT_FILENO);
}

CaptureSortie::~CaptureSortie() {
    arreter();
}

void CaptureSortie::arreter() {
    if (arretee_) {
        return;
    }
    arretee_ = true;
    std::fflush(stdout);
    dup2(sortie_sauvegardee_, STDOUT_FILENO);
    close(sortie_sauvegardee_);
    lseek(fichier_, 0, SEEK_SET);
    char tampon[4096];
    ssize_t lus = 0;
    while ((lus = read(fichier_, tampon, sizeof tampon)) > 0) {
        octets_.append(tampon, lus);
    }
    close(fichier_);
}

QByteArray CaptureSortie::octets() {
    arreter();
    return octets_;
}

QStringList CaptureSortie::lignes() {
    QStringList resultat = QString::fromUtf8(octets()).split(QLatin1Char('\n'));
    if (!resultat.isEmpty() && resultat.last().isEmpty()) {
        resultat.removeLast();
    }
    return resultat;
}

} // namespace melvorin::test
