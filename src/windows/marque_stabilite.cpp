#include "windows/marque_stabilite.h"

#include "common/texte_nombre.h"
#include "ui/texte_qt.h"

namespace melvorin {
namespace {

// "dérive +0,05 / 10 s".
QString texte_derive(double derive, int decimales) {
    return QStringLiteral("dérive %1 / 10 s")
        .arg(texte(avec_virgules_decimales(formater_signe(derive, decimales))));
}

} // namespace

QString texte_marque(const JugementStabilite& jugement, int decimales, bool en_attente) {
    QString marque;
    switch (jugement.etat) {
    case EtatStabilite::stable:
        marque = QStringLiteral("stable");
        break;
    case EtatStabilite::en_attente:
        marque = QStringLiteral("en observation…");
        break;
    case EtatStabilite::instable:
    case EtatStabilite::attente_depassee:
        marque = jugement.derive_par_10s ? texte_derive(*jugement.derive_par_10s, decimales)
                                         : QStringLiteral("instable");
        break;
    }
    return en_attente ? QStringLiteral("attente de la stabilité — ") + marque : marque;
}

} // namespace melvorin
