// The measurement plot, checked through its chart objects: what it drew, the axis ranges and
// tick labels, the title, the legend's texts, visibility and place.
#include "experience/experience.h"
#include "instrument/echelles.h"
#include "trace/graphe_mesures.h"

#include <QCategoryAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QTest>

#include <cmath>
#include <limits>

using namespace melvorin;

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A plot with its own copy of a window's state.
struct Banc {
    std::vector<PointMesure> donnees;
    std::optional<ModeleRegression> modele;
    QString calibre = QStringLiteral("2 mS/cm");
    std::unique_ptr<GrapheMesures> graphe;

    explicit Banc(bool avec_calibre = true, RegleLimitesY regle = {}) {
        EntreesGraphe entrees;
        entrees.xlabel = QStringLiteral("Concentration (mol/L)");
        entrees.ylabel = QStringLiteral("Conductivité (mS/cm)");
        entrees.with_calibre = avec_calibre;
        // The program's own rule for the calibration window, from the calibre shown.
        entrees.y_limits = regle ? regle : [this] {
            return std::optional(
                experience_etalonnage.limites_y(calibre_du_texte(calibre.toStdString())));
        };
        entrees.donnees = &donnees;
        entrees.modele_regression = &modele;
        entrees.calibre_var = &calibre;
        graphe = std::make_unique<GrapheMesures>(std::move(entrees));
        graphe->resize(500, 450);
        graphe->show();
    }
};

std::pair<double, double> plage(const QCategoryAxis* axe) {
    return {axe->min(), axe->max()};
}

} // namespace

class TestGrapheMesures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fenetre_vide();
    void sans_calibre_ni_titre();
    void un_point_sans_legende();
    void calibre_suivi_a_chaque_trace();
    void ligne_de_l_exemple_et_sa_legende();
    void abscisses_exactes_de_la_ligne_data();
    void abscisses_exactes_de_la_ligne();
    void pente_non_finie_et_abscisse_nulle();
    void abscisses_negatives();
    void valeurs_non_finies_laissees_de_cote();
    void borne_basse_relevee_a_zero();
    void etiquettes_au_format_du_programme();
    void legende_loin_des_points();
    void lisible_au_projecteur();
    void facteur_commun_des_petites_concentrations();
};

void TestGrapheMesures::fenetre_vide() {
    Banc banc;
    banc.graphe->maj_graphe();
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 2.0));
    QCOMPARE(banc.graphe->chart()->title(), QStringLiteral("Calibre sélectionné : 2 mS/cm"));
    QCOMPARE(banc.graphe->axe_x()->titleText(), QStringLiteral("Concentration (mol/L)"));
    QCOMPARE(banc.graphe->axe_y()->titleText(), QStringLiteral("Conductivité (mS/cm)"));
    QVERIFY(banc.graphe->axe_x()->isGridLineVisible());
    QVERIFY(banc.graphe->axe_y()->isGridLineVisible());
    QVERIFY(!banc.graphe->chart()->legend()->isVisible());
    QVERIFY(banc.graphe->points_traces().empty());
}

void TestGrapheMesures::sans_calibre_ni_titre() {
    Banc banc(false, [] { return std::optional(std::pair<double, double>(0, 14)); });
    banc.graphe->maj_graphe();
    QCOMPARE(banc.graphe->chart()->title(), QString());
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 14.0));
}

void TestGrapheMesures::un_point_sans_legende() {
    Banc banc;
    banc.donnees = {{12.5, 0.484}};
    banc.graphe->maj_graphe();
    QCOMPARE(banc.graphe->points_traces().size(), std::size_t(1));
    QCOMPARE(banc.graphe->points_traces()[0], QPointF(12.5, 0.484));
    QVERIFY(!banc.graphe->chart()->legend()->isVisible());
    const auto [x_min, x_max] = plage(banc.graphe->axe_x());
    QVERIFY(x_min < 12.5 && 12.5 < x_max);
}

void TestGrapheMesures::calibre_suivi_a_chaque_trace() {
    Banc banc;
    banc.donnees = {{1, 3.1}}; // above calibre 2: outside the visible area
    banc.modele = ModeleRegression{2.0, 1.0};
    banc.calibre = QStringLiteral("20 mS/cm");
    banc.graphe->maj_graphe();
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 20.0));
    QCOMPARE(banc.graphe->chart()->title(), QStringLiteral("Calibre sélectionné : 20 mS/cm"));
    QVERIFY(banc.graphe->chart()->legend()->isVisible());
    banc.calibre = QStringLiteral("2 mS/cm");
    banc.graphe->maj_graphe();
    // The range does not grow to show the point.
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 2.0));
    QCOMPARE(banc.graphe->points_traces()[0], QPointF(1, 3.1));
    QVERIFY(banc.graphe->ligne_presente());
}

void TestGrapheMesures::ligne_de_l_exemple_et_sa_legende() {
    Banc banc;
    banc.donnees = {{0.001, 0.138}, {0.002, 0.276}, {0.004, 0.551}, {0.008, 1.103}};
    banc.modele = ModeleRegression{137.83333333333334, 0.9999018};
    banc.graphe->maj_graphe();
    const auto& ligne = banc.graphe->ligne_tracee();
    QCOMPARE(ligne.size(), std::size_t(GrapheMesures::nombre_points_ligne));
    QCOMPARE(ligne.front(), QPointF(0, 0));
    QVERIFY(ligne.back().x() == 1.1 * 0.008);
    QVERIFY(ligne.back().y() == 137.83333333333334 * (1.1 * 0.008));
    QVERIFY(banc.graphe->chart()->legend()->isVisible());
    QCOMPARE(banc.graphe->texte_legende_points(), QStringLiteral("Points expérimentaux"));
    QCOMPARE(banc.graphe->texte_legende_ligne(), QStringLiteral("y = 137.8333x (R² = 0.9999)"));
    const auto marqueurs = banc.graphe->chart()->legend()->markers();
    QCOMPARE(marqueurs.size(), 2);
    QCOMPARE(marqueurs[0]->label(), QStringLiteral("Points expérimentaux"));
    QCOMPARE(marqueurs[1]->label(), QStringLiteral("y = 137.8333x (R² = 0.9999)"));
}

void TestGrapheMesures::abscisses_exactes_de_la_ligne_data() {
    QTest::addColumn<double>("x_max");
    // 0.025 and 0.0125: the end times 99, divided by 99, misses the end by one bit.
    for (double x_max : {0.025, 0.03, 0.008, 0.0125, 25.0, 17.5, 3e-05}) {
        QTest::newRow(qPrintable(QString::number(x_max))) << x_max;
    }
}

// Compared bit for bit: a tolerance would hide a last abscissa one bit short of 1.1 × x_max.
void TestGrapheMesures::abscisses_exactes_de_la_ligne() {
    QFETCH(double, x_max);
    Banc banc;
    banc.donnees = {{x_max / 2, 0.5}, {x_max, 1.0}};
    banc.modele = ModeleRegression{1.0 / x_max, 1.0};
    banc.graphe->maj_graphe();
    const auto& ligne = banc.graphe->ligne_tracee();
    QCOMPARE(ligne.size(), std::size_t(GrapheMesures::nombre_points_ligne));
    const double fin = 1.1 * x_max;
    QVERIFY2(ligne.back().x() == fin, qPrintable(QString::number(ligne.back().x(), 'g', 17)));
    for (std::size_t i = 0; i + 1 < ligne.size(); ++i) {
        QVERIFY(ligne[i].x() == double(i) * (fin / 99));
        QVERIFY(ligne[i].x() < ligne[i + 1].x());
    }
}

void TestGrapheMesures::pente_non_finie_et_abscisse_nulle() {
    Banc banc;
    banc.donnees = {{0, 0.5}, {0, 0.7}};
    banc.modele = ModeleRegression{nan_, nan_};
    banc.graphe->maj_graphe();
    QVERIFY(banc.graphe->ligne_tracee().empty());
    QVERIFY(banc.graphe->chart()->legend()->isVisible());
    QCOMPARE(banc.graphe->texte_legende_ligne(), QStringLiteral("y = nanx (R² = nan)"));

    banc.modele = ModeleRegression{5.0, 0.0};
    banc.graphe->maj_graphe();
    // All 100 abscissas are 0: the line shrinks to the origin, the legend stays.
    QCOMPARE(banc.graphe->ligne_tracee().size(), std::size_t(100));
    QCOMPARE(banc.graphe->ligne_tracee().back(), QPointF(0, 0));
    QCOMPARE(banc.graphe->texte_legende_ligne(), QStringLiteral("y = 5.0000x (R² = 0.0000)"));
}

void TestGrapheMesures::abscisses_negatives() {
    Banc banc;
    banc.donnees = {{-4, 1}, {-2, 0.5}};
    banc.modele = ModeleRegression{-0.25, 1.0};
    banc.graphe->maj_graphe();
    QCOMPARE(banc.graphe->ligne_tracee().front(), QPointF(0, 0));
    QCOMPARE(banc.graphe->ligne_tracee().back().x(), 1.1 * -2);
}

void TestGrapheMesures::valeurs_non_finies_laissees_de_cote() {
    Banc banc;
    banc.donnees = {{1, inf}, {2, 0.5}, {nan_, 0.3}};
    banc.modele = ModeleRegression{inf, 1.0};
    banc.graphe->maj_graphe();
    QCOMPARE(banc.graphe->points_traces().size(), std::size_t(1));
    // The line's first point is 0 × inf: not a number, left out with the infinite ones.
    QVERIFY(banc.graphe->ligne_tracee().empty());
    QCOMPARE(banc.graphe->texte_legende_ligne(), QStringLiteral("y = infx (R² = 1.0000)"));
    const auto [x_min, x_max] = plage(banc.graphe->axe_x());
    QVERIFY(std::isfinite(x_min) && std::isfinite(x_max));
}

void TestGrapheMesures::borne_basse_relevee_a_zero() {
    Banc banc(true, [] { return std::optional(std::pair<double, double>(-1, 5)); });
    banc.graphe->maj_graphe();
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 5.0));
    Banc automatique(true, [] { return std::optional<std::pair<double, double>>(); });
    automatique.donnees = {{1, -3}, {2, 4}};
    automatique.graphe->maj_graphe();
    QCOMPARE(automatique.graphe->axe_y()->min(), 0.0);
}

void TestGrapheMesures::etiquettes_au_format_du_programme() {
    Banc banc;
    banc.donnees = {{12000, 1}, {68000, 1.5}};
    banc.graphe->maj_graphe();
    const QStringList etiquettes = banc.graphe->axe_x()->categoriesLabels();
    QVERIFY(etiquettes.contains(QStringLiteral("20000")));
    for (const QString& etiquette : etiquettes) {
        QVERIFY2(!etiquette.contains(QLatin1Char(',')) && !etiquette.contains(QLatin1Char(' ')),
                 qPrintable(etiquette));
    }
    // One notation on the axis: the same decimals from 0 to 2.
    const QStringList y = banc.graphe->axe_y()->categoriesLabels();
    QCOMPARE(y.first().toDouble(), 0.0);
    QCOMPARE(y.last().toDouble(), 2.0);
    for (const QString& etiquette : y) {
        QCOMPARE(etiquette.section(QLatin1Char('.'), 1).size(),
                 y.first().section(QLatin1Char('.'), 1).size());
    }
}

void TestGrapheMesures::legende_loin_des_points() {
    Banc banc;
    // Rising points: the upper right and lower left corners are busy.
    for (int i = 1; i <= 10; ++i) {
        banc.donnees.push_back({i * 0.001, i * 0.19});
    }
    banc.modele = ModeleRegression{190, 1.0};
    banc.graphe->maj_graphe();
    QCOMPARE(banc.graphe->place_legende(), PlaceLegende::haut_gauche);
    const QRectF legende = banc.graphe->chart()->legend()->geometry();
    QVERIFY(banc.graphe->chart()->plotArea().contains(legende));
}

// Near-black axes and texts, no text under 10 pt, a grid light but visible, ticks spaced for the
// plot area as laid out.
void TestGrapheMesures::lisible_au_projecteur() {
    Banc banc;
    banc.donnees = {{0, 0.1}, {20, 1.5}};
    banc.graphe->maj_graphe();
    QCoreApplication::processEvents(); // the layout settles, the ticks follow the plot area
    for (const QCategoryAxis* axe : {banc.graphe->axe_x(), banc.graphe->axe_y()}) {
        QVERIFY(axe->linePen().color().lightness() < 0x40);
        QVERIFY(axe->labelsColor().lightness() < 0x40);
        QVERIFY(axe->labelsFont().pointSizeF() >= 10);
        QVERIFY(axe->titleFont().pointSizeF() >= 11);
        const int grille = axe->gridLinePen().color().lightness();
        QVERIFY2(grille >= 0xa0 && grille <= 0xe0, qPrintable(QString::number(grille)));
    }
    QVERIFY(banc.graphe->chart()->titleFont().pointSizeF() >= 11);
    const QStringList etiquettes = banc.graphe->axe_x()->categoriesLabels();
    QVERIFY(etiquettes.size() >= 2);
    const QCategoryAxis* x = banc.graphe->axe_x();
    const double pas = x->endValue(etiquettes[1]) - x->endValue(etiquettes[0]);
    const double ecart_px = pas / (x->max() - x->min()) * banc.graphe->chart()->plotArea().width();
    QVERIFY2(ecart_px >= 50 && ecart_px < 100, qPrintable(QString::number(ecart_px)));
}

// Small concentrations: plain labels and the factor once at the end of the axis, never a mix of
// 2e-05 and 0.0001.
void TestGrapheMesures::facteur_commun_des_petites_concentrations() {
    Banc banc;
    banc.donnees = {{0.00002, 0.1}, {0.00012, 0.5}};
    banc.graphe->maj_graphe();
    QCoreApplication::processEvents();
    QCOMPARE(banc.graphe->texte_facteur_x(), QStringLiteral("×10⁻⁵"));
    QVERIFY(banc.graphe->texte_facteur_y().isEmpty());
    for (const QString& etiquette : banc.graphe->axe_x()->categoriesLabels()) {
        QVERIFY2(!etiquette.contains(QLatin1Char('e')), qPrintable(etiquette));
    }
    // Back to ordinary values: no factor.
    banc.donnees = {{1, 0.1}, {12, 0.5}};
    banc.graphe->maj_graphe();
    QVERIFY(banc.graphe->texte_facteur_x().isEmpty());
}

QTEST_MAIN(TestGrapheMesures)
#include "tst_graphe_mesures.moc"
