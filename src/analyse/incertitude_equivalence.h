// The uncertainty of a titration's results: V_E by Monte-Carlo through the window's own method,
// the titrated concentration C_A by propagation and by Monte-Carlo, and the pKa read at the
// half-equivalence. No Qt.
#pragma once

#include "analyse/methode_equivalence.h"
#include "analyse/monte_carlo.h"
#include "common/donnees_mesure.h"

#include <optional>
#include <vector>

namespace melvorin {

// What is known of each point: the reading's standard uncertainty, u_absolue combined with
// u_relative × the reading, and the typed volume's, one burette reading.
struct IncertitudesPoints {
    double u_lecture_absolue = 0;
    double u_lecture_relative = 0;
    double u_volume = 0;
    double u_lecture(double lecture) const {
        return std::sqrt(u_lecture_absolue * u_lecture_absolue +
                         u_lecture_relative * u_lecture_relative * lecture * lecture);
    }
};

struct IncertitudeEquivalence {
    double v_e; // the method on the points as measured
    std::optional<ResultatMonteCarlo> tirages;
    double u_tirages;   // the draws' standard deviation
    double u_grille;    // the volume grid, for the derivative method
    double u_burette;   // V_E as a difference of two burette readings
    double u;           // all three in quadrature
    double pas_local;   // between the measured volumes on either side of V_E
    bool volumes_tires; // whether the draws moved the volumes too
};

// Nothing when the method refuses the points as measured, or when the draws were stopped or all
// refused.
std::optional<IncertitudeEquivalence>
incertitude_equivalence(MethodeEquivalence methode, const std::vector<PointMesure>& donnees,
                        const IncertitudesPoints& incertitudes, std::size_t tirages,
                        std::uint64_t graine, const Avancement& avancement = {});

// C_A = (a/b)·C_B·V_E / V_A, a and b the stoichiometric numbers of the titrated species and of
// the titrant.
struct EntreesTitre {
    double v_a, u_v_a; // mL, the sample
    double c_b, u_c_b; // mol/L, the titrant
    double a = 1, b = 1;
};

struct ConcentrationTitree {
    double c_a;
    double u_propagation; // relative uncertainties in quadrature
    std::optional<ResultatMonteCarlo> monte_carlo;
};

ConcentrationTitree concentration_titree(const EntreesTitre& entrees, double v_e, double u_v_e,
                                         std::size_t tirages, std::uint64_t graine,
                                         const Avancement& avancement = {});

// The pKa as the pH at V_E / 2 by the derivative method, and its spread under the same draws of
// the readings as V_E. Nothing when V_E / 2 lies before the first volume measured.
struct IncertitudePka {
    double pka;
    std::optional<ResultatMonteCarlo> tirages;
};
std::optional<IncertitudePka> incertitude_pka(const std::vector<PointMesure>& donnees,
                                              const IncertitudesPoints& incertitudes,
                                              std::size_t tirages, std::uint64_t graine,
                                              const Avancement& avancement = {});

} // namespace melvorin
