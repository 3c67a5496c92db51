// Readings over time against the fake board: a reading each period from one opened port; a
// silent board, garbage and a reply slower than the period, each handled as the run expects; the
// board unplugged mid-run. Throughout, a timer of the interface thread keeps firing: it never
// pauses for as long as a reply may take (300 ms a byte, 400 ms a reply here), so nothing waits
// on the port.
#include "acquisition/suivi_temporel.h"
#include "support/carte_simulee.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace melvorin;
using namespace std::chrono_literals;
using melvorin::test::CarteSimulee;
using melvorin::test::Comportement;
using melvorin::test::repondant;

namespace {

constexpr auto periode = 100ms;
constexpr DelaisLecture delais_courts{20ms, 300ms, 400ms};

ReglagesSuivi reglages(const QString& port, int manquees_max = 5) {
    return {port, periode, delais_courts, manquees_max};
}

// The longest pause between two ticks of a 10 ms timer of the interface thread, while it lives.
class Pouls : public QObject {
public:
    Pouls() {
        connect(&minuterie_, &QTimer::timeout, this, [this] {
            if (chrono_.isValid()) {
                pause_max_ms_ = std::max(pause_max_ms_, chrono_.restart());
            } else {
                chrono_.start();
            }
        });
        minuterie_.start(10);
    }
    qint64 pause_max_ms() const { return pause_max_ms_; }

private:
    QTimer minuterie_;
    QElapsedTimer chrono_;
    qint64 pause_max_ms_ = 0;
};

// Every reading's time, from the spy of `lecture`.
std::vector<double> instants(const QSignalSpy& lectures) {
    std::vector<double> t;
    for (const QList<QVariant>& lecture : lectures) {
        t.push_back(lecture.at(0).toDouble());
    }
    return t;
}

} // namespace

class TestSuiviTemporel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void une_lecture_par_periode();
    void carte_muette();
    void reponses_illisibles_comptees();
    void reponse_plus_lente_que_la_periode();
    void carte_debranchee_en_cours();
    void fenetre_fermee_pendant_une_lecture();
};

// Ten readings of one opened port: the board woke once, each reading at its own time, a period
// apart, none queued behind another.
void TestSuiviTemporel::une_lecture_par_periode() {
    CarteSimulee carte(repondant("1.21\r\n"));
    Pouls pouls;
    SuiviTemporel suivi(reglages(carte.chemin()));
    QSignalSpy lectures(&suivi, &SuiviTemporel::lecture);
    QSignalSpy termine(&suivi, &SuiviTemporel::termine);
    suivi.demarrer(SuiviTemporel::Horloge::now());
    QVERIFY(suivi.en_cours());
    QTRY_VERIFY_WITH_TIMEOUT(lectures.size() >= 10, 5000);
    suivi.arreter();
    QTRY_COMPARE(termine.size(), 1);
    QVERIFY(!suivi.en_cours());
    QCOMPARE(lectures.at(0).at(1).toDouble(), 1.21);
    const std::vector<double> t = instants(lectures);
    for (std::size_t i = 1; i < t.size(); ++i) {
        QVERIFY2(t[i] - t[i - 1] > 0.05, qPrintable(QString::number(t[i] - t[i - 1])));
    }
    QCOMPARE(carte.commandes_recues(), int(lectures.size()));
    QVERIFY2(pouls.pause_max_ms() < 250, qPrintable(QString::number(pouls.pause_max_ms())));
}

// No answer: each reading times out and is reported; three in a row stop the run with a message.
void TestSuiviTemporel::carte_muette() {
    Comportement muette;
    muette.silencieuse = true;
    CarteSimulee carte(muette);
    Pouls pouls;
    SuiviTemporel suivi(reglages(carte.chemin(), 3));
    QSignalSpy manquees(&suivi, &SuiviTemporel::lecture_manquee);
    QSignalSpy arret(&suivi, &SuiviTemporel::arret_force);
    QSignalSpy termine(&suivi, &SuiviTemporel::termine);
    suivi.demarrer(SuiviTemporel::Horloge::now());
    QTRY_COMPARE_WITH_TIMEOUT(termine.size(), 1, 5000);
    QCOMPARE(manquees.size(), 3);
    QCOMPARE(manquees.at(0).at(1).toString(), QStringLiteral("aucune donnée reçue de l'Arduino"));
    QCOMPARE(arret.size(), 1);
    QCOMPARE(arret.at(0).at(0).toString(),
             QStringLiteral("3 lectures manquées de suite (dernière : aucune donnée reçue de "
                            "l'Arduino)."));
    QVERIFY2(pouls.pause_max_ms() < 250, qPrintable(QString::number(pouls.pause_max_ms())));
}

// Garbage every other reply: each one reported with what came, the run going on between them.
void TestSuiviTemporel::reponses_illisibles_comptees() {
    Comportement alternee;
    auto compte = std::make_shared<int>(0);
    alternee.generateur = [compte] {
        return ++*compte % 2 == 0 ? QByteArray("abc\r\n") : QByteArray("2.5\r\n");
    };
    CarteSimulee carte(alternee);
    SuiviTemporel suivi(reglages(carte.chemin(), 2));
    QSignalSpy lectures(&suivi, &SuiviTemporel::lecture);
    QSignalSpy manquees(&suivi, &SuiviTemporel::lecture_manquee);
    QSignalSpy arret(&suivi, &SuiviTemporel::arret_force);
    suivi.demarrer(SuiviTemporel::Horloge::now());
    QTRY_VERIFY_WITH_TIMEOUT(lectures.size() >= 4 && manquees.size() >= 4, 5000);
    suivi.arreter();
    QTRY_VERIFY(!suivi.en_cours());
    QVERIFY(arret.isEmpty());
    QCOMPARE(manquees.at(0).at(1).toString(), QStringLiteral("donnée reçue invalide : abc"));
    QCOMPARE(lectures.at(0).at(1).toDouble(), 2.5);
}

// A reply that takes about 360 ms (6 bytes 60 ms apart) against a period of 100 ms: the samples
// due meanwhile are skipped, not queued: one command a reply, never a burst of readings.
void TestSuiviTemporel::reponse_plus_lente_que_la_periode() {
    Comportement lente = repondant("1.21\r\n");
    lente.delai_entre_octets = 60ms;
    CarteSimulee carte(lente);
    SuiviTemporel suivi(reglages(carte.chemin()));
    QSignalSpy lectures(&suivi, &SuiviTemporel::lecture);
    QSignalSpy sautes(&suivi, &SuiviTemporel::echantillons_sautes);
    suivi.demarrer(SuiviTemporel::Horloge::now());
    QTRY_VERIFY_WITH_TIMEOUT(lectures.size() >= 4, 5000);
    suivi.arreter();
    QTRY_VERIFY(!suivi.en_cours());
    int total_sautes = 0;
    for (const QList<QVariant>& saut : sautes) {
        total_sautes += saut.at(0).toInt();
    }
    QVERIFY2(total_sautes >= 2 * (int(lectures.size()) - 1),
             qPrintable(QString::number(total_sautes)));
    QVERIFY(carte.commandes_recues() <= int(lectures.size()) + 1);
    const std::vector<double> t = instants(lectures);
    for (std::size_t i = 1; i < t.size(); ++i) {
        QVERIFY2(t[i] - t[i - 1] > 0.3, qPrintable(QString::number(t[i] - t[i - 1])));
    }
}

// The board unplugged mid-run: the run stops with the port's failure named, and every reading
// taken before stays with the window.
void TestSuiviTemporel::carte_debranchee_en_cours() {
    auto carte = std::make_unique<CarteSimulee>(repondant("1.21\r\n"));
    Pouls pouls;
    SuiviTemporel suivi(reglages(carte->chemin()));
    QSignalSpy lectures(&suivi, &SuiviTemporel::lecture);
    QSignalSpy arret(&suivi, &SuiviTemporel::arret_force);
    QSignalSpy termine(&suivi, &SuiviTemporel::termine);
    suivi.demarrer(SuiviTemporel::Horloge::now());
    QTRY_VERIFY_WITH_TIMEOUT(lectures.size() >= 3, 5000);
    carte.reset();
    QTRY_COMPARE_WITH_TIMEOUT(termine.size(), 1, 5000);
    QCOMPARE(arret.size(), 1);
    QVERIFY2(!arret.at(0).at(0).toString().isEmpty(), "raison vide");
    QVERIFY(lectures.size() >= 3);
    QVERIFY2(pouls.pause_max_ms() < 250, qPrintable(QString::number(pouls.pause_max_ms())));
}

// The window closed while a reading is in flight (a silent board, 400 ms to give up): the object
// goes at once, and the thread ends on its own.
void TestSuiviTemporel::fenetre_fermee_pendant_une_lecture() {
    Comportement muette;
    muette.silencieuse = true;
    CarteSimulee carte(muette);
    auto suivi = std::make_unique<SuiviTemporel>(reglages(carte.chemin()));
    suivi->demarrer(SuiviTemporel::Horloge::now());
    QTRY_VERIFY(carte.commandes_recues() >= 1);
    QElapsedTimer chrono;
    chrono.start();
    suivi.reset();
    QVERIFY2(chrono.elapsed() < 250, qPrintable(QString::number(chrono.elapsed())));
    QTest::qWait(600); // the reply's limit passes: the thread ends, with nothing to tell
}

QTEST_GUILESS_MAIN(TestSuiviTemporel)
#include "tst_suivi_temporel.moc"
