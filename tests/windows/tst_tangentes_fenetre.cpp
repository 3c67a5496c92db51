// The parallel tangents in the pH window: chosen from the plot's menu, drawn with their points of
// contact, compared with the derivative in the box, dragged along the curve with the pointer, and
// cleared like any equivalence.
#include "support/banc_fenetre.h"

using namespace melvorin;
using namespace melvorin::test;

class TestTangentesFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void depuis_le_menu_avec_la_derivee();
    void glisser_un_point_de_contact();
    void glisser_trop_loin();
    void effacees_avec_les_donnees();
};

namespace {

// Drags from `depuis` to each volume of `etapes` in turn along the pH `ph`, with the button held,
// then releases.
void glisser(GrapheMesures* graphe, QPointF depuis, const std::vector<double>& etapes, double ph) {
    const QPoint prise = graphe->position_vue(depuis);
    QTest::mousePress(graphe->viewport(), Qt::LeftButton, Qt::NoModifier, prise);
    QPoint arrivee = prise;
    for (const double volume : etapes) {
        arrivee = graphe->position_vue(QPointF(volume, ph));
        QMouseEvent mouvement(QEvent::MouseMove, arrivee, graphe->viewport()->mapToGlobal(arrivee),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(graphe->viewport(), &mouvement);
    }
    QTest::mouseRelease(graphe->viewport(), Qt::LeftButton, Qt::NoModifier, arrivee);
}

std::string texte_resultats(const ContenuCompteRendu& contenu) {
    std::string texte;
    for (const ResultatCompteRendu& resultat : contenu.resultats) {
        texte += resultat.titre + "\n";
        for (const std::string& ligne : resultat.lignes) {
            texte += ligne + "\n";
        }
    }
    return texte;
}

} // namespace

void TestTangentesFenetre::depuis_le_menu_avec_la_derivee() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 5));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
    }
    RepondeurBoite boite;
    QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
    QCOMPARE(boite.boite().titre, QStringLiteral("Équivalence"));
    const QString texte = boite.boite().texte;
    QVERIFY2(texte.startsWith(QStringLiteral("Méthode des tangentes : V_E = ")), qPrintable(texte));
    QVERIFY(texte.contains(QStringLiteral("Méthode de la dérivée : V_E = ")));
    QVERIFY(texte.contains(QStringLiteral("Les deux méthodes s'accordent")));
    const auto& tangentes = banc.fenetre->serie().tangentes();
    QVERIFY(tangentes);
    QVERIFY(std::abs(tangentes->v_e - 10) <= 0.2);
    // Drawn: the halfway parallel dashed, the mark and label at V_E.
    QCOMPARE(banc.fenetre->graphe()->droites_tracees().size(), std::size_t(1));
    QCOMPARE(*banc.fenetre->graphe()->equivalence_tracee(), tangentes->v_e);
}

// Pressed on the point of contact before the jump, moved 0.5 mL to the left, released: the
// tangent touches there and V_E follows; a move after the release changes nothing.
void TestTangentesFenetre::glisser_un_point_de_contact() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(-1, 6));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
    }
    const EquivalenceTangentes avant = *banc.fenetre->serie().tangentes();
    GrapheMesures* graphe = banc.fenetre->graphe();
    const QPoint prise =
        graphe->position_vue(QPointF(avant.contact_avant.abscisse, avant.contact_avant.ordonnee));
    QCOMPARE(graphe->poignee_sous(prise), std::optional<int>(0));
    const double cible = avant.contact_avant.abscisse - 0.5;
    const QPoint arrivee = graphe->position_vue(QPointF(cible, avant.contact_avant.ordonnee));
    QTest::mousePress(graphe->viewport(), Qt::LeftButton, Qt::NoModifier, prise);
    QMouseEvent mouvement(QEvent::MouseMove, arrivee, graphe->viewport()->mapToGlobal(arrivee),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(graphe->viewport(), &mouvement);
    QTest::mouseRelease(graphe->viewport(), Qt::LeftButton, Qt::NoModifier, arrivee);
    const EquivalenceTangentes apres = *banc.fenetre->serie().tangentes();
    // Within the pixel the pointer stands on.
    QVERIFY2(std::abs(apres.contact_avant.abscisse - cible) < 0.1,
             qPrintable(QString::number(apres.contact_avant.abscisse)));
    QVERIFY(apres.pente != avant.pente);
    QVERIFY(std::abs(apres.v_e - 10) <= 0.1);
    pointer(graphe, graphe->position_vue(QPointF(cible - 1, 3)));
    QCOMPARE(banc.fenetre->serie().tangentes()->contact_avant.abscisse,
             apres.contact_avant.abscisse);
}

// On the ethanoic acid's curve, the upper point of contact dragged to 14 mL, then to 18 mL: the
// lower branch is nowhere as flat (0.173 pH/mL at least, against 0.096 and 0.043), so no tangent
// is parallel to it there. The plot says so in place of V_E, the report gives no V_E; dragged
// back to 12 mL, both tangents and V_E return.
void TestTangentesFenetre::glisser_trop_loin() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 8));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
    }
    GrapheMesures* graphe = banc.fenetre->graphe();
    const PointMesure contact = banc.fenetre->serie().tangentes()->contact_apres;
    const QString message = QStringLiteral("aucune tangente de même pente sur l'autre branche :\n"
                                           "rapprochez le point de contact");
    for (const double loin : {14.0, 18.0}) {
        const PointMesure depuis = banc.fenetre->serie().tangentes()
                                       ? contact
                                       : banc.fenetre->serie().tangente_seule()->contact;
        glisser(graphe, QPointF(depuis.abscisse, depuis.ordonnee), {loin}, depuis.ordonnee);
        QVERIFY(!banc.fenetre->serie().tangentes());
        const auto& seule = banc.fenetre->serie().tangente_seule();
        QVERIFY(seule);
        QVERIFY2(std::abs(seule->contact.abscisse - loin) < 0.1,
                 qPrintable(QString::number(seule->contact.abscisse)));
        QCOMPARE(graphe->texte_etiquette_equivalence(), message);
        QVERIFY(!graphe->equivalence_tracee());
        QCOMPARE(graphe->droites_tracees().size(), std::size_t(0)); // no halfway parallel
        const std::string rapport =
            texte_resultats(banc.fenetre->compte_rendu({16, 12, 2026, 10, 5}));
        QVERIFY2(rapport.find("V_E n'est pas donné") != std::string::npos, rapport.c_str());
        QVERIFY(rapport.find("V_E =") == std::string::npos);
    }
    const PointMesure au_loin = banc.fenetre->serie().tangente_seule()->contact;
    glisser(graphe, QPointF(au_loin.abscisse, au_loin.ordonnee), {15.0, 12.0}, au_loin.ordonnee);
    const auto& tangentes = banc.fenetre->serie().tangentes();
    QVERIFY(tangentes);
    QVERIFY(std::abs(tangentes->contact_apres.abscisse - 12.0) < 0.1);
    QVERIFY(std::abs(tangentes->v_e - 10) <= 0.2);
    QVERIFY(graphe->texte_etiquette_equivalence().startsWith(QStringLiteral("V")));
    QCOMPARE(*graphe->equivalence_tracee(), tangentes->v_e);
}

void TestTangentesFenetre::effacees_avec_les_donnees() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 7));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
    }
    QVERIFY(banc.choisir(QStringLiteral("Effacer l'équivalence")));
    QVERIFY(!banc.fenetre->serie().tangentes());
    QVERIFY(!banc.fenetre->graphe()->equivalence_tracee());
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
    }
    banc.enregistrer({{21, 12.2}});
    QVERIFY(!banc.fenetre->serie().tangentes());
    QVERIFY(!banc.fenetre->graphe()->equivalence_tracee());
    // Too few points: the method's own words.
    Banc court(experience_dosage_ph);
    court.enregistrer({{0, 3}, {1, 3.2}, {2, 9}});
    RepondeurBoite refus;
    QVERIFY(court.choisir(QStringLiteral("Méthode des tangentes")));
    QCOMPARE(refus.boite().texte, QStringLiteral("Il faut au moins 6 points à des volumes "
                                                 "différents pour tracer les tangentes."));
}

QTEST_MAIN(TestTangentesFenetre)
#include "tst_tangentes_fenetre.moc"
