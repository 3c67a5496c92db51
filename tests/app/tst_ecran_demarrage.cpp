// The splash screen run at its real pace: 51 frames at least 60 ms apart, red to yellow, then
// the main window, with and without its picture.
#include "app/fenetre_principale.h"
#include "instrument/ports_serie.h"
#include "support/capture_sortie.h"
#include "support/dossier_assets.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace melvorin;
using melvorin::test::CaptureSortie;
using melvorin::test::DossierAssets;

class TestEcranDemarrage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        remplacer_enumeration_ports([] { return QStringList(); });
    }
    void animation_complete_data();
    void animation_complete();
    void fermeture_du_splash_avant_la_fin();
};

void TestEcranDemarrage::animation_complete_data() {
    QTest::addColumn<bool>("avec_image");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("avec l'image") << true << QSize(600, 420);
    QTest::newRow("sans l'image") << false << QSize(400, 100);
}

void TestEcranDemarrage::animation_complete() {
    QFETCH(bool, avec_image);
    QFETCH(QSize, taille);
    // Centred on the screen, which is larger than the splash screen here.
    const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
    const QRect geometrie(
        QPoint((ecran.width() - taille.width()) / 2, (ecran.height() - taille.height()) / 2),
        taille);
    DossierAssets dossier;
    if (!avec_image) {
        dossier.retirer(QStringLiteral("Splashscreen.jpg"));
    }

    FenetrePrincipale fenetre;
    QElapsedTimer chrono;
    QStringList lignes;
    {
        CaptureSortie sortie;
        chrono.start();
        fenetre.lancer_splash();
        lignes = sortie.lignes();
    }
    EcranDemarrage* splash = fenetre.splash();
    QVERIFY(splash);
    QVERIFY(!fenetre.isVisible());
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->a_une_image(), avec_image);
    QCOMPARE(splash->geometry(), geometrie);
    QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("texte_chargement")) != nullptr,
             !avec_image);
    if (avec_image) {
        QCOMPARE(lignes, QStringList());
    } else {
        QCOMPARE(lignes.size(), 1);
        QVERIFY(lignes[0].startsWith(
            QStringLiteral("\u26A0\uFE0F Erreur chargement Splashscreen.jpg : ")));
    }

    // Frame 0 is drawn before the event loop runs: zero width, pure red.
    QCOMPARE(splash->progress_step(), 1);
    const CanevasBarre* canevas = splash->canvas_bar();
    QCOMPARE(canevas->height(), 30);
    QCOMPARE(canevas->width(), geometrie.width());
    QVERIFY(canevas->rectangle());
    QCOMPARE(canevas->rectangle()->zone.width(), 0.0);
    QCOMPARE(canevas->rectangle()->couleur, QColor(QStringLiteral("#ff0000")));

    QList<qint64> instants_ms;
    QList<QRectF> zones;
    QStringList couleurs;
    int fins = 0;
    connect(splash, &EcranDemarrage::trame_dessinee, this, [&](int) {
        instants_ms.append(chrono.elapsed());
        zones.append(canevas->rectangle()->zone);
        couleurs.append(canevas->rectangle()->couleur.name());
    });
    connect(splash, &EcranDemarrage::animation_terminee, this, [&] { ++fins; });
    QSignalSpy ouverture(&fenetre, &FenetrePrincipale::application_ouverte);
    QVERIFY(ouverture.wait(10000));
    const qint64 duree_ms = chrono.elapsed();

    // 51 frames in all (frame 0 above, 50 here) and one last call that opens the main window:
    // 52 calls of the animation.
    QCOMPARE(instants_ms.size(), 50);
    QCOMPARE(fins, 1);
    QVERIFY2(duree_ms >= 51 * 60, qPrintable(QString::number(duree_ms)));
    for (int i = 1; i < instants_ms.size(); ++i) {
        QVERIFY2(instants_ms[i] - instants_ms[i - 1] >= 59, qPrintable(QString::number(i)));
    }
    QCOMPARE(couleurs[0], QStringLiteral("#ff0500"));
    QCOMPARE(couleurs[24], QStringLiteral("#ff7f00"));
    QCOMPARE(couleurs[49], QStringLiteral("#ffff00"));
    QCOMPARE(zones[49], QRectF(0, 0, geometrie.width(), 30));
    for (int i = 1; i < zones.size(); ++i) {
        QVERIFY(zones[i].width() > zones[i - 1].width());
    }

    // The splash screen is gone and the main window is built and shown.
    QTRY_VERIFY(!fenetre.splash());
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.btn_refs().size(), 6);
}

void TestEcranDemarrage::fermeture_du_splash_avant_la_fin() {
    // Closing the splash screen before its last frame ends the program normally, without ever
    // building the main window.
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    fenetre.lancer_splash();
    QSignalSpy ouverture(&fenetre, &FenetrePrincipale::application_ouverte);
    QTimer::singleShot(300, fenetre.splash(), &QWidget::close);
    QTimer garde_fou;
    connect(&garde_fou, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    garde_fou.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!fenetre.splash());
    QCOMPARE(ouverture.count(), 0);
    QVERIFY(!fenetre.isVisible());
}

QTEST_MAIN(TestEcranDemarrage)
#include "tst_ecran_demarrage.moc"
