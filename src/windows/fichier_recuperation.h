// The recovery file of one measurement window, in the user's application-data folder: written
// whole and atomically after each change of the data set, deleted when the window closes the
// normal way. Each window writes its own file, named by its experiment, the program's process
// number and the moment it opened, and holds a lock beside it while it lives: two programs open at once never write the
// same file, and a file whose lock is free was left by a program that is gone (crashed, killed,
// switched off), never by one still running.
#pragma once

#include "experience/experience.h"
#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace melvorin {

// <application data>/recuperation; another folder for the tests.
QString dossier_recuperation();
void remplacer_dossier_recuperation(const QString& dossier);

class FichierRecuperation {
public:
    explicit FichierRecuperation(const Experience& experience);
    // The lock is released; the file stays unless it was deleted.
    ~FichierRecuperation();
    FichierRecuperation(const FichierRecuperation&) = delete;
    FichierRecuperation& operator=(const FichierRecuperation&) = delete;

    // Nothing on success, otherwise why it failed; the previous file is then whole.
    std::optional<QString> ecrire(const SerieMesures& serie);
    void supprimer();
    const QString& chemin() const { return chemin_; }

private:
    const Experience& experience_;
    QString chemin_;
    std::unique_ptr<QLockFile> verrou_;
};

// A file left by a window of this experience that is no longer running: what it holds, or why it
// cannot be read.
struct RecuperationLaissee {
    QString chemin;
    std::variant<EtatRecupere, RecuperationIllisible> contenu;
};
// The most recent first.
std::vector<RecuperationLaissee> recuperations_laissees(const Experience& experience);

// Renames a file that cannot be read back, so that it is neither lost nor offered again; gives its
// new path.
QString mettre_de_cote(const QString& chemin);

} // namespace melvorin
