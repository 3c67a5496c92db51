// A serial session with the board: open the port once, let the board wake up once, then ask for
// any number of readings, one reply line each, and close. Every wait is a parameter of the
// session, so that two sessions (the interface's, a worker thread's) never share one.
//
// The session blocks the thread that calls it and belongs to it: its port is created by ouvrir(),
// in the calling thread, and must be used and closed from that thread.
#pragma once

#include "instrument/delais_lecture.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace melvorin {

inline constexpr qint32 vitesse_liaison = 115200; // baud, 8N1, no flow control
inline constexpr char commande_lecture = 'R';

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

class SessionCarte {
public:
    explicit SessionCarte(DelaisLecture delais = {});
    ~SessionCarte();
    SessionCarte(const SessionCarte&) = delete;
    SessionCarte& operator=(const SessionCarte&) = delete;

    // Opens the named port (COM3, ttyACM0 or a full device path) at the board's settings, with
    // DTR raised, which restarts the board. On a failure the port is closed again.
    std::optional<EchecLiaison> ouvrir(const QString& port);
    // Waits for the board to be ready after its restart; what it prints meanwhile is dropped by
    // the next reading.
    void attendre_reveil();
    // One reading: drops what is waiting in the input, sends the reading command and reads one
    // reply line. On a failure of the port the port is closed. After a line the port reads
    // nothing more until the next reading, so that a board that keeps sending cannot fill the
    // memory while the caller deals with the line.
    ResultatEchange lire();
    void fermer();
    bool est_ouverte() const;
    const DelaisLecture& delais() const { return delais_; }

private:
    EchecLiaison echouer();
    LigneRecue terminer_lecture(LigneRecue ligne);
    ResultatEchange lire_ligne();

    DelaisLecture delais_;
    QString nom_port_;
    std::unique_ptr<QSerialPort> port_;
};

} // namespace melvorin
