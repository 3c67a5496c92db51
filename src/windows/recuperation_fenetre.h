// The recovery part of an experiment's window: its own recovery file, kept up to date after each
// change of its series (a point added is appended), and the files of interrupted sessions of the
// same experiment offered back when the window opens. A second kind of window uses it as is.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/experience.h"
#include "experience/serie_mesures.h"
#include "stockage/fichier_recuperation.h"

#include <optional>

class QWidget;

namespace melvorin {

class RecuperationFenetre {
public:
    explicit RecuperationFenetre(const Experience& experience);
    // The window's normal end: its file goes with it.
    ~RecuperationFenetre();
    RecuperationFenetre(const RecuperationFenetre&) = delete;
    RecuperationFenetre& operator=(const RecuperationFenetre&) = delete;

    struct PointAjoute {
        PointMesure point;
        bool saturee;
        bool non_stabilisee = false;
    };
    // After a change worth keeping; `ajout`, when the change was that point added. Silent: a
    // safety net that fails (a full disk) must not stop the practical with a box at each point.
    void sauvegarder(const SerieMesures& serie, std::optional<PointAjoute> ajout = std::nullopt);
    // The same for a window whose file holds more than its series (a run's settings): the whole
    // state written, or one point appended to a file that holds the points before it.
    void ecrire(const EtatRecupere& etat);
    void ajouter(PointMesure point, bool saturee);
    // Offers the interrupted sessions back, the most recent first, with boxes over `proprietaire`;
    // a file that cannot be read is set aside with a message. True when one was taken back into
    // `serie`.
    bool proposer(QWidget* proprietaire, SerieMesures& serie);
    // The same, giving the state taken back for the window to restore.
    std::optional<EtatRecupere> proposer_etat(QWidget* proprietaire);
    const FichierRecuperation& fichier() const { return fichier_; }

private:
    const Experience& experience_;
    FichierRecuperation fichier_;
};

} // namespace melvorin
