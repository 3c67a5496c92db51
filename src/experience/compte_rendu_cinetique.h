// The kinetics window's report: the run's settings, the readings' table, and both rate laws with
// their uncertainties, their residuals, the half-reaction time read on the curve and which law
// the residuals retain; numbers with decimal commas, as the other reports. Painted and laid out
// as the other windows' reports are. No Qt.
#pragma once

#include "analyse/ajustement_cinetique.h"
#include "analyse/lecture_cinetique.h"
#include "analyse/monte_carlo.h"
#include "experience/compte_rendu.h"
#include "experience/grandeur_suivie.h"
#include "experience/lois_du_suivi.h"

#include <optional>
#include <string>
#include <vector>

namespace melvorin {

// The run as it was set.
struct ReglagesCompteRenduSuivi {
    std::string titre; // the student's, or empty
    GrandeurSuivie grandeur = GrandeurSuivie::conductivite_2;
    double periode_s = 5;
    std::optional<double> duree_s;      // nothing: until stopped
    std::optional<double> seuil_depart; // started by itself, at this departure
    std::vector<double> periodes;       // those the run used, in order, when more than the one
    bool depuis_fichier = false;        // the readings were opened from a file, not read here
};

// What a rate law's residuals are named in their figure's caption: "de l'ordre 1", the
// quantity's unit, against "t (s)". The window, the comparison and the report say the same.
LegendeResidus legende_residus_de(LoiCinetique loi, const Experience& experience);

ContenuCompteRendu contenu_compte_rendu_cinetique(const SerieMesures& serie,
                                                  const ReglagesCompteRenduSuivi& reglages,
                                                  const std::optional<LoisAjustees>& lois,
                                                  MomentCompteRendu moment);

} // namespace melvorin
