#include "support/carte_simulee.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace melvorin::test {

CarteSimulee::CarteSimulee(Comportement comportement)
    : comportement_(std::move(comportement))
    , debut_(std::chrono::steady_clock::now()) {
    maitre_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maitre_ < 0 || grantpt(maitre_) != 0 || unlockpt(maitre_) != 0) {
        return;
    }
    chemin_ = QString::fromLocal8Bit(ptsname(maitre_));
    // Non-blocking, so that a full line never blocks the board's thread for good.
    fcntl(maitre_, F_SETFL, fcntl(maitre_, F_GETFL) | O_NONBLOCK);
    // Raw mode from the start, so that nothing written before the program opens the line is
    // echoed back or reworked by the line discipline.
    esclave_garde_ = open(ptsname(maitre_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios reglages{};
    if (esclave_garde_ >= 0 && tcgetattr(esclave_garde_, &reglages) == 0) {
        cfmakeraw(&reglages);
        tcsetattr(esclave_garde_, TCSANOW, &reglages);
    }
    if (!comportement_.banniere.isEmpty()) {
        ecrire(comportement_.banniere.constData(), std::size_t(comportement_.banniere.size()));
    }
    fil_ = std::thread(&CarteSimulee::executer, this);
}

CarteSimulee::~CarteSimulee() {
    arret_ = true;
    if (fil_.joinable()) {
        fil_.join();
    }
    if (esclave_garde_ >= 0) {
        close(esclave_garde_);
    }
    if (maitre_ >= 0) {
        close(maitre_);
    }
}

void CarteSimulee::changer_comportement(const Comportement& comportement) {
    std::lock_guard garde(verrou_);
    comportement_ = comportement;
}

std::chrono::steady_clock::time_point CarteSimulee::fin_derniere_reponse() const {
    std::lock_guard garde(verrou_);
    return fin_reponse_;
}

void CarteSimulee::ecrire(const char* octets, std::size_t taille) {
    while (taille > 0 && maitre_ >= 0) {
        const ssize_t ecrits = write(maitre_, octets, taille);
        if (ecrits < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN) {
                // The line is full: nobody reads. Wait for room, unless the board is stopping.
                if (arret_) {
                    return;
                }
                usleep(1000);
                continue;
            }
            return;
        }
        octets += ecrits;
        taille -= std::size_t(ecrits);
        octets_envoyes_ += ecrits;
    }
}

void CarteSimulee::repondre(const Comportement& comportement) {
    if (comportement.silencieuse) {
        return;
    }
    if (comportement.ligne_sans_fin) {
        // Bounded so that a broken reader cannot fill the machine: 1 MiB of digits.
        const QByteArray paquet(64, '7');
        for (int i = 0; i < 16384 && !arret_; ++i) {
            ecrire(paquet.constData(), std::size_t(paquet.size()));
        }
        return;
    }
    const QByteArray reponse =
        comportement.generateur ? comportement.generateur() : comportement.reponse;
    if (comportement.goutte_a_goutte) {
        while (!arret_ && maitre_ >= 0) {
            for (char octet : reponse) {
                std::this_thread::sleep_for(comportement.delai_entre_octets);
                ecrire(&octet, 1);
            }
        }
        return;
    }
    if (comportement.delai_entre_octets.count() > 0) {
        for (char octet : reponse) {
            std::this_thread::sleep_for(comportement.delai_entre_octets);
            ecrire(&octet, 1);
        }
    } else {
        ecrire(reponse.constData(), std::size_t(reponse.size()));
    }
    {
        std::lock_guard garde(verrou_);
        fin_reponse_ = std::chrono::steady_clock::now();
    }
    if (comportement.inonder_apres_reponse) {
        // Bounded so that a broken reader cannot fill the machine: 256 MiB.
        const QByteArray paquet(4096, 'x');
        for (int i = 0; i < 65536 && !arret_; ++i) {
            ecrire(paquet.constData(), std::size_t(paquet.size()));
        }
    }
    if (comportement.raccrocher_apres_reponse) {
        // Both ends of the line go: the program's next read fails.
        close(esclave_garde_);
        esclave_garde_ = -1;
        close(maitre_);
        maitre_ = -1;
    }
}

void CarteSimulee::executer() {
    auto derniere_banniere = std::chrono::steady_clock::now();
    while (!arret_ && maitre_ >= 0) {
        Comportement comportement;
        {
            std::lock_guard garde(verrou_);
            comportement = comportement_;
        }
        const auto maintenant = std::chrono::steady_clock::now();
        if (!comportement.banniere.isEmpty() && maintenant - debut_ < comportement.duree_banniere &&
            maintenant - derniere_banniere >= std::chrono::milliseconds(50)) {
            ecrire(comportement.banniere.constData(), std::size_t(comportement.banniere.size()));
            derniere_banniere = maintenant;
        }

        pollfd attente{maitre_, POLLIN, 0};
        if (poll(&attente, 1, 5) <= 0 || !(attente.revents & POLLIN)) {
            continue;
        }
        char tampon[256];
        const ssize_t lus = read(maitre_, tampon, sizeof tampon);
        for (ssize_t i = 0; i < lus; ++i) {
            if (tampon[i] == 'R') {
                ++commandes_;
                // The behaviour as it is when the command arrives: a change made just before
                // the command holds for it.
                {
                    std::lock_guard garde(verrou_);
                    comportement = comportement_;
                }
                repondre(comportement);
            }
        }
    }
}

} // namespace melvorin::test
