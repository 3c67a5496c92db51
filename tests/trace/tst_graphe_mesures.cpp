// The measurement plot, checked through its chart objects: what it drew, the axis ranges and
// tick labels, the title, the legend's texts, visibility and place.
#include "experience/experience.h"
#include "experience/scene_graphe.h"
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

// A plot and the series it draws, as a window of `experience` would show them.
struct Banc {
    const Experience& experience;
    SerieMesures serie;
    std::unique_ptr<GrapheMesures> graphe;

    explicit Banc(const Experience& experience_choisie = experience_etalonnage)
        : experience(experience_choisie)
        , graphe(std::make_unique<GrapheMesures>()) {
        graphe->resize(500, 450);
        graphe->show();
    }
    void ajouter(std::vector<PointMesure> points) {
        for (const PointMesure& point : points) {
            serie.ajouter(point, false);
        }
    }
    void tracer() { graphe->dessiner(construire_scene(experience, serie, {})); }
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
    void legende_de_la_ligne();
    void valeurs_non_finies_laissees_de_cote();
    void etiquettes_au_format_du_programme();
    void legende_loin_des_points();
    void lisible_au_projecteur();
    void facteur_commun_des_petites_concentrations();
    void points_ajoutes_sans_tout_retracer();
};

void TestGrapheMesures::fenetre_vide() {
    Banc banc;
    banc.tracer();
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
    Banc banc(experience_dosage_ph);
    banc.tracer();
    QCOMPARE(banc.graphe->chart()->title(), QString());
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 14.0));
}

void TestGrapheMesures::un_point_sans_legende() {
    Banc banc;
    banc.ajouter({{12.5, 0.484}});
    banc.tracer();
    QCOMPARE(banc.graphe->points_traces().size(), std::size_t(1));
    QCOMPARE(banc.graphe->points_traces()[0], QPointF(12.5, 0.484));
    QVERIFY(!banc.graphe->chart()->legend()->isVisible());
    const auto [x_min, x_max] = plage(banc.graphe->axe_x());
    QVERIFY(x_min < 12.5 && 12.5 < x_max);
}

void TestGrapheMesures::calibre_suivi_a_chaque_trace() {
    Banc banc;
    banc.ajouter({{1, 3.1}}); // above calibre 2: outside the visible area
    banc.serie.stocker_regression({2.0, 1.0});
    banc.serie.choisir_calibre(Calibre::calibre_20);
    banc.tracer();
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 20.0));
    QCOMPARE(banc.graphe->chart()->title(), QStringLiteral("Calibre sélectionné : 20 mS/cm"));
    QVERIFY(banc.graphe->chart()->legend()->isVisible());
    banc.serie.choisir_calibre(Calibre::calibre_2);
    banc.tracer();
    // The range does not grow to show the point.
    QCOMPARE(plage(banc.graphe->axe_y()), std::make_pair(0.0, 2.0));
    QCOMPARE(banc.graphe->points_traces()[0], QPointF(1, 3.1));
    QVERIFY(banc.graphe->ligne_presente());
}

void TestGrapheMesures::legende_de_la_ligne() {
    Banc banc;
    banc.ajouter({{0.001, 0.138}, {0.002, 0.276}, {0.004, 0.551}, {0.008, 1.103}});
    banc.serie.stocker_regression({137.83333333333334, 0.9999018});
    banc.tracer();
    QCOMPARE(banc.graphe->ligne_tracee().size(), std::size_t(nombre_points_ligne));
    QVERIFY(banc.graphe->ligne_tracee().back().x() == 1.1 * 0.008);
    QVERIFY(banc.graphe->chart()->legend()->isVisible());
    QCOMPARE(banc.graphe->texte_legende_points(), QStringLiteral("Points expérimentaux"));
    QCOMPARE(banc.graphe->texte_legende_ligne(), QStringLiteral("y = 137.8333x (R² = 0.9999)"));
    const auto marqueurs = banc.graphe->chart()->legend()->markers();
    QCOMPARE(marqueurs.size(), 2);
    QCOMPARE(marqueurs[0]->label(), QStringLiteral("Points expérimentaux"));
    QCOMPARE(marqueurs[1]->label(), QStringLiteral("y = 137.8333x (R² = 0.9999)"));

    // A line with no finite point keeps its legend.
    banc.serie.stocker_regression({std::numeric_limits<double>::quiet_NaN(), 0.5});
    banc.tracer();
    QVERIFY(banc.graphe->ligne_tracee().empty());
    QVERIFY(banc.graphe->chart()->legend()->isVisible());
    QCOMPARE(banc.graphe->texte_legende_ligne(), QStringLiteral("y = nanx (R² = 0.5000)"));
}

void TestGrapheMesures::valeurs_non_finies_laissees_de_cote() {
    Banc banc;
    banc.ajouter({{1, inf}, {2, 0.5}, {nan_, 0.3}});
    banc.tracer();
    QCOMPARE(banc.graphe->points_traces().size(), std::size_t(1));
    QCOMPARE(banc.graphe->points_traces()[0], QPointF(2, 0.5));
    const auto [x_min, x_max] = plage(banc.graphe->axe_x());
    QVERIFY(std::isfinite(x_min) && std::isfinite(x_max));
}

void TestGrapheMesures::etiquettes_au_format_du_programme() {
    Banc banc;
    banc.ajouter({{12000, 1}, {68000, 1.5}});
    banc.tracer();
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
        banc.ajouter({{i * 0.001, i * 0.19}});
    }
    banc.serie.stocker_regression({190, 1.0});
    banc.tracer();
    QCOMPARE(banc.graphe->place_legende(), PlaceLegende::haut_gauche);
    const QRectF legende = banc.graphe->chart()->legend()->geometry();
    QVERIFY(banc.graphe->chart()->plotArea().contains(legende));
}

// Near-black axes and texts, no text under 10 pt, a grid light but visible, ticks spaced for the
// plot area as laid out.
void TestGrapheMesures::lisible_au_projecteur() {
    Banc banc;
    banc.ajouter({{0, 0.1}, {20, 1.5}});
    banc.tracer();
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
    banc.ajouter({{0.00002, 0.1}, {0.00012, 0.5}});
    banc.tracer();
    QCoreApplication::processEvents();
    QCOMPARE(banc.graphe->texte_facteur_x(), QStringLiteral("×10⁻⁵"));
    QVERIFY(banc.graphe->texte_facteur_y().isEmpty());
    for (const QString& etiquette : banc.graphe->axe_x()->categoriesLabels()) {
        QVERIFY2(!etiquette.contains(QLatin1Char('e')), qPrintable(etiquette));
    }
    // Back to ordinary values: no factor.
    banc.serie.effacer();
    banc.ajouter({{1, 0.1}, {12, 0.5}});
    banc.tracer();
    QVERIFY(banc.graphe->texte_facteur_x().isEmpty());
}

// A time-based run adds its readings one by one: each is painted at once, the axes follow only
// when the range grows, and the plot ends as a plot of the whole set drawn at once.
void TestGrapheMesures::points_ajoutes_sans_tout_retracer() {
    Banc banc(experience_dosage_ph);
    banc.ajouter({{0, 3.0}, {10, 4.0}});
    banc.tracer();
    const auto x_avant = plage(banc.graphe->axe_x());
    banc.graphe->ajouter_point({5, 3.5}, false); // inside the range
    QCOMPARE(banc.graphe->points_traces().size(), std::size_t(3));
    QCOMPARE(banc.graphe->points_traces().back(), QPointF(5, 3.5));
    QCOMPARE(plage(banc.graphe->axe_x()), x_avant);
    banc.graphe->ajouter_point({30, 14.0}, true);
    // 0 to 30 widened by 5 % on each side: -1.5 to 31.5.
    QCOMPARE(plage(banc.graphe->axe_x()), std::make_pair(-1.5, 31.5));
    QCOMPARE(banc.graphe->points_traces().size(), std::size_t(4));
    QCoreApplication::processEvents();
    QVERIFY(banc.graphe->axe_x()->categoriesLabels().contains(QStringLiteral("30")));
    // Pointing finds the added reading, saturated.
    const auto indice = banc.graphe->point_sous(banc.graphe->position_vue(QPointF(30, 14.0)));
    QCOMPARE(indice, std::optional<std::size_t>(3));
}

QTEST_MAIN(TestGrapheMesures)
#include "tst_graphe_mesures.moc"
