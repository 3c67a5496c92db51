// "Lecture stabilisée" in a pH titration window against the fake board, at the board's real
// pace (its 2 s wake-up, a reading every 0.5 s):
//  - the interface's stall while the value is live: the largest gap between the ticks of a 10 ms
//    timer on the interface thread over 30 s, beside the Parts' one reading, which holds the
//    interface for its 2 s wait and more;
//  - the time from a signal already stable when the volume is typed to the point taken, over 5
//    points: the criterion's 5 s window, plus up to two readings' periods (the first reading
//    after the prompt, and the one that covers the window).
// Prints its figures; never fails on a time.
#include "support/boites_modales.h"
#include "support/carte_simulee.h"
#include "support/choix_menu.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// The largest gap between the ticks of a 10 ms timer while `pendant` runs, in ms.
template <typename Action> double plus_long_arret_ms(Action pendant) {
    QElapsedTimer chrono;
    chrono.start();
    qint64 dernier = 0;
    qint64 plus_long = 0;
    QTimer minuterie;
    minuterie.setTimerType(Qt::PreciseTimer);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        const qint64 maintenant = chrono.elapsed();
        plus_long = std::max(plus_long, maintenant - dernier);
        dernier = maintenant;
    });
    minuterie.start(10);
    pendant();
    minuterie.stop();
    return double(plus_long);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QTemporaryDir reglages;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, reglages.path());
    CarteSimulee carte(repondant("2.500\r\n"));
    PrincipaleSimulee principale;
    principale.port = carte.chemin();
    principale.delais = DelaisLecture{};
    QPointer<FenetreMesures> fenetre =
        FenetreMesures::ouvrir_experience(principale.contexte(), experience_dosage_ph);
    (void)QTest::qWaitForWindowExposed(fenetre);

    const double arret_unique = plus_long_arret_ms([&] {
        QTimer::singleShot(100, [&] {
            const RepondeurDialogue saisie = repondre_saisie(QStringLiteral("1"));
            fenetre->ajouter_point();
        });
        QTest::qWait(4000);
    });
    std::printf("Lecture unique (sans l'option) : plus long arrêt de l'interface %.0f ms\n",
                arret_unique);

    (void)choisir_dans_le_menu(*fenetre, QStringLiteral("Lecture stabilisée"));
    const double arret_direct = plus_long_arret_ms([] { QTest::qWait(30000); });
    std::printf("Valeur en direct, 30 s : plus long arrêt de l'interface %.0f ms (objectif < 100 "
                "ms)\n",
                arret_direct);

    std::vector<double> delais_s;
    for (int point = 0; point < 5; ++point) {
        const std::size_t avant = fenetre->donnees().size();
        QElapsedTimer chrono;
        {
            const RepondeurDialogue saisie = repondre_saisie(QString::number(2 + point));
            fenetre->ajouter_point();
            chrono.start();
        }
        (void)QTest::qWaitFor([&] { return fenetre->donnees().size() == avant + 1; }, 30000);
        delais_s.push_back(double(chrono.elapsed()) / 1000);
    }
    std::sort(delais_s.begin(), delais_s.end());
    std::printf("Signal stable -> point pris : de %.2f s à %.2f s, médiane %.2f s (fenêtre de 5 s "
                "+ au plus deux périodes de 0,5 s)\n",
                delais_s.front(), delais_s.back(), delais_s[delais_s.size() / 2]);
    {
        const RepondeurBoite oui(QMessageBox::Yes);
        fenetre->close();
    }
    return 0;
}
