// A fake board on a pseudo-terminal: the program's real serial code opens its device path like a
// USB serial port, and the board answers each reading command "R" as its behaviour says: a value,
// slowly, twice, never, with a start-up banner, with garbage, or by hanging up mid-line.
//
// It runs on its own thread; the program under test blocks its own thread while it reads.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace melvorin::test {

struct Comportement {
    QByteArray reponse = "1.21\r\n";        // sent after each "R"
    std::function<QByteArray()> generateur; // if set, makes each reply in place of `reponse`
    bool silencieuse = false;               // never answers
    std::chrono::milliseconds delai_entre_octets{0}; // sends the reply byte by byte
    QByteArray banniere; // printed when the board starts, before any command
    std::chrono::milliseconds duree_banniere{0}; // and printed again every 50 ms for so long
    bool ligne_sans_fin = false;                 // after "R", bytes without a line feed, for ever
    bool raccrocher_apres_reponse = false;       // hangs up once the reply (a partial line) is sent
    // Sends the reply over and over, byte by byte `delai_entre_octets` apart, until stopped.
    bool goutte_a_goutte = false;
    bool inonder_apres_reponse = false; // then sends bytes as fast as the line takes them
};

// A board that answers each "R" with `reponse`.
inline Comportement repondant(const QByteArray& reponse) {
    Comportement comportement;
    comportement.reponse = reponse;
    return comportement;
}

class CarteSimulee {
public:
    explicit CarteSimulee(Comportement comportement = {});
    ~CarteSimulee();
    CarteSimulee(const CarteSimulee&) = delete;
    CarteSimulee& operator=(const CarteSimulee&) = delete;

    // The device path to open, such as /dev/pts/3; empty if no pseudo-terminal could be made.
    QString chemin() const { return chemin_; }
    void changer_comportement(const Comportement& comportement);
    // Reading commands received so far.
    int commandes_recues() const { return commandes_.load(); }
    // Bytes written on the line since the board started, banner and replies included.
    std::int64_t octets_envoyes() const { return octets_envoyes_.load(); }
    // When the last byte of the last reply was written (steady clock).
    std::chrono::steady_clock::time_point fin_derniere_reponse() const;

private:
    void executer();
    void repondre(const Comportement& comportement);
    void ecrire(const char* octets, std::size_t taille);

    int maitre_ = -1;
    int esclave_garde_ = -1; // keeps the line open between the program's readings
    QString chemin_;
    std::thread fil_;
    std::atomic<bool> arret_{false};
    std::atomic<int> commandes_{0};
    std::atomic<std::int64_t> octets_envoyes_{0};
    mutable std::mutex verrou_;
    Comportement comportement_;
    std::chrono::steady_clock::time_point fin_reponse_;
    std::chrono::steady_clock::time_point debut_;
};

} // namespace melvorin::test
