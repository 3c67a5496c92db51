// The plot's scene, built outside any widget: what each experiment's plot shows for a series, its
// ranges and texts, the calibration line's points to the last bit, the dilution correction, the
// derivative, the equivalence's construction, the pointing label and readings added one by one.
// Expected values are worked out by hand in the comments.
#include "experience/scene_graphe.h"

#include "experience/construction_cinetique.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace melvorin;

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

SerieMesures serie_de(std::vector<PointMesure> points, std::vector<PointMesure> saturees = {}) {
    SerieMesures serie;
    serie.remplacer(std::move(points), saturees);
    return serie;
}

bool memes(PointMesure a, PointMesure b) {
    return a.abscisse == b.abscisse && a.ordonnee == b.ordonnee;
}

bool memes(Intervalle a, Intervalle b, double tolerance = 1e-12) {
    return std::abs(a.min - b.min) <= tolerance && std::abs(a.max - b.max) <= tolerance;
}

} // namespace

class TestSceneGraphe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titre_et_echelle_de_chaque_experience();
    void abscisses_exactes_de_la_ligne_data();
    void abscisses_exactes_de_la_ligne();
    void lignes_sans_valeur_finie();
    void valeurs_non_finies_gardent_leur_rang();
    void correction_de_la_dilution();
    void derivee_sans_les_lectures_saturees();
    void constructions_de_l_equivalence();
    void avertissement_des_etalons_satures();
    void lectures_ajoutees_une_a_une();
    void point_insere_a_son_rang_data();
    void point_insere_a_son_rang();
    void scenes_qu_un_point_change();
    void axe_du_temps_prevu();
    void construction_de_la_demi_reaction();
    void premier_ordre_linearise();
};

void TestSceneGraphe::titre_et_echelle_de_chaque_experience() {
    SerieMesures serie;
    SceneGraphe scene = construire_scene(experience_etalonnage, serie, {});
    QCOMPARE(scene.titre, std::string("Calibre sélectionné : 2 mS/cm"));
    QCOMPARE(scene.titre_x, std::string("Concentration (mol/L)"));
    QCOMPARE(scene.titre_y, std::string("Conductivité (mS/cm)"));
    QVERIFY(memes(scene.y, {0, 2}));
    QVERIFY(!scene.ligne_presente);
    serie.choisir_calibre(Calibre::calibre_20);
    scene = construire_scene(experience_dosage_conductimetrique, serie, {});
    QCOMPARE(scene.titre, std::string("Calibre sélectionné : 20 mS/cm"));
    QVERIFY(memes(scene.y, {0, 20}));
    // A point above the calibre's top stays outside the range; the range of x follows the
    // points: 12.5 alone gets ±5 % around it.
    serie = serie_de({{12.5, 25.0}});
    scene = construire_scene(experience_dosage_ph, serie, {});
    QCOMPARE(scene.titre, std::string());
    QVERIFY(memes(scene.y, {0, 14}));
    QVERIFY(memes(scene.x, {12.5 - 0.625, 12.5 + 0.625}));
    QVERIFY(!scene.conductivite);
}

void TestSceneGraphe::abscisses_exactes_de_la_ligne_data() {
    QTest::addColumn<double>("x_max");
    // 0.025 and 0.0125: the end times 99, divided by 99, misses the end by one bit.
    for (double x_max : {0.025, 0.03, 0.008, 0.0125, 25.0, 17.5, 3e-05}) {
        QTest::newRow(qPrintable(QString::number(x_max))) << x_max;
    }
}

// Compared bit for bit: a tolerance would hide a last abscissa one bit short of 1.1 × x_max.
void TestSceneGraphe::abscisses_exactes_de_la_ligne() {
    QFETCH(double, x_max);
    SerieMesures serie = serie_de({{x_max / 2, 0.5}, {x_max, 1.0}});
    serie.stocker_regression({1.0 / x_max, 1.0});
    const SceneGraphe scene = construire_scene(experience_etalonnage, serie, {});
    QVERIFY(scene.ligne_presente);
    QCOMPARE(scene.legende_ligne.substr(0, 4), std::string("y = "));
    const auto& ligne = scene.ligne;
    QCOMPARE(ligne.size(), std::size_t(nombre_points_ligne));
    QVERIFY(memes(ligne.front(), {0, 0}));
    const double fin = 1.1 * x_max;
    QVERIFY2(ligne.back().abscisse == fin,
             qPrintable(QString::number(ligne.back().abscisse, 'g', 17)));
    QVERIFY(ligne.back().ordonnee == (1.0 / x_max) * fin);
    for (std::size_t i = 0; i + 1 < ligne.size(); ++i) {
        QVERIFY(ligne[i].abscisse == double(i) * (fin / 99));
        QVERIFY(ligne[i].abscisse < ligne[i + 1].abscisse);
    }
}

// A slope that is not a number draws no point but keeps its legend; abscissas all 0 shrink the
// line to the origin; negative abscissas draw it from 0 to 1.1 × the largest.
void TestSceneGraphe::lignes_sans_valeur_finie() {
    SerieMesures serie = serie_de({{0, 0.5}, {0, 0.7}});
    serie.stocker_regression({nan_, nan_});
    SceneGraphe scene = construire_scene(experience_etalonnage, serie, {});
    QVERIFY(scene.ligne_presente);
    QVERIFY(scene.ligne.empty());
    QCOMPARE(scene.legende_ligne, std::string("y = nanx (R² = nan)"));
    serie.stocker_regression({5.0, 0.0});
    scene = construire_scene(experience_etalonnage, serie, {});
    QCOMPARE(scene.ligne.size(), std::size_t(100));
    QVERIFY(memes(scene.ligne.back(), {0, 0}));
    QCOMPARE(scene.legende_ligne, std::string("y = 5.0000x (R² = 0.0000)"));

    serie = serie_de({{-4, 1}, {-2, 0.5}});
    serie.stocker_regression({-0.25, 1.0});
    scene = construire_scene(experience_etalonnage, serie, {});
    QVERIFY(memes(scene.ligne.front(), {0, 0}));
    QCOMPARE(scene.ligne.back().abscisse, 1.1 * -2);
}

// Drawn points and ranges leave out what is not finite; ranks stay those of the data set, so that
// pointing names the right point. The line's first point is 0 × inf: not a number, left out
// with the infinite ones.
void TestSceneGraphe::valeurs_non_finies_gardent_leur_rang() {
    SerieMesures serie = serie_de({{1, inf}, {2, 0.5}, {nan_, 0.3}});
    serie.stocker_regression({inf, 1.0});
    const SceneGraphe scene = construire_scene(experience_etalonnage, serie, {});
    QCOMPARE(scene.positions().size(), std::size_t(3));
    QVERIFY(memes(scene.positions()[1], {2, 0.5}));
    QVERIFY(scene.ligne.empty());
    QCOMPARE(scene.legende_ligne, std::string("y = infx (R² = 1.0000)"));
    // x: 2 alone, ±5 %.
    QVERIFY(memes(scene.x, {1.9, 2.1}));
}

// V₀ = 20 mL: σ·(V₀ + V)/V₀ gives 4.0 × 20/20 = 4.0, 2.0 × 25/20 = 2.5, and for the saturated
// 2.0 at 10 mL, 2.0 × 30/20 = 3.0, which stays out of the range (a lower bound multiplied). The
// other pair's series is corrected too: 1.0 at 0 mL, 2.0 × 40/20 = 4.0 at 20 mL. The range
// covers the corrected values and the measured ones behind them, 1.0 to 4.0, widened by 5 % of
// 3: 0.85 to 4.15.
void TestSceneGraphe::correction_de_la_dilution() {
    SerieMesures serie = serie_de({{0, 4.0}, {5, 2.0}, {10, 2.0}}, {{10, 2.0}});
    serie.corriger_dilution(20.0);
    VueGraphe vue;
    vue.autres = {{"binome-2.csv", {{0, 1.0}, {20, 2.0}, {nan_, 1.0}}}};
    const SceneGraphe scene = construire_scene(experience_dosage_conductimetrique, serie, vue);
    QVERIFY(scene.corrigee);
    QCOMPARE(scene.titre, std::string("Calibre sélectionné : 2 mS/cm — corrigée de la dilution"));
    QVERIFY(!scene.y_fixe);
    QVERIFY(memes(scene.positions()[0], {0, 4.0}));
    QVERIFY(memes(scene.positions()[1], {5, 2.5}));
    QVERIFY(memes(scene.positions()[2], {10, 3.0}));
    QVERIFY(memes(scene.mesures[1], {5, 2.0}));
    QCOMPARE(scene.saturees, (std::vector<bool>{false, false, true}));
    QCOMPARE(scene.autres.size(), std::size_t(1));
    QCOMPARE(scene.autres[0].points.size(), std::size_t(2));
    QVERIFY(memes(scene.autres[0].points[1], {20, 4.0}));
    QVERIFY(memes(scene.y, {0.85, 4.15}));
    QVERIFY(memes(scene.x, {-1, 21}));
    const std::vector<std::string> attendu{"(10 ; 2)",
                                           "mesure saturée : refaites-la sur le calibre 20 mS/cm",
                                           "corrigée : 3", "clic droit : plus d'actions"};
    QCOMPARE(lignes_survol(scene, 2), attendu);
    const std::vector<std::string> simple{"(0 ; 4)", "corrigée : 4", "clic droit : plus d'actions"};
    QCOMPARE(lignes_survol(scene, 0), simple);
}

// pH 3, 4, 8 at 0, 2, 4 mL and a saturated 14 at 6 mL: dpH/dV is 0.5 at 1 mL and 2 at 3 mL; the
// saturated reading gives none. Its range runs from 0: 0 to 2 widened by 5 %, -0.1 to 2.1.
void TestSceneGraphe::derivee_sans_les_lectures_saturees() {
    const SerieMesures serie = serie_de({{0, 3}, {2, 4}, {4, 8}, {6, 14}}, {{6, 14}});
    SceneGraphe scene = construire_scene(experience_dosage_ph, serie, {});
    QVERIFY(!scene.derivee_visible);
    QVERIFY(scene.derivee.empty());
    VueGraphe vue;
    vue.derivee_visible = true;
    scene = construire_scene(experience_dosage_ph, serie, vue);
    QCOMPARE(scene.derivee.size(), std::size_t(2));
    QVERIFY(memes(scene.derivee[0], {1, 0.5}));
    QVERIFY(memes(scene.derivee[1], {3, 2}));
    QVERIFY(memes(scene.y_derivee, {-0.1, 2.1}));
}

void TestSceneGraphe::constructions_de_l_equivalence() {
    SerieMesures serie = serie_de({{0, 4}, {20, 5}});
    QVERIFY(!construire_scene(experience_dosage_conductimetrique, serie, {}).equivalence);

    // Two lines: each across its group and on to the crossing at 10 mL.
    serie.stocker_equivalence(EquivalenceDeuxDroites{10, {-0.2, 4}, {0.3, -1}, 0, 8, 12, 20});
    auto trace = construire_scene(experience_dosage_conductimetrique, serie, {}).equivalence;
    QVERIFY(trace);
    QCOMPARE(trace->etiquette, std::string("V_E = 10.00 mL"));
    QCOMPARE(trace->droites.size(), std::size_t(2));
    QVERIFY(memes(trace->droites[0].debut, {0, 4}) && memes(trace->droites[0].fin, {10, 2}));
    QVERIFY(memes(trace->droites[1].debut, {10, 2}) && memes(trace->droites[1].fin, {20, 5}));

    // The derivative: the mark alone.
    serie.stocker_equivalence(EquivalenceDerivee{10.05, 8.7, std::nullopt});
    trace = tracer_equivalence(serie);
    QVERIFY(trace && trace->droites.empty() && trace->poignees.empty());
    QCOMPARE(trace->v_e, 10.05);

    // The tangents, before the method: contacts at 8 and 12 mL, 4 mL apart, less than a quarter
    // of the 20 mL measured, so each spans 5 mL: the middle parallel from 5.5 to 14.5 mL.
    serie.stocker_tangentes({10, 7, 0.5, {8, 5}, {12, 9}, {0.5, 1}, {0.5, 3}, {0.5, 2}});
    trace = tracer_equivalence(serie);
    QVERIFY(trace);
    QVERIFY(memes(trace->droites[0].debut, {5.5, 4.75}) &&
            memes(trace->droites[0].fin, {14.5, 9.25}));
    QVERIFY(memes(trace->tangentes[0].debut, {5.5, 3.75}) &&
            memes(trace->tangentes[0].fin, {10.5, 6.25}));
    QVERIFY(memes(trace->tangentes[1].debut, {9.5, 7.75}) &&
            memes(trace->tangentes[1].fin, {14.5, 10.25}));
    QVERIFY(memes(trace->poignees[0], {8, 5}) && memes(trace->poignees[1], {12, 9}));
}

void TestSceneGraphe::avertissement_des_etalons_satures() {
    SerieMesures serie = serie_de({{0.001, 0.13}, {0.016, 2.0}}, {{0.016, 2.0}});
    QCOMPARE(construire_scene(experience_etalonnage, serie, {}).avertissement, std::string());
    serie.stocker_regression({125, 0.99});
    QCOMPARE(construire_scene(experience_etalonnage, serie, {}).avertissement,
             std::string("1 mesure saturée est incluse dans la régression : refaites-la sur le "
                         "calibre 20 mS/cm"));
}

// pH 3 and 4 at 0 and 10 s: x from -0.5 to 10.5. A reading at 5 s changes no range; one at 30 s
// widens x to 0–30 ± 1.5; the vertical range stays the scale's. A reading that is not a number
// keeps its rank and changes nothing.
void TestSceneGraphe::lectures_ajoutees_une_a_une() {
    SceneGraphe scene = construire_scene(experience_dosage_ph, serie_de({{0, 3}, {10, 4}}), {});
    QVERIFY(memes(scene.x, {-0.5, 10.5}));
    QVERIFY(!ajouter_a_la_scene(scene, {5, 3.5}, false));
    QVERIFY(ajouter_a_la_scene(scene, {30, 14}, true));
    QVERIFY(memes(scene.x, {-1.5, 31.5}));
    QVERIFY(memes(scene.y, {0, 14}));
    QVERIFY(!ajouter_a_la_scene(scene, {nan_, 4}, false));
    QCOMPARE(scene.mesures.size(), std::size_t(5));
    QCOMPARE(scene.saturees, (std::vector<bool>{false, false, false, true, false}));
    QCOMPARE(lignes_survol(scene, 3)[1],
             std::string("mesure saturée : pH 14 ou plus, hors de l'échelle de l'appareil"));
}

// A typed abscissa, inserted at the rank the series gives it: the scene is the one building it
// again gives, point for point, with the same ranges and saturations. pH 3, 4 and 5 at 0, 10
// and 20 mL (x from -1 to 21); a point before the first, between two, after the last (x then to
// 0–30 ± 1.5), on an equal abscissa (after it), saturated, and not a number.
void TestSceneGraphe::point_insere_a_son_rang_data() {
    QTest::addColumn<double>("abscisse");
    QTest::addColumn<double>("ph");
    QTest::addColumn<bool>("saturee");
    QTest::addColumn<bool>("intervalle_change");
    QTest::newRow("avant le premier") << -2.0 << 2.5 << false << true;
    QTest::newRow("entre deux") << 5.0 << 3.5 << false << false;
    QTest::newRow("après le dernier") << 30.0 << 6.0 << false << true;
    QTest::newRow("même abscisse") << 10.0 << 4.2 << false << false;
    QTest::newRow("saturée") << 15.0 << 14.0 << true << false;
    QTest::newRow("pas un nombre") << 15.0 << nan_ << false << false;
}

void TestSceneGraphe::point_insere_a_son_rang() {
    QFETCH(double, abscisse);
    QFETCH(double, ph);
    QFETCH(bool, saturee);
    QFETCH(bool, intervalle_change);
    SerieMesures serie = serie_de({{0, 3}, {10, 4}, {20, 5}});
    SceneGraphe scene = construire_scene(experience_dosage_ph, serie, {});
    QVERIFY(seuls_les_points_dependent_des_donnees(scene));
    const PointMesure point{abscisse, ph};
    const std::size_t rang = place_d_insertion(serie.donnees(), point);
    QCOMPARE(inserer_dans_la_scene(scene, rang, point, saturee), intervalle_change);
    QCOMPARE(serie.ajouter(point, saturee), rang);
    const SceneGraphe attendue = construire_scene(experience_dosage_ph, serie, {});
    QCOMPARE(scene.mesures.size(), attendue.mesures.size());
    for (std::size_t i = 0; i < scene.mesures.size(); ++i) {
        QVERIFY(
            memes(scene.mesures[i], attendue.mesures[i]) ||
            (std::isnan(scene.mesures[i].ordonnee) && std::isnan(attendue.mesures[i].ordonnee)));
    }
    QCOMPARE(scene.saturees, attendue.saturees);
    QVERIFY(memes(scene.x, attendue.x));
    QVERIFY(memes(scene.y, attendue.y));
}

// What a new point changes beyond itself: a line, an equivalence, the derivative, a correction
// for the dilution; the class's series do not change with it.
void TestSceneGraphe::scenes_qu_un_point_change() {
    SerieMesures serie = serie_de({{0, 3}, {10, 4}, {20, 5}});
    VueGraphe vue;
    vue.autres.push_back({"binôme 2", {{0, 3.1}, {10, 4.1}}});
    QVERIFY(
        seuls_les_points_dependent_des_donnees(construire_scene(experience_dosage_ph, serie, vue)));
    vue.derivee_visible = true;
    QVERIFY(!seuls_les_points_dependent_des_donnees(
        construire_scene(experience_dosage_ph, serie, vue)));
    SerieMesures etalons = serie_de({{0.001, 0.13}, {0.002, 0.27}});
    etalons.stocker_regression({132, 0.99});
    QVERIFY(!seuls_les_points_dependent_des_donnees(
        construire_scene(experience_etalonnage, etalons, {})));
    SerieMesures titrage = serie_de({{0, 0.5}, {5, 0.4}, {10, 0.6}});
    titrage.corriger_dilution(50);
    QVERIFY(!seuls_les_points_dependent_des_donnees(
        construire_scene(experience_dosage_conductimetrique, titrage, {})));
}

// A 15-minute run shows 0 to 900 s from its first reading; a reading at 1,000 s grows the span
// to the next round one, 1,000 s (not 1,800: the readings keep most of the width), one at 1,100 s
// to 1,200 s; readings of a trigger's 10 s before the start widen it to the left. Drawn in
// minutes, the same run shows 0 to 15 min, and a reading at 20 min grows it to 20, then 25 at
// 21 min: an open-ended run at 25 min fills the whole width.
void TestSceneGraphe::axe_du_temps_prevu() {
    VueGraphe vue;
    vue.duree_prevue = 900;
    SceneGraphe scene = construire_scene(experience_suivi_tension, serie_de({{5, 1.0}}), vue);
    QVERIFY(memes(scene.x, {0, 900}));
    QVERIFY(memes(scene.y, {0, 5}));
    QVERIFY(!ajouter_a_la_scene(scene, {600, 2.0}, false));
    QVERIFY(ajouter_a_la_scene(scene, {1000, 2.5}, false));
    QVERIFY(memes(scene.x, {0, 1000}));
    QVERIFY(ajouter_a_la_scene(scene, {1100, 2.5}, false));
    QVERIFY(memes(scene.x, {0, 1200}));
    scene = construire_scene(experience_suivi_tension, serie_de({{-10, 0.5}, {3, 1.0}}), vue);
    QVERIFY(memes(scene.x, {-10, 900}));

    // In minutes: 0 to 15, the reading at 30 s drawn at 0.5 min and still read as 30 s.
    vue.temps_en_minutes = true;
    scene = construire_scene(experience_suivi_tension, serie_de({{30, 1.0}}), vue);
    QCOMPARE(scene.titre_x, std::string("Temps (min)"));
    QVERIFY(memes(scene.x, {0, 15}));
    QVERIFY(memes(scene.positions()[0], {0.5, 1.0}));
    QCOMPARE(lignes_survol(scene, 0).front(), std::string("(30 ; 1)"));
    QVERIFY(ajouter_a_la_scene(scene, {1200, 2.0}, false)); // 20 min: the span grows to it
    QVERIFY(memes(scene.x, {0, 20}));
    QVERIFY(memes(scene.positions()[1], {20, 2.0}));
    QVERIFY(ajouter_a_la_scene(scene, {1260, 2.0}, false));
    QVERIFY(memes(scene.x, {0, 25}));
}

// The half-reaction time read on a first-order curve, y₀ = 2, y∞ = 0.2, t½ = 400 s: at 1200 s,
// three half times, y = 0.2 + 1.8/8 = 0.425. Drawn in minutes: 400.3 s at 6.6717 min.
void TestSceneGraphe::construction_de_la_demi_reaction() {
    AjustementCinetique ajustement{};
    ajustement.loi = LoiCinetique::premier_ordre;
    ajustement.y0 = 2;
    ajustement.y_infini = 0.2;
    ajustement.k = std::log(2.0) / 400;
    const DemiReactionLue lue{1.1, 400.3};
    VueGraphe vue;
    vue.temps_en_minutes = true;
    vue.construction = construire_construction_cinetique(ajustement, lue, 0, 1200);
    const SceneGraphe scene =
        construire_scene(experience_suivi_tension, serie_de({{0, 2.0}, {1200, 0.425}}), vue);
    QVERIFY(scene.equivalence.has_value());
    const EquivalenceScene& trace = *scene.equivalence;
    QCOMPARE(trace.etiquette, std::string("t½ lu = 400 s"));
    QCOMPARE(trace.v_e, 400.3 / 60);
    QCOMPARE(trace.droites.size(), std::size_t(1));
    QVERIFY(memes(trace.droites[0].debut, {0, 1.1}));
    QVERIFY(memes(trace.droites[0].fin, {400.3 / 60, 1.1}));
    QCOMPARE(trace.poignees.size(), std::size_t(2));
    QVERIFY(memes(trace.poignees[0], {0, 2}));
    QCOMPARE(trace.poignees[1].abscisse, 20.0);
    QVERIFY(std::abs(trace.poignees[1].ordonnee - 0.425) < 1e-12);

    // Under 100 s, three significant digits; without a time read, the handles alone, and no mark.
    QCOMPARE(
        construire_construction_cinetique(ajustement, DemiReactionLue{1.1, 42.66}, 0, 90).etiquette,
        std::string("t½ lu = 42.7 s"));
    const EquivalenceScene sans = construire_construction_cinetique(ajustement, {}, 0, 90);
    QVERIFY(sans.etiquette.empty() && sans.droites.empty());
    QCOMPARE(sans.poignees.size(), std::size_t(2));
}

// y = 0.2 + 1.8·e^(−t/400) read at 0, 400, 800 and 1200 s, and one reading past y∞ (0.19),
// which has no logarithm: ln((y∞ − y)/(y∞ − y₀)) = −t/400, so the points (0, 0), (400, −1),
// (800, −2), (1200, −3), on a line of slope −0.0025; the range goes below zero.
void TestSceneGraphe::premier_ordre_linearise() {
    AjustementCinetique ajustement{};
    ajustement.loi = LoiCinetique::premier_ordre;
    ajustement.y0 = 2;
    ajustement.y_infini = 0.2;
    ajustement.k = 1.0 / 400;
    std::vector<PointMesure> points;
    for (const double t : {0.0, 400.0, 800.0, 1200.0}) {
        points.push_back({t, 0.2 + 1.8 * std::exp(-t / 400)});
    }
    points.push_back({1600, 0.19});
    const SceneGraphe scene = scene_linearisee(ajustement, points);
    QCOMPARE(scene.titre_y, std::string("ln((y∞ − y)/(y∞ − y₀))"));
    QCOMPARE(scene.mesures.size(), std::size_t(4));
    for (std::size_t i = 0; i < 4; ++i) {
        QVERIFY(std::abs(scene.mesures[i].ordonnee + double(i)) < 1e-12);
    }
    QVERIFY(scene.ligne_presente);
    QCOMPARE(scene.legende_ligne, std::string("pente = -0.0025 s⁻¹"));
    QVERIFY(std::abs(scene.ligne.back().ordonnee + 3) < 1e-12);
    QVERIFY(scene.y.min < -3 && scene.y.max >= 0);

    // The law's own plot: the readings, and its curve from the first time to the last.
    const SceneGraphe loi = scene_de_la_loi(ajustement, points, experience_suivi_tension);
    QCOMPARE(loi.mesures.size(), points.size());
    QCOMPARE(loi.legende_ligne, std::string("Ordre 1 : k = 0.0025 s⁻¹"));
    QVERIFY(memes(loi.ligne.front(), {0, 2}));
    QCOMPARE(loi.ligne.back().abscisse, 1600.0);
}

QTEST_APPLESS_MAIN(TestSceneGraphe)
#include "tst_scene_graphe.moc"
