// What the screen shows of the plot after each change that moves its plot area (the derivative's
// axis shown or hidden, the equivalence drawn or cleared, the calibre switched, the first point,
// the window shown): the pixels the window system holds must be those of a fresh rendering.
//
// grab() paints the whole view afresh and would hide a stale picture: the fault lives in the
// partial repaints that the window system keeps. The offscreen platform's screen grab reads its
// backing store, which holds exactly what the partial repaints left on screen.
#include "analyse/chimie.h"
#include "support/boites_modales.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures.h"

#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace melvorin;
using melvorin::test::DossierAssets;
using melvorin::test::PrincipaleSimulee;
using melvorin::test::RepondeurBoite;
using melvorin::test::traiter_suppressions;

namespace {

enum class Variante { conduct, ph };

std::vector<PointMesure> titrage_ph() {
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    return test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.5), [&](double v) { return test::ph(titrage, v); }, 0.02,
        0, 3);
}

std::vector<PointMesure> titrage_conductimetrique() {
    const test::Titrage titrage{0.1, 10, 190, 0.1, -1};
    return test::releves(
        test::volumes(10, 20, 1.0, 1.0, 1.0),
        [&](double v) { return test::conductivite(titrage, v); }, 0, 0.007, 4);
}

struct Banc {
    DossierAssets dossier;
    PrincipaleSimulee principale;
    QPointer<FenetreMesures> fenetre;

    explicit Banc(Variante variante) {
        const ContexteFenetre contexte = principale.contexte();
        fenetre = variante == Variante::conduct
                      ? FenetreMesures::ouvrir_fenetre_dosage_conduct(contexte)
                      : FenetreMesures::ouvrir_fenetre_dosage_ph(contexte);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
        laisser_peindre();
    }
    ~Banc() {
        if (fenetre) {
            RepondeurBoite oui(QMessageBox::Yes);
            fenetre->close();
            traiter_suppressions();
        }
    }
    // The chart lays itself out and the view repaints what changed, on the event loop.
    static void laisser_peindre() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
        }
    }
    void enregistrer(const std::vector<PointMesure>& points) {
        for (const PointMesure& point : points) {
            fenetre->enregistrer_point(point);
        }
    }
    void rechercher_equivalence() {
        RepondeurBoite boite;
        fenetre->rechercher_equivalence();
        QVERIFY(fenetre->trace_equivalence());
    }
    void choisir_calibre(const QString& calibre) {
        for (QRadioButton* choix : fenetre->findChildren<QRadioButton*>()) {
            if (choix->text() == calibre) {
                choix->click();
            }
        }
    }

    // The plot's rectangle in the window's own pixels, as the window system holds them and as a
    // fresh rendering paints them.
    QRect rectangle_graphe() const {
        const QWidget* vue = fenetre->graphe()->viewport();
        return QRect(vue->mapTo(fenetre, QPoint(0, 0)), vue->size());
    }
    QImage a_l_ecran() const {
        return fenetre->screen()
            ->grabWindow(fenetre->winId())
            .toImage()
            .copy(rectangle_graphe())
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage rendu_frais() const {
        return fenetre->grab(rectangle_graphe()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

int pixels_differents(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int differents = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differents += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differents;
}

} // namespace

Q_DECLARE_METATYPE(Variante)
Q_DECLARE_METATYPE(std::function<void(Banc&)>)

class TestEcranGraphe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ecran_comme_un_rendu_frais_data();
    void ecran_comme_un_rendu_frais();
};

void TestEcranGraphe::ecran_comme_un_rendu_frais_data() {
    QTest::addColumn<Variante>("variante");
    // What is done before the picture is settled, then the change whose repaint is checked.
    QTest::addColumn<std::function<void(Banc&)>>("avant");
    QTest::addColumn<std::function<void(Banc&)>>("changement");
    const auto rien = [](Banc&) {};
    const auto points_ph = [](Banc& banc) { banc.enregistrer(titrage_ph()); };
    const auto points_conduct = [](Banc& banc) { banc.enregistrer(titrage_conductimetrique()); };
    const auto basculer_derivee = [](Banc& banc) {
        banc.fenetre->afficher_derivee(!banc.fenetre->derivee_visible());
    };
    QTest::newRow("fenêtre montrée")
        << Variante::ph << std::function<void(Banc&)>(rien) << std::function<void(Banc&)>(rien);
    QTest::newRow("premier point") << Variante::conduct << std::function<void(Banc&)>(rien)
                                   << std::function<void(Banc&)>([](Banc& banc) {
                                          banc.enregistrer({{12.5, 0.484}});
                                      });
    QTest::newRow("dérivée affichée et masquée")
        << Variante::ph << std::function<void(Banc&)>(points_ph)
        << std::function<void(Banc&)>(basculer_derivee);
    QTest::newRow("dérivée avec l'équivalence")
        << Variante::ph << std::function<void(Banc&)>([](Banc& banc) {
               banc.enregistrer(titrage_ph());
               banc.rechercher_equivalence();
           })
        << std::function<void(Banc&)>(basculer_derivee);
    QTest::newRow("équivalence tracée")
        << Variante::conduct << std::function<void(Banc&)>(points_conduct)
        << std::function<void(Banc&)>([](Banc& banc) { banc.rechercher_equivalence(); });
    QTest::newRow("équivalence effacée")
        << Variante::conduct << std::function<void(Banc&)>([](Banc& banc) {
               banc.enregistrer(titrage_conductimetrique());
               banc.rechercher_equivalence();
           })
        << std::function<void(Banc&)>([](Banc& banc) { banc.fenetre->effacer_equivalence(); });
    QTest::newRow("calibre 20 mS/cm")
        << Variante::conduct << std::function<void(Banc&)>(points_conduct)
        << std::function<void(Banc&)>(
               [](Banc& banc) { banc.choisir_calibre(QStringLiteral("20 mS/cm")); });
}

void TestEcranGraphe::ecran_comme_un_rendu_frais() {
    QFETCH(Variante, variante);
    QFETCH(std::function<void(Banc&)>, avant);
    QFETCH(std::function<void(Banc&)>, changement);
    Banc banc(variante);
    avant(banc);
    Banc::laisser_peindre();
    // Three times in a row: the derivative shown, hidden and shown again. The stale picture
    // stayed for good; once the chart has laid itself out, a second's grace lets a loaded machine
    // finish its repaints.
    for (int fois = 0; fois < 3; ++fois) {
        changement(banc);
        Banc::laisser_peindre();
        int differents = -1;
        (void)QTest::qWaitFor(
            [&] {
                differents = pixels_differents(banc.a_l_ecran(), banc.rendu_frais());
                return differents == 0;
            },
            1000);
        if (differents != 0) {
            const QString dossier = QDir::temp().filePath(QStringLiteral("tst_ecran_graphe"));
            QDir().mkpath(dossier);
            banc.a_l_ecran().save(dossier + QStringLiteral("/ecran.png"));
            banc.rendu_frais().save(dossier + QStringLiteral("/frais.png"));
        }
        QVERIFY2(differents == 0,
                 qPrintable(QStringLiteral("passage %1 : %2 pixels de l'écran diffèrent d'un "
                                           "rendu frais (images dans %3)")
                                .arg(fois + 1)
                                .arg(differents)
                                .arg(QDir::temp().filePath(QStringLiteral("tst_ecran_graphe")))));
    }
}

QTEST_MAIN(TestEcranGraphe)
#include "tst_ecran_graphe.moc"
