#include "analyse/stabilite_lecture.h"

#include "analyse/droite.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

constexpr double par_10_s = 10;

} // namespace

AttenteStabilite::AttenteStabilite(CritereStabilite critere, double debut_s)
    : critere_(critere)
    , debut_s_(debut_s)
    , fin_s_(debut_s + critere.attente_max_s) {}

JugementStabilite AttenteStabilite::recevoir(double t_s, double valeur) {
    if (!std::isfinite(valeur)) {
        // A reading that is no value breaks the run of settled ones.
        fenetre_.clear();
        return {t_s >= fin_s_ ? EtatStabilite::attente_depassee : EtatStabilite::instable, valeur,
                std::nullopt};
    }
    fenetre_.push_back({t_s, valeur});
    // Kept: the readings within the window, and the last one before it, which says that the
    // window is covered.
    while (fenetre_.size() > 2 && fenetre_[1].t <= t_s - critere_.fenetre_s) {
        fenetre_.pop_front();
    }
    // The least-squares slope, from sums shifted to the window's first reading.
    SommesDroite sommes;
    for (const Lecture& l : fenetre_) {
        sommes.ajouter(l.t - fenetre_.front().t, l.valeur - fenetre_.front().valeur);
    }
    std::optional<double> derive;
    if (sommes.dispersion_x() > 0) {
        derive = sommes.droite().pente * par_10_s;
    }
    const bool couverte = fenetre_.front().t <= t_s - critere_.fenetre_s;
    const double attendu = t_s - debut_s_;
    if (!couverte || attendu < critere_.attente_min_s) {
        return {t_s >= fin_s_ ? EtatStabilite::attente_depassee : EtatStabilite::en_attente, valeur,
                derive};
    }
    // The band over the window itself: the reading just before it only says it is covered.
    const auto debut =
        fenetre_.front().t < t_s - critere_.fenetre_s ? fenetre_.begin() + 1 : fenetre_.begin();
    const auto [bas, haut] =
        std::minmax_element(debut, fenetre_.end(),
                            [](const Lecture& a, const Lecture& b) { return a.valeur < b.valeur; });
    const double bande = critere_.bande_absolue + critere_.bande_relative * std::abs(valeur);
    if (haut->valeur - bas->valeur <= bande) {
        return {EtatStabilite::stable, valeur, derive};
    }
    return {t_s >= fin_s_ ? EtatStabilite::attente_depassee : EtatStabilite::instable, valeur,
            derive};
}

} // namespace melvorin
