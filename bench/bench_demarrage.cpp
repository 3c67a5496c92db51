// Start-up figures of the real program's code: the time from launching the process to the first
// frame of the splash screen painted, and the resident memory of the idle program once its main
// window is up. The benchmark launches itself as a child that runs exactly main()'s steps.
//
// Run it from anywhere: the child works in the project's root, where the pictures are. Without a
// display, the child uses Qt's offscreen platform.
#include "app/fenetre_principale.h"
#include "app/traductions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

qint64 instant_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reports the moment the splash screen's bar is first painted, then quits.
class ObservateurPeinture : public QObject {
protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            std::printf("%lld\n", static_cast<long long>(instant_ns()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    bool vu_ = false;
};

int enfant(int argc, char* argv[], bool mesurer_memoire) {
    QApplication application(argc, argv);
    melvorin::installer_traductions_qt(application);
    melvorin::FenetrePrincipale fenetre;
    fenetre.lancer_splash();
    ObservateurPeinture observateur;
    if (mesurer_memoire) {
        QObject::connect(&fenetre, &melvorin::FenetrePrincipale::application_ouverte, [] {
            // Leave the window a second to settle, as a user would find it.
            QTimer::singleShot(1000, [] {
                QFile statut(QStringLiteral("/proc/self/status"));
                statut.open(QIODevice::ReadOnly);
                for (const QByteArray& ligne : statut.readAll().split('\n')) {
                    if (ligne.startsWith("VmRSS:")) {
                        std::printf("%s\n", ligne.simplified().constData());
                    }
                }
                QCoreApplication::quit();
            });
        });
    } else {
        fenetre.splash()->canvas_bar()->installEventFilter(&observateur);
    }
    return QApplication::exec();
}

QProcess* lancer_enfant(const QString& programme, const QString& mode) {
    auto* processus = new QProcess;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (!environnement.contains(QStringLiteral("DISPLAY")) &&
        !environnement.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    processus->setProcessEnvironment(environnement);
    processus->setWorkingDirectory(QStringLiteral(MELVORIN_RACINE));
    processus->setProcessChannelMode(QProcess::SeparateChannels);
    processus->start(programme, {mode});
    return processus;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--enfant-splash") {
        return enfant(argc, argv, false);
    }
    if (argc > 1 && QByteArray(argv[1]) == "--enfant-memoire") {
        return enfant(argc, argv, true);
    }
    QCoreApplication application(argc, argv);
    const QString programme = QCoreApplication::applicationFilePath();

    constexpr int essais = 15;
    std::vector<double> durees_ms;
    for (int i = 0; i < essais; ++i) {
        const qint64 debut = instant_ns();
        QProcess* processus = lancer_enfant(programme, QStringLiteral("--enfant-splash"));
        processus->waitForFinished(30000);
        const qint64 peinture = processus->readAllStandardOutput().trimmed().toLongLong();
        if (peinture > 0) {
            durees_ms.push_back(double(peinture - debut) / 1e6);
        }
        delete processus;
    }
    std::sort(durees_ms.begin(), durees_ms.end());
    if (!durees_ms.empty()) {
        std::printf("Lancement -> premiere trame du splash peinte : mediane %.1f ms, min %.1f ms, "
                    "max %.1f ms (%zu essais, objectif <= 100 ms)\n",
                    durees_ms[durees_ms.size() / 2], durees_ms.front(), durees_ms.back(),
                    durees_ms.size());
    }

    QProcess* processus = lancer_enfant(programme, QStringLiteral("--enfant-memoire"));
    processus->waitForFinished(30000);
    std::printf("Programme inactif, fenetre principale ouverte : %s (objectif <= 50 MB)\n",
                processus->readAllStandardOutput().trimmed().constData());
    delete processus;
    return 0;
}
