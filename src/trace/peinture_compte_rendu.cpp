/*
 * Paints a report on a paged device, or into a PDF held in memory. A Peintre made for one call
 * first measures the fonts, texts and figures on the target device and keeps the sizes in
 * millimetres. Its peindre() hands them to mettre_en_page and draws each returned block in its
 * frame, which Echelle turns from millimetres into device pixels. The methods that size a block
 * and those that paint it must add up the same lines and gaps, or the drawing leaves its frame.
 * The page layout has to be set on the device beforehand, because the constructor reads the
 * printable area from it.
 */
#include "trace/peinture_compte_rendu.h"

#include "experience/mise_en_page_compte_rendu.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "trace/histogramme_tirages.h"
#include "ui/texte_qt.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <memory>

namespace melvorin {
namespace {

constexpr double marge_mm = 15;
constexpr double mm_par_pouce = 25.4;
constexpr double marge_cellule_mm = 1.5;
// A column never gets narrower than this, so a band of two columns is at least 56 mm wide, however
// short its texts.
constexpr double largeur_colonne_min_mm = 28;
// A result's figure (the draws' histogram, the residuals) under its lines, half the page wide.
constexpr double largeur_figure_mm = 90;
// Counted once per figure both in hauteur_resultat and in peindre_resultat; the two must use the
// same gap.
constexpr double ecart_figure_mm = 2;
const QColor gris_texte(90, 90, 90);
const QColor gris_trait(150, 150, 150);
const QColor fond_entetes(230, 230, 230);

// polices() fills this by position, so the order of the fields must match the order of its return
// list.
struct Polices {
    QFont titre;
    QFont section;
    QFont texte;
    QFont gras;
    QFont tableau;
    QFont tableau_gras;
    QFont pied;
};

Polices polices() {
    const auto police = [](double points, bool gras) {
        QFont police = QGuiApplication::font();
        police.setPointSizeF(points);
        police.setBold(gras);
        return police;
    };
    // The table a little smaller than the text: two bands of a calibration's columns
    // ("Concentration (mol/L)") side by side on A4.
    return {police(16, true), police(12, true), police(9.5, false), police(9.5, true),
            police(9, false), police(9, true),  police(8, false)};
}

// Millimetres and the device's pixels, both ways.
class Echelle {
public:
    // Horizontal and vertical factors are kept apart because a device may have different
    // resolutions each way. At 1200 dpi a millimetre is 1200 / 25.4, about 47.2 px.
    explicit Echelle(const QPaintDevice& sortie)
        : px_par_mm_x_(sortie.logicalDpiX() / mm_par_pouce)
        , px_par_mm_y_(sortie.logicalDpiY() / mm_par_pouce) {}
    double x(double mm) const { return mm * px_par_mm_x_; }
    double y(double mm) const { return mm * px_par_mm_y_; }
    double mm_x(double px) const { return px / px_par_mm_x_; }
    double mm_y(double px) const { return px / px_par_mm_y_; }
    QRectF rect(const Cadre& cadre) const {
        return {x(cadre.x), y(cadre.y), x(cadre.largeur), y(cadre.hauteur)};
    }

private:
    double px_par_mm_x_;
    double px_par_mm_y_;
};

// Everything the painter and the layout need, measured once on the device.
class Peintre {
public:
    // The order of the body matters: the printable width must be stored before the results are
    // measured, since hauteur_paragraphe_mm wraps at mesures_.largeur. The fonts and the scale are
    // ready by then because they are initialised as members.
    Peintre(QPagedPaintDevice& sortie, const ContenuCompteRendu& contenu, GrapheMesures& graphe)
        : sortie_(sortie)
        , contenu_(contenu)
        , graphe_(graphe)
        , echelle_(sortie)
        , polices_(polices()) {
        const QRectF zone = sortie.pageLayout().paintRect(QPageLayout::Millimeter);
        mesures_.largeur = zone.width();
        mesures_.hauteur = zone.height();
        mesures_.hauteur_entete = hauteur_entete();
        const QSize vue = graphe.viewport()->size();
        // Height over width of the plot as the window shows it, so a viewport of 800 × 500 gives
        // 0.625. The fixed ratio stands in when the viewport has no width and the division would
        // be by zero.
        mesures_.rapport_graphe = vue.width() > 0 ? double(vue.height()) / vue.width() : 0.62;
        // The extra 1.5 mm leaves room between the heading's text, drawn at the top of its frame,
        // and the rule drawn along the bottom.
        mesures_.hauteur_titre_section = ligne_mm(polices_.section) + 1.5;
        for (const ResultatCompteRendu& resultat : contenu.resultats) {
            mesures_.hauteurs_resultats.push_back(hauteur_resultat(resultat));
        }
        mesures_.hauteur_ligne = ligne_mm(polices_.tableau) * 1.35;
        // Two columns of equal width, abscissa and ordinate; peindre_bande relies on this when it
        // halves the frame's width.
        mesures_.largeur_bande = 2 * largeur_colonne();
        mesures_.hauteur_pied = ligne_mm(polices_.pied) + 1;
    }

    // The layout is worked out before the painter opens the device. A false result can come from a
    // device that will not start, a page that cannot be added, or an end that fails; in the second
    // case the painter's destructor closes the painting, with the earlier pages already sent.
    bool peindre() {
        const std::vector<PageCompteRendu> pages = mettre_en_page(mesures_, contenu_.lignes.size());
        QPainter peintre;
        if (!peintre.begin(&sortie_)) {
            return false;
        }
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setRenderHint(QPainter::TextAntialiasing);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // Beginning to paint already opens the first page, so a new one is asked for only from
            // the second on; otherwise the report would start with a blank sheet.
            if (p > 0 && !sortie_.newPage()) {
                return false;
            }
            for (const Placement& placement : pages[p]) {
                peindre_bloc(peintre, placement);
            }
        }
        return peintre.end();
    }

private:
    double ligne_mm(const QFont& police) const {
        // The metrics are taken for the output device and not the screen, so that the pixels they
        // return match the resolution echelle_ converts with.
        return echelle_.mm_y(QFontMetricsF(police, &sortie_).lineSpacing());
    }
    double largeur_mm(const QFont& police, const QString& texte) const {
        return echelle_.mm_x(QFontMetricsF(police, &sortie_).horizontalAdvance(texte));
    }
    // A paragraph wrapped at the printable width.
    double hauteur_paragraphe_mm(const QFont& police, const QString& texte) const {
        // The huge height leaves the text unbounded downwards: only the width makes it wrap, and
        // the height that comes back is the one the paragraph needs.
        const QRectF limite(0, 0, echelle_.x(mesures_.largeur), 1e9);
        return echelle_.mm_y(
            QFontMetricsF(police, &sortie_).boundingRect(limite, Qt::TextWordWrap, texte).height());
    }

    // Mirrors peindre_entete: the title line, 2 mm, the date line, 3 mm, then one and a half lines
    // for the names. A change in one has to be made in the other.
    double hauteur_entete() const {
        return ligne_mm(polices_.titre) + 2 + ligne_mm(polices_.texte) + 3 +
               ligne_mm(polices_.texte) * 1.5;
    }

    // Mirrors peindre_resultat step by step: the bold title and 0.5 mm, the wrapped lines, then a
    // gap and a height for each figure. Both call the same helpers, so they agree as long as the
    // gaps do.
    double hauteur_resultat(const ResultatCompteRendu& resultat) const {
        double hauteur = ligne_mm(polices_.gras) + 0.5;
        for (const std::string& ligne : resultat.lignes) {
            hauteur += hauteur_paragraphe_mm(polices_.texte, texte(ligne));
        }
        for (const auto& figure : figures(resultat)) {
            hauteur += ecart_figure_mm + hauteur_figure_mm(*figure);
        }
        return hauteur;
    }

    // The figures the dialog showed beside the result, at the size they had there.
    std::vector<std::unique_ptr<QWidget>> figures(const ResultatCompteRendu& resultat) const {
        // The widgets have no parent and belong to the returned list, so they are destroyed with
        // it. They are built anew for measuring and again for painting. A result with neither
        // draws nor residuals gives an empty list.
        std::vector<std::unique_ptr<QWidget>> liste;
        if (resultat.tirages) {
            liste.push_back(std::make_unique<HistogrammeTirages>(
                *resultat.tirages, texte(resultat.grandeur), nullptr, true));
        }
        if (!resultat.residus.empty()) {
            // The figure is narrow: its axis gives the range.
            const LibellesResidus libelles =
                resultat.legende_residus ? libelles_residus(*resultat.legende_residus, false)
                                         : LibellesResidus{};
            liste.push_back(
                std::make_unique<GrapheResidus>(resultat.residus, nullptr, true, libelles));
        }
        for (const auto& figure : liste) {
            // These widgets are never shown, so nothing else gives them a size; the height ratio
            // and the painting scale both divide by the dimensions set here.
            figure->resize(figure->sizeHint());
        }
        return liste;
    }

    static double hauteur_figure_mm(const QWidget& figure) {
        // Keeps the widget's proportions at the fixed width: 300 × 200 px becomes 90 × 200 / 300 =
        // 60 mm high. The product is a double before the division, so no fraction is lost.
        return largeur_figure_mm * figure.height() / figure.width();
    }

    // As wide as the widest of its texts, headings in bold included.
    double largeur_colonne() const {
        double largeur =
            std::max(largeur_mm(polices_.tableau_gras, texte(contenu_.entete_abscisse)),
                     largeur_mm(polices_.tableau_gras, texte(contenu_.entete_ordonnee)));
        for (const LigneTableau& ligne : contenu_.lignes) {
            largeur = std::max({largeur, largeur_mm(polices_.tableau, texte(ligne.abscisse)),
                                largeur_mm(polices_.tableau, texte(ligne.ordonnee))});
        }
        // The cell margin counts on both sides: a widest text of 30 mm gives 33 mm, while one of
        // 20 mm gives 23 and is raised to the minimum of 28.
        return std::max(largeur_colonne_min_mm, largeur + 2 * marge_cellule_mm);
    }

    // What placement.premier and placement.nombre mean depends on the block: the index of a
    // result, the first row and the row count of a table band, or the page number and the page
    // total in the footer. For the results heading, a premier of 1 marks a continuation.
    void peindre_bloc(QPainter& peintre, const Placement& placement) {
        const QRectF cadre = echelle_.rect(placement.cadre);
        switch (placement.bloc) {
        case Bloc::entete:
            peindre_entete(peintre, cadre);
            break;
        case Bloc::graphe:
            graphe_.dessiner_pour_compte_rendu(&peintre, cadre);
            break;
        case Bloc::titre_resultats:
            peindre_titre_section(peintre, cadre,
                                  placement.premier == 1 ? QStringLiteral("Résultats (suite)")
                                                         : QStringLiteral("Résultats"));
            break;
        case Bloc::resultat:
            peindre_resultat(peintre, cadre, contenu_.resultats[placement.premier]);
            break;
        case Bloc::titre_tableau:
            peindre_titre_section(
                peintre, cadre,
                QStringLiteral("Tableau des mesures (%1 point%2)")
                    .arg(contenu_.lignes.size())
                    .arg(contenu_.lignes.size() > 1 ? QStringLiteral("s") : QString()));
            break;
        case Bloc::bande_tableau:
            peindre_bande(peintre, cadre, placement.premier, placement.nombre);
            break;
        case Bloc::pied:
            peintre.setFont(polices_.pied);
            peintre.setPen(gris_texte);
            peintre.drawText(cadre, Qt::AlignHCenter | Qt::AlignBottom,
                             QStringLiteral("%1 — page %2 / %3")
                                 .arg(texte(contenu_.titre))
                                 .arg(placement.premier)
                                 .arg(placement.nombre));
            break;
        }
    }

    // The title, the date, and "Nom(s) :" before a line to write the names on.
    void peindre_entete(QPainter& peintre, const QRectF& cadre) {
        double y = cadre.top();
        peintre.setPen(Qt::black);
        peintre.setFont(polices_.titre);
        const double ligne_titre = echelle_.y(ligne_mm(polices_.titre));
        peintre.drawText(QRectF(cadre.left(), y, cadre.width(), ligne_titre),
                         Qt::AlignLeft | Qt::AlignVCenter, texte(contenu_.titre));
        y += ligne_titre + echelle_.y(2);
        peintre.setFont(polices_.texte);
        const double ligne = echelle_.y(ligne_mm(polices_.texte));
        peintre.drawText(QRectF(cadre.left(), y, cadre.width(), ligne),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Date : ") + texte(contenu_.date));
        y += ligne + echelle_.y(3);
        const QString noms = QStringLiteral("Nom(s) :");
        peintre.drawText(QRectF(cadre.left(), y, cadre.width(), ligne),
                         Qt::AlignLeft | Qt::AlignVCenter, noms);
        const QFontMetricsF metriques(polices_.texte, &sortie_);
        // The baseline of text centred vertically in its line, so that the rule runs level with
        // the foot of the letters. With a line of 20 px, an ascent of 15 and a descent of 5, it
        // lies (20 + 15 - 5) / 2 = 15 px below y.
        const double base = y + (ligne + metriques.ascent() - metriques.descent()) / 2;
        QPen trait(Qt::black);
        trait.setWidthF(echelle_.x(0.2));
        peintre.setPen(trait);
        peintre.drawLine(
            QPointF(cadre.left() + metriques.horizontalAdvance(noms) + echelle_.x(2), base),
            QPointF(cadre.right(), base));
    }

    void peindre_titre_section(QPainter& peintre, const QRectF& cadre, const QString& titre) {
        peintre.setPen(Qt::black);
        peintre.setFont(polices_.section);
        peintre.drawText(cadre, Qt::AlignLeft | Qt::AlignTop, titre);
        QPen trait(gris_trait);
        trait.setWidthF(echelle_.x(0.2));
        peintre.setPen(trait);
        peintre.drawLine(cadre.bottomLeft(), cadre.bottomRight());
    }

    void peindre_resultat(QPainter& peintre, const QRectF& cadre,
                          const ResultatCompteRendu& resultat) {
        peintre.setPen(Qt::black);
        peintre.setFont(polices_.gras);
        double y = cadre.top();
        const double ligne_titre = echelle_.y(ligne_mm(polices_.gras));
        peintre.drawText(QRectF(cadre.left(), y, cadre.width(), ligne_titre),
                         Qt::AlignLeft | Qt::AlignVCenter, texte(resultat.titre));
        y += ligne_titre + echelle_.y(0.5);
        peintre.setFont(polices_.texte);
        for (const std::string& ligne : resultat.lignes) {
            // Measured again with the same font and width as in hauteur_resultat, so each
            // paragraph takes exactly the height that was counted for it.
            const double hauteur = echelle_.y(hauteur_paragraphe_mm(polices_.texte, texte(ligne)));
            peintre.drawText(QRectF(cadre.left(), y, cadre.width(), hauteur),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texte(ligne));
            y += hauteur;
        }
        // Each figure as the widget paints itself, scaled to the page: as vectors on a PDF.
        for (const auto& figure : figures(resultat)) {
            y += echelle_.y(ecart_figure_mm);
            const QRectF cible(cadre.left(), y, echelle_.x(largeur_figure_mm),
                               echelle_.y(hauteur_figure_mm(*figure)));
            // Saving and restoring keeps the shift and the scale of one figure from adding to
            // those of the next, and from reaching the blocks painted afterwards.
            peintre.save();
            peintre.translate(cible.topLeft());
            peintre.scale(cible.width() / figure->width(), cible.height() / figure->height());
            // With DrawChildren alone the widget's window background is left out, so the figure
            // lies straight on the page. The empty region means the whole widget.
            figure->render(&peintre, QPoint(), QRegion(), QWidget::DrawChildren);
            peintre.restore();
            y += cible.height();
        }
    }

    // Headings on grey, then the points, in a grid of thin lines.
    void peindre_bande(QPainter& peintre, const QRectF& cadre, std::size_t premier,
                       std::size_t nombre) {
        // The row height comes from the measurements, not from the frame, so the band fills its
        // frame only if the layout reserved nombre + 1 rows of this height.
        const double rang = echelle_.y(mesures_.hauteur_ligne);
        const double colonne = cadre.width() / 2;
        const double marge = echelle_.x(marge_cellule_mm);
        // Row 0 holds the headings, so the point at position i of the band goes to row i + 1.
        const auto cellule = [&](int c, std::size_t r) {
            return QRectF(cadre.left() + c * colonne, cadre.top() + double(r) * rang, colonne,
                          rang);
        };
        peintre.fillRect(QRectF(cadre.left(), cadre.top(), cadre.width(), rang), fond_entetes);
        peintre.setPen(Qt::black);
        peintre.setFont(polices_.tableau_gras);
        peintre.drawText(cellule(0, 0).adjusted(marge, 0, -marge, 0), Qt::AlignCenter,
                         texte(contenu_.entete_abscisse));
        peintre.drawText(cellule(1, 0).adjusted(marge, 0, -marge, 0), Qt::AlignCenter,
                         texte(contenu_.entete_ordonnee));
        peintre.setFont(polices_.tableau);
        for (std::size_t i = 0; i < nombre; ++i) {
            const LigneTableau& ligne = contenu_.lignes[premier + i];
            peintre.drawText(cellule(0, i + 1).adjusted(marge, 0, -marge, 0),
                             Qt::AlignRight | Qt::AlignVCenter, texte(ligne.abscisse));
            peintre.drawText(cellule(1, i + 1).adjusted(marge, 0, -marge, 0),
                             Qt::AlignRight | Qt::AlignVCenter, texte(ligne.ordonnee));
        }
        // The grid comes after the grey fill and the texts; drawn earlier, its lines around the
        // headings would be partly covered by the fill.
        QPen trait(gris_trait);
        trait.setWidthF(echelle_.x(0.15));
        peintre.setPen(trait);
        // The nombre + 1 rows need nombre + 2 horizontal lines: with 10 points, r runs from 0 to
        // 11 and draws 12.
        for (std::size_t r = 0; r <= nombre + 1; ++r) {
            const double y = cadre.top() + double(r) * rang;
            peintre.drawLine(QPointF(cadre.left(), y), QPointF(cadre.right(), y));
        }
        for (int c = 0; c <= 2; ++c) {
            const double x = cadre.left() + c * colonne;
            peintre.drawLine(QPointF(x, cadre.top()),
                             QPointF(x, cadre.top() + double(nombre + 1) * rang));
        }
    }

    // The device, the content and the plot are held by reference and must outlive the object,
    // which peindre_compte_rendu ensures by keeping it for a single call.
    QPagedPaintDevice& sortie_;
    const ContenuCompteRendu& contenu_;
    GrapheMesures& graphe_;
    Echelle echelle_;
    Polices polices_;
    MesuresCompteRendu mesures_;
};

} // namespace

// To be called before the report is painted: the sizes are read from the layout when the Peintre
// is built, and a later change would not reach them.
void preparer_page_compte_rendu(QPagedPaintDevice& sortie) {
    sortie.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(marge_mm, marge_mm, marge_mm, marge_mm),
                                     QPageLayout::Millimeter));
}

bool peindre_compte_rendu(QPagedPaintDevice& sortie, const ContenuCompteRendu& contenu,
                          GrapheMesures& graphe) {
    return Peintre(sortie, contenu, graphe).peindre();
}

QByteArray compte_rendu_pdf(const ContenuCompteRendu& contenu, GrapheMesures& graphe) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setTitle(texte(contenu.titre));
    pdf.setCreator(QStringLiteral("Melvorin"));
    preparer_page_compte_rendu(pdf);
    // Painting ends inside this call, which completes the document in the buffer before the bytes
    // are returned. On failure the result is an empty array, not a partial document.
    if (!peindre_compte_rendu(pdf, contenu, graphe)) {
        return {};
    }
    return octets;
}

} // namespace melvorin
