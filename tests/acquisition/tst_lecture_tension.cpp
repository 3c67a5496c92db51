// One reading against the fake board, through the program's real serial code: the value or the
// exact box, whether the port was still open while the box was shown, the port closed afterwards,
// and whether the reading waited. The waits are shortened, except in one test at the real pace.
#include "acquisition/lecture_tension.h"
#include "acquisition/source_lectures.h"
#include "instrument/liaison_carte.h"
#include "support/boites_modales.h"
#include "support/carte_simulee.h"
#include "support/descripteurs.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cmath>
#include <future>
#include <limits>

using namespace melvorin;
using namespace std::chrono_literals;
using melvorin::test::CarteSimulee;
using melvorin::test::Comportement;
using melvorin::test::descripteurs_sur;
using melvorin::test::repondant;
using melvorin::test::RepondeurBoite;

namespace {

// The fake board is ready at once; a reply deadline long enough that it never cuts the slow
// replies of the cases below, which test the other limits.
constexpr DelaisLecture delais_courts{20ms, 150ms, 3000ms};
// A wake-up long enough that a failure before the wait (no port, a missing or busy port) is told
// apart from one after it even on a loaded machine. Those cases never reach the wait, so it costs
// nothing.
constexpr DelaisLecture delais_reveil_long{600ms, 200ms, 3000ms};
// Long enough to outlast the board's start-up banner of 100 ms.
constexpr DelaisLecture delais_banniere{150ms, 200ms, 3000ms};

enum class Port { carte, aucun, inexistant, occupe };

struct Cas {
    const char* nom;
    Comportement comportement;
    Port port = Port::carte;
    std::optional<double> valeur; // expected reading, or a box:
    QString boite;                // its exact text, or its beginning when it ends with "…"
    bool port_ouvert_pendant_boite = false;
    bool sans_attente = false; // fails before the wake-up wait
    DelaisLecture delais = delais_courts;
};

Cas donne(const char* nom, Comportement comportement, double valeur,
          DelaisLecture delais = delais_courts) {
    return Cas{nom, std::move(comportement), Port::carte, valeur, QString(), false, false, delais};
}

Cas refuse(const char* nom, Comportement comportement, QString boite,
           bool port_ouvert_pendant_boite, Port port = Port::carte, bool sans_attente = false) {
    return Cas{nom,
               std::move(comportement),
               port,
               std::nullopt,
               std::move(boite),
               port_ouvert_pendant_boite,
               sans_attente,
               sans_attente ? delais_reveil_long : delais_courts};
}

const QString invalide = QStringLiteral("Donnée reçue invalide : ");
const QString aucune_donnee = QStringLiteral("Aucune donnée reçue de l'Arduino.");
const QString impossible = QStringLiteral("Impossible de lire depuis l'Arduino :\n");
constexpr double inf = std::numeric_limits<double>::infinity();

std::vector<Cas> cas_de_lecture() {
    Comportement banniere = repondant("1.21\r\n");
    banniere.banniere = "Carte Melvorin prete\r\n";
    banniere.duree_banniere = 100ms; // within the wake-up wait, as a real board's start-up
    Comportement silencieuse;
    silencieuse.silencieuse = true;
    Comportement lente = repondant("1.21\r\n");
    lente.delai_entre_octets = 40ms; // slower than the wake-up, faster than the byte time-out
    Comportement sans_fin;
    sans_fin.ligne_sans_fin = true;
    Comportement raccroche = repondant("1.2");
    raccroche.raccrocher_apres_reponse = true;

    return {
        donne("CR LF", repondant("1.21\r\n"), 1.21),
        donne("sans LF puis silence", repondant("1.21"), 1.21),
        donne("espaces", repondant("  1.21  \n"), 1.21),
        donne("deux lignes", repondant("1.21\r\n2.5\r\n"), 1.21),
        donne("banniere au demarrage", banniere, 1.21, delais_banniere),
        donne("octets lents", lente, 1.21),
        donne("negatif", repondant("-0.02\r\n"), -0.02),
        donne("au-dela de 5 V", repondant("7.5\r\n"), 7.5),
        donne("nan", repondant("nan\r\n"), std::numeric_limits<double>::quiet_NaN()),
        donne("inf", repondant("inf\r\n"), inf),
        donne("-Infinity", repondant("-Infinity\r\n"), -inf),
        donne("1e999", repondant("1e999\r\n"), inf),
        donne("octet invalide devant",
              repondant("\xff"
                        "1.21\r\n"),
              1.21),
        refuse("virgule", repondant("1,21\r\n"), invalide + QStringLiteral("1,21"), true),
        refuse("unite", repondant("1.21 V\r\n"), invalide + QStringLiteral("1.21 V"), true),
        refuse("NUL devant",
               repondant(QByteArray("\0"
                                    "1.21\r\n",
                                    7)),
               invalide + QChar(0) + QStringLiteral("1.21"), true),
        refuse("silence", silencieuse, aucune_donnee, true),
        refuse("CR LF seuls", repondant("\r\n"), aucune_donnee, true),
        refuse("ligne sans fin", sans_fin, invalide + QString(256, QLatin1Char('7')), true),
        refuse("raccroche en cours de ligne", raccroche,
               impossible + QStringLiteral("la liaison avec la carte…"), false),
        refuse("aucun port", repondant("1.21\r\n"), QStringLiteral("Aucun port COM sélectionné."),
               false, Port::aucun, true),
        refuse("port inexistant", repondant("1.21\r\n"),
               impossible + QStringLiteral("le port /dev/melvorin-absent est introuvable…"), false,
               Port::inexistant, true),
        refuse("port occupe", repondant("1.21\r\n"),
               impossible + QStringLiteral("l'accès au port …"), false, Port::occupe, true),
    };
}

bool texte_attendu(const QString& texte, const QString& attendu) {
    if (attendu.endsWith(QChar(0x2026))) {
        const QStringList morceaux = attendu.chopped(1).split(QChar(0x2026));
        int position = 0;
        for (const QString& morceau : morceaux) {
            position = texte.indexOf(morceau, position);
            if (position < 0) {
                return false;
            }
            position += int(morceau.size());
        }
        return texte.startsWith(morceaux.first());
    }
    return texte == attendu;
}

} // namespace
Q_DECLARE_METATYPE(std::optional<double>)

class TestLectureTension : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { lancer_lecture_au_rythme_reel(); }
    void lecture_data();
    void lecture();
    void deux_lectures_de_suite();
    void source_d_une_lecture_data();
    void source_d_une_lecture();
    void reponse_bornee_dans_le_temps_data();
    void reponse_bornee_dans_le_temps();
    void goutte_a_goutte_au_rythme_reel();
    void rien_n_est_lu_pendant_la_boite();
    void curseur_occupe_pendant_la_lecture_data();
    void curseur_occupe_pendant_la_lecture();
    void descriptions_des_erreurs();
    // Last, so that its 2 s have run meanwhile.
    void lecture_au_rythme_reel();

private:
    void lancer_lecture_au_rythme_reel();

    std::unique_ptr<CarteSimulee> carte_rythme_reel_;
    std::future<std::pair<QByteArray, qint64>> rythme_reel_;
};

void TestLectureTension::lecture_data() {
    QTest::addColumn<int>("indice");
    const auto tous = cas_de_lecture();
    for (int i = 0; i < int(tous.size()); ++i) {
        QTest::newRow(tous[std::size_t(i)].nom) << i;
    }
}

void TestLectureTension::lecture() {
    QFETCH(int, indice);
    const Cas cas = cas_de_lecture()[std::size_t(indice)];
    CarteSimulee carte(cas.comportement);
    QVERIFY(!carte.chemin().isEmpty());

    QString port;
    QSerialPort autre_programme;
    switch (cas.port) {
    case Port::carte:
        port = carte.chemin();
        break;
    case Port::aucun:
        break;
    case Port::inexistant:
        port = QStringLiteral("/dev/melvorin-absent");
        break;
    case Port::occupe:
        port = carte.chemin();
        autre_programme.setPortName(port);
        QVERIFY(autre_programme.open(QIODevice::ReadWrite));
        break;
    }
    // The fake board keeps its own end of the line open, except after hanging up.
    const int ouverts_par_la_carte =
        descripteurs_sur(carte.chemin()) - (cas.comportement.raccrocher_apres_reponse ? 1 : 0);

    int ouverts_pendant_boite = -1;
    RepondeurBoite repondeur(QMessageBox::Ok, 10000,
                             [&] { ouverts_pendant_boite = descripteurs_sur(carte.chemin()); });
    QElapsedTimer chrono;
    chrono.start();
    const std::optional<double> tension = lire_tension_arduino(port, cas.delais);
    const qint64 duree_ms = chrono.elapsed();

    if (cas.valeur) {
        QVERIFY2(!repondeur.boite().vue, qPrintable(repondeur.boite().texte));
        QVERIFY(tension);
        if (std::isnan(*cas.valeur)) {
            QVERIFY(std::isnan(*tension));
        } else {
            QCOMPARE(*tension, *cas.valeur);
        }
    } else {
        QVERIFY(!tension);
        QVERIFY(repondeur.boite().vue);
        QCOMPARE(repondeur.boite().titre, QStringLiteral("Erreur"));
        QCOMPARE(repondeur.boite().icone, QMessageBox::Critical);
        QVERIFY2(texte_attendu(repondeur.boite().texte, cas.boite),
                 qPrintable(repondeur.boite().texte));
        const int attendus_pendant_boite =
            ouverts_par_la_carte + (cas.port_ouvert_pendant_boite ? 1 : 0);
        QCOMPARE(ouverts_pendant_boite, attendus_pendant_boite);
    }
    // The port is closed on every path.
    QCOMPARE(descripteurs_sur(carte.chemin()), ouverts_par_la_carte);
    if (cas.sans_attente) {
        QVERIFY2(duree_ms < cas.delais.attente_reveil.count(),
                 qPrintable(QString::number(duree_ms)));
        QCOMPARE(carte.commandes_recues(), 0);
    } else if (cas.port == Port::carte) {
        QVERIFY(duree_ms >= cas.delais.attente_reveil.count());
        QCOMPARE(carte.commandes_recues(), 1);
    }
}

void TestLectureTension::deux_lectures_de_suite() {
    CarteSimulee carte(repondant("2.5\r\n"));
    QElapsedTimer chrono;
    chrono.start();
    QCOMPARE(lire_tension_arduino(carte.chemin(), delais_courts), std::optional<double>(2.5));
    carte.changer_comportement(repondant("3.5\r\n"));
    QCOMPARE(lire_tension_arduino(carte.chemin(), delais_courts), std::optional<double>(3.5));
    // Each reading opened the port afresh and waited its own wake-up time.
    QVERIFY(chrono.elapsed() >= 2 * delais_courts.attente_reveil.count());
    QCOMPARE(carte.commandes_recues(), 2);
    QCOMPARE(descripteurs_sur(carte.chemin()), 1); // the fake board's own end only
}

// The windows' source of one reading: the same reading as data, delivered before lire() returns;
// a failure after its box, its reason the box's text. The port is read at each reading.
void TestLectureTension::source_d_une_lecture_data() {
    QTest::addColumn<QByteArray>("reponse");
    QTest::addColumn<bool>("port_choisi");
    QTest::addColumn<double>("tension");
    QTest::addColumn<QString>("raison");
    QTest::newRow("valeur") << QByteArray("1.740\r\n") << true << 1.74 << QString();
    QTest::newRow("invalide") << QByteArray("abc\r\n") << true << 0.0
                              << QStringLiteral("Donnée reçue invalide : abc");
    QTest::newRow("aucun port") << QByteArray("2.5\r\n") << false << 0.0
                                << QStringLiteral("Aucun port COM sélectionné.");
}

void TestLectureTension::source_d_une_lecture() {
    QFETCH(QByteArray, reponse);
    QFETCH(bool, port_choisi);
    QFETCH(double, tension);
    QFETCH(QString, raison);
    CarteSimulee carte(repondant(reponse));
    QString port;
    LectureUnique source([&port] { return port; }, delais_courts);
    QSignalSpy lectures(&source, &SourceLectures::lecture);
    QSignalSpy manquees(&source, &SourceLectures::lecture_manquee);
    port = port_choisi ? carte.chemin() : QString();
    RepondeurBoite repondeur(QMessageBox::Ok, 10000);
    source.lire();
    if (raison.isEmpty()) {
        QCOMPARE(lectures.count(), 1);
        QVERIFY(manquees.isEmpty());
        QCOMPARE(lectures.at(0).at(1).toDouble(), tension);
        QVERIFY(lectures.at(0).at(0).toDouble() >= 0);
        QVERIFY(!repondeur.boite().vue);
    } else {
        QVERIFY(lectures.isEmpty());
        QCOMPARE(manquees.count(), 1);
        QCOMPARE(manquees.at(0).at(1).toString(), raison);
        QCOMPARE(repondeur.boite().texte, raison);
    }
}

// The exchange at the board's own pace, which is the same exchange that lire_tension_arduino makes
// on the interface thread: a start-up banner that lasts 1.5 s is over by the end of the 2 s wait.
// Its 2 s run beside the other cases, from the start of the run.
void TestLectureTension::lancer_lecture_au_rythme_reel() {
    Comportement comportement = repondant("1.21\r\n");
    comportement.banniere = "Demarrage\r\n";
    comportement.duree_banniere = 1500ms;
    carte_rythme_reel_ = std::make_unique<CarteSimulee>(comportement);
    const QString chemin = carte_rythme_reel_->chemin();
    rythme_reel_ = std::async(std::launch::async, [chemin] {
        QElapsedTimer chrono;
        chrono.start();
        LiaisonCarte liaison; // the board's own waits
        const ResultatEchange echange = liaison.echanger(chemin);
        liaison.fermer();
        const auto* ligne = std::get_if<LigneRecue>(&echange);
        return std::pair(ligne ? ligne->octets : QByteArray("(échec)"), chrono.elapsed());
    });
}

void TestLectureTension::lecture_au_rythme_reel() {
    const auto [ligne, duree_ms] = rythme_reel_.get();
    QCOMPARE(ligne, QByteArray("1.21\r\n"));
    QVERIFY(duree_ms >= 2000);
    QCOMPARE(carte_rythme_reel_->commandes_recues(), 1);
    QCOMPARE(descripteurs_sur(carte_rythme_reel_->chemin()), 1);
}

void TestLectureTension::reponse_bornee_dans_le_temps_data() {
    QTest::addColumn<QByteArray>("goutte");
    QTest::addColumn<bool>("nombre");
    // One byte every 100 ms, never a line feed: about three bytes before the reply's 250 ms are
    // up. The per-byte limit (2 s, as on the real line) cannot trip before that, however loaded
    // the machine. What came is decoded as at a per-byte time-out: blanks are no data, digits a
    // number, anything else an invalid reply.
    QTest::newRow("blancs") << QByteArray(" ") << false;
    QTest::newRow("chiffres") << QByteArray("1") << true;
    QTest::newRow("octets invalides") << QByteArray("x") << false;
}

// A board that trickles bytes slower than a byte every 2 s never trips the per-byte limit; the
// reply's own limit ends the line.
void TestLectureTension::reponse_bornee_dans_le_temps() {
    QFETCH(QByteArray, goutte);
    QFETCH(bool, nombre);
    constexpr DelaisLecture delais{20ms, 2000ms, 250ms};
    Comportement comportement = repondant(goutte);
    comportement.goutte_a_goutte = true;
    comportement.delai_entre_octets = 100ms;
    CarteSimulee carte(comportement);
    bool ouvert_pendant_boite = false;
    RepondeurBoite repondeur(QMessageBox::Ok, 10000,
                             [&] { ouvert_pendant_boite = descripteurs_sur(carte.chemin()) == 2; });
    QElapsedTimer chrono;
    chrono.start();
    const std::optional<double> tension = lire_tension_arduino(carte.chemin(), delais);
    const qint64 duree_ms = chrono.elapsed();
    // How many bytes came before the deadline depends on the machine's load: one to three.
    const QString texte = repondeur.boite().texte;
    if (nombre) {
        QVERIFY(tension == 1.0 || tension == 11.0 || tension == 111.0);
        QVERIFY2(!repondeur.boite().vue, qPrintable(texte));
    } else if (goutte == " ") {
        QVERIFY(!tension);
        QCOMPARE(texte, aucune_donnee);
    } else {
        QVERIFY(!tension);
        const QString recu = texte.mid(invalide.size());
        QVERIFY2(texte.startsWith(invalide) && !recu.isEmpty() && recu.size() <= 3 &&
                     recu.count(QLatin1Char('x')) == recu.size(),
                 qPrintable(texte));
    }
    QCOMPARE(ouvert_pendant_boite, !nombre);
    // Ended by the reply's deadline: not before it, and long before the 256 bytes the board
    // would otherwise trickle for 26 s.
    const qint64 echeance_ms = (delais.attente_reveil + delais.delai_reponse).count();
    QVERIFY2(duree_ms >= echeance_ms - 50 && duree_ms < echeance_ms + 5000,
             qPrintable(QString::number(duree_ms)));
}

// The hostile board at a tenth of the real pace: the real waits are 2 s, 2 s and 5 s, and a blank
// every 1.5 s would end the reading 5 s after the command, 7 s after the port opened, instead of
// 256 × 1.5 s later. Here every time is divided by ten.
void TestLectureTension::goutte_a_goutte_au_rythme_reel() {
    constexpr DelaisLecture reels{};
    QCOMPARE(reels.attente_reveil, 2000ms);
    QCOMPARE(reels.delai_octet, 2000ms);
    QCOMPARE(reels.delai_reponse, 5000ms);
    constexpr DelaisLecture au_dixieme{200ms, 200ms, 500ms};
    Comportement comportement = repondant(" ");
    comportement.goutte_a_goutte = true;
    comportement.delai_entre_octets = 150ms;
    CarteSimulee carte(comportement);
    qint64 duree_ms = 0;
    QElapsedTimer chrono;
    chrono.start();
    RepondeurBoite repondeur(QMessageBox::Ok, 15000, [&] { duree_ms = chrono.elapsed(); });
    const std::optional<double> tension = lire_tension_arduino(carte.chemin(), au_dixieme);
    QVERIFY(!tension);
    QCOMPARE(repondeur.boite().texte, aucune_donnee);
    QVERIFY2(duree_ms >= 700 && duree_ms < 1500, qPrintable(QString::number(duree_ms)));
}

// While the box about a bad reply is on screen the port stays open, and a board that floods it
// must not fill the memory: once the line is read, nothing more is taken from the port, so the
// board can only fill the system's small buffer and then has to wait.
void TestLectureTension::rien_n_est_lu_pendant_la_boite() {
    Comportement comportement = repondant("abc\r\n");
    comportement.inonder_apres_reponse = true;
    CarteSimulee carte(comportement);
    std::int64_t envoyes_pendant_boite = -1;
    RepondeurBoite repondeur(QMessageBox::Ok, 10000, [&] {
        QTest::qWait(100); // the line fills up
        const std::int64_t avant = carte.octets_envoyes();
        QTest::qWait(300);
        envoyes_pendant_boite = carte.octets_envoyes() - avant;
    });
    QVERIFY(!lire_tension_arduino(carte.chemin(), delais_courts));
    QCOMPARE(repondeur.boite().texte, invalide + QStringLiteral("abc"));
    QVERIFY2(envoyes_pendant_boite >= 0 && envoyes_pendant_boite < 64 * 1024,
             qPrintable(QString::number(envoyes_pendant_boite)));
}

void TestLectureTension::curseur_occupe_pendant_la_lecture_data() {
    QTest::addColumn<QByteArray>("reponse");
    QTest::addColumn<bool>("port_inexistant");
    QTest::addColumn<bool>("boite");
    QTest::newRow("valeur") << QByteArray("1.21\r\n") << false << false;
    QTest::newRow("reponse invalide") << QByteArray("1,21\r\n") << false << true;
    QTest::newRow("aucune donnee") << QByteArray("\r\n") << false << true;
    QTest::newRow("port inexistant") << QByteArray() << true << true;
}

// The busy cursor while the board is read, the normal one back over every box and afterwards.
void TestLectureTension::curseur_occupe_pendant_la_lecture() {
    QFETCH(QByteArray, reponse);
    QFETCH(bool, port_inexistant);
    QFETCH(bool, boite);
    // Looked at from the board's thread when the command arrives: the program's thread is
    // blocked in the reading then, and changes nothing.
    std::atomic<int> forme_pendant_lecture{-1};
    Comportement comportement;
    comportement.generateur = [&] {
        const QCursor* curseur = QGuiApplication::overrideCursor();
        forme_pendant_lecture = curseur ? int(curseur->shape()) : -2;
        return reponse;
    };
    CarteSimulee carte(comportement);
    bool curseur_pendant_boite = true;
    RepondeurBoite repondeur(QMessageBox::Ok, 10000, [&] {
        curseur_pendant_boite = QGuiApplication::overrideCursor() != nullptr;
    });
    const std::optional<double> tension = lire_tension_arduino(
        port_inexistant ? QStringLiteral("/dev/melvorin-absent") : carte.chemin(), delais_courts);
    QCOMPARE(tension.has_value(), !boite);
    QCOMPARE(repondeur.boite().vue, boite);
    if (!port_inexistant) {
        QCOMPARE(forme_pendant_lecture.load(), int(Qt::WaitCursor));
    }
    if (boite) {
        QVERIFY(!curseur_pendant_boite);
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestLectureTension::descriptions_des_erreurs() {
    // What the teacher reads names the port and the likely cause, in French.
    const QString occupe = decrire_erreur_port(QSerialPort::PermissionError, QStringLiteral("COM3"),
                                               QStringLiteral("Permission denied"));
    QVERIFY(occupe.contains(QStringLiteral("COM3")));
    QVERIFY(occupe.contains(QStringLiteral("Arduino")));
    QVERIFY(occupe.contains(QStringLiteral("dialout")));
    QVERIFY(occupe.contains(QStringLiteral("Permission denied")));
    // After a hang-up Qt's text is stale: it is left out.
    const QString coupe = decrire_erreur_port(QSerialPort::ReadError, QStringLiteral("COM3"),
                                              QStringLiteral("Inappropriate ioctl for device"));
    QVERIFY(coupe.contains(QStringLiteral("débranchée")));
    QVERIFY(!coupe.contains(QStringLiteral("ioctl")));
    const QString absent =
        decrire_erreur_port(QSerialPort::DeviceNotFoundError, QStringLiteral("COM9"), QString());
    QVERIFY(absent.contains(QStringLiteral("COM9")));
    QVERIFY(!absent.contains(QStringLiteral("Détail")));
}

QTEST_MAIN(TestLectureTension)
#include "tst_lecture_tension.moc"
