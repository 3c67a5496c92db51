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
    void effacees_avec_les_donnees();
};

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
