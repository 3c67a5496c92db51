// The measurement window and the calibration of its measuring chain: the assistant reached from
// the plot's menu, the calibration forgotten, this computer's calibrations applied to the scale,
// and the discreet line that says which.
#include "windows/fenetre_mesures.h"
#include "windows/reglages_etalonnage.h"

#include "acquisition/lecture_stabilisee.h"

#include <QEventLoop>
#include <QTimer>

namespace melvorin {
namespace {

// Long enough for a board that hangs to give up its port, which the session's own waits bound.
constexpr int attente_liberation_ms = 10000;

} // namespace

void FenetreMesures::etalonner_chaine() {
    const ActionEnCours action = occuper();
    const bool direct = pratique_.lecture_stabilisee();
    liberer_carte();
    ouvrir_assistant_etalonnage(
        chaine_de(experience_.echelle(serie_.calibre())).value_or(ChaineMesure::ph));
    appliquer_etalonnages();
    if (direct) {
        activer_lecture_stabilisee(true);
    }
}

void FenetreMesures::retirer_etalonnage() {
    if (const auto chaine = chaine_de(experience_.echelle(serie_.calibre()))) {
        oublier_etalonnage_de(*chaine);
    }
    appliquer_etalonnages();
}

void FenetreMesures::appliquer_etalonnages() {
    pratique_.choisir_etalonnages(lire_etalonnages(contexte_.port_var()));
    maj_graphe();
}

std::string FenetreMesures::ligne_etalonnage(std::int64_t maintenant, double validite_jours) const {
    return pratique_.ligne_etalonnage(maintenant, validite_jours);
}

void FenetreMesures::liberer_carte() {
    if (direct_ && direct_->en_marche()) {
        QEventLoop boucle;
        connect(direct_, &LectureStabilisee::termine, &boucle, &QEventLoop::quit);
        QTimer::singleShot(attente_liberation_ms, &boucle, &QEventLoop::quit);
        direct_->arreter();
        boucle.exec();
    }
    activer_lecture_stabilisee(false);
}

} // namespace melvorin
