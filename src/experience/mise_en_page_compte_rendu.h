// Where each block of a report goes on its pages, in millimetres from the top left corner of the
// printable area: the heading (title, date, the names' line), the plot, the results, then the
// table of points in bands of two columns side by side, each band under its own headings,
// continued on the next pages, and a page number at the foot of every page. The painter measures
// its texts and paints what this places. No Qt.
#pragma once

#include <cstddef>
#include <vector>

namespace melvorin {

// What the painter measured, in millimetres.
struct MesuresCompteRendu {
    double largeur = 180; // the printable area
    double hauteur = 267;
    double ecart = 4;              // between two blocks
    double hauteur_entete = 25;    // title, date and the names' line
    double rapport_graphe = 0.62;  // the plot's height over its width
    double part_graphe_max = 0.45; // of the printable height
    double hauteur_titre_section = 8;
    std::vector<double> hauteurs_resultats; // each result, its title and its lines
    double hauteur_ligne = 5;               // one row of the table, its headings' row too
    double largeur_bande = 70;              // the table's two columns
    double hauteur_pied = 6;                // the page number
};

enum class Bloc { entete, graphe, titre_resultats, resultat, titre_tableau, bande_tableau, pied };

struct Cadre {
    double x, y, largeur, hauteur;
    double bas() const { return y + hauteur; }
};

// `premier` and `nombre`: for a result, its rank; for a band of the table, the points it holds
// (below its headings' row); for the foot, the page's number and how many pages there are. The
// results' title has `premier` = 1 where the results go on from the page before.
struct Placement {
    Bloc bloc;
    Cadre cadre;
    std::size_t premier = 0;
    std::size_t nombre = 0;
};

using PageCompteRendu = std::vector<Placement>;

// A band always has room for its headings and at least this many points, or moves to the next
// page (unless fewer remain).
inline constexpr std::size_t lignes_min_bande = 3;

// How many points a band this tall holds under its headings' row.
std::size_t points_par_bande(double hauteur, double hauteur_ligne);
// How many bands stand side by side across the width, one at least.
std::size_t bandes_par_page(double largeur, double largeur_bande, double ecart);

std::vector<PageCompteRendu> mettre_en_page(const MesuresCompteRendu& mesures,
                                            std::size_t nombre_points);

} // namespace melvorin
