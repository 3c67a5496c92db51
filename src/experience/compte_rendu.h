// What a practical's report says, as text: the experiment's title, the moment, the table of points
// and each result shown in the window with the method and the inputs it came from. Numbers take a
// decimal comma, as a French report writes them. The pages are laid out apart
// (mise_en_page_compte_rendu.h) and painted by the window. No Qt.
#pragma once

#include "common/texte_nombre.h" // avec_virgules_decimales, for the report's texts
#include "experience/experience.h"
#include "experience/serie_mesures.h"

#include <optional>
#include <string>
#include <vector>

namespace melvorin {

// A saturated reading's ordinate is followed by " *", which a result under the table explains.
struct LigneTableau {
    std::string abscisse;
    std::string ordonnee;
};
inline constexpr const char* marque_saturee = " *";
// One taken before its reading had settled, by " ~", explained the same way.
inline constexpr const char* marque_non_stabilisee = " ~";

inline constexpr const char* titre_resultat_regression = "Régression linéaire";

// What a result's residuals are named in their figure's caption, when not the calibration
// line's ("σ − K·c", mS/cm, against c).
struct LegendeResidus {
    std::string residu; // "de l'ordre 1"
    std::string unite;
    std::string abscisse; // "t (s)"
};

// A result under its title, one paragraph per line, and the figures the window showed beside
// it: the Monte-Carlo draws' histogram, the calibration line's residuals.
struct ResultatCompteRendu {
    std::string titre;
    std::vector<std::string> lignes;
    std::optional<ResultatMonteCarlo> tirages{};
    std::string grandeur{}; // the histogram's axis: "V_E (mL)"
    std::vector<PointMesure> residus{};
    std::optional<LegendeResidus> legende_residus{};
};

struct ContenuCompteRendu {
    std::string titre;
    std::string date; // "15/12/2026 à 14:32"
    std::string entete_abscisse;
    std::string entete_ordonnee;
    std::vector<LigneTableau> lignes;
    std::vector<ResultatCompteRendu> resultats;
};

struct MomentCompteRendu {
    int jour, mois, annee, heure, minute;
};

// The report of an experiment's window: its title and axes are the experiment's, and its
// uncertainties are reported when the experiment offers them.
ContenuCompteRendu contenu_compte_rendu(const Experience& experience, const SerieMesures& serie,
                                        MomentCompteRendu moment);

} // namespace melvorin
