// The measurement window and the calibration of its measuring chain: the assistant reached from
// the plot's menu, the calibration forgotten, this computer's calibrations applied to the scale,
// and the discreet line that says which.
#include "trace/fenetre_graphe_grand.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_etalonnage.h"
#include "windows/fenetre_mesures.h"
#include "windows/reglages_etalonnage.h"

#include "acquisition/lecture_stabilisee.h"

#include <QDateTime>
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
    const ChaineMesure chaine =
        chaine_de(experience_.echelle(serie_.calibre())).value_or(ChaineMesure::ph);
    DialogueEtalonnage dialogue(proprietaire_boites(), contexte_.port_var, contexte_.delais_lecture,
                                chaine);
    dialogue.exec();
    appliquer_etalonnages();
    if (direct) {
        activer_lecture_stabilisee(true);
    }
}

void FenetreMesures::retirer_etalonnage() {
    if (const auto chaine = chaine_de(experience_.echelle(serie_.calibre()))) {
        oublier_etalonnage(contexte_.port_var(), *chaine);
    }
    appliquer_etalonnages();
}

void FenetreMesures::appliquer_etalonnages() {
    pratique_.choisir_etalonnages(lire_etalonnages(contexte_.port_var()));
    maj_graphe();
}

void FenetreMesures::maj_etalonnage() {
    const QString ligne = texte(
        pratique_.ligne_etalonnage(QDateTime::currentSecsSinceEpoch(), lire_validite_jours()));
    graphe_->montrer_etalonnage(ligne);
    if (graphe_grand_) {
        graphe_grand_->graphe()->montrer_etalonnage(ligne);
    }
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
