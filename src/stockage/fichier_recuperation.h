// The recovery file of one measurement window, in the user's application-data folder: written
// whole and atomically after a change of the data set, or appended to when the change is one
// point added; deleted when the window closes the normal way. Each window writes its own file,
// named by its experiment, the program's process number and the moment it opened, and holds a
// lock beside it while it lives: two programs open at once never write the same file, and a file
// whose lock is free was left by a program that is gone (crashed, killed, switched off), never by
// one still running.
#pragma once

#include "common/donnees_mesure.h"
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
    // `experience`: the experiment's identifier, which names the file.
    explicit FichierRecuperation(const QString& experience);
    // The lock is released; the file stays unless it was deleted.
    ~FichierRecuperation();
    FichierRecuperation(const FichierRecuperation&) = delete;
    FichierRecuperation& operator=(const FichierRecuperation&) = delete;

    // Writes the whole state. Nothing on success, otherwise why it failed; the previous file is
    // then whole.
    std::optional<QString> ecrire(const EtatRecupere& etat);
    // Whether the file holds the data set as it was before a point was added to its
    // `nombre_points_avant`, so that ajouter() can append that point.
    bool peut_ajouter(std::size_t nombre_points_avant) const {
        return points_ecrits_ == nombre_points_avant;
    }
    // Appends one added point, written to the disk before this returns: a few dozen bytes,
    // however long the series. On a failure the next change writes the whole file again.
    std::optional<QString> ajouter(PointMesure point, bool saturee, std::int64_t horodatage,
                                   bool non_stabilisee = false);
    void supprimer();
    const QString& chemin() const { return chemin_; }

private:
    QString chemin_;
    std::unique_ptr<QLockFile> verrou_;
    // The points the file holds, when it is known to hold the window's data set.
    std::optional<std::size_t> points_ecrits_;
};

// A file left by a window of this experience that is no longer running: what it holds, or why it
// cannot be read.
struct RecuperationLaissee {
    QString chemin;
    std::variant<EtatRecupere, RecuperationIllisible> contenu;
};
// The most recent first.
std::vector<RecuperationLaissee> recuperations_laissees(const QString& experience);

// Renames a file that cannot be read back, so that it is neither lost nor offered again; gives its
// new path.
QString mettre_de_cote(const QString& chemin);

} // namespace melvorin
