#include "experience/equivalence_tracee.h"

#include "analyse/points_finis.h"
#include "analyse/textes_analyse.h"

#include <algorithm>

namespace melvorin {
namespace {

SegmentScene segment(const Droite& droite, double debut, double fin) {
    return {{debut, droite.valeur(debut)}, {fin, droite.valeur(fin)}};
}

// The two-line method draws each line across its group and on to the crossing.
EquivalenceScene trace_deux_droites(const EquivalenceDeuxDroites& equivalence) {
    EquivalenceScene trace;
    trace.droites = {
        segment(equivalence.avant, std::min(equivalence.debut_avant, equivalence.v_e),
                std::max(equivalence.fin_avant, equivalence.v_e)),
        segment(equivalence.apres, std::min(equivalence.debut_apres, equivalence.v_e),
                std::max(equivalence.fin_apres, equivalence.v_e)),
    };
    trace.v_e = equivalence.v_e;
    trace.etiquette = texte_volume_equivalence(equivalence.v_e);
    return trace;
}

// The derivative method draws only the mark at V_E.
EquivalenceScene trace_derivee(const EquivalenceDerivee& equivalence) {
    return {{}, equivalence.v_e, texte_volume_equivalence(equivalence.v_e), {}, {}, {}, 0};
}

// The parallel tangents: each tangent on either side of its point of contact, the halfway
// parallel from one to the other and as far beyond, the mark at V_E, and the two points of
// contact to drag. A tangent spans at least a quarter of the volumes measured, so that it stands
// apart from the curve it touches even when both are steep.
EquivalenceScene trace_tangentes(const EquivalenceTangentes& tangentes, double etendue_volumes) {
    const double avant = tangentes.contact_avant.abscisse;
    const double apres = tangentes.contact_apres.abscisse;
    const double demi_longueur = std::max(apres - avant, etendue_volumes / 4) / 2;
    EquivalenceScene trace;
    trace.droites = {
        segment(tangentes.parallele_milieu, avant - demi_longueur, apres + demi_longueur)};
    trace.tangentes = {
        segment(tangentes.tangente_avant, avant - demi_longueur, avant + demi_longueur),
        segment(tangentes.tangente_apres, apres - demi_longueur, apres + demi_longueur)};
    trace.poignees = {tangentes.contact_avant, tangentes.contact_apres};
    trace.v_e = tangentes.v_e;
    trace.etiquette = texte_volume_equivalence(tangentes.v_e);
    return trace;
}

// The tangent the student holds alone, its point to drag on, and what to do said over it.
EquivalenceScene trace_tangente_seule(const TangenteSansParallele& tangente,
                                      double etendue_volumes) {
    const double v = tangente.contact.abscisse;
    const double demi_longueur = etendue_volumes / 8;
    EquivalenceScene trace;
    trace.tangentes = {segment(tangente.tangente, v - demi_longueur, v + demi_longueur)};
    trace.poignees = {tangente.contact};
    trace.message = std::string(message_tangente_sans_parallele);
    trace.x_message = v;
    return trace;
}

} // namespace

std::optional<EquivalenceScene> tracer_equivalence(const SerieMesures& serie) {
    const auto extremes = abscisses_extremes(serie.donnees());
    const double etendue = extremes ? extremes->second - extremes->first : 0.0;
    if (serie.tangentes()) {
        return trace_tangentes(*serie.tangentes(), etendue);
    }
    if (serie.tangente_seule()) {
        return trace_tangente_seule(*serie.tangente_seule(), etendue);
    }
    if (!serie.equivalence()) {
        return std::nullopt;
    }
    if (const auto* deux_droites = std::get_if<EquivalenceDeuxDroites>(&*serie.equivalence())) {
        return trace_deux_droites(*deux_droites);
    }
    return trace_derivee(std::get<EquivalenceDerivee>(*serie.equivalence()));
}

} // namespace melvorin
