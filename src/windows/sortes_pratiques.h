// The kinds of practical window, in one table: for each, the experiments it shows and how it
// opens one. The main window opens a session in its own window through it, and a window names the
// one a session belongs to through it. Adding a kind of practical is its model, its window (on
// the shell, windows/coquille_pratique.h) and one line here.
#pragma once

#include "experience/experience.h"
#include "windows/contexte_fenetre.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace melvorin {

class CoquillePratique;

struct SortePratique {
    std::vector<const Experience*> experiences;
    // Opens the window for `experience` (one of the kind's), under the launchers' contract.
    std::function<CoquillePratique*(const ContexteFenetre&, const Experience&)> ouvrir;
};

// The program's kinds; a kind added at run time (a test's) goes at the end.
std::vector<SortePratique>& sortes_pratiques();

// The kind that shows the experiment of this identifier, and that experiment; none when no kind
// knows it.
struct PratiqueTrouvee {
    const SortePratique* sorte;
    const Experience* experience;
};
std::optional<PratiqueTrouvee> trouver_pratique(std::string_view identifiant);

} // namespace melvorin
