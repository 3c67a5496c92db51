// The splash screen's arithmetic: placement, bar colours and bar widths.
#include "app/animation_demarrage.h"

#include <QTest>

using namespace melvorin;

class TestAnimationDemarrage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void geometrie_data();
    void geometrie();
    void couleur_data();
    void couleur();
    void largeur_data();
    void largeur();
};

void TestAnimationDemarrage::geometrie_data() {
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<QSize>("image"); // invalid: no picture
    QTest::addColumn<QRect>("attendu");

    QTest::newRow("image 613x384")
        << QSize(1920, 1080) << QSize(613, 384) << QRect(653, 328, 613, 424);
    QTest::newRow("sans image") << QSize(1920, 1080) << QSize() << QRect(760, 490, 400, 100);
    QTest::newRow("splash livre") << QSize(800, 600) << QSize(600, 380) << QRect(100, 90, 600, 420);
    // Larger than the screen: negative coordinates, rounded towards minus infinity.
    QTest::newRow("plus grand que l'ecran")
        << QSize(300, 200) << QSize(601, 200) << QRect(-151, -20, 601, 240);
    QTest::newRow("ecran impair") << QSize(1365, 767) << QSize() << QRect(482, 333, 400, 100);
}

void TestAnimationDemarrage::geometrie() {
    QFETCH(QSize, ecran);
    QFETCH(QSize, image);
    QFETCH(QRect, attendu);
    const auto taille_image = image.isValid() ? std::optional<QSize>(image) : std::nullopt;
    QCOMPARE(geometrie_splash(ecran, taille_image), attendu);
}

void TestAnimationDemarrage::couleur_data() {
    QTest::addColumn<int>("etape");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("trame 0") << 0 << "#ff0000";
    QTest::newRow("trame 1") << 1 << "#ff0500";
    QTest::newRow("trame 2") << 2 << "#ff0a00";
    QTest::newRow("trame 25 tronquee") << 25 << "#ff7f00";
    QTest::newRow("trame 49") << 49 << "#fff900";
    QTest::newRow("trame 50") << 50 << "#ffff00";
}

void TestAnimationDemarrage::couleur() {
    QFETCH(int, etape);
    QFETCH(QString, attendu);
    QCOMPARE(couleur_barre(etape), attendu);
}

void TestAnimationDemarrage::largeur_data() {
    QTest::addColumn<int>("etape");
    QTest::addColumn<int>("canevas");
    QTest::addColumn<double>("attendu");
    QTest::newRow("trame 0") << 0 << 600 << 0.0;
    QTest::newRow("trame 1 fractionnaire") << 1 << 613 << 12.26;
    QTest::newRow("moitie") << 25 << 400 << 200.0;
    QTest::newRow("derniere trame pleine largeur") << 50 << 600 << 600.0;
    QTest::newRow("canevas de largeur 0") << 50 << 0 << 300.0;
    QTest::newRow("canevas de largeur 0 a mi-course") << 10 << 0 << 60.0;
}

void TestAnimationDemarrage::largeur() {
    QFETCH(int, etape);
    QFETCH(int, canevas);
    QFETCH(double, attendu);
    QCOMPARE(largeur_barre(etape, canevas), attendu);
}

QTEST_APPLESS_MAIN(TestAnimationDemarrage)
#include "tst_animation_demarrage.moc"
