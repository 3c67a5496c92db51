// The time from the last byte of the board's reply to the voltage returned by
// lire_tension_arduino, against the fake board (the wake-up wait shortened, as it is not part of
// this figure). The physical floor is the serial transfer itself, about 0.5 ms for "1.21\r\n" at
// 115200 baud, which a pseudo-terminal does not have.
#include "acquisition/lecture_tension.h"
#include "instrument/liaison_carte.h"
#include "support/carte_simulee.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    using namespace std::chrono_literals;
    melvorin::test::CarteSimulee carte;

    constexpr int lectures = 200;
    std::vector<double> durees_ms;
    for (int i = 0; i < lectures; ++i) {
        const std::optional<double> tension =
            melvorin::lire_tension_arduino(carte.chemin(), melvorin::DelaisLecture{1ms, 2000ms});
        const auto retour = std::chrono::steady_clock::now();
        if (tension) {
            durees_ms.push_back(
                std::chrono::duration<double, std::milli>(retour - carte.fin_derniere_reponse())
                    .count());
        }
    }
    std::sort(durees_ms.begin(), durees_ms.end());
    if (durees_ms.empty()) {
        std::printf("Aucune lecture réussie.\n");
        return 1;
    }
    std::printf("Dernier octet de la réponse -> tension rendue : médiane %.3f ms, 99e centile "
                "%.3f ms, max %.3f ms (%zu lectures, objectif <= 5 ms)\n",
                durees_ms[durees_ms.size() / 2], durees_ms[durees_ms.size() * 99 / 100],
                durees_ms.back(), durees_ms.size());
    return 0;
}
