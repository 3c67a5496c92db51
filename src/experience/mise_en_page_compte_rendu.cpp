#include "experience/mise_en_page_compte_rendu.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// Fills pages from the top: blocks go under one another, and one that does not fit starts the
// next page.
class Pages {
public:
    explicit Pages(const MesuresCompteRendu& mesures)
        : mesures_(mesures)
        , pages_(1) {}

    double y() const { return y_; }
    // The lowest a block may reach: above the foot.
    double bas() const { return mesures_.hauteur - mesures_.hauteur_pied - mesures_.ecart; }
    bool tient(double hauteur) const { return y_ + hauteur <= bas() + 1e-9; }
    bool page_vide() const { return y_ == 0; }

    void nouvelle_page() {
        pages_.emplace_back();
        y_ = 0;
    }
    // On this page if it fits or if the page is empty (a block taller than a page is cut rather
    // than lost), else on the next one.
    void placer(Bloc bloc, double x, double largeur, double hauteur, std::size_t premier = 0,
                std::size_t nombre = 0) {
        if (!tient(hauteur) && !page_vide()) {
            nouvelle_page();
        }
        pages_.back().push_back({bloc, {x, y_, largeur, hauteur}, premier, nombre});
        y_ += hauteur + mesures_.ecart;
    }
    // A block placed beside the previous ones, at a given height, without moving down.
    void placer_a(Bloc bloc, Cadre cadre, std::size_t premier, std::size_t nombre) {
        pages_.back().push_back({bloc, cadre, premier, nombre});
    }
    void descendre_a(double y) { y_ = y; }

    std::vector<PageCompteRendu> terminer() {
        const std::size_t total = pages_.size();
        const double haut_pied = mesures_.hauteur - mesures_.hauteur_pied;
        for (std::size_t i = 0; i < total; ++i) {
            pages_[i].push_back({Bloc::pied,
                                 {0, haut_pied, mesures_.largeur, mesures_.hauteur_pied},
                                 i + 1,
                                 total});
        }
        return std::move(pages_);
    }

private:
    const MesuresCompteRendu& mesures_;
    std::vector<PageCompteRendu> pages_;
    double y_ = 0;
};

// The table from where the page stands: as many bands across as fit, each filled down to the
// foot, then the next page. The last page's bands share what remains evenly.
void placer_tableau(const MesuresCompteRendu& mesures, std::size_t nombre_points, Pages& pages) {
    const std::size_t bandes =
        bandes_par_page(mesures.largeur, mesures.largeur_bande, mesures.ecart);
    const double largeur_bande = std::min(mesures.largeur_bande, mesures.largeur);
    std::size_t premier = 0;
    while (premier < nombre_points) {
        const std::size_t restants = nombre_points - premier;
        const std::size_t par_bande = std::max<std::size_t>(
            1, points_par_bande(pages.bas() - pages.y(), mesures.hauteur_ligne));
        if (par_bande < std::min(restants, lignes_min_bande) && !pages.page_vide()) {
            pages.nouvelle_page();
            continue;
        }
        const std::size_t bandes_utiles = std::min(bandes, (restants + par_bande - 1) / par_bande);
        const std::size_t dans_la_bande = (restants <= bandes_utiles * par_bande)
                                              ? (restants + bandes_utiles - 1) / bandes_utiles
                                              : par_bande;
        double plus_bas = pages.y();
        for (std::size_t b = 0; b < bandes_utiles && premier < nombre_points; ++b) {
            const std::size_t nombre = std::min(dans_la_bande, nombre_points - premier);
            const Cadre cadre{double(b) * (largeur_bande + mesures.ecart), pages.y(), largeur_bande,
                              double(nombre + 1) * mesures.hauteur_ligne};
            pages.placer_a(Bloc::bande_tableau, cadre, premier, nombre);
            premier += nombre;
            plus_bas = std::max(plus_bas, cadre.bas());
        }
        if (premier < nombre_points) {
            pages.nouvelle_page();
        } else {
            pages.descendre_a(plus_bas + mesures.ecart);
        }
    }
}

} // namespace

std::size_t points_par_bande(double hauteur, double hauteur_ligne) {
    if (!(hauteur_ligne > 0) || !(hauteur > 0)) {
        return 0;
    }
    // A hair of tolerance, so that rows that fit exactly are not lost to rounding.
    const double lignes = std::floor(hauteur / hauteur_ligne + 1e-9);
    return lignes >= 1 ? std::size_t(lignes) - 1 : 0;
}

std::size_t bandes_par_page(double largeur, double largeur_bande, double ecart) {
    if (!(largeur_bande > 0)) {
        return 1;
    }
    return std::max<std::size_t>(
        1, std::size_t(std::floor((largeur + ecart) / (largeur_bande + ecart) + 1e-9)));
}

std::vector<PageCompteRendu> mettre_en_page(const MesuresCompteRendu& mesures,
                                            std::size_t nombre_points) {
    Pages pages(mesures);
    pages.placer(Bloc::entete, 0, mesures.largeur, mesures.hauteur_entete);

    // The plot across the width, unless that makes it taller than its share: then narrower,
    // centred, its shape kept.
    double largeur_graphe = mesures.largeur;
    double hauteur_graphe = largeur_graphe * mesures.rapport_graphe;
    const double hauteur_max = mesures.hauteur * mesures.part_graphe_max;
    if (hauteur_graphe > hauteur_max) {
        hauteur_graphe = hauteur_max;
        largeur_graphe = hauteur_graphe / mesures.rapport_graphe;
    }
    pages.placer(Bloc::graphe, (mesures.largeur - largeur_graphe) / 2, largeur_graphe,
                 hauteur_graphe);

    // The results, each whole; the section's title stays with the first, and comes again
    // (premier = 1: "continued") over those that go on to the next page.
    const std::vector<double>& resultats = mesures.hauteurs_resultats;
    for (std::size_t i = 0; i < resultats.size(); ++i) {
        const bool suite = i > 0;
        if (!suite || !pages.tient(resultats[i])) {
            if (!pages.tient(mesures.hauteur_titre_section + mesures.ecart + resultats[i])) {
                pages.nouvelle_page();
            }
            if (!suite || pages.page_vide()) {
                pages.placer(Bloc::titre_resultats, 0, mesures.largeur,
                             mesures.hauteur_titre_section, suite ? 1 : 0);
            }
        }
        pages.placer(Bloc::resultat, 0, mesures.largeur, resultats[i], i, 1);
    }

    // The table, its title kept with its first rows.
    if (nombre_points > 0) {
        const double debut_tableau =
            mesures.hauteur_titre_section + mesures.ecart +
            double(std::min(nombre_points, lignes_min_bande) + 1) * mesures.hauteur_ligne;
        if (!pages.tient(debut_tableau)) {
            pages.nouvelle_page();
        }
        pages.placer(Bloc::titre_tableau, 0, mesures.largeur, mesures.hauteur_titre_section);
        placer_tableau(mesures, nombre_points, pages);
    }
    return pages.terminer();
}

} // namespace melvorin
