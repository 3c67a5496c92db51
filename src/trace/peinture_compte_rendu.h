// The report painted page after page on paper or into a PDF document: the blocks where the layout
// places them (experience/mise_en_page_compte_rendu.h), sized from the fonts as the device
// measures them, the plot drawn as vectors exactly as the window shows it.
#pragma once

#include "experience/compte_rendu.h"

#include <QByteArray>

class QPagedPaintDevice;

namespace melvorin {

class GrapheMesures;

// A4 portrait with margins of 15 mm, as a report starts (the print dialog may change it: the
// pages follow the device's layout).
void preparer_page_compte_rendu(QPagedPaintDevice& sortie);

// False when the device could not be painted on (a printer that refused the job).
bool peindre_compte_rendu(QPagedPaintDevice& sortie, const ContenuCompteRendu& contenu,
                          GrapheMesures& graphe);

// The report as the bytes of a PDF document.
QByteArray compte_rendu_pdf(const ContenuCompteRendu& contenu, GrapheMesures& graphe);

} // namespace melvorin
