#include "instrument/liaison_carte.h"

namespace melvorin {

LiaisonCarte::LiaisonCarte(DelaisLecture delais)
    : session_(delais) {}

ResultatEchange LiaisonCarte::echanger(const QString& port) {
    if (std::optional<EchecLiaison> echec = session_.ouvrir(port)) {
        return *std::move(echec);
    }
    session_.attendre_reveil();
    return session_.lire();
}

} // namespace melvorin
