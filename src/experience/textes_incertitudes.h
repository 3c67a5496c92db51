// The French texts of the uncertainties: each result with the formula it came from, in blocks
// that the dialog shows one under the other (a Monte-Carlo result beside its histogram), and the
// whole as a text for a report, with decimal commas. No Qt.
#pragma once

#include "experience/bilan_incertitudes.h"

#include <string>
#include <vector>

namespace melvorin {

struct BlocResultats {
    std::string titre;
    std::vector<std::string> lignes;
    // The draws behind the block's result, drawn as a histogram; none for a formula alone.
    const ResultatMonteCarlo* tirages = nullptr;
    std::string grandeur; // the histogram's axis: "V_E (mL)"
    // The fit's residuals belong under this block.
    bool residus = false;
};

// With `virgule`, numbers take a decimal comma (the clipboard's report); the dialog shows points,
// as the program's other boxes do.
std::vector<BlocResultats> blocs_resultats(const Experience& experience,
                                           const BilanIncertitudes& bilan, bool virgule = false);

// Every block, its title and its lines, with decimal commas.
std::string texte_pour_compte_rendu(const Experience& experience, const BilanIncertitudes& bilan);

// The equivalence method as a sentence names it: "intersection des deux droites".
std::string nom_methode(MethodeEquivalence methode);

// Two significant digits, as uncertainties' parts are written: 0.0577 → "0.058".
std::string deux_chiffres(double valeur, bool virgule = false);

} // namespace melvorin
