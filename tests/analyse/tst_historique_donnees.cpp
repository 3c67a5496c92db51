// The undo history: every change taken back and made again, many steps deep, ending on exactly
// the data set it started from; a new change forgets what was undone; the menu's texts.
#include "analyse/historique_donnees.h"
#include "analyse/textes_analyse.h"

#include <QTest>

#include <cstring>
#include <random>

using namespace melvorin;

namespace {

bool memes_points(const std::vector<PointMesure>& a, const std::vector<PointMesure>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(PointMesure)) == 0);
}

QString texte(const std::optional<std::string>& texte) {
    return texte ? QString::fromStdString(*texte) : QString();
}

} // namespace

Q_DECLARE_METATYPE(std::vector<PointMesure>)

class TestHistoriqueDonnees : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ajout_suppression_effacement();
    void au_hasard_tout_annule_puis_tout_retabli_data();
    void au_hasard_tout_annule_puis_tout_retabli();
    void nouvelle_modification_oublie_les_annulations();
    void correction_d_abscisse_data();
    void correction_d_abscisse();
    void correction_de_la_dilution();
};

void TestHistoriqueDonnees::ajout_suppression_effacement() {
    HistoriqueDonnees historique;
    std::optional<double> volume; // no dilution correction here
    std::vector<PointMesure> donnees;
    QVERIFY(!historique.annuler(donnees, volume));
    QVERIFY(!historique.ce_qu_annuler());
    historique.ajouter(donnees, {10, 1});
    historique.ajouter(donnees, {5, 2});
    const std::size_t place = historique.ajouter(donnees, {10, 3}); // after the first 10
    QCOMPARE(place, std::size_t(2));
    QCOMPARE(texte(historique.ce_qu_annuler()), QStringLiteral("l'ajout du point (10 ; 3)"));
    historique.supprimer(donnees, 1); // (10, 1)
    QCOMPARE(texte(historique.ce_qu_annuler()), QStringLiteral("la suppression du point (10 ; 1)"));
    const auto avant_effacement = donnees;
    historique.effacer(donnees);
    QVERIFY(donnees.empty());
    QCOMPARE(texte(historique.ce_qu_annuler()),
             QStringLiteral("la suppression de toutes les données"));

    // The cleared set comes back whole, then the removed point at its place.
    QVERIFY(historique.annuler(donnees, volume));
    QVERIFY(memes_points(donnees, avant_effacement));
    QCOMPARE(texte(historique.ce_que_retablir()),
             QStringLiteral("la suppression de toutes les données"));
    QVERIFY(historique.annuler(donnees, volume));
    QVERIFY(memes_points(donnees, {{5, 2}, {10, 1}, {10, 3}}));
    // Redo: the point goes again, then the whole set.
    QVERIFY(historique.retablir(donnees, volume));
    QVERIFY(memes_points(donnees, {{5, 2}, {10, 3}}));
    QVERIFY(historique.retablir(donnees, volume));
    QVERIFY(donnees.empty());
    QVERIFY(!historique.retablir(donnees, volume));

    historique.remplacer(donnees, {{1, 1}, {2, 2}});
    QCOMPARE(texte(historique.ce_qu_annuler()), QStringLiteral("l'ouverture des points"));
    QVERIFY(historique.annuler(donnees, volume));
    QVERIFY(donnees.empty());
}

void TestHistoriqueDonnees::au_hasard_tout_annule_puis_tout_retabli_data() {
    QTest::addColumn<bool>("avec_corrections");
    QTest::newRow("ajouts, suppressions, effacements") << false;
    QTest::newRow("avec des corrections d'abscisse") << true;
}

// Hundreds of random changes, undone one by one back to the empty set, each step giving back
// exactly the set that was there before it; then all redone to the final set.
void TestHistoriqueDonnees::au_hasard_tout_annule_puis_tout_retabli() {
    QFETCH(bool, avec_corrections);
    std::mt19937 generateur(11);
    HistoriqueDonnees historique;
    std::optional<double> volume; // no dilution correction here
    std::vector<PointMesure> donnees;
    std::vector<std::vector<PointMesure>> etats = {donnees};
    for (int i = 0; i < 400; ++i) {
        const int choix = int(generateur() % 10);
        // Without corrections: six additions, three removals and one clearing in ten.
        const int fin_ajouts = avec_corrections ? 5 : 6;
        const int fin_suppressions = avec_corrections ? 7 : 9;
        if (choix < fin_ajouts || donnees.empty()) {
            historique.ajouter(donnees, {double(generateur() % 20), double(i)});
        } else if (choix < fin_suppressions) {
            historique.supprimer(donnees, generateur() % donnees.size());
        } else if (choix < 9) {
            historique.modifier_abscisse(donnees, generateur() % donnees.size(),
                                         double(generateur() % 20));
        } else {
            historique.effacer(donnees);
        }
        etats.push_back(donnees);
    }
    for (std::size_t i = etats.size() - 1; i > 0; --i) {
        QVERIFY(historique.annuler(donnees, volume));
        QVERIFY(memes_points(donnees, etats[i - 1]));
    }
    QVERIFY(!historique.annuler(donnees, volume));
    for (std::size_t i = 1; i < etats.size(); ++i) {
        QVERIFY(historique.retablir(donnees, volume));
        QVERIFY(memes_points(donnees, etats[i]));
    }
}

void TestHistoriqueDonnees::nouvelle_modification_oublie_les_annulations() {
    HistoriqueDonnees historique;
    std::optional<double> volume; // no dilution correction here
    std::vector<PointMesure> donnees;
    historique.ajouter(donnees, {1, 1});
    historique.ajouter(donnees, {2, 2});
    QVERIFY(historique.annuler(donnees, volume));
    QVERIFY(historique.ce_que_retablir());
    historique.ajouter(donnees, {3, 3});
    QVERIFY(!historique.ce_que_retablir());
    QVERIFY(!historique.retablir(donnees, volume));
    QVERIFY(memes_points(donnees, {{1, 1}, {3, 3}}));
}

void TestHistoriqueDonnees::correction_d_abscisse_data() {
    QTest::addColumn<std::size_t>("indice");
    QTest::addColumn<double>("abscisse");
    QTest::addColumn<std::size_t>("place");
    QTest::addColumn<std::vector<PointMesure>>("apres");
    // A titration read at 0, 1.5 (typed for 15), 10, 10 and 20 mL.
    QTest::newRow("1.5 corrigé en 15")
        << std::size_t(1) << 15.0 << std::size_t(3)
        << std::vector<PointMesure>{{0, 3}, {10, 5}, {10, 6}, {15, 8.73}, {20, 11}};
    QTest::newRow("après les points de même abscisse")
        << std::size_t(1) << 10.0 << std::size_t(3)
        << std::vector<PointMesure>{{0, 3}, {10, 5}, {10, 6}, {10, 8.73}, {20, 11}};
    QTest::newRow("vers le début")
        << std::size_t(4) << -1.0 << std::size_t(0)
        << std::vector<PointMesure>{{-1, 11}, {0, 3}, {1.5, 8.73}, {10, 5}, {10, 6}};
    QTest::newRow("même abscisse")
        << std::size_t(2) << 10.0 << std::size_t(3)
        << std::vector<PointMesure>{{0, 3}, {1.5, 8.73}, {10, 6}, {10, 5}, {20, 11}};
}

// The reading stays, the point moves to its sorted place, and the correction is one change that
// undo takes back whole and redo makes again.
void TestHistoriqueDonnees::correction_d_abscisse() {
    QFETCH(std::size_t, indice);
    QFETCH(double, abscisse);
    QFETCH(std::size_t, place);
    QFETCH(std::vector<PointMesure>, apres);
    HistoriqueDonnees historique;
    std::optional<double> volume; // no dilution correction here
    std::vector<PointMesure> donnees;
    for (const PointMesure& point :
         std::vector<PointMesure>{{0, 3}, {1.5, 8.73}, {10, 5}, {10, 6}, {20, 11}}) {
        historique.ajouter(donnees, point);
    }
    const auto avant = donnees;
    const QString point_avant = QString::fromStdString(texte_point(avant[indice]));
    QCOMPARE(historique.modifier_abscisse(donnees, indice, abscisse), place);
    QVERIFY(memes_points(donnees, apres));
    QCOMPARE(texte(historique.ce_qu_annuler()),
             QStringLiteral("la modification du point ") + point_avant);
    QVERIFY(historique.annuler(donnees, volume));
    QVERIFY(memes_points(donnees, avant));
    QCOMPARE(texte(historique.ce_que_retablir()),
             QStringLiteral("la modification du point ") + point_avant);
    QVERIFY(historique.retablir(donnees, volume));
    QVERIFY(memes_points(donnees, apres));
    // The additions before it are still undone one by one after it.
    QVERIFY(historique.annuler(donnees, volume));
    QVERIFY(historique.annuler(donnees, volume));
    QCOMPARE(donnees.size(), std::size_t(4));
}

// V₀ set, changed and removed between points: each a step of its own, undone in reverse order
// with the points untouched, and redone.
void TestHistoriqueDonnees::correction_de_la_dilution() {
    HistoriqueDonnees historique;
    std::optional<double> volume;
    std::vector<PointMesure> donnees;
    historique.ajouter(donnees, {0, 4.2});
    historique.corriger_dilution(volume, 20.0);
    QCOMPARE(texte(historique.ce_qu_annuler()), QStringLiteral("la correction de la dilution"));
    historique.ajouter(donnees, {1, 3.9});
    historique.corriger_dilution(volume, 25.0);
    historique.corriger_dilution(volume, std::nullopt);
    QCOMPARE(texte(historique.ce_qu_annuler()),
             QStringLiteral("le retrait de la correction de la dilution"));
    const std::vector<std::optional<double>> volumes_apres_annulation{25.0, 20.0, 20.0,
                                                                      std::nullopt};
    const std::vector<std::size_t> points_apres_annulation{2, 2, 1, 1};
    for (std::size_t i = 0; i < volumes_apres_annulation.size(); ++i) {
        QVERIFY(historique.annuler(donnees, volume));
        QCOMPARE(volume, volumes_apres_annulation[i]);
        QCOMPARE(donnees.size(), points_apres_annulation[i]);
    }
    while (historique.retablir(donnees, volume)) {
    }
    QCOMPARE(volume, std::optional<double>());
    QCOMPARE(donnees.size(), std::size_t(2));
    QVERIFY(historique.annuler(donnees, volume));
    QCOMPARE(volume, std::optional<double>(25.0));
}

QTEST_APPLESS_MAIN(TestHistoriqueDonnees)
#include "tst_historique_donnees.moc"
