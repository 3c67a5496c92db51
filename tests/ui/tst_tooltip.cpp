// ToolTip: shown on the pointer entering its widget, at a fixed place below it, once only;
// hidden on leaving; gone with its widget.
#include "ui/tooltip.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace melvorin;

namespace {

void entrer(QWidget* widget) {
    QEnterEvent evenement(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(widget, &evenement);
}

void sortir(QWidget* widget) {
    QEvent evenement(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &evenement);
}

int nombre_bulles() {
    int nombre = 0;
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        nombre += fenetre->objectName() == QStringLiteral("bulle_aide") ? 1 : 0;
    }
    return nombre;
}

// A top-level window at a known place holding one button at a known offset.
struct Fenetre {
    QWidget fenetre;
    QPushButton* bouton;

    explicit Fenetre(QPoint position = QPoint(100, 200)) {
        auto* disposition = new QVBoxLayout(&fenetre);
        disposition->setContentsMargins(10, 10, 10, 10);
        bouton = new QPushButton(QStringLiteral("Bouton"));
        bouton->setFixedSize(60, 30);
        disposition->addWidget(bouton);
        fenetre.move(position);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    }
};

} // namespace

class TestToolTip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bulle_sous_le_widget();
    void texte_a_4_px_du_bord();
    void une_seule_bulle();
    void cacher_sans_bulle_ne_fait_rien();
    void texte_vide_jamais_de_bulle();
    void bulle_detruite_avec_le_widget();
    void bulle_placee_meme_hors_ecran();
};

void TestToolTip::bulle_sous_le_widget() {
    Fenetre f;
    ToolTip& aide =
        ToolTip::attacher(f.bouton, QStringLiteral("Rafraîchir la liste des ports COM"));
    QCOMPARE(aide.widget(), f.bouton);
    QVERIFY(!aide.tipwindow());

    entrer(f.bouton);
    QLabel* bulle = aide.tipwindow();
    QVERIFY(bulle);
    QVERIFY(bulle->isVisible());
    QCOMPARE(bulle->text(), QStringLiteral("Rafraîchir la liste des ports COM"));
    const QPoint coin = f.bouton->mapToGlobal(QPoint(0, 0));
    QCOMPARE(bulle->pos(), QPoint(coin.x() + 20, coin.y() + f.bouton->height() + 5));
    QCOMPARE(bulle->font().family(), QStringLiteral("Arial"));
    QCOMPARE(bulle->font().pointSize(), 10);
    QVERIFY(bulle->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(bulle->styleSheet().contains(QStringLiteral("#ffffe0")));

    // A click does not hide it; leaving does.
    QTest::mouseClick(f.bouton, Qt::LeftButton);
    QVERIFY(aide.tipwindow());
    sortir(f.bouton);
    QVERIFY(!aide.tipwindow());
    QCOMPARE(nombre_bulles(), 0);
}

// The text begins 4 px inside the 1 px border, as the padding says: measured on the drawn
// bubble, from the border to the first dark pixel of the text.
void TestToolTip::texte_a_4_px_du_bord() {
    Fenetre f;
    ToolTip& aide = ToolTip::attacher(f.bouton, QStringLiteral("Ajouter un point"));
    entrer(f.bouton);
    const QImage image = aide.tipwindow()->grab().toImage();
    int premiere_colonne = -1;
    for (int x = 2; x < image.width() && premiere_colonne < 0; ++x) {
        for (int y = 2; y < image.height() - 2; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                premiere_colonne = x;
                break;
            }
        }
    }
    // Border 1 px, padding 4 px, then the glyph's own side bearing of a pixel or so ("A" has
    // almost none). The indent Qt adds to a bordered label pushes it to 8 px or more.
    QVERIFY2(premiere_colonne >= 5 && premiere_colonne <= 7,
             qPrintable(QString::number(premiere_colonne)));
    aide.hide_tip();
}

void TestToolTip::une_seule_bulle() {
    Fenetre f;
    ToolTip& aide = ToolTip::attacher(f.bouton, QStringLiteral("Ajouter un point"));
    entrer(f.bouton);
    QLabel* premiere = aide.tipwindow();
    entrer(f.bouton);
    aide.show_tip();
    QCOMPARE(aide.tipwindow(), premiere);
    QCOMPARE(nombre_bulles(), 1);
    aide.hide_tip();
    QCOMPARE(nombre_bulles(), 0);
}

void TestToolTip::cacher_sans_bulle_ne_fait_rien() {
    Fenetre f;
    ToolTip& aide = ToolTip::attacher(f.bouton, QStringLiteral("Quitter"));
    aide.hide_tip();
    sortir(f.bouton);
    QVERIFY(!aide.tipwindow());
    entrer(f.bouton);
    QVERIFY(aide.tipwindow());
}

void TestToolTip::texte_vide_jamais_de_bulle() {
    Fenetre f;
    ToolTip& aide = ToolTip::attacher(f.bouton, QString());
    entrer(f.bouton);
    aide.show_tip();
    QVERIFY(!aide.tipwindow());
    QCOMPARE(nombre_bulles(), 0);
}

void TestToolTip::bulle_detruite_avec_le_widget() {
    Fenetre f;
    ToolTip& aide = ToolTip::attacher(f.bouton, QStringLiteral("Quitter la fenêtre"));
    entrer(f.bouton);
    QPointer<QLabel> bulle = aide.tipwindow();
    QVERIFY(bulle);
    delete f.bouton;
    QVERIFY(!bulle);
    QCOMPARE(nombre_bulles(), 0);
}

void TestToolTip::bulle_placee_meme_hors_ecran() {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    Fenetre f(QPoint(50, ecran.bottom() - 40));
    ToolTip& aide = ToolTip::attacher(f.bouton, QStringLiteral("Exporter en CSV"));
    aide.show_tip();
    const QPoint coin = f.bouton->mapToGlobal(QPoint(0, 0));
    QCOMPARE(aide.tipwindow()->pos(), QPoint(coin.x() + 20, coin.y() + f.bouton->height() + 5));
    QVERIFY(aide.tipwindow()->geometry().bottom() > ecran.bottom());
}

QTEST_MAIN(TestToolTip)
#include "tst_tooltip.moc"
