#include "analyse/equivalence_tangentes.h"

#include "analyse/equivalence_derivee.h"
#include "analyse/points_finis.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// As for the derivative: the jump must be several times steeper than the typical slope.
constexpr double rapport_min_saut = 4.0;

struct Pente {
    double volume;
    double valeur;
};

// The slopes between consecutive volumes, each the mean of itself and its two neighbours, in the
// direction of the jump (a falling curve is turned over, so that the jump always rises).
std::vector<Pente> pentes_lissees(const std::vector<PointDerivee>& brutes, double sens) {
    std::vector<Pente> lissees;
    for (std::size_t i = 0; i < brutes.size(); ++i) {
        const std::size_t debut = i == 0 ? 0 : i - 1;
        const std::size_t fin = std::min(i + 1, brutes.size() - 1);
        double somme = 0;
        for (std::size_t j = debut; j <= fin; ++j) {
            somme += brutes[j].derivee;
        }
        lissees.push_back({brutes[i].volume, sens * somme / double(fin - debut + 1)});
    }
    return lissees;
}

// Where, walking away from the jump at `saut`, the slope first falls to `pente` (interpolated
// between two midpoints); `pas` is −1 before the jump, +1 after it.
std::optional<double> volume_de_pente(const std::vector<Pente>& pentes, std::size_t saut, int pas,
                                      double pente) {
    for (std::size_t i = saut;;) {
        const std::size_t suivant = i + std::size_t(pas);
        if ((pas < 0 && i == 0) || suivant >= pentes.size()) {
            return std::nullopt;
        }
        const Pente& a = pentes[i];
        const Pente& b = pentes[suivant];
        if (b.valeur <= pente && a.valeur >= pente) {
            const double t =
                a.valeur == b.valeur ? 0.0 : (a.valeur - pente) / (a.valeur - b.valeur);
            return a.volume + t * (b.volume - a.volume);
        }
        i = suivant;
    }
}

// The slope at `volume`, interpolated between the midpoints around it.
std::optional<double> pente_en(const std::vector<Pente>& pentes, double volume) {
    for (std::size_t i = 1; i < pentes.size(); ++i) {
        if (volume >= pentes[i - 1].volume && volume <= pentes[i].volume) {
            const double t =
                (volume - pentes[i - 1].volume) / (pentes[i].volume - pentes[i - 1].volume);
            return pentes[i - 1].valeur + t * (pentes[i].valeur - pentes[i - 1].valeur);
        }
    }
    return std::nullopt;
}

// The slope of a line at 45° on a plot whose axes span the measured volumes and pH: where a
// teacher sees the curve leave its plateau and draws the tangent.
double pente_diagonale(const std::vector<PointMesure>& points) {
    const auto [bas, haut] = std::minmax_element(
        points.begin(), points.end(),
        [](const PointMesure& a, const PointMesure& b) { return a.ordonnee < b.ordonnee; });
    return (haut->ordonnee - bas->ordonnee) / (points.back().abscisse - points.front().abscisse);
}

struct Contacts {
    double pente;
    double avant;
    double apres;
};
// The student's point of contact and its slope, where the other side has no point as flat.
struct ContactSeul {
    double pente;
    double volume;
};

// The automatic construction: both tangents at the slope of the plot's diagonal, which touches
// each bend where it leaves its plateau; when one side never flattens that much within the
// volumes measured, the geometric mean of the slopes at the two bends (the largest changes of
// slope), which lies between the jump's slope and the plateaus'.
std::optional<Contacts> contacts_automatiques(const std::vector<Pente>& pentes, std::size_t saut,
                                              double diagonale, std::size_t coude_avant,
                                              std::size_t coude_apres) {
    if (diagonale > 0 && diagonale < pentes[saut].valeur) {
        const std::optional<double> v1 = volume_de_pente(pentes, saut, -1, diagonale);
        const std::optional<double> v2 = volume_de_pente(pentes, saut, +1, diagonale);
        if (v1 && v2) {
            return Contacts{diagonale, *v1, *v2};
        }
    }
    const double p1 = pentes[coude_avant].valeur;
    const double p2 = pentes[coude_apres].valeur;
    if (!(p1 > 0) || !(p2 > 0)) {
        return std::nullopt;
    }
    const double pente = std::sqrt(p1 * p2);
    const std::optional<double> v1 = volume_de_pente(pentes, saut, -1, pente);
    const std::optional<double> v2 = volume_de_pente(pentes, saut, +1, pente);
    if (!v1 || !v2) {
        return std::nullopt;
    }
    return Contacts{pente, *v1, *v2};
}

// A point of contact put by the student: that tangent touches exactly there, at the curve's
// slope there, and the other one where the curve has the same slope on the other side of the
// jump. When it never flattens that much there, no line through a point of that side is a
// tangent: that one alone.
std::variant<std::monostate, Contacts, ContactSeul>
contacts_choisis(const std::vector<Pente>& pentes, std::size_t saut,
                 const std::vector<PointMesure>& points, double choisi) {
    if (!(choisi >= points.front().abscisse && choisi <= points.back().abscisse)) {
        return std::monostate{};
    }
    const double volume_saut = pentes[saut].volume;
    const double choisie =
        pente_en(pentes, choisi)
            .value_or(choisi < volume_saut ? pentes.front().valeur : pentes.back().valeur);
    // On a noisy plateau the slope can read 0 or below: the flattest slope that still rises.
    const double pente = std::clamp(choisie, pentes[saut].valeur * 1e-3, pentes[saut].valeur);
    const bool avant = choisi < volume_saut;
    const std::optional<double> autre = volume_de_pente(pentes, saut, avant ? +1 : -1, pente);
    if (!autre) {
        return ContactSeul{pente, choisi};
    }
    return avant ? Contacts{pente, choisi, *autre} : Contacts{pente, *autre, choisi};
}

// The jump: the steepest slope, rising or falling, several times the typical one; the smoothed
// slopes in its direction and where it is among them.
struct Saut {
    std::vector<Pente> pentes;
    std::size_t indice;
    double sens; // −1 for a falling curve
};

std::variant<Saut, RefusTangentes> trouver_saut(const std::vector<PointMesure>& donnees) {
    const std::vector<PointDerivee> brutes = derivee(donnees);
    if (brutes.size() + 1 < points_min_tangentes) {
        return RefusTangentes::trop_peu_de_points;
    }
    const auto plus_raide =
        std::max_element(brutes.begin(), brutes.end(), [](const auto& a, const auto& b) {
            return std::abs(a.derivee) < std::abs(b.derivee);
        });
    const double sens = plus_raide->derivee < 0 ? -1.0 : 1.0;
    std::vector<double> valeurs;
    for (const PointDerivee& p : brutes) {
        if (!std::isfinite(p.derivee)) {
            return RefusTangentes::pas_de_saut; // volumes too close for a slope
        }
        valeurs.push_back(std::abs(p.derivee));
    }
    std::nth_element(valeurs.begin(), valeurs.begin() + std::ptrdiff_t(valeurs.size() / 2),
                     valeurs.end());
    const double typique = valeurs[valeurs.size() / 2];
    if (!(std::abs(plus_raide->derivee) > rapport_min_saut * typique)) {
        return RefusTangentes::pas_de_saut;
    }
    std::vector<Pente> pentes = pentes_lissees(brutes, sens);
    const auto indice = std::size_t(
        std::max_element(pentes.begin(), pentes.end(),
                         [](const Pente& a, const Pente& b) { return a.valeur < b.valeur; }) -
        pentes.begin());
    return Saut{std::move(pentes), indice, sens};
}

// The bends: the largest change of slope per millilitre on each side of the jump, rising before
// it and falling after it; nothing when a side has none.
std::optional<std::pair<std::size_t, std::size_t>> trouver_coudes(const Saut& saut) {
    const std::vector<Pente>& pentes = saut.pentes;
    const auto courbure = [&](std::size_t i) {
        return (pentes[i + 1].valeur - pentes[i - 1].valeur) /
               (pentes[i + 1].volume - pentes[i - 1].volume);
    };
    std::optional<std::size_t> coude_avant;
    std::optional<std::size_t> coude_apres;
    for (std::size_t i = 1; i + 1 < pentes.size(); ++i) {
        if (i < saut.indice && (!coude_avant || courbure(i) > courbure(*coude_avant))) {
            coude_avant = i;
        }
        if (i > saut.indice && (!coude_apres || courbure(i) < courbure(*coude_apres))) {
            coude_apres = i;
        }
    }
    if (!coude_avant || !coude_apres || !(courbure(*coude_avant) > 0) ||
        !(courbure(*coude_apres) < 0)) {
        return std::nullopt;
    }
    return std::pair(*coude_avant, *coude_apres);
}

// Where the curve crosses the halfway parallel y = pente × V + b_milieu (in the jump's direction)
// between the two points of contact: the first measured segment where curve − parallel changes
// sign.
std::optional<double> croisement_parallele(const std::vector<PointMesure>& donnees, double sens,
                                           double pente, double b_milieu, double v1, double v2) {
    std::vector<double> volumes{v1};
    for (const PointMesure& point : donnees) {
        if (point.abscisse > v1 && point.abscisse < v2) {
            volumes.push_back(point.abscisse);
        }
    }
    volumes.push_back(v2);
    const auto ecart = [&](double v) {
        return sens * *ph_interpole(donnees, v) - (pente * v + b_milieu);
    };
    for (std::size_t i = 1; i < volumes.size(); ++i) {
        const double e0 = ecart(volumes[i - 1]);
        const double e1 = ecart(volumes[i]);
        if ((e0 <= 0 && e1 >= 0) || (e0 >= 0 && e1 <= 0)) {
            return e0 == e1 ? volumes[i - 1]
                            : volumes[i - 1] + e0 / (e0 - e1) * (volumes[i] - volumes[i - 1]);
        }
    }
    return std::nullopt;
}

TangenteSansParallele tangente_seule(const std::vector<PointMesure>& donnees, double sens,
                                     ContactSeul contact) {
    const double y = *ph_interpole(donnees, contact.volume);
    const double pente = sens * contact.pente;
    return {{contact.volume, y}, {pente, y - pente * contact.volume}, contact.volume};
}

} // namespace

std::variant<EquivalenceTangentes, TangenteSansParallele, RefusTangentes>
equivalence_tangentes(const std::vector<PointMesure>& donnees_brutes,
                      std::optional<double> contact_choisi) {
    const std::vector<PointMesure> donnees = points_finis_par_volume(donnees_brutes);
    const auto trouve = trouver_saut(donnees);
    if (const auto* refus = std::get_if<RefusTangentes>(&trouve)) {
        return *refus;
    }
    const Saut& saut = std::get<Saut>(trouve);
    const auto coudes = trouver_coudes(saut);
    if (!coudes) {
        return RefusTangentes::pas_de_coude;
    }
    std::optional<Contacts> contacts;
    if (!contact_choisi) {
        contacts = contacts_automatiques(saut.pentes, saut.indice, pente_diagonale(donnees),
                                         coudes->first, coudes->second);
    } else {
        const auto choisis = contacts_choisis(saut.pentes, saut.indice, donnees, *contact_choisi);
        if (const auto* seul = std::get_if<ContactSeul>(&choisis)) {
            return tangente_seule(donnees, saut.sens, *seul);
        }
        if (const auto* deux = std::get_if<Contacts>(&choisis)) {
            contacts = *deux;
        }
    }
    if (!contacts) {
        return RefusTangentes::pas_de_coude;
    }
    const double sens = saut.sens;
    const double pente = contacts->pente;
    const double v1 = contacts->avant;
    const double v2 = contacts->apres;
    const std::optional<double> y1 = ph_interpole(donnees, v1);
    const std::optional<double> y2 = ph_interpole(donnees, v2);
    if (!y1 || !y2) {
        return RefusTangentes::pas_de_coude;
    }
    // In the jump's direction: y = pente × V + b for each tangent, the halfway parallel between.
    const double b1 = sens * *y1 - pente * v1;
    const double b2 = sens * *y2 - pente * v2;
    const double b_milieu = (b1 + b2) / 2;
    const std::optional<double> v_e = croisement_parallele(donnees, sens, pente, b_milieu, v1, v2);
    if (!v_e) {
        return RefusTangentes::pas_de_coude;
    }
    EquivalenceTangentes resultat{};
    resultat.v_e = *v_e;
    resultat.ph_equivalence = *ph_interpole(donnees, *v_e);
    resultat.pente = sens * pente;
    resultat.contact_avant = {v1, *y1};
    resultat.contact_apres = {v2, *y2};
    resultat.tangente_avant = {sens * pente, sens * b1};
    resultat.tangente_apres = {sens * pente, sens * b2};
    resultat.parallele_milieu = {sens * pente, sens * b_milieu};
    resultat.contact_choisi = contact_choisi;
    return resultat;
}

} // namespace melvorin
