// The direct readings window against the fake board: the four texts for typical and awkward
// readings, the refresh cycle, failed readings, the ways to close it, the launcher buttons, a
// missing exit icon, and a soak of many refreshes.
#include "instrument/liaison_carte.h"
#include "support/boites_modales.h"
#include "support/capture_sortie.h"
#include "support/carte_simulee.h"
#include "support/descripteurs.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures_directes.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>

using namespace melvorin;
using namespace std::chrono_literals;
using melvorin::test::CaptureSortie;
using melvorin::test::CarteSimulee;
using melvorin::test::Comportement;
using melvorin::test::DossierAssets;
using melvorin::test::repondant;
using melvorin::test::RepondeurBoite;
using melvorin::test::traiter_suppressions;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro of its own, Clang through __has_feature. The Clang
// test is nested because a preprocessor without __has_feature could not parse it inside the #elif
// condition.
#define MELVORIN_SOUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MELVORIN_SOUS_ASAN 1
#endif
#endif
#ifndef MELVORIN_SOUS_ASAN
// Always defined, as 0 or 1, so the soak test can use it directly in an #if.
#define MELVORIN_SOUS_ASAN 0
#endif

namespace {

constexpr DelaisLecture delais_courts{100ms, 300ms};

using Principale = melvorin::test::PrincipaleSimulee;

// The pictures, the fake board and the stand-in main window, ready to open the window.
struct Banc {
    // Member order matters: the board is built before the constructor body asks for its path, and
    // on destruction the main window, which owns the readings window, goes before the board and
    // the pictures.
    DossierAssets dossier;
    CarteSimulee carte;
    Principale principale;

    // Without an argument the board keeps its default behaviour, which is enough for tests that do
    // not look at the values.
    explicit Banc(Comportement comportement = {})
        : carte(std::move(comportement)) {
        principale.port = carte.chemin();
        principale.delais = delais_courts;
    }
    // The first reading takes place inside this call, so on return the labels already show its
    // result and any error box has been answered. Callers keep the result in a QPointer because
    // closing the window leads to its deletion.
    FenetreMesuresDirectes* ouvrir() {
        return FenetreMesuresDirectes::ouvrir_mesures_directes(principale.contexte());
    }
};

// Returns the texts in a fixed order: voltage, the two conductivities, then pH. The expected lists
// follow the same order. The window must be alive and hold all four labels, since the lookups are
// dereferenced directly.
QStringList textes(const QWidget* fenetre) {
    QStringList resultat;
    for (const char* nom : {"tension_var", "conductivite_2_var", "conductivite_20_var", "ph_var"}) {
        resultat.append(fenetre->findChild<QLabel*>(QString::fromLatin1(nom))->text());
    }
    return resultat;
}

const QStringList textes_initiaux = {QStringLiteral("0.00 V"), QStringLiteral("0.00 mS/cm"),
                                     QStringLiteral("0.00 mS/cm"), QStringLiteral("0.00")};

// Resident size of this process in KiB, taken from the kernel's status file. A line such as
// "VmRSS:   51200 kB" is reduced to single spaces, split, and its second field gives 51200.
// Returns 0 when no such line is found.
long memoire_residente_ko() {
    QFile statut(QStringLiteral("/proc/self/status"));
    statut.open(QIODevice::ReadOnly);
    for (const QByteArray& ligne : statut.readAll().split('\n')) {
        if (ligne.startsWith("VmRSS:")) {
            return ligne.simplified().split(' ').value(1).toLong();
        }
    }
    return 0;
}

// Counts the paintings of the voltage's label while it shows its initial text.
class PeinturesInitiales : public QObject {
public:
    // Atomic because the board's generator reads it while the interface thread is busy with the
    // reading.
    std::atomic<int> nombre{0};

protected:
    // Installed on the application, so it sees each event before its receiver does. It returns
    // false to let the event through: the label still paints normally. The cast gives null for
    // anything but a label, hence the check before the name and text are read.
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        const auto* etiquette = qobject_cast<QLabel*>(objet);
        if (evenement->type() == QEvent::Paint && etiquette &&
            etiquette->objectName() == QStringLiteral("tension_var") &&
            etiquette->text() == QStringLiteral("0.00 V")) {
            ++nombre;
        }
        return false;
    }
};

} // namespace

// Qt Test runs the private slots in declaration order, and a slot ending in _data supplies the
// rows for the test of the same name.
class TestFenetreMesuresDirectes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valeurs_affichees_data();
    void valeurs_affichees();
    void fenetre_et_lanceurs();
    void au_dessus_de_la_principale();
    void rafraichi_apres_la_fin_de_chaque_lecture_data();
    void rafraichi_apres_la_fin_de_chaque_lecture();
    void lecture_echouee_garde_les_dernieres_valeurs();
    void fermee_pendant_la_boite();
    void reouverture_repart_des_textes_initiaux();
    void icone_de_sortie_absente();
    void endurance_mille_rafraichissements();
    void textes_initiaux_peints_avant_la_lecture();
};

// In each row the expected texts are the voltage, then 0.4, 4 and 2.8 times the voltage, at two
// decimals. For 1.21 that gives 0.484, 4.84 and 3.388, shown as 0.48, 4.84 and 3.39.
void TestFenetreMesuresDirectes::valeurs_affichees_data() {
    QTest::addColumn<QByteArray>("reponse");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("1.21") << QByteArray("1.21\r\n")
                          << QStringList{"1.21 V", "0.48 mS/cm", "4.84 mS/cm", "3.39"};
    QTest::newRow("5") << QByteArray("5\r\n")
                       << QStringList{"5.00 V", "2.00 mS/cm", "20.00 mS/cm", "14.00"};
    // 0.125 is exact in binary, so it is a true tie between 0.12 and 0.13, and the even last digit
    // wins.
    QTest::newRow("0.125 egalite vers le pair")
        << QByteArray("0.125\r\n") << QStringList{"0.12 V", "0.05 mS/cm", "0.50 mS/cm", "0.35"};
    // -0.004 rounds to zero but keeps its minus sign, and so does 0.4 times it, -0.0016. The
    // factor 4 gives -0.016, shown as -0.02.
    QTest::newRow("-0.004 garde le signe")
        << QByteArray("-0.004\r\n")
        << QStringList{"-0.00 V", "-0.00 mS/cm", "-0.02 mS/cm", "-0.01"};
    // "nan" and "inf" count as valid numbers and are displayed, unlike "abc", which brings up the
    // error box in a later test.
    QTest::newRow("nan") << QByteArray("nan\r\n")
                         << QStringList{"nan V", "nan mS/cm", "nan mS/cm", "nan"};
    QTest::newRow("inf") << QByteArray("inf\r\n")
                         << QStringList{"inf V", "inf mS/cm", "inf mS/cm", "inf"};
}

void TestFenetreMesuresDirectes::valeurs_affichees() {
    QFETCH(QByteArray, reponse);
    QFETCH(QStringList, attendus);
    Banc banc(repondant(reponse));
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    QCOMPARE(textes(fenetre), attendus);
    fenetre->quitter_fenetre();
}

void TestFenetreMesuresDirectes::fenetre_et_lanceurs() {
    Banc banc;
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    QCOMPARE(fenetre->windowTitle(), QStringLiteral("Mesures directes"));
    QCOMPARE(fenetre->size(), QSize(400, 300));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());
    QCOMPARE(fenetre->windowModality(), Qt::ApplicationModal);
    QCOMPARE(fenetre->parentWidget(), &banc.principale.fenetre);
    QVERIFY(fenetre->isVisible());
    QVERIFY(!fenetre->windowIcon().availableSizes().isEmpty());
    QVERIFY(banc.principale.lanceurs_actifs(false));
    auto* quitter = fenetre->findChild<QToolButton*>(QStringLiteral("bouton_quitter"));
    QCOMPARE(quitter->iconSize(), QSize(32, 32));
    QVERIFY(!quitter->icon().isNull());
    QVERIFY(quitter->text().isEmpty());
    QTest::mouseClick(quitter, Qt::LeftButton);
    QVERIFY(banc.principale.lanceurs_actifs(true));
    // Closing only schedules the deletion. The QPointer turns null once the pending deletions have
    // been processed.
    traiter_suppressions();
    QVERIFY(!fenetre);
}

// Kept above the main window: transient for it, as a dialog-type window (the only type for
// which X11 window managers get WM_TRANSIENT_FOR).
void TestFenetreMesuresDirectes::au_dessus_de_la_principale() {
    Banc banc;
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    // The native window exists only once the widget has been shown, so it is checked before being
    // dereferenced below.
    QVERIFY(fenetre->windowHandle());
    QCOMPARE(fenetre->windowHandle()->transientParent(), banc.principale.fenetre.windowHandle());
    QCOMPARE(fenetre->windowHandle()->type(), Qt::Dialog);
    QVERIFY(fenetre->windowFlags() & Qt::WindowCloseButtonHint);
    fenetre->close();
    traiter_suppressions();
}

void TestFenetreMesuresDirectes::rafraichi_apres_la_fin_de_chaque_lecture_data() {
    QTest::addColumn<bool>("par_le_bouton");
    QTest::newRow("bouton de sortie") << true;
    QTest::newRow("barre de titre") << false;
}

void TestFenetreMesuresDirectes::rafraichi_apres_la_fin_de_chaque_lecture() {
    QFETCH(bool, par_le_bouton);
    Banc banc(repondant("1.21\r\n"));
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    QElapsedTimer depuis_fin_lecture;
    depuis_fin_lecture.start();
    QCOMPARE(banc.carte.commandes_recues(), 1);

    // A different voltage makes the second reading recognisable. The wait below runs the event
    // loop, without which the refresh timer could not fire.
    banc.carte.changer_comportement(repondant("2.5\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(textes(fenetre).first(), QStringLiteral("2.50 V"), 5000);
    // The next reading started 1000 ms after the end of the previous one, then waited for the
    // board to wake up.
    QVERIFY(depuis_fin_lecture.elapsed() >= FenetreMesuresDirectes::delai_rafraichissement_ms +
                                                delais_courts.attente_reveil.count());
    QCOMPARE(banc.carte.commandes_recues(), 2);

    if (par_le_bouton) {
        QTest::mouseClick(fenetre->findChild<QToolButton*>(QStringLiteral("bouton_quitter")),
                          Qt::LeftButton);
    } else {
        fenetre->close();
    }
    // The launcher buttons come back at once, and no reading follows.
    QVERIFY(banc.principale.lanceurs_actifs(true));
    // Waits longer than one refresh period, so a timer left running would have sent a third
    // command. The wait also lets the deferred deletion happen.
    QTest::qWait(FenetreMesuresDirectes::delai_rafraichissement_ms + 500);
    QCOMPARE(banc.carte.commandes_recues(), 2);
    QVERIFY(!fenetre);
}

void TestFenetreMesuresDirectes::lecture_echouee_garde_les_dernieres_valeurs() {
    Banc banc(repondant("1.21\r\n"));
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    const QStringList bonnes_valeurs = textes(fenetre);

    banc.carte.changer_comportement(repondant("abc\r\n"));
    QStringList pendant_la_boite;
    {
        // The responder must exist before the refresh, which blocks until the box is answered. Its
        // callback reads the labels while the box is still open.
        RepondeurBoite repondeur(QMessageBox::Ok, 5000,
                                 [&] { pendant_la_boite = textes(fenetre); });
        fenetre->mettre_a_jour_mesures();
        QCOMPARE(repondeur.boite().texte, QStringLiteral("Donnée reçue invalide : abc"));
    }
    QCOMPARE(pendant_la_boite, bonnes_valeurs);
    QCOMPARE(textes(fenetre), bonnes_valeurs);
    QVERIFY(fenetre->isVisible());

    // The cycle goes on: the board answers again and the window follows.
    banc.carte.changer_comportement(repondant("3\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(textes(fenetre).first(), QStringLiteral("3.00 V"), 5000);
    fenetre->quitter_fenetre();
}

void TestFenetreMesuresDirectes::fermee_pendant_la_boite() {
    Comportement silencieuse;
    silencieuse.silencieuse = true;
    Banc banc(silencieuse);
    // Starts at true so that the check below fails if the callback never ran.
    bool lanceurs_actifs_pendant_boite = true;
    QPointer<FenetreMesuresDirectes> fenetre;
    {
        RepondeurBoite repondeur(QMessageBox::Ok, 5000, [&] {
            lanceurs_actifs_pendant_boite = banc.principale.lanceurs_actifs(true);
            // The window is looked up by name because ouvrir has not returned yet: fenetre is
            // still null while the box is open.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("fenetre_mesures_directes")) {
                    w->close();
                }
            }
        });
        fenetre = banc.ouvrir();
        QCOMPARE(repondeur.boite().texte, QStringLiteral("Aucune donnée reçue de l'Arduino."));
    }
    // Once the box is dismissed: the window is gone, the buttons are back, nothing more is read.
    QVERIFY(!lanceurs_actifs_pendant_boite);
    QVERIFY(banc.principale.lanceurs_actifs(true));
    QTest::qWait(FenetreMesuresDirectes::delai_rafraichissement_ms + 500);
    QVERIFY(!fenetre);
    // The one command is the first reading's, which the board received but left unanswered.
    QCOMPARE(banc.carte.commandes_recues(), 1);
}

void TestFenetreMesuresDirectes::reouverture_repart_des_textes_initiaux() {
    Banc banc(repondant("1.21\r\n"));
    banc.ouvrir()->quitter_fenetre();
    traiter_suppressions();

    // Opened again with no port selected: the first reading fails, the texts are the initial ones.
    banc.principale.port.clear();
    // Set up before opening, because the failing first reading shows its box from inside ouvrir.
    RepondeurBoite repondeur;
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    QCOMPARE(repondeur.boite().texte, QStringLiteral("Aucun port COM sélectionné."));
    QCOMPARE(textes(fenetre), textes_initiaux);
    fenetre->quitter_fenetre();
}

void TestFenetreMesuresDirectes::icone_de_sortie_absente() {
    Banc banc;
    // Removed before opening, since the icon is loaded while the window is being built.
    banc.dossier.retirer(QStringLiteral("exit.png"));
    QPointer<FenetreMesuresDirectes> fenetre;
    QStringList lignes;
    {
        CaptureSortie sortie;
        fenetre = banc.ouvrir();
        lignes = sortie.lignes();
    }
    QCOMPARE(lignes.size(), 1);
    QVERIFY(lignes[0].startsWith(QStringLiteral("\u26A0\uFE0F Erreur chargement exit.png : ")));
    auto* quitter = fenetre->findChild<QToolButton*>(QStringLiteral("bouton_quitter"));
    QVERIFY(quitter->icon().isNull());

    // The enter event is sent by hand, so the test does not depend on where the real pointer is.
    // The help bubble is then expected as a child of the button.
    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), quitter->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(quitter, &entree);
    auto* bulle = quitter->findChild<QLabel*>(QStringLiteral("bulle_aide"));
    QVERIFY(bulle);
    QCOMPARE(bulle->text(), QStringLiteral("Quitter"));

    QTest::mouseClick(quitter, Qt::LeftButton);
    QVERIFY(banc.principale.lanceurs_actifs(true));
    traiter_suppressions();
    QVERIFY(!fenetre);
}

void TestFenetreMesuresDirectes::endurance_mille_rafraichissements() {
    Banc banc(repondant("1.21\r\n"));
    // A 1 ms delay in place of 100 ms keeps the 1,100 explicit refreshes short.
    banc.principale.delais = DelaisLecture{1ms, 300ms};
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    // A first hundred to settle the allocator, then the measured thousand.
    for (int i = 0; i < 100; ++i) {
        fenetre->mettre_a_jour_mesures();
    }
    const int descripteurs_avant = melvorin::test::nombre_descripteurs_ouverts();
    const long memoire_avant_ko = memoire_residente_ko();
    for (int i = 0; i < 1000; ++i) {
        fenetre->mettre_a_jour_mesures();
    }
    const long memoire_apres_ko = memoire_residente_ko();
    // An unchanged count means the thousand refreshes closed every descriptor they opened.
    QCOMPARE(melvorin::test::nombre_descripteurs_ouverts(), descripteurs_avant);
    // One reading at opening, 100 to settle and 1000 measured make 1101. A timed refresh slipping
    // in between would raise the count.
    QCOMPARE(banc.carte.commandes_recues(), 1101);
    QCOMPARE(textes(fenetre).first(), QStringLiteral("1.21 V"));
    // Flat: a leak of even 1 KiB per refresh would show as a megabyte here. Under
    // AddressSanitizer freed memory is held in quarantine and the resident size grows anyway;
    // its leak checker watches that build instead.
#if !MELVORIN_SOUS_ASAN
    QVERIFY2(
        memoire_apres_ko - memoire_avant_ko < 1024,
        qPrintable(QStringLiteral("%1 -> %2 KiB").arg(memoire_avant_ko).arg(memoire_apres_ko)));
#endif
    qInfo("Memoire residente : %ld -> %ld KiB", memoire_avant_ko, memoire_apres_ko);
    fenetre->quitter_fenetre();
}

// The first reading blocks the interface: the window has painted its initial texts by the time
// the board gets the reading command.
void TestFenetreMesuresDirectes::textes_initiaux_peints_avant_la_lecture() {
    // The filter's counter and the snapshot are declared before the bench, so they outlive the
    // board whose generator refers to them.
    PeinturesInitiales peintures;
    qApp->installEventFilter(&peintures);
    // -1 means the generator was never called, 0 that the command arrived before any painting. The
    // check below rejects both.
    std::atomic<int> peintures_a_la_commande{-1};
    Comportement comportement;
    comportement.generateur = [&] {
        // Freezes the count at the moment the board answers the command, so later paintings cannot
        // affect the result.
        peintures_a_la_commande = peintures.nombre.load();
        return QByteArray("1.21\r\n");
    };
    Banc banc(comportement);
    QPointer<FenetreMesuresDirectes> fenetre = banc.ouvrir();
    qApp->removeEventFilter(&peintures);
    QVERIFY(peintures_a_la_commande.load() > 0);
    // Shows that the reading did complete after the initial texts were painted.
    QCOMPARE(textes(fenetre).value(0), QStringLiteral("1.21 V"));
    fenetre->quitter_fenetre();
    traiter_suppressions();
}

// Creates the application object and runs the slots. The .moc file is included afterwards because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestFenetreMesuresDirectes)
#include "tst_fenetre_mesures_directes.moc"
