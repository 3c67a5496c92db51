// A reaction followed in time, as its session file holds it, and back: the run's settings (the
// quantity with its calibre, the period, the duration, the title, the automatic start), its
// readings with their saturation, the fit's time window and whether the laws were fitted. The
// fit itself is done again on opening. No Qt.
#pragma once

#include "analyse/ajustement_cinetique.h"
#include "experience/grandeur_suivie.h"
#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace melvorin {

struct ReglagesSeanceSuivi {
    GrandeurSuivie grandeur = GrandeurSuivie::conductivite_2;
    double periode_s = 5;
    std::optional<double> duree_min; // nothing: "jusqu'à l'arrêt"
    std::string titre;
    bool depart_automatique = false;
    double seuil_depart = 0.05;
    std::optional<double> seuil_du_depart; // the departure the run started at by itself
    double debut_ajustement_s = 0;
    std::optional<double> fin_ajustement_s; // nothing: to the last reading
    bool lois_ajustees = false;
    // The wall-clock time of the run's t = 0 (ms since 1970), for a run that can go on.
    std::optional<double> origine_ms;
    std::vector<double> periodes_utilisees; // in order, when the run used more than one
    bool interrompu = false;                // stopped by a failure, not by the user
    ValeursMesurees mesurees;               // y₀ and y∞ measured apart, held in the fits
};

EtatRecupere etat_de_suivi(const SerieMesures& serie, const ReglagesSeanceSuivi& reglages,
                           std::int64_t horodatage);

// The settings of a session of a reaction followed in time; nothing for another experiment's.
// Settings the file does not name keep their defaults.
std::optional<ReglagesSeanceSuivi> reglages_de_suivi(const EtatRecupere& etat);

} // namespace melvorin
