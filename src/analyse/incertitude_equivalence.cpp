#include "analyse/incertitude_equivalence.h"

#include "analyse/equivalence_derivee.h"
#include "analyse/points_finis.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// One realisation of the measurements: each reading moved by its uncertainty and, if asked, each
// volume by a burette reading's, then put back in volume order.
void tirer_points(const std::vector<PointMesure>& mesures, const IncertitudesPoints& incertitudes,
                  bool deplacer_volumes, Generateur& generateur, std::vector<PointMesure>& tires) {
    tires.clear();
    for (const PointMesure& point : mesures) {
        PointMesure tire{point.abscisse, tirer_normale(generateur, point.ordonnee,
                                                       incertitudes.u_lecture(point.ordonnee))};
        if (deplacer_volumes) {
            tire.abscisse = tirer_normale(generateur, point.abscisse, incertitudes.u_volume);
        }
        tires.push_back(tire);
    }
    if (deplacer_volumes) {
        std::stable_sort(
            tires.begin(), tires.end(),
            [](const PointMesure& a, const PointMesure& b) { return a.abscisse < b.abscisse; });
    }
}

} // namespace

std::optional<IncertitudeEquivalence>
incertitude_equivalence(MethodeEquivalence methode, const std::vector<PointMesure>& donnees,
                        const IncertitudesPoints& incertitudes, std::size_t tirages,
                        std::uint64_t graine, const Avancement& avancement) {
    const std::vector<PointMesure> mesures = points_finis_par_volume(donnees);
    const std::optional<double> v_e = volume_equivalence(methode, mesures);
    if (!v_e) {
        return std::nullopt;
    }
    IncertitudeEquivalence resultat{};
    resultat.v_e = *v_e;
    resultat.pas_local = pas_autour(mesures, *v_e);
    // Moving every volume independently swaps neighbours 0.1 mL apart near the jump: the
    // derivative then finds spurious peaks and its spread grows two to twenty times beyond what
    // the volumes really do to V_E. The two lines average the volumes and stay stable, so only
    // they see the volumes drawn; the derivative sees the readings drawn, and the volumes through
    // the grid and burette terms below.
    resultat.volumes_tires = methode == MethodeEquivalence::deux_droites;
    std::vector<PointMesure> tires;
    resultat.tirages = monte_carlo(
        tirages, graine,
        [&](Generateur& generateur) {
            tirer_points(mesures, incertitudes, resultat.volumes_tires, generateur, tires);
            return volume_equivalence(methode, tires);
        },
        avancement);
    if (!resultat.tirages) {
        return std::nullopt;
    }
    resultat.u_tirages = resultat.tirages->ecart_type;
    // What the draws cannot see. The derivative locates V_E only between two readings; the
    // grid's part of its uncertainty is taken as a resolution of half the step (the peak is
    // refined between the readings, not anywhere in the step): (step / 2) / √3 = step / (2√3).
    // The two lines interpolate between many points and have no such grid.
    resultat.u_grille =
        methode == MethodeEquivalence::derivee ? resultat.pas_local / (2 * std::sqrt(3.0)) : 0.0;
    // The burette gives V_E as the difference of the reading at V_E and the zero set before
    // titrating: two readings, each with its own uncertainty, which no draw of the typed volumes
    // includes (the zero shifts every volume at once).
    resultat.u_burette = std::sqrt(2.0) * incertitudes.u_volume;
    // hypot: the squares of volumes near the largest double would overflow.
    resultat.u = std::hypot(resultat.u_tirages, resultat.u_grille, resultat.u_burette);
    return resultat;
}

ConcentrationTitree concentration_titree(const EntreesTitre& entrees, double v_e, double u_v_e,
                                         std::size_t tirages, std::uint64_t graine,
                                         const Avancement& avancement) {
    const auto titre = [&](double v_a, double c_b, double v) {
        return entrees.a / entrees.b * c_b * v / v_a;
    };
    ConcentrationTitree resultat{};
    resultat.c_a = titre(entrees.v_a, entrees.c_b, v_e);
    resultat.u_propagation =
        std::abs(resultat.c_a) *
        std::sqrt(std::pow(entrees.u_v_a / entrees.v_a, 2) +
                  std::pow(entrees.u_c_b / entrees.c_b, 2) + std::pow(u_v_e / v_e, 2));
    if (tirages > 0) {
        resultat.monte_carlo = monte_carlo(
            tirages, graine,
            [&](Generateur& generateur) -> std::optional<double> {
                const double v_a = tirer_normale(generateur, entrees.v_a, entrees.u_v_a);
                const double c_b = tirer_normale(generateur, entrees.c_b, entrees.u_c_b);
                const double v = tirer_normale(generateur, v_e, u_v_e);
                return titre(v_a, c_b, v);
            },
            avancement);
    }
    return resultat;
}

std::optional<IncertitudePka> incertitude_pka(const std::vector<PointMesure>& donnees,
                                              const IncertitudesPoints& incertitudes,
                                              std::size_t tirages, std::uint64_t graine,
                                              const Avancement& avancement) {
    const std::vector<PointMesure> mesures = points_finis_par_volume(donnees);
    const auto pka_de = [](const std::vector<PointMesure>& points) -> std::optional<double> {
        const std::optional<double> v_e = volume_equivalence(MethodeEquivalence::derivee, points);
        if (!v_e) {
            return std::nullopt;
        }
        return ph_interpole(points, *v_e / 2);
    };
    const std::optional<double> pka = pka_de(mesures);
    if (!pka) {
        return std::nullopt;
    }
    IncertitudePka resultat{*pka, std::nullopt};
    std::vector<PointMesure> tires;
    resultat.tirages = monte_carlo(
        tirages, graine,
        [&](Generateur& generateur) {
            tirer_points(mesures, incertitudes, false, generateur, tires);
            return pka_de(tires);
        },
        avancement);
    return resultat;
}

} // namespace melvorin
