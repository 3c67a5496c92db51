/*
 * Computes the uncertainty budget of an experiment's results. verifier_reglages finds the first
 * unacceptable input, incertitudes_type_b turns the inputs into standard uncertainties, and
 * calculer_bilan feeds these to either the calibration line or the titration. A titration goes in
 * order: V_E first, then the titre and the pKa, which are tried only once V_E exists.
 * calculer_bilan does not check its inputs, so verifier_reglages has to be called before it. A
 * stop asked for during any run makes the whole budget nothing.
 */
#include "experience/bilan_incertitudes.h"

#include "analyse/incertitudes_type_b.h"
#include "analyse/textes_analyse.h"

#include <cmath>

namespace melvorin {
namespace {

// The draws of several Monte-Carlo runs, told to one `avancement` as one count.
class AvancementCumule {
public:
    // Only a reference to `avancement` is kept, and the callbacks from etape() capture `this`:
    // both the function and this object must outlive the runs that use them.
    AvancementCumule(const Avancement& avancement, std::size_t etapes)
        : avancement_(avancement)
        , etapes_(etapes) {}
    // The callback for the next run.
    Avancement etape() {
        const std::size_t rang = rang_++;
        if (!avancement_) {
            // An empty callback is passed on as empty, because calling an empty std::function
            // throws.
            return {};
        }
        return [this, rang](std::size_t faits, std::size_t total) {
            // The runs are taken to have the same total. With 3 runs of 1000 draws, draw 400 of
            // the second run (rang 1) is told as 1400 of 3000.
            return avancement_(rang * total + faits, etapes_ * total);
        };
    }

private:
    const Avancement& avancement_;
    std::size_t etapes_;
    std::size_t rang_ = 0;
};

// Why the method gives no V_E on these points, as its box says it; or, when it gives one, that
// every draw was refused.
std::string raison_du_refus(MethodeEquivalence methode, const std::vector<PointMesure>& mesures) {
    // The failed Monte-Carlo result carries no reason, so the method is run once more on the
    // measured points themselves to get one.
    const auto resultat = trouver_equivalence(methode, mesures);
    if (const auto* refus = std::get_if<RefusEquivalence>(&resultat)) {
        return refus->raison;
    }
    return "La méthode a refusé tous les tirages : les mesures sont trop dispersées pour elle.";
}

bool positif(double valeur) {
    // Infinity is greater than 0, hence the separate test that the value is finite; NaN is refused
    // too.
    return std::isfinite(valeur) && valeur > 0;
}

} // namespace

std::optional<std::pair<double, double>> BilanIncertitudes::resultat_principal() const {
    // The standard deviation of the draws takes precedence over the propagation formula when there
    // are draws.
    const auto u_de = [](double u_propagation, const std::optional<ResultatMonteCarlo>& tirages) {
        return tirages ? tirages->ecart_type : u_propagation;
    };
    if (const auto* etalonnage = std::get_if<BilanEtalonnage>(&resultats)) {
        if (etalonnage->inconnue) {
            return std::pair(etalonnage->inconnue->c, u_de(etalonnage->inconnue->u_propagation,
                                                           etalonnage->inconnue->monte_carlo));
        }
        return std::nullopt;
    }
    // The variant has two alternatives, so the titration is what remains here. Its titre is absent
    // when V_E was refused.
    const auto& titrage = std::get<BilanTitrage>(resultats);
    if (titrage.titre) {
        return std::pair(titrage.titre->c_a,
                         u_de(titrage.titre->u_propagation, titrage.titre->monte_carlo));
    }
    return std::nullopt;
}

ReglagesIncertitudes reglages_par_defaut(const Experience& experience) {
    ReglagesIncertitudes reglages;
    // Only the accuracy that suits the instrument is set; the other keeps its default of 0 and
    // adds nothing to the quadrature sums.
    if (experience.regle_calibre == RegleCalibre::echelle_ph) {
        reglages.precision_appareil_absolue = precision_ph_metre;
    } else {
        reglages.precision_appareil_pourcent = precision_conductimetre_pourcent;
    }
    return reglages;
}

IncertitudesTypeB incertitudes_type_b(const ReglagesIncertitudes& reglages,
                                      const Echelle& echelle) {
    // Zeroed at the start, so the two calibration terms stay 0 when the scale has no correction.
    IncertitudesTypeB u{};
    u.u_convertisseur = u_resolution(echelle.pas());
    u.u_precision = u_tolerance(reglages.precision_appareil_absolue);
    if (const auto& correction = echelle.correction()) {
        u.u_etalonnage_absolue = correction->u_absolue;
        u.u_etalonnage_relative = correction->u_relative;
    }
    // Absolute and relative parts are kept apart because a relative one becomes an uncertainty in
    // the scale's unit only once multiplied by a reading, as calculer_bilan does with σ.
    u.u_lecture_absolue = combiner({u.u_convertisseur, u.u_precision, u.u_etalonnage_absolue});
    u.u_lecture_relative = combiner(
        {u_tolerance(reglages.precision_appareil_pourcent / 100), u.u_etalonnage_relative});
    u.u_volume = u_lecture_burette(reglages.graduation_burette, reglages.tolerance_burette);
    u.u_v_a = u_tolerance(reglages.tolerance_pipette);
    // The percentage is taken as a standard uncertainty already, with no division by √3 as for the
    // tolerances: 0.1 mol/L at 1 % gives 0.001 mol/L.
    u.u_c_b = reglages.c_b * reglages.u_relative_c_b_pourcent / 100;
    return u;
}

std::optional<ErreurReglage> verifier_reglages(const Experience& experience,
                                               const ReglagesIncertitudes& reglages) {
    const auto strictement_positif = [](std::string_view champ,
                                        double valeur) -> std::optional<ErreurReglage> {
        if (positif(valeur)) {
            return std::nullopt;
        }
        return ErreurReglage{std::string(champ), "la valeur doit être strictement positive."};
    };
    // Zero is accepted, unlike for the fields below, since reglages_par_defaut leaves the accuracy
    // the instrument does not use at 0.
    if (!(std::isfinite(reglages.precision_appareil_pourcent) &&
          reglages.precision_appareil_pourcent >= 0)) {
        return ErreurReglage{std::string(champs::precision),
                             "la valeur doit être positive ou nulle."};
    }
    if (!(std::isfinite(reglages.precision_appareil_absolue) &&
          reglages.precision_appareil_absolue >= 0)) {
        return ErreurReglage{std::string(champs::precision_ph),
                             "la valeur doit être positive ou nulle."};
    }
    if (experience.analyses.droite_origine) {
        // A missing σ is no error: the calibration then gives its line without an unknown. The
        // burette, pipette and titrant fields are not checked, as the calibration's result does
        // not use them.
        if (reglages.sigma_inconnue) {
            if (auto erreur = strictement_positif(champs::sigma, *reglages.sigma_inconnue)) {
                return erreur;
            }
        }
    } else {
        const std::pair<std::string_view, double> valeurs[] = {
            {champs::graduation_burette, reglages.graduation_burette},
            {champs::tolerance_burette, reglages.tolerance_burette},
            {champs::v_a, reglages.v_a},
            {champs::tolerance_pipette, reglages.tolerance_pipette},
            {champs::c_b, reglages.c_b},
            {champs::u_c_b, reglages.u_relative_c_b_pourcent},
            {champs::a, reglages.a},
            {champs::b, reglages.b},
        };
        for (const auto& [champ, valeur] : valeurs) {
            if (auto erreur = strictement_positif(champ, valeur)) {
                return erreur;
            }
        }
    }
    // The reference has only to be finite; zero and negative values pass.
    if (reglages.reference && !std::isfinite(*reglages.reference)) {
        return ErreurReglage{std::string(experience.analyses.droite_origine
                                             ? champs::reference_c
                                             : champs::reference_c_a),
                             "ce n'est pas un nombre."};
    }
    if (reglages.tirages < tirages_min || reglages.tirages > tirages_max) {
        return ErreurReglage{std::string(champs::tirages),
                             "entre " + std::to_string(tirages_min) + " et " +
                                 std::to_string(tirages_max) + " tirages."};
    }
    return std::nullopt;
}

std::optional<BilanIncertitudes>
calculer_bilan(const Experience& experience, const std::vector<PointMesure>& mesures,
               const Echelle& echelle, const ReglagesIncertitudes& reglages, std::uint64_t graine,
               const Avancement& avancement) {
    // The calibration refusal is a placeholder that either branch replaces. `u` refers to a member
    // of `bilan`, so it has to be read before `bilan` is moved into the return value.
    BilanIncertitudes bilan{reglages, incertitudes_type_b(reglages, echelle),
                            BilanEtalonnage{RefusIncertitudeK::trop_peu_de_points, 0, {}}};
    const IncertitudesTypeB& u = bilan.type_b;
    bool arrete = false;
    // Stopping is remembered, so that the runs after it are not started.
    const Avancement suivi = [&](std::size_t faits, std::size_t total) {
        // Once `arrete` is true the || stops there and `avancement` is not called again; without
        // an `avancement`, nothing stops the runs.
        arrete = arrete || (avancement && !avancement(faits, total));
        return !arrete;
    };

    if (experience.analyses.droite_origine) {
        BilanEtalonnage etalonnage{incertitude_droite_origine(mesures), 0, std::nullopt};
        const auto* droite = std::get_if<IncertitudeDroiteOrigine>(&etalonnage.droite);
        // When the line was refused, the unknown is skipped, but the budget is still returned with
        // the refusal in `droite`.
        if (droite && reglages.sigma_inconnue) {
            const double sigma = *reglages.sigma_inconnue;
            // The relative part is scaled by σ before the quadrature: with 0.003 absolute, 0.002
            // relative and σ = 2, the terms are 0.003 and 0.004, which give 0.005.
            etalonnage.u_sigma = combiner({u.u_lecture_absolue, u.u_lecture_relative * sigma});
            AvancementCumule cumul(suivi, 1);
            etalonnage.inconnue = concentration_inconnue(sigma, etalonnage.u_sigma, *droite,
                                                         reglages.tirages, graine, cumul.etape());
        }
        bilan.resultats = std::move(etalonnage);
        return arrete ? std::nullopt : std::optional(std::move(bilan));
    }

    BilanTitrage titrage{
        experience.methode_equivalence(), std::nullopt, std::nullopt, std::nullopt, {}};
    const bool avec_pka = experience.methode_equivalence() == MethodeEquivalence::derivee;
    // The count of runs is announced before it is known whether V_E will be found; after a refusal
    // the progress ends short of its total.
    AvancementCumule cumul(suivi, avec_pka ? 3 : 2);
    const IncertitudesPoints incertitudes_points{u.u_lecture_absolue, u.u_lecture_relative,
                                                 u.u_volume};
    titrage.equivalence =
        incertitude_equivalence(experience.methode_equivalence(), mesures, incertitudes_points,
                                reglages.tirages, graine, cumul.etape());
    // `arrete` is tested too, so that a run stopped by the user is not explained as a refusal by
    // the method.
    if (!titrage.equivalence && !arrete) {
        titrage.refus = raison_du_refus(experience.methode_equivalence(), mesures);
    }
    if (titrage.equivalence && !arrete) {
        const EntreesTitre entrees{reglages.v_a, u.u_v_a,    reglages.c_b,
                                   u.u_c_b,      reglages.a, reglages.b};
        // Each run gets its own seed, derived from `graine`, so that the titre and the pKa do not
        // reuse the seed of the V_E draws.
        titrage.titre =
            concentration_titree(entrees, titrage.equivalence->v_e, titrage.equivalence->u,
                                 reglages.tirages, graine + 1, cumul.etape());
        if (avec_pka && !arrete) {
            titrage.pka = incertitude_pka(mesures, incertitudes_points, reglages.tirages,
                                          graine + 2, cumul.etape());
        }
    }
    bilan.resultats = std::move(titrage);
    return arrete ? std::nullopt : std::optional(std::move(bilan));
}

} // namespace melvorin
