// The rate laws fitted on a reaction followed in time, as the practical asks for them: the
// readings of the fit's time window, each weighted by its own uncertainty; both laws; the
// comparison that retains one; the half-reaction time read on the curve at the retained law's
// y½; what the results say of impossible values and of readings far from the law; and what the
// Monte-Carlo draws of the retained law need. No Qt.
#pragma once

#include "analyse/ajustement_cinetique.h"
#include "analyse/lecture_cinetique.h"
#include "analyse/monte_carlo.h"
#include "common/donnees_mesure.h"
#include "experience/experience.h"
#include "experience/grandeur_suivie.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace melvorin {

// The times the laws are fitted on, in s: from the mixing to the last reading by default.
struct FenetreAjustement {
    double debut_s = 0;
    std::optional<double> fin_s; // nothing: to the last reading

    bool operator==(const FenetreAjustement&) const = default;
};

// A reading whose normalised residual (y − f)/u exceeds this is named in the results.
inline constexpr double ecart_normalise_signale = 4;

// A reading that lies far from the retained law.
struct MesureEcartee {
    double t;
    double ecart_u; // (y − f)/u, signed
};

// What a fit of a run found, kept to be shown again, compared and reported.
struct LoisAjustees {
    std::vector<PointMesure> points; // the readings of the fit's time window
    AjustementCinetique ordre_1;
    std::optional<AjustementCinetique> ordre_2;
    std::string refus_ordre_2; // why not, without it
    std::string phrase;        // which law describes the readings better, or why neither
    // The half-reaction time read on the readings at the retained law's y½, or why not.
    std::optional<DemiReactionLue> lue;
    std::optional<ResultatMonteCarlo> tirages; // u(k) of the retained law by draws, once done
    // The law the residuals retain; the first order when they do not decide.
    LoiCinetique retenue = LoiCinetique::premier_ordre;
    std::vector<double> u;    // each fitted reading's standard uncertainty, as `points`
    double debut_s = 0;       // the first and last times fitted
    double fin_s = 0;         //
    std::size_t mesures = 0;  // the run's readings, fitted or not
    std::string demi_non_lue; // why no half-reaction time was read, when none
    std::vector<std::string> avertissements; // impossible values, readings far from the law

    const AjustementCinetique& retenu() const {
        return retenue == LoiCinetique::second_ordre && ordre_2 ? *ordre_2 : ordre_1;
    }
};

// The window as a fit takes it: its start no earlier than the first reading, its end no earlier
// than its start.
FenetreAjustement fenetre_effective(const FenetreAjustement& fenetre,
                                    const std::vector<PointMesure>& lectures);

// `lectures`: the readings the laws may work on (the saturated ones left out), in time order;
// `mesures`: all the run's readings, for the count the results give; `mesurees`: y₀ and y∞
// measured apart, held in both laws. The laws, or why not (in
// French, for the user).
std::variant<LoisAjustees, std::string>
ajuster_lois_du_suivi(GrandeurSuivie grandeur, const std::vector<PointMesure>& lectures,
                      const FenetreAjustement& fenetre, std::size_t mesures,
                      const ValeursMesurees& mesurees = {});

// The results as the window lists them and the report repeats them: the retained law's
// parameters, the time window fitted, the half-reaction time read, the comparison and the
// warnings; the draws' line once they are done.
std::vector<std::string> lignes_resultats_suivi(const LoisAjustees& lois,
                                                const Experience& experience);
// "Par Monte-Carlo (1000 tirages) : k = …".
std::string ligne_tirages(const AjustementCinetique& retenu, const ResultatMonteCarlo& tirages);
// "Ajustement de t = 49.75 s à 240.0 s (96 mesures sur 120)".
std::string ligne_fenetre_ajustee(const LoisAjustees& lois);
// "y∞ mesurée à part, tenue à 0.91 mS/cm ; son u (0.0053 mS/cm) est portée sur k", or nothing.
std::vector<std::string> lignes_valeurs_tenues(const ValeursMesurees& mesurees,
                                               const Experience& experience);

// A time in s as the run's texts write it: to the millisecond, shortest digits ("49.75", "240.0").
std::string texte_temps(double secondes);

} // namespace melvorin
