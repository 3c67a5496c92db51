// The measurement plot's context menu as data: always the same entries in the same order, in
// groups (point, history, reading, analysis, files, view), each with its text, its keys and whether
// the practical's state allows it now; what never applies to the experiment (the equivalence in the
// calibration window, the derivative outside the pH window) is absent. The window builds its
// menu from it and maps each command to its action. No Qt.
#pragma once

#include "experience/pratique_mesures.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace melvorin {

enum class CommandeMesures {
    supprimer_point,
    modifier_abscisse,
    annuler,
    retablir,
    rechercher_equivalence,
    methode_tangentes,
    effacer_equivalence,
    corriger_dilution,
    retirer_correction,
    afficher_derivee,
    lecture_stabilisee,
    critere_stabilite,
    conseils_titrage,
    etalonner_chaine,
    retirer_etalonnage,
    incertitudes,
    copier_graphique,
    enregistrer_graphique,
    compte_rendu,
    imprimer,
    enregistrer_seance,
    ouvrir_seance,
    exporter_modelisation,
    ouvrir_points,
    deposer_classe,
    comparer,
    suivre_classe,
    resultats_classe,
    effacer_autres_series,
    dossier_classe,
    afficher_en_grand,
};

// An entry, or a separator when it has no command.
struct EntreeMenu {
    std::optional<CommandeMesures> commande;
    std::string texte;
    bool active = true;
    std::string touches = {};                  // "Ctrl+Z", as a key sequence writes them
    std::optional<bool> cochee = std::nullopt; // a checkable entry's state
};

// The menu on `point` (the data set's point under the pointer), or beside the points.
std::vector<EntreeMenu> menu_mesures(const PratiqueMesures& pratique,
                                     std::optional<std::size_t> point);

} // namespace melvorin
