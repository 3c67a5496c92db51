// The serial exchange with the board for one reading: open the port, let the board wake up,
// discard what it sent meanwhile, send the reading command "R" and read one reply line.
//
// Every call is a whole exchange, blocking the calling thread: at least the wake-up wait (2 s),
// then up to 2 s per byte of the reply and 5 s for the whole reply. The port stays open until
// fermer() or the destructor, so that the caller can keep it open while it reports a bad reply,
// as the program's boxes require; nothing more is read from it meanwhile.
#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <chrono>
#include <memory>
#include <variant>

namespace melvorin {

inline constexpr qint32 vitesse_liaison = 115200; // baud, 8N1, no flow control
inline constexpr char commande_lecture = 'R';

// The waits of the exchange. The defaults are the board's needs: it restarts when the port opens
// (DTR) and takes up to 2 s to be ready; each byte of its reply may take up to 2 s.
//
// The whole reply is also bounded, from the reading command on: a board that trickles a byte
// every 1.5 s never trips the per-byte limit and would otherwise keep the program frozen for up
// to 256 × 2 s. A sound board sends its first byte within 2 s of the command, and its whole line
// (a few bytes at 115200 baud) in well under a millisecond after that; 5 s leaves 3 s beyond the
// first byte's allowance for a slow USB adapter or a board that averages longer.
struct DelaisLecture {
    std::chrono::milliseconds attente_reveil{2000};
    std::chrono::milliseconds delai_octet{2000};
    std::chrono::milliseconds delai_reponse{5000};
};

DelaisLecture delais_lecture();
// For tests only, which shorten the waits; nothing in the program calls it.
void remplacer_delais_lecture(DelaisLecture delais);

struct LigneRecue {
    QByteArray octets;     // up to and including the line feed, or what came before the time-out
    bool tronquee = false; // cut at longueur_max_reponse without a line feed
};

struct EchecLiaison {
    QString description; // in French, for the user
};

using ResultatEchange = std::variant<LigneRecue, EchecLiaison>;

// What a failure of the port means for the user, in French. Qt's own text is English, and stale
// after a hang-up; the system's text is added where it says more than the error code.
QString decrire_erreur_port(QSerialPort::SerialPortError erreur, const QString& port,
                            const QString& texte_systeme);

class LiaisonCarte {
public:
    LiaisonCarte();
    ~LiaisonCarte();
    LiaisonCarte(const LiaisonCarte&) = delete;
    LiaisonCarte& operator=(const LiaisonCarte&) = delete;

    // Runs the exchange on the named port (COM3, ttyACM0 or a full device path). On a failure the
    // port is already closed when this returns.
    ResultatEchange echanger(const QString& port);
    void fermer();
    bool est_ouverte() const;

private:
    EchecLiaison echouer(const QString& port);
    LigneRecue terminer_lecture(LigneRecue ligne);

    std::unique_ptr<QSerialPort> port_;
};

} // namespace melvorin
