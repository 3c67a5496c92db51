#include "instrument/session_carte.h"

#include "instrument/decodage_reponse.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace melvorin {
namespace {

// Asserting DTR and RTS is refused by devices that have no modem lines (a pseudo-terminal); a
// real USB serial port accepts it. Only that refusal is harmless.
bool accepter_sans_lignes_modem(QSerialPort& port, bool reussi) {
    if (reussi) {
        return true;
    }
    if (port.error() != QSerialPort::UnsupportedOperationError) {
        return false;
    }
    port.clearError();
    return true;
}

bool activer_lignes_modem(QSerialPort& port) {
    return accepter_sans_lignes_modem(port, port.setDataTerminalReady(true)) &&
           accepter_sans_lignes_modem(port, port.setRequestToSend(true));
}

// Qt's read buffer once the line is read: full at once, so that nothing more is read. 0 is Qt's
// unlimited buffer, for the next reading.
constexpr qint64 taille_tampon_apres_ligne = 1;
constexpr qint64 taille_tampon_illimitee = 0;

int millisecondes(std::chrono::milliseconds duree) {
    return static_cast<int>(duree.count());
}

} // namespace

QString decrire_erreur_port(QSerialPort::SerialPortError erreur, const QString& port,
                            const QString& texte_systeme) {
    QString description;
    bool ajouter_texte_systeme = true;
    switch (erreur) {
    case QSerialPort::DeviceNotFoundError:
        description = QStringLiteral("le port %1 est introuvable. La carte est peut-être "
                                     "débranchée : rebranchez-la, puis rafraîchissez la liste "
                                     "des ports.")
                          .arg(port);
        ajouter_texte_systeme = false;
        break;
    case QSerialPort::PermissionError:
        description =
            QStringLiteral("l'accès au port %1 est refusé. Il est peut-être déjà ouvert par un "
                           "autre programme (le moniteur série de l'éditeur Arduino, "
                           "par exemple) : fermez-le. Sous Linux, votre compte doit "
                           "aussi faire partie du groupe dialout.")
                .arg(port);
        break;
    case QSerialPort::OpenError:
        description = QStringLiteral("le port %1 est déjà ouvert.").arg(port);
        break;
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        // After a hang-up, Qt's text describes an earlier, harmless error: leave it out.
        description = QStringLiteral("la liaison avec la carte sur le port %1 a été coupée. La "
                                     "carte a peut-être été débranchée.")
                          .arg(port);
        ajouter_texte_systeme = false;
        break;
    case QSerialPort::WriteError:
        description =
            QStringLiteral("la commande de lecture n'a pas pu être envoyée à la carte sur le "
                           "port %1.")
                .arg(port);
        break;
    case QSerialPort::TimeoutError:
        description = QStringLiteral("la carte sur le port %1 ne répond pas.").arg(port);
        ajouter_texte_systeme = false;
        break;
    case QSerialPort::UnsupportedOperationError:
        description = QStringLiteral("le port %1 ne peut pas être réglé pour la carte (115200 "
                                     "bauds, 8 bits, sans parité).")
                          .arg(port);
        break;
    default:
        description = QStringLiteral("erreur du port %1.").arg(port);
        break;
    }
    if (ajouter_texte_systeme && !texte_systeme.isEmpty()) {
        description += QStringLiteral("\n(Détail : %1)").arg(texte_systeme);
    }
    return description;
}

SessionCarte::SessionCarte(DelaisLecture delais)
    : delais_(delais) {}

SessionCarte::~SessionCarte() {
    fermer();
}

void SessionCarte::fermer() {
    if (port_) {
        port_->close();
        port_.reset();
    }
}

bool SessionCarte::est_ouverte() const {
    return port_ && port_->isOpen();
}

EchecLiaison SessionCarte::echouer() {
    const QSerialPort::SerialPortError erreur = port_ ? port_->error() : QSerialPort::NotOpenError;
    // errorString() means nothing when no error is recorded ("Unknown error").
    const QString texte =
        !port_ || erreur == QSerialPort::NoError ? QString() : port_->errorString();
    fermer();
    return EchecLiaison{decrire_erreur_port(erreur, nom_port_, texte)};
}

std::optional<EchecLiaison> SessionCarte::ouvrir(const QString& port) {
    fermer();
    nom_port_ = port;
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(port);
    port_->setBaudRate(vitesse_liaison);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite) || !activer_lignes_modem(*port_)) {
        return echouer();
    }
    return std::nullopt;
}

void SessionCarte::attendre_reveil() {
    // The board restarts when DTR rises; what it prints while starting is not an answer.
    QThread::msleep(static_cast<unsigned long>(delais_.attente_reveil.count()));
}

ResultatEchange SessionCarte::lire() {
    if (!est_ouverte()) {
        return echouer();
    }
    port_->setReadBufferSize(taille_tampon_illimitee);
    if (!port_->clear(QSerialPort::Input)) {
        return echouer();
    }
    // Qt may hand the byte to the system at once; wait only for what it still holds.
    const char commande = commande_lecture;
    if (port_->write(&commande, 1) != 1 ||
        (port_->bytesToWrite() > 0 &&
         !port_->waitForBytesWritten(millisecondes(delais_.delai_octet)))) {
        return echouer();
    }
    return lire_ligne();
}

// One byte at a time up to the line feed; waitForReadyRead only reports new data, so the buffer
// is read first and the port waited on only when it is empty.
ResultatEchange SessionCarte::lire_ligne() {
    QDeadlineTimer fin_reponse(delais_.delai_reponse);
    LigneRecue ligne;
    while (ligne.octets.size() < static_cast<qsizetype>(longueur_max_reponse)) {
        if (port_->bytesAvailable() == 0) {
            // The per-byte limit, cut short by what is left of the whole reply's.
            const auto attente =
                std::min(delais_.delai_octet, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  fin_reponse.remainingTimeAsDuration()));
            if (attente.count() <= 0 || !port_->waitForReadyRead(millisecondes(attente))) {
                if (port_->error() == QSerialPort::TimeoutError ||
                    port_->error() == QSerialPort::NoError) {
                    port_->clearError();
                    // Silence, or the reply's time is up: the line is what has arrived.
                    return terminer_lecture(std::move(ligne));
                }
                return echouer();
            }
        }
        char octet = 0;
        if (port_->read(&octet, 1) != 1) {
            return echouer();
        }
        ligne.octets.append(octet);
        if (octet == '\n') {
            return terminer_lecture(std::move(ligne));
        }
    }
    ligne.tronquee = true;
    return terminer_lecture(std::move(ligne));
}

LigneRecue SessionCarte::terminer_lecture(LigneRecue ligne) {
    // With a full read buffer Qt stops reading the port, and the system's own buffer, of fixed
    // size, holds the rest until the next reading clears it or the port closes.
    port_->setReadBufferSize(taille_tampon_apres_ligne);
    return ligne;
}

} // namespace melvorin
