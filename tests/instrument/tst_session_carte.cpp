// A session kept open against the fake board: one opening and one wake-up for many readings, a
// stale line never taken for the next reply, a failure of the port named, and the session run
// from a worker thread.
#include "instrument/decodage_reponse.h"
#include "instrument/session_carte.h"
#include "support/carte_simulee.h"
#include "support/descripteurs.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <future>

using namespace melvorin;
using namespace std::chrono_literals;
using melvorin::test::CarteSimulee;
using melvorin::test::descripteurs_sur;
using melvorin::test::repondant;

namespace {

constexpr DelaisLecture delais_courts{200ms, 300ms, 3000ms};

std::optional<double> tension_lue(SessionCarte& session) {
    const ResultatEchange echange = session.lire();
    const auto* ligne = std::get_if<LigneRecue>(&echange);
    if (!ligne) {
        return std::nullopt;
    }
    const ResultatDecodage decodage = decoder_reponse(
        std::string_view(ligne->octets.constData(), std::size_t(ligne->octets.size())),
        ligne->tronquee);
    const double* tension = std::get_if<double>(&decodage);
    return tension ? std::optional<double>(*tension) : std::nullopt;
}

} // namespace

class TestSessionCarte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void un_reveil_pour_plusieurs_lectures();
    void ligne_en_retard_jamais_prise_pour_la_suivante();
    void carte_debranchee_en_cours_de_session();
    void session_dans_un_fil_de_travail();
};

void TestSessionCarte::un_reveil_pour_plusieurs_lectures() {
    CarteSimulee carte(repondant("1.21\r\n"));
    SessionCarte session(delais_courts);
    QElapsedTimer chrono;
    chrono.start();
    QVERIFY(!session.ouvrir(carte.chemin()));
    session.attendre_reveil();
    const qint64 apres_reveil_ms = chrono.elapsed();
    QVERIFY(apres_reveil_ms >= delais_courts.attente_reveil.count());
    for (const QByteArray reponse : {"1.21\r\n", "2.5\r\n", "0.75\r\n", "4.999\r\n"}) {
        carte.changer_comportement(repondant(reponse));
        QCOMPARE(tension_lue(session), QByteArray(reponse).trimmed().toDouble());
    }
    // Four replies without another wake-up: far less than four waits.
    QVERIFY2(chrono.elapsed() - apres_reveil_ms < 2 * delais_courts.attente_reveil.count(),
             qPrintable(QString::number(chrono.elapsed() - apres_reveil_ms)));
    QCOMPARE(carte.commandes_recues(), 4);
    QCOMPARE(descripteurs_sur(carte.chemin()), 2); // the board's end and the session's
    session.fermer();
    QVERIFY(!session.est_ouverte());
    QCOMPARE(descripteurs_sur(carte.chemin()), 1);
}

// A board that sends two lines per command: the second waits in the input until the next
// reading, which drops it before asking.
void TestSessionCarte::ligne_en_retard_jamais_prise_pour_la_suivante() {
    CarteSimulee carte(repondant("1.21\r\n9.99\r\n"));
    SessionCarte session(delais_courts);
    QVERIFY(!session.ouvrir(carte.chemin()));
    session.attendre_reveil();
    QCOMPARE(tension_lue(session), 1.21);
    QTest::qWait(50); // the stale line has arrived
    carte.changer_comportement(repondant("3.5\r\n"));
    QCOMPARE(tension_lue(session), 3.5);
}

void TestSessionCarte::carte_debranchee_en_cours_de_session() {
    melvorin::test::Comportement raccroche = repondant("1.2");
    raccroche.raccrocher_apres_reponse = true;
    CarteSimulee carte(repondant("1.21\r\n"));
    SessionCarte session(delais_courts);
    QVERIFY(!session.ouvrir(carte.chemin()));
    session.attendre_reveil();
    QCOMPARE(tension_lue(session), 1.21);
    carte.changer_comportement(raccroche);
    const ResultatEchange echange = session.lire();
    const auto* echec = std::get_if<EchecLiaison>(&echange);
    QVERIFY(echec);
    QVERIFY2(echec->description.contains(QStringLiteral("coupée")), qPrintable(echec->description));
    QVERIFY(!session.est_ouverte());
    // A reading on a closed session fails at once, without touching the line.
    QVERIFY(std::holds_alternative<EchecLiaison>(session.lire()));
}

// Opened, read and closed in a worker thread: the port belongs to that thread.
void TestSessionCarte::session_dans_un_fil_de_travail() {
    CarteSimulee carte(repondant("2.5\r\n"));
    const QString chemin = carte.chemin();
    auto lectures = std::async(std::launch::async, [chemin] {
        SessionCarte session(delais_courts);
        std::vector<std::optional<double>> valeurs;
        if (session.ouvrir(chemin)) {
            return valeurs;
        }
        session.attendre_reveil();
        for (int i = 0; i < 3; ++i) {
            valeurs.push_back(tension_lue(session));
        }
        return valeurs;
    });
    const std::vector<std::optional<double>> valeurs = lectures.get();
    QCOMPARE(valeurs.size(), std::size_t(3));
    for (const std::optional<double>& valeur : valeurs) {
        QCOMPARE(valeur, std::optional<double>(2.5));
    }
    QCOMPARE(descripteurs_sur(chemin), 1);
}

QTEST_GUILESS_MAIN(TestSessionCarte)
#include "tst_session_carte.moc"
