// The measurement window's report: what the window shows (its points, its plot and the results it
// computed) on A4 pages, saved as a PDF file or printed (windows/fichiers_fenetre.h). The content
// and the layout are pure (experience/compte_rendu.h, mise_en_page_compte_rendu.h).
#include "windows/fenetre_mesures.h"
#include "windows/fichiers_fenetre.h"

namespace melvorin {
ContenuCompteRendu FenetreMesures::compte_rendu(MomentCompteRendu moment) const {
    return pratique_.compte_rendu(moment);
}

} // namespace melvorin
