#include "experience/suivi_cinetique.h"

#include "common/texte_nombre.h"
#include "experience/compte_rendu_cinetique.h"
#include "experience/construction_cinetique.h"
#include "experience/recuperation_serie.h"
#include "experience/seance_suivi.h"

#include <algorithm>
#include <cmath>

namespace melvorin {
namespace {

// Before a run has a duration, its plot plans ten minutes; from three, it counts in minutes (a
// 4-minute run reads 0 to 4 min, its end a tick).
constexpr double premiere_etendue_s = 600;
constexpr double minutes_a_partir_de_s = 180;
// A run's times are written to the millisecond: the worker's clock has no meaning below it.
double au_milliseme(double t) {
    return std::round(t * 1000) / 1000;
}

} // namespace

bool SuiviCinetique::permet(ActionSuivi action) const {
    const bool a_des_mesures = !serie_.donnees().empty();
    switch (action) {
    case ActionSuivi::demarrer:
        return !en_marche();
    case ActionSuivi::arreter:
        return en_marche();
    case ActionSuivi::reprendre:
        return !en_marche() && a_des_mesures && origine_ms_.has_value() &&
               etat_ != EtatSuivi::non_demarre;
    case ActionSuivi::regler:
    case ActionSuivi::modifier_points:
        return !en_marche();
    case ActionSuivi::changer_grandeur:
        return !en_marche() && !a_des_mesures;
    case ActionSuivi::ajuster:
        return a_des_mesures;
    }
    return false;
}

std::optional<std::string> SuiviCinetique::raison_verrou() const {
    if (etat_ == EtatSuivi::arme) {
        return "Réglages verrouillés : le suivi attend son départ. Arrêtez-le pour les changer.";
    }
    if (etat_ == EtatSuivi::en_cours) {
        return "Réglages verrouillés pendant le suivi : il les utilise. Arrêtez-le pour les "
               "changer.";
    }
    if (!serie_.donnees().empty()) {
        return "Grandeur verrouillée : les " + std::to_string(serie_.donnees().size()) +
               " mesures sont des lectures en " + std::string(texte_grandeur(reglages_.grandeur)) +
               ". Pour suivre une autre grandeur : « Nouveau suivi… » dans le menu du graphe.";
    }
    return std::nullopt;
}

std::optional<double> SuiviCinetique::reference_du_depart() const {
    return declenchement_ ? declenchement_->reference() : std::nullopt;
}

bool SuiviCinetique::regler(const ReglagesSuiviCinetique& reglages) {
    if (reglages == reglages_) {
        return true;
    }
    const bool grandeur_changee = reglages.grandeur != reglages_.grandeur;
    if ((grandeur_changee && !permet(ActionSuivi::changer_grandeur)) ||
        !permet(ActionSuivi::regler)) {
        return false;
    }
    reglages_ = reglages;
    if (grandeur_changee) {
        serie_.choisir_calibre(calibre_de(reglages_.grandeur));
    }
    return true;
}

void SuiviCinetique::choisir_fenetre(const FenetreAjustement& fenetre) {
    fenetre_ = fenetre;
}

bool SuiviCinetique::demarrer(std::int64_t maintenant_ms) {
    if (!permet(ActionSuivi::demarrer)) {
        return false;
    }
    serie_.effacer();
    serie_.choisir_calibre(calibre_de(reglages_.grandeur));
    points_changes();
    fenetre_ = {};
    periodes_ = {reglages_.periode_s};
    origine_ms_ = maintenant_ms;
    decalage_s_ = 0;
    duree_atteinte_ = false;
    seuil_du_depart_.reset();
    declenchement_.reset();
    if (reglages_.depart_automatique) {
        declenchement_.emplace(reglages_.seuil_depart);
        seuil_du_depart_ = reglages_.seuil_depart;
        etat_ = EtatSuivi::arme;
    } else {
        etat_ = EtatSuivi::en_cours;
    }
    return true;
}

bool SuiviCinetique::nouveau_suivi() {
    if (en_marche()) {
        return false;
    }
    serie_ = SerieMesures{};
    serie_.choisir_calibre(calibre_de(reglages_.grandeur));
    points_changes();
    fenetre_ = {};
    periodes_.clear();
    origine_ms_.reset();
    seuil_du_depart_.reset();
    decalage_s_ = 0;
    etat_ = EtatSuivi::non_demarre;
    return true;
}

bool SuiviCinetique::reprendre() {
    if (!permet(ActionSuivi::reprendre)) {
        return false;
    }
    if (std::find(periodes_.begin(), periodes_.end(), reglages_.periode_s) == periodes_.end()) {
        periodes_.push_back(reglages_.periode_s);
    }
    duree_atteinte_ = false;
    etat_ = EtatSuivi::en_cours;
    return true;
}

SuiviCinetique::Reception SuiviCinetique::recevoir(double t_s, double tension) {
    Reception reception;
    if (!en_marche()) {
        return reception; // posted before the stop was seen
    }
    const double valeur = echelle().valeur_lue(tension);
    reception.valeur = valeur;
    if (declenchement_) {
        const auto gardees = declenchement_->recevoir({t_s, valeur, tension});
        if (!gardees) {
            return reception;
        }
        decalage_s_ = declenchement_->instant_du_depart();
        *origine_ms_ += std::int64_t(std::llround(decalage_s_ * 1000));
        declenchement_.reset();
        etat_ = EtatSuivi::en_cours;
        for (const LectureArmee& gardee : *gardees) {
            ajouter(gardee.t, gardee.tension, reception);
        }
        return reception;
    }
    const double t = temps_du_suivi(t_s);
    ajouter(t, tension, reception);
    if (reglages_.duree_min && t >= *reglages_.duree_min * 60) {
        reception.duree_atteinte = true;
        duree_atteinte_ = true;
    }
    return reception;
}

Echelle SuiviCinetique::echelle() const {
    const auto etalonnage = etalonnage_applique();
    const Echelle nominale = echelle_de(reglages_.grandeur);
    return etalonnage ? nominale.corrigee(etalonnage->correction) : nominale;
}

std::optional<EtalonnageApplique> SuiviCinetique::etalonnage_applique() const {
    return etalonnage_sur(etalonnages_, echelle_de(reglages_.grandeur));
}

std::string SuiviCinetique::ligne_etalonnage(std::int64_t maintenant, double validite_jours) const {
    return melvorin::ligne_etalonnage(etalonnage_applique(), serie_.etalonnage(),
                                      !serie_.donnees().empty(), maintenant, validite_jours);
}

void SuiviCinetique::ajouter(double t, double tension, Reception& reception) {
    const Echelle echelle_lecture = echelle();
    const PointMesure point{au_milliseme(t), echelle_lecture.valeur_lue(tension)};
    const bool saturee = echelle_lecture.hors_echelle(tension);
    serie_.noter_etalonnage(etalonnage_applique());
    serie_.ajouter(point, saturee);
    reception.ajoutees.push_back({point, saturee});
}

void SuiviCinetique::fin_du_travailleur(bool echec) {
    if (!en_marche()) {
        return;
    }
    declenchement_.reset();
    if (serie_.donnees().empty()) {
        // Stopped before anything was kept (an armed run that never departed): nothing to go on.
        etat_ = EtatSuivi::non_demarre;
        origine_ms_.reset();
        seuil_du_depart_.reset();
        return;
    }
    etat_ =
        echec ? EtatSuivi::interrompu : (duree_atteinte_ ? EtatSuivi::termine : EtatSuivi::arrete);
}

void SuiviCinetique::points_changes() {
    lois_.reset();
    refus_lois_.reset();
}

bool SuiviCinetique::supprimer(std::size_t indice) {
    if (!permet(ActionSuivi::modifier_points) || indice >= serie_.donnees().size()) {
        return false;
    }
    serie_.supprimer(indice);
    points_changes();
    return true;
}

bool SuiviCinetique::annuler() {
    if (!permet(ActionSuivi::modifier_points) || !serie_.annuler()) {
        return false;
    }
    points_changes();
    return true;
}

bool SuiviCinetique::retablir() {
    if (!permet(ActionSuivi::modifier_points) || !serie_.retablir()) {
        return false;
    }
    points_changes();
    return true;
}

bool SuiviCinetique::remplacer_points(GrandeurSuivie grandeur, std::vector<PointMesure> points) {
    if (!permet(ActionSuivi::modifier_points)) {
        return false;
    }
    std::vector<PointMesure> saturees = points_hors_echelle(echelle_de(grandeur), points);
    if (grandeur != reglages_.grandeur) {
        serie_ = SerieMesures{};
        reglages_.grandeur = grandeur;
    }
    serie_.choisir_calibre(calibre_de(grandeur));
    serie_.remplacer(std::move(points), saturees);
    points_changes();
    etat_ = EtatSuivi::non_demarre;
    origine_ms_.reset();
    seuil_du_depart_.reset();
    periodes_.clear();
    return true;
}

void SuiviCinetique::ajuster() {
    points_changes();
    auto resultat = ajuster_lois_du_suivi(reglages_.grandeur,
                                          serie_.points_pour(Analyse::lois_cinetiques).points,
                                          fenetre_, serie_.donnees().size(), mesurees_);
    if (auto* lois = std::get_if<LoisAjustees>(&resultat)) {
        lois_ = std::move(*lois);
    } else {
        refus_lois_ = std::get<std::string>(resultat);
    }
}

void SuiviCinetique::stocker_tirages(const ResultatMonteCarlo& tirages) {
    if (lois_) {
        lois_->tirages = tirages;
    }
}

SceneGraphe SuiviCinetique::scene() const {
    VueGraphe vue;
    const double prevue = reglages_.duree_min ? *reglages_.duree_min * 60 : premiere_etendue_s;
    if (en_marche() || serie_.donnees().empty()) {
        vue.duree_prevue = prevue;
    }
    const double etendue = vue.duree_prevue ? prevue : serie_.donnees().back().abscisse;
    vue.temps_en_minutes = etendue >= minutes_a_partir_de_s;
    if (lois_) {
        const AjustementCinetique& retenu = lois_->retenu();
        vue.modele = courbe_de(retenu, lois_->points);
        vue.construction =
            construire_construction_cinetique(retenu, lois_->lue, lois_->debut_s, lois_->fin_s);
    }
    SceneGraphe scene = construire_scene(experience_de(reglages_.grandeur), serie_, vue);
    scene.virgules = true;
    return scene;
}

EtatRecupere SuiviCinetique::etat_fichier(GenreFichier genre, std::int64_t horodatage) const {
    ReglagesSeanceSuivi reglages;
    reglages.grandeur = reglages_.grandeur;
    reglages.periode_s = reglages_.periode_s;
    reglages.duree_min = reglages_.duree_min;
    reglages.titre = reglages_.titre;
    reglages.depart_automatique = reglages_.depart_automatique;
    reglages.seuil_depart = reglages_.seuil_depart;
    reglages.seuil_du_depart = seuil_du_depart_;
    reglages.debut_ajustement_s = fenetre_.debut_s;
    reglages.fin_ajustement_s = fenetre_.fin_s;
    reglages.lois_ajustees = lois_.has_value();
    reglages.mesurees = mesurees_;
    if (origine_ms_ && etat_ != EtatSuivi::non_demarre) {
        reglages.origine_ms = double(*origine_ms_);
    }
    if (periodes_.size() > 1) {
        reglages.periodes_utilisees = periodes_;
    }
    // A recovery file is read after a program that ended unexpectedly: its run was interrupted,
    // whatever it was doing.
    reglages.interrompu = etat_ == EtatSuivi::interrompu;
    EtatRecupere etat = etat_de_suivi(serie_, reglages, horodatage);
    etat.genre = genre;
    return etat;
}

bool SuiviCinetique::restaurer(const EtatRecupere& etat, std::uint64_t marque) {
    if (!reglages_de_suivi(etat) || en_marche()) {
        return false;
    }
    serie_.remplacer(etat.points, etat.saturees, marque);
    return restaurer_autour_des_points(etat);
}

bool SuiviCinetique::restaurer_autour_des_points(const EtatRecupere& etat) {
    const std::optional<ReglagesSeanceSuivi> lus = reglages_de_suivi(etat);
    if (!lus || en_marche()) {
        return false;
    }
    reglages_ = {lus->grandeur, lus->periode_s,          lus->duree_min,
                 lus->titre,    lus->depart_automatique, lus->seuil_depart};
    restaurer_reglages(serie_, etat);
    serie_.choisir_calibre(calibre_de(reglages_.grandeur));
    points_changes();
    fenetre_ = {lus->debut_ajustement_s, lus->fin_ajustement_s};
    mesurees_ = lus->mesurees;
    seuil_du_depart_ = lus->seuil_du_depart;
    periodes_ = lus->periodes_utilisees.empty() ? std::vector<double>{reglages_.periode_s}
                                                : lus->periodes_utilisees;
    origine_ms_.reset();
    if (lus->origine_ms) {
        origine_ms_ = std::int64_t(*lus->origine_ms);
    }
    decalage_s_ = 0;
    declenchement_.reset();
    const bool de_crash = etat.genre == GenreFichier::recuperation || lus->interrompu;
    etat_ = serie_.donnees().empty() ? EtatSuivi::non_demarre
            : de_crash               ? EtatSuivi::interrompu
                                     : EtatSuivi::arrete;
    if (lus->lois_ajustees) {
        ajuster();
    }
    return true;
}

ContenuCompteRendu SuiviCinetique::compte_rendu(MomentCompteRendu moment) const {
    ReglagesCompteRenduSuivi reglages;
    reglages.titre = reglages_.titre;
    reglages.grandeur = reglages_.grandeur;
    reglages.periode_s = reglages_.periode_s;
    if (reglages_.duree_min) {
        reglages.duree_s = *reglages_.duree_min * 60;
    }
    reglages.seuil_depart = seuil_du_depart_;
    reglages.periodes = periodes_;
    reglages.depuis_fichier = periodes_.empty() && !serie_.donnees().empty();
    return contenu_compte_rendu_cinetique(serie_, reglages, lois_, moment);
}

} // namespace melvorin
