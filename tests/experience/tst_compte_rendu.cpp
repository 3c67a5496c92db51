// The report as text and as pages: what it says (numbers with decimal commas, each result with its
// method and inputs) and where each block goes, checked on sizes worked out by hand.
#include "experience/compte_rendu.h"
#include "experience/mise_en_page_compte_rendu.h"

#include <QTest>

#include <algorithm>
#include <numeric>

using namespace melvorin;

namespace {

// A page 180 × 100 mm with round sizes, so that every position is worked out by hand:
// the foot takes the last 5 mm, so blocks end at 95 mm at most.
MesuresCompteRendu page_simple() {
    MesuresCompteRendu mesures;
    mesures.largeur = 180;
    mesures.hauteur = 100;
    mesures.ecart = 0;
    mesures.hauteur_entete = 10;
    mesures.rapport_graphe = 0.25; // 180 × 45
    mesures.part_graphe_max = 0.45;
    mesures.hauteur_titre_section = 5;
    mesures.hauteur_ligne = 5;
    mesures.largeur_bande = 80; // two bands across
    mesures.hauteur_pied = 5;
    return mesures;
}

std::vector<Placement> bandes(const PageCompteRendu& page) {
    std::vector<Placement> trouvees;
    std::copy_if(page.begin(), page.end(), std::back_inserter(trouvees),
                 [](const Placement& p) { return p.bloc == Bloc::bande_tableau; });
    return trouvees;
}

const Placement* trouver(const PageCompteRendu& page, Bloc bloc) {
    const auto it = std::find_if(page.begin(), page.end(),
                                 [bloc](const Placement& p) { return p.bloc == bloc; });
    return it == page.end() ? nullptr : &*it;
}

bool contient_un_point_decimal(const std::string& texte) {
    for (std::size_t i = 1; i + 1 < texte.size(); ++i) {
        if (texte[i] == '.' && std::isdigit(static_cast<unsigned char>(texte[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(texte[i + 1]))) {
            return true;
        }
    }
    return false;
}

const ResultatCompteRendu* resultat(const ContenuCompteRendu& contenu, const std::string& titre) {
    const auto it = std::find_if(contenu.resultats.begin(), contenu.resultats.end(),
                                 [&](const ResultatCompteRendu& r) { return r.titre == titre; });
    return it == contenu.resultats.end() ? nullptr : &*it;
}

bool a_la_ligne(const ResultatCompteRendu& resultat, const std::string& ligne) {
    return std::find(resultat.lignes.begin(), resultat.lignes.end(), ligne) !=
           resultat.lignes.end();
}

const Experience& fenetre_etalonnage = experience_etalonnage;
const Experience& fenetre_conduct = experience_dosage_conductimetrique;

} // namespace

Q_DECLARE_METATYPE(std::vector<std::size_t>)

class TestCompteRendu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void points_et_bandes_data();
    void points_et_bandes();
    void tableau_sur_les_pages_data();
    void tableau_sur_les_pages();
    void tableau_couvre_chaque_point_une_fois();
    void resultats_entiers_et_titre_garde();
    void graphe_trop_haut_retreci();
    void entete_date_et_tableau();
    void resultats_avec_methode_et_entrees();
    void incertitudes_en_virgules();
};

void TestCompteRendu::points_et_bandes_data() {
    QTest::addColumn<double>("hauteur");
    QTest::addColumn<double>("ligne");
    QTest::addColumn<double>("largeur_bande");
    QTest::addColumn<std::size_t>("points");
    QTest::addColumn<std::size_t>("bandes");
    // 35 mm: 7 rows of 5 mm, one of them the headings; 180 mm: two bands of 80 and their gap of 4.
    QTest::newRow("7 rangs") << 35.0 << 5.0 << 80.0 << std::size_t(6) << std::size_t(2);
    QTest::newRow("les titres seuls") << 5.0 << 5.0 << 80.0 << std::size_t(0) << std::size_t(2);
    QTest::newRow("moins qu'un rang") << 4.99 << 5.0 << 90.0 << std::size_t(0) << std::size_t(1);
    // 0.3 / 0.1 is 2.9999999999999996 in binary: the three rows still fit; two bands of 88 and
    // their gap take exactly 180.
    QTest::newRow("juste, arrondi") << 0.3 << 0.1 << 88.0 << std::size_t(2) << std::size_t(2);
    QTest::newRow("bande plus large que la page")
        << 35.0 << 5.0 << 200.0 << std::size_t(6) << std::size_t(1);
}

void TestCompteRendu::points_et_bandes() {
    QFETCH(double, hauteur);
    QFETCH(double, ligne);
    QFETCH(double, largeur_bande);
    QFETCH(std::size_t, points);
    QFETCH(std::size_t, bandes);
    QCOMPARE(points_par_bande(hauteur, ligne), points);
    QCOMPARE(bandes_par_page(180, largeur_bande, 4), bandes);
}

// On page_simple, the heading takes 0–10 mm, the plot 10–55, the table's title 55–60: the first
// page's bands run from 60 to 95, 6 points under their headings; a next page's from 0 to 95, 18.
void TestCompteRendu::tableau_sur_les_pages_data() {
    QTest::addColumn<std::size_t>("nombre");
    // Per page, the points of each band.
    QTest::addColumn<std::vector<std::vector<std::size_t>>>("attendu");
    QTest::newRow("10 points, deux bandes égales")
        << std::size_t(10) << std::vector<std::vector<std::size_t>>{{5, 5}};
    QTest::newRow("1 point") << std::size_t(1) << std::vector<std::vector<std::size_t>>{{1}};
    QTest::newRow("12 points, la page pleine")
        << std::size_t(12) << std::vector<std::vector<std::size_t>>{{6, 6}};
    QTest::newRow("40 points, suite partagée en deux")
        << std::size_t(40) << std::vector<std::vector<std::size_t>>{{6, 6}, {14, 14}};
    QTest::newRow("50 points, trois pages")
        << std::size_t(50) << std::vector<std::vector<std::size_t>>{{6, 6}, {18, 18}, {2}};
}

void TestCompteRendu::tableau_sur_les_pages() {
    using Attendu = std::vector<std::vector<std::size_t>>;
    QFETCH(std::size_t, nombre);
    QFETCH(Attendu, attendu);
    const auto pages = mettre_en_page(page_simple(), nombre);
    QCOMPARE(pages.size(), attendu.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<std::size_t> obtenu;
        for (const Placement& bande : bandes(pages[p])) {
            obtenu.push_back(bande.nombre);
            // Each band under its own headings' row, on one side or the other.
            QCOMPARE(bande.cadre.hauteur, double(bande.nombre + 1) * 5.0);
            QVERIFY(bande.cadre.x == 0 || bande.cadre.x == 80);
            QCOMPARE(bande.cadre.y, p == 0 ? 60.0 : 0.0);
        }
        QCOMPARE(obtenu, attendu[p]);
        const Placement* pied = trouver(pages[p], Bloc::pied);
        QVERIFY(pied);
        QCOMPARE(pied->premier, p + 1);
        QCOMPARE(pied->nombre, pages.size());
        QCOMPARE(pied->cadre.y, 95.0);
    }
    QCOMPARE(trouver(pages[0], Bloc::titre_tableau)->cadre.y, 55.0);
    QVERIFY(!trouver(pages.back(), Bloc::titre_tableau) || pages.size() == 1);
}

// Whatever the count and the sizes, the bands hold every point once, in order, within the page
// and clear of the other blocks.
void TestCompteRendu::tableau_couvre_chaque_point_une_fois() {
    for (double ligne : {4.2, 5.0, 6.3}) {
        for (std::size_t nombre = 0; nombre <= 400; nombre += (nombre < 60 ? 1 : 37)) {
            MesuresCompteRendu mesures;
            mesures.hauteur_ligne = ligne;
            mesures.hauteurs_resultats = {30, 42.5};
            const auto pages = mettre_en_page(mesures, nombre);
            std::size_t suivant = 0;
            for (const PageCompteRendu& page : pages) {
                for (const Placement& p : page) {
                    QVERIFY(p.cadre.x >= 0 && p.cadre.x + p.cadre.largeur <= mesures.largeur);
                    QVERIFY(p.cadre.y >= 0 && p.cadre.bas() <= mesures.hauteur + 1e-9);
                    if (p.bloc == Bloc::pied) {
                        continue;
                    }
                    QVERIFY(p.cadre.bas() <=
                            mesures.hauteur - mesures.hauteur_pied - mesures.ecart + 1e-9);
                    if (p.bloc != Bloc::bande_tableau) {
                        continue;
                    }
                    QCOMPARE(p.premier, suivant);
                    QVERIFY(p.nombre >= 1);
                    suivant += p.nombre;
                    for (const Placement& autre : page) {
                        const bool a_cote = autre.cadre.x >= p.cadre.x + p.cadre.largeur ||
                                            p.cadre.x >= autre.cadre.x + autre.cadre.largeur;
                        const bool dessus_dessous =
                            autre.cadre.y >= p.cadre.bas() || p.cadre.y >= autre.cadre.bas();
                        QVERIFY(&autre == &p || a_cote || dessus_dessous);
                    }
                }
            }
            QCOMPARE(suivant, nombre);
        }
    }
}

// A result that does not fit moves whole to the next page, under the section's title again; the
// title is never left alone at the foot of a page.
void TestCompteRendu::resultats_entiers_et_titre_garde() {
    MesuresCompteRendu mesures = page_simple();
    // 60 mm left under the plot (55 to 95): the title and a first result of 40 fit, then 20 is
    // left for a second of 25, which goes over.
    mesures.hauteurs_resultats = {15, 25};
    auto pages = mettre_en_page(mesures, 0);
    QCOMPARE(pages.size(), std::size_t(2));
    QCOMPARE(trouver(pages[0], Bloc::titre_resultats)->cadre.y, 55.0);
    QCOMPARE(trouver(pages[0], Bloc::resultat)->cadre.y, 60.0);
    // The second page opens on the title again, marked as the continuation.
    QCOMPARE(trouver(pages[0], Bloc::titre_resultats)->premier, std::size_t(0));
    QCOMPARE(trouver(pages[1], Bloc::titre_resultats)->premier, std::size_t(1));
    QCOMPARE(trouver(pages[1], Bloc::titre_resultats)->cadre.y, 0.0);
    QCOMPARE(trouver(pages[1], Bloc::resultat)->premier, std::size_t(1));
    QCOMPARE(trouver(pages[1], Bloc::resultat)->cadre.y, 5.0);

    // A first result of 36 mm would leave the title alone: both start the second page.
    mesures.hauteurs_resultats = {36};
    pages = mettre_en_page(mesures, 0);
    QCOMPARE(pages.size(), std::size_t(2));
    QVERIFY(!trouver(pages[0], Bloc::titre_resultats));
    QCOMPARE(trouver(pages[1], Bloc::titre_resultats)->cadre.y, 0.0);
    QCOMPARE(trouver(pages[1], Bloc::resultat)->cadre.y, 5.0);

    // The table's title needs room for its first 3 points too (5 + 4 × 5 = 25 mm): with 20 left
    // the table starts the next page.
    mesures.hauteurs_resultats = {15};
    pages = mettre_en_page(mesures, 30);
    QVERIFY(!trouver(pages[0], Bloc::titre_tableau));
    QCOMPARE(trouver(pages[1], Bloc::titre_tableau)->cadre.y, 0.0);
}

// A square plot would take 180 mm: it is held to 45 % of the height, 45 mm, centred.
void TestCompteRendu::graphe_trop_haut_retreci() {
    MesuresCompteRendu mesures = page_simple();
    mesures.rapport_graphe = 1.0;
    const auto pages = mettre_en_page(mesures, 0);
    const Placement* graphe = trouver(pages[0], Bloc::graphe);
    QCOMPARE(graphe->cadre.hauteur, 45.0);
    QCOMPARE(graphe->cadre.largeur, 45.0);
    QCOMPARE(graphe->cadre.x, 67.5);
    QCOMPARE(graphe->cadre.y, 10.0);
}

void TestCompteRendu::entete_date_et_tableau() {
    SerieMesures serie;
    serie.ajouter({12.5, 0.484}, false);
    serie.ajouter({0.00001, 1234567}, false);
    serie.ajouter({3, -0.5}, false);
    const ContenuCompteRendu contenu =
        contenu_compte_rendu(fenetre_conduct, serie, {5, 3, 2027, 8, 7});
    QCOMPARE(contenu.titre, std::string("Dosage conductimétrique"));
    QCOMPARE(contenu.date, std::string("05/03/2027 à 08:07"));
    QCOMPARE(contenu.entete_abscisse, std::string("Volume (en mL)"));
    QCOMPARE(contenu.entete_ordonnee, std::string("Conductivité (mS/cm)"));
    // In the table's order, six significant digits as the window's table, with commas.
    QCOMPARE(contenu.lignes.size(), std::size_t(3));
    QCOMPARE(contenu.lignes[0].abscisse, std::string("1e-05"));
    QCOMPARE(contenu.lignes[0].ordonnee, std::string("1,23457e+06"));
    QCOMPARE(contenu.lignes[1].abscisse, std::string("3"));
    QCOMPARE(contenu.lignes[1].ordonnee, std::string("-0,5"));
    QCOMPARE(contenu.lignes[2].abscisse, std::string("12,5"));
    QCOMPARE(contenu.lignes[2].ordonnee, std::string("0,484"));
    QVERIFY(contenu.resultats.empty());

    QCOMPARE(avec_virgules_decimales("V_E = 10.05 mL. Fin.3 ou .5 et 2."),
             std::string("V_E = 10,05 mL. Fin.3 ou .5 et 2."));
}

// Values typed by hand: K = 137.5 through 4 points, a conductivity of 0.55 read on it gives
// 0.55 / 137.5 = 0.004 mol/L; in the titration, V_E = 10.04 mL from two lines on conductivities
// corrected with V₀ = 200 mL, one saturated reading left out.
void TestCompteRendu::resultats_avec_methode_et_entrees() {
    SerieMesures etalonnage;
    for (double c : {0.001, 0.002, 0.003, 0.004}) {
        etalonnage.ajouter({c, 137.5 * c}, false);
    }
    etalonnage.stocker_regression({137.5, 0.9999});
    etalonnage.stocker_interpolation({0.55, 0.004});
    ContenuCompteRendu contenu =
        contenu_compte_rendu(fenetre_etalonnage, etalonnage, {15, 12, 2026, 14, 32});
    QCOMPARE(contenu.resultats.size(), std::size_t(2));
    const ResultatCompteRendu* droite = resultat(contenu, "Régression linéaire");
    QVERIFY(droite);
    QVERIFY(a_la_ligne(*droite, "Méthode : régression linéaire par les moindres carrés, droite "
                                "passant par l'origine, sur 4 mesures."));
    QVERIFY(a_la_ligne(*droite, "K = 137,500000 mS⋅cm⁻¹⋅L⋅mol⁻¹"));
    QVERIFY(a_la_ligne(*droite, "R² = 0,999900"));
    const ResultatCompteRendu* interpolation = resultat(contenu, "Interpolation");
    QVERIFY(interpolation);
    QVERIFY(a_la_ligne(*interpolation,
                       "Pour une conductivité de 0,55 mS/cm : Concentration = 0,004000 mol/L"));

    SerieMesures titrage;
    for (int v = 0; v <= 20; v += 2) {
        titrage.ajouter({double(v), 1.0 + 0.1 * v}, v == 20);
    }
    titrage.corriger_dilution(200.0);
    titrage.stocker_equivalence(
        EquivalenceDeuxDroites{10.04, {-0.12, 1.8}, {0.3, -2.4}, 0, 8, 12, 18});
    contenu = contenu_compte_rendu(fenetre_conduct, titrage, {15, 12, 2026, 14, 32});
    // The saturated reading at 20 mL is marked in the table, and the mark explained last.
    QCOMPARE(contenu.resultats.size(), std::size_t(2));
    QCOMPARE(contenu.lignes.back().ordonnee, std::string("3 *"));
    QCOMPARE(contenu.lignes.front().ordonnee, std::string("1"));
    QCOMPARE(contenu.resultats[1].titre, std::string("Mesures saturées"));
    const ResultatCompteRendu& equivalence = contenu.resultats[0];
    QCOMPARE(equivalence.titre, std::string("Équivalence (méthode des deux droites)"));
    QVERIFY(a_la_ligne(equivalence, "Méthode : une droite ajustée par les moindres carrés de "
                                    "chaque côté de l'équivalence, sur 10 mesures."));
    QVERIFY(a_la_ligne(equivalence, "Conductivités corrigées de la dilution : σ × (V₀ + V) / V₀, "
                                    "avec V₀ = 200 mL."));
    QVERIFY(a_la_ligne(equivalence, "Volume à l'équivalence : V_E = 10,04 mL"));
    QVERIFY(a_la_ligne(equivalence, "Droite avant l'équivalence : σ = −0,1200 × V + 1,8000"));
    QVERIFY(std::any_of(equivalence.lignes.begin(), equivalence.lignes.end(),
                        [](const std::string& l) { return l.find("saturée") != l.npos; }));

    // The tangents beside the derivative: both, the tangents compared with it, and no line about
    // dragging handles on paper.
    SerieMesures ph;
    for (int v = 0; v <= 20; ++v) {
        ph.ajouter({double(v), v < 10 ? 3.0 : 11.0}, false);
    }
    ph.stocker_equivalence(EquivalenceDerivee{10.0, 7.0, std::nullopt});
    ph.stocker_tangentes(EquivalenceTangentes{10.1, 7.1, 0.25, {8, 4}, {12, 10}, {}, {}, {}});
    contenu = contenu_compte_rendu(experience_dosage_ph, ph, {15, 12, 2026, 14, 32});
    QCOMPARE(contenu.resultats.size(), std::size_t(2));
    QCOMPARE(contenu.resultats[0].titre, std::string("Équivalence (méthode de la dérivée)"));
    const ResultatCompteRendu& tangentes = contenu.resultats[1];
    QCOMPARE(tangentes.titre, std::string("Équivalence (méthode des tangentes)"));
    QVERIFY(a_la_ligne(tangentes, "Méthode des tangentes : V_E = 10,10 mL"));
    QVERIFY(a_la_ligne(tangentes, "Méthode de la dérivée : V_E = 10,00 mL"));
    for (const std::string& ligne : tangentes.lignes) {
        QVERIFY2(ligne.find("Faites glisser") == ligne.npos, ligne.c_str());
    }
}

// The uncertainties' blocks follow, reference and z included, every number with a comma.
void TestCompteRendu::incertitudes_en_virgules() {
    SerieMesures serie;
    for (double c : {0.001, 0.002, 0.003, 0.004}) {
        serie.ajouter({c, 137.5 * c + (c == 0.002 ? 0.001 : 0)}, false);
    }
    serie.stocker_regression({137.5, 0.9999});
    ReglagesIncertitudes reglages;
    reglages.sigma_inconnue = 0.55;
    reglages.reference = 0.004;
    reglages.tirages = 200;
    serie.stocker_incertitudes(*calculer_bilan(experience_etalonnage, serie.donnees(),
                                               Echelle::du_calibre(Calibre::calibre_2), reglages,
                                               1));
    const ContenuCompteRendu contenu =
        contenu_compte_rendu(fenetre_etalonnage, serie, {15, 12, 2026, 14, 32});
    QVERIFY(resultat(contenu, "Régression linéaire"));
    QVERIFY(resultat(contenu, "Droite d'étalonnage"));
    QVERIFY(resultat(contenu, "Concentration de la solution inconnue"));
    QVERIFY(resultat(contenu, "Comparaison à la valeur de référence"));
    QVERIFY(resultat(contenu, "Incertitudes de type B utilisées"));
    for (const ResultatCompteRendu& r : contenu.resultats) {
        for (const std::string& ligne : r.lignes) {
            QVERIFY2(!contient_un_point_decimal(ligne), ligne.c_str());
        }
    }
    // An experiment that offers no uncertainty chain has none to report.
    Experience sans_incertitudes = experience_etalonnage;
    sans_incertitudes.analyses.chaine_incertitudes = false;
    QVERIFY(!resultat(contenu_compte_rendu(sans_incertitudes, serie, {1, 1, 2027, 0, 0}),
                      "Droite d'étalonnage"));
}

QTEST_APPLESS_MAIN(TestCompteRendu)
#include "tst_compte_rendu.moc"
