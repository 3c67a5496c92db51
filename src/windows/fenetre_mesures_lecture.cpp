// "Lecture stabilisée": the value live over the plot, and each point taken once its reading has
// settled; and the line of advice under a titration's plot.
#include "acquisition/lecture_stabilisee.h"
#include "common/texte_nombre.h"
#include "trace/fenetre_graphe_grand.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_stabilite.h"
#include "windows/fenetre_mesures.h"
#include "windows/marque_stabilite.h"
#include "windows/reglages_stabilite.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace melvorin {

void FenetreMesures::activer_lecture_stabilisee(bool active) {
    pratique_.choisir_lecture_stabilisee(active);
    if (!active) {
        abscisse_attendue_.reset();
        if (direct_) {
            direct_->arreter();
            direct_->deleteLater();
            direct_ = nullptr;
        }
        montrer_en_direct({}, {});
        return;
    }
    if (direct_) {
        return;
    }
    pratique_.choisir_critere(lire_critere(experience_));
    direct_ = new LectureStabilisee(
        contexte_.port_var, contexte_.delais_lecture,
        [this](double tension) { return echelle().convertir(tension); },
        [this] { return pratique_.critere(); }, this);
    connect(direct_, &LectureStabilisee::valeur_lue, this, &FenetreMesures::montrer_valeur_directe);
    connect(direct_, &LectureStabilisee::lecture_manquee, this,
            [this](const QString& raison) { montrer_en_direct(QStringLiteral("—"), raison); });
    connect(direct_, &LectureStabilisee::stable, this,
            [this](double tension) { prendre_point_stabilise(tension, false); });
    connect(direct_, &LectureStabilisee::attente_depassee, this,
            &FenetreMesures::attente_trop_longue);
    connect(direct_, &LectureStabilisee::arret, this, &FenetreMesures::lecture_directe_arretee);
    montrer_en_direct(QStringLiteral("…"), QStringLiteral("connexion à la carte"));
    direct_->demarrer();
}

void FenetreMesures::montrer_valeur_directe(double valeur, const JugementStabilite& jugement) {
    const Echelle echelle_lecture = echelle();
    // As many decimals as one step of the board's converter needs: pH 7,02, 1,234 mS/cm.
    const int decimales = std::max(0, int(std::ceil(-std::log10(echelle_lecture.pas()) - 1e-9)));
    QString ligne = texte(avec_virgules_decimales(formater_fixe(valeur, decimales)));
    const std::string_view unite = echelle_lecture.unite();
    ligne = unite.empty() ? QStringLiteral("pH ") + ligne
                          : ligne + QLatin1Char(' ') + texte(std::string(unite));
    montrer_en_direct(ligne, texte_marque(jugement, decimales, abscisse_attendue_.has_value()));
}

// The abscissa asked as for any point; the reading is taken when it has settled, the window
// free meanwhile.
void FenetreMesures::ajouter_point_stabilise() {
    if (abscisse_attendue_) {
        return; // one point at a time
    }
    std::optional<double> abscisse;
    {
        const ActionEnCours action = occuper();
        abscisse = demander_abscisse();
    }
    if (!abscisse || !direct_ || !direct_->en_marche()) {
        return;
    }
    abscisse_attendue_ = abscisse;
    direct_->attendre();
}

void FenetreMesures::prendre_point_stabilise(double tension, bool non_stabilisee) {
    if (!abscisse_attendue_) {
        return;
    }
    const double x = *abscisse_attendue_;
    abscisse_attendue_.reset();
    const Echelle echelle_lecture = echelle();
    enregistrer_point({x, echelle_lecture.convertir(tension)},
                      echelle_lecture.hors_echelle(tension), non_stabilisee);
}

void FenetreMesures::montrer_en_direct(const QString& valeur, const QString& marque) {
    graphe_->montrer_en_direct(valeur, marque);
    if (graphe_grand_) {
        graphe_grand_->graphe()->montrer_en_direct(valeur, marque);
    }
}

// Past the maximum wait: the student takes the value as it is, waits again, or gives the point
// up.
void FenetreMesures::attente_trop_longue() {
    const ActionEnCours action = occuper();
    QMessageBox boite(
        QMessageBox::Question, QStringLiteral("Lecture stabilisée"),
        QStringLiteral("La lecture n'est toujours pas stable (attente maximale : %1 s).")
            .arg(texte(avec_virgules_decimales(formater_g(pratique_.critere().attente_max_s)))),
        QMessageBox::NoButton, proprietaire_boites());
    boite.setObjectName(QStringLiteral("boite_attente_depassee"));
    QPushButton* prendre =
        boite.addButton(QStringLiteral("Prendre la valeur actuelle"), QMessageBox::AcceptRole);
    QPushButton* attendre =
        boite.addButton(QStringLiteral("Attendre encore"), QMessageBox::ActionRole);
    boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    boite.setDefaultButton(attendre);
    boite.exec();
    // The session may have ended while the box was open: nothing is then taken.
    if (!direct_ || !direct_->en_attente()) {
        return;
    }
    if (boite.clickedButton() == prendre && direct_->derniere_tension()) {
        direct_->abandonner();
        prendre_point_stabilise(*direct_->derniere_tension(), true);
    } else if (boite.clickedButton() == attendre) {
        direct_->prolonger();
    } else {
        direct_->abandonner();
        abscisse_attendue_.reset();
    }
}

// The board unplugged, or silent: the option goes off, the points stay, the wait is given up.
void FenetreMesures::lecture_directe_arretee(const QString& raison) {
    abscisse_attendue_.reset();
    activer_lecture_stabilisee(false);
    afficher_erreur(QStringLiteral("La lecture stabilisée s'est arrêtée :\n") + raison +
                    QStringLiteral("\nLes points déjà pris sont gardés."));
}

void FenetreMesures::choisir_critere() {
    const ActionEnCours action = occuper();
    if (const auto critere =
            demander_critere(proprietaire_boites(), experience_, lire_critere(experience_))) {
        garder_critere(experience_, *critere);
        pratique_.choisir_critere(*critere);
    }
}

void FenetreMesures::afficher_conseils(bool visibles) {
    pratique_.afficher_conseils(visibles);
    maj_conseil();
}

void FenetreMesures::maj_conseil() {
    // One line each: the advice, the estimate, what is left to take.
    const QString ligne =
        texte(pratique_.conseil()).replace(QStringLiteral("   ·   "), QStringLiteral("\n"));
    graphe_->montrer_conseil(ligne);
    if (graphe_grand_) {
        graphe_grand_->graphe()->montrer_conseil(ligne);
    }
}

void FenetreMesures::apres_dessin() {
    maj_conseil();
}

void FenetreMesures::avant_fermeture() {
    abscisse_attendue_.reset();
    if (direct_) {
        direct_->arreter();
    }
}

} // namespace melvorin
