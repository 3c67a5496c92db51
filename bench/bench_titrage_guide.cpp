// Titrations simulated from the chemistry (the charge balance solved for [H3O+], water included):
// a virtual burette follows the next volume advised, or 20 readings evenly spread over its 25 mL,
// and V_E is found by the derivative method, with and without the parabola through its peak;
// Gran's estimate is judged from the advised readings below 0.9 V_E. Strong acids and weak ones of
// pKa 3 to 6, no water added, C_A 0.01–0.1 mol/L, V_E 5–20 mL, the board's 10-bit step on the pH
// scale, pH noise 0.01–0.03, the volume delivered off the reading by up to half a graduation.
// Prints its figures; never fails.
#include "analyse/chimie.h"
#include "analyse/equivalence_derivee.h"
#include "analyse/estimation_gran.h"
#include "analyse/prochain_ajout.h"
#include "analyse/saut_titrage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace melvorin;

namespace {

constexpr int titrages = 200;
constexpr int lectures = 20;
constexpr double graduation_ml = 0.1;
constexpr double pas_convertisseur_ph = 14.0 / 1023;

struct Simulation {
    test::Titrage titrage;
    double bruit_ph;
    std::mt19937 hasard;

    // What the student records after adding up to the burette's reading `v_lu`.
    PointMesure lire(double v_lu) {
        std::uniform_real_distribution<double> ecart(-graduation_ml / 2, graduation_ml / 2);
        std::normal_distribution<double> bruit(0, bruit_ph);
        const double v_reel = std::max(0.0, v_lu + ecart(hasard));
        const double ph = test::ph(titrage, v_reel) + bruit(hasard);
        return {v_lu, std::round(ph / pas_convertisseur_ph) * pas_convertisseur_ph};
    }
};

// The steepest interval of the derivative, or its end when it has none.
std::vector<PointDerivee>::const_iterator pic(const std::vector<PointDerivee>& d) {
    return std::max_element(d.begin(), d.end(), [](const auto& a, const auto& b) {
        return std::abs(a.derivee) < std::abs(b.derivee);
    });
}

// V_E as the window estimates it: Gran's before the jump, the derivative's once it is passed.
std::optional<double> estimation_en_cours(const std::vector<PointMesure>& points) {
    if (saut_franchi(points)) {
        const auto equivalence = equivalence_derivee(points);
        if (const auto* e = std::get_if<EquivalenceDerivee>(&equivalence)) {
            return e->v_e;
        }
        return points.back().abscisse; // passed: no half-way rule any more
    }
    const auto gran = estimer_gran(points);
    if (const auto* e = std::get_if<EstimationGran>(&gran)) {
        return e->v_e;
    }
    return std::nullopt;
}

std::vector<PointMesure> suivre_le_conseil(Simulation& s) {
    std::vector<PointMesure> points{s.lire(0)};
    while (int(points.size()) < lectures) {
        const double pas = prochain_ajout_ph(points, estimation_en_cours(points));
        points.push_back(
            s.lire(std::round((points.back().abscisse + pas) / graduation_ml) * graduation_ml));
    }
    return points;
}

std::vector<PointMesure> pas_reguliers(Simulation& s) {
    std::vector<PointMesure> points;
    for (int k = 0; k < lectures; ++k) {
        points.push_back(
            s.lire(std::round(25.0 * k / (lectures - 1) / graduation_ml) * graduation_ml));
    }
    return points;
}

// V_E with the parabola (the window's method), and the middle of the steepest interval.
std::pair<std::optional<double>, std::optional<double>>
v_e_derivee(const std::vector<PointMesure>& points) {
    std::optional<double> parabole;
    const auto equivalence = equivalence_derivee(points);
    if (const auto* e = std::get_if<EquivalenceDerivee>(&equivalence)) {
        parabole = e->v_e;
    }
    std::optional<double> milieu;
    const auto d = derivee(points);
    if (!d.empty()) {
        milieu = pic(d)->volume;
    }
    return {parabole, milieu};
}

double moyenne(const std::vector<double>& valeurs) {
    double somme = 0;
    for (const double v : valeurs) {
        somme += v;
    }
    return valeurs.empty() ? NAN : somme / double(valeurs.size());
}

struct Figures {
    std::vector<double> conseil_parabole, conseil_milieu, reguliers_parabole, reguliers_milieu;
    int saut_couvert = 0, dans_3u = 0, dans_2u = 0;
    std::vector<double> u_relatifs;
};

void juger_un_titrage(const test::Titrage& titrage, double bruit, unsigned graine, Figures& f) {
    const double v_e = titrage.v_equivalence();
    Simulation conseil{titrage, bruit, std::mt19937(graine)};
    Simulation reguliers{titrage, bruit, std::mt19937(graine + 100000)};
    const auto guides = suivre_le_conseil(conseil);
    const auto [cp, cm] = v_e_derivee(guides);
    const auto [rp, rm] = v_e_derivee(pas_reguliers(reguliers));
    const auto erreur = [&](std::optional<double> trouve) {
        return trouve ? std::abs(*trouve - v_e) : v_e; // no V_E found: the whole of it missed
    };
    f.conseil_parabole.push_back(erreur(cp));
    f.conseil_milieu.push_back(erreur(cm));
    f.reguliers_parabole.push_back(erreur(rp));
    f.reguliers_milieu.push_back(erreur(rm));
    // The jump covered: 3 readings past V_E, the last 1 pH above the pH at V_E.
    const auto apres = std::count_if(guides.begin(), guides.end(),
                                     [&](const PointMesure& p) { return p.abscisse > v_e; });
    f.saut_couvert += apres >= 3 && guides.back().ordonnee >= test::ph(titrage, v_e) + 1;
    std::vector<PointMesure> avant;
    std::copy_if(guides.begin(), guides.end(), std::back_inserter(avant),
                 [&](const PointMesure& p) { return p.abscisse < 0.9 * v_e; });
    const auto gran = estimer_gran(avant);
    if (const auto* e = std::get_if<EstimationGran>(&gran)) {
        f.dans_3u += std::abs(e->v_e - v_e) <= 3 * e->u_v_e;
        f.dans_2u += std::abs(e->v_e - v_e) <= 2 * e->u_v_e;
        f.u_relatifs.push_back(e->u_v_e / v_e);
    }
}

Figures juger(unsigned graine) {
    std::mt19937 tirage(graine);
    std::uniform_real_distribution<double> uniforme(0, 1);
    Figures f;
    for (int i = 0; i < titrages; ++i) {
        const bool fort = uniforme(tirage) < 0.3;
        const double pka = fort ? -1 : 3 + 3 * uniforme(tirage);
        const double c_a = 0.01 + 0.09 * uniforme(tirage);
        const double v_e = 5 + 15 * uniforme(tirage);
        const test::Titrage titrage{c_a, 20, 0, c_a * 20 / v_e, pka};
        const double bruit = 0.01 + 0.02 * uniforme(tirage);
        juger_un_titrage(titrage, bruit, graine * 1000 + unsigned(i), f);
    }
    std::sort(f.u_relatifs.begin(), f.u_relatifs.end());
    return f;
}

void afficher(unsigned graine, const Figures& f) {
    const double n = titrages;
    std::printf("tirage %u\n", graine);
    std::printf("  |erreur V_E| moyenne, derivee avec parabole : conseil %.3f mL, pas reguliers "
                "%.3f mL, rapport %.3f (objectif <= 0,2)\n",
                moyenne(f.conseil_parabole), moyenne(f.reguliers_parabole),
                moyenne(f.conseil_parabole) / moyenne(f.reguliers_parabole));
    std::printf("  |erreur V_E| moyenne, milieu du plus fort intervalle : conseil %.3f mL, pas "
                "reguliers %.3f mL, rapport %.3f (objectif <= 0,2)\n",
                moyenne(f.conseil_milieu), moyenne(f.reguliers_milieu),
                moyenne(f.conseil_milieu) / moyenne(f.reguliers_milieu));
    std::printf("  saut couvert : %.1f %% (objectif >= 95 %%)\n", 100 * f.saut_couvert / n);
    std::printf("  Gran sous 0,9 V_E : dans 3u %.1f %% (>= 95 %%), dans 2u %.1f %% (>= 90 %%), "
                "%zu estimations, u median %.2f %% de V_E (<= 3 %%)\n",
                100 * f.dans_3u / n, 100 * f.dans_2u / n, f.u_relatifs.size(),
                f.u_relatifs.empty() ? NAN : 100 * f.u_relatifs[f.u_relatifs.size() / 2]);
}

} // namespace

// Five draws of 200 titrations, so that the figures are seen not to hang on one draw.
int main() {
    std::printf("%d titrages de %d lectures\n", titrages, lectures);
    for (const unsigned graine : {2026u, 1u, 2u, 3u, 4u}) {
        afficher(graine, juger(graine));
    }
    return 0;
}
