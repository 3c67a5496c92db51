// A reaction followed in time, as a practical: the run's settings, its state, its readings, the
// fit's time window, both rate laws with the retained one, and what each state allows. Nothing
// that a run depends on changes while it goes; the quantity stays that of the readings taken;
// a new run starts from a clean fit window and no laws; a run kept in a session or a recovery
// file comes back with its settings and can go on with its clock. The window shows this model
// and forwards the user's actions and the worker's readings to it. No Qt.
#pragma once

#include "experience/compte_rendu.h"
#include "experience/declenchement_suivi.h"
#include "experience/etalonnage_applique.h"
#include "experience/grandeur_suivie.h"
#include "experience/lois_du_suivi.h"
#include "experience/scene_graphe.h"
#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace melvorin {

enum class EtatSuivi {
    non_demarre, // no run: nothing read yet, or points opened from a file
    arme,        // reading, its clock waiting for the departure
    en_cours,
    arrete,     // stopped by the user
    termine,    // its duration reached
    interrompu, // stopped by a failure, or left by a program that ended unexpectedly
};

enum class ActionSuivi {
    demarrer,
    arreter,
    reprendre,
    regler,           // the period, the duration, the title, the automatic start
    changer_grandeur, // the quantity and its calibre
    modifier_points,  // remove, undo, redo, open points or a session
    ajuster,
};

struct ReglagesSuiviCinetique {
    GrandeurSuivie grandeur = GrandeurSuivie::conductivite_2;
    double periode_s = 5;
    std::optional<double> duree_min = 15; // nothing: "jusqu'à l'arrêt"
    std::string titre;
    bool depart_automatique = false;
    double seuil_depart = 0.05; // in the quantity's unit

    bool operator==(const ReglagesSuiviCinetique&) const = default;
};

// A reading the run took, as the window adds it to its table and plot.
struct LectureSuivie {
    PointMesure point;
    bool saturee;
};

class SuiviCinetique {
public:
    EtatSuivi etat() const { return etat_; }
    const ReglagesSuiviCinetique& reglages() const { return reglages_; }
    const SerieMesures& serie() const { return serie_; }
    const FenetreAjustement& fenetre_ajustement() const { return fenetre_; }
    // This computer's calibrations of the board: the quantity followed reads through its
    // chain's, noted with the readings.
    void choisir_etalonnages(const EtalonnagesPoste& etalonnages) { etalonnages_ = etalonnages; }
    // The scale of the quantity followed, corrected when its chain is calibrated.
    Echelle echelle() const;
    std::optional<EtalonnageApplique> etalonnage_applique() const;
    // The discreet line over the plot that says it (see ligne_etalonnage).
    std::string ligne_etalonnage(std::int64_t maintenant, double validite_jours) const;
    const std::optional<LoisAjustees>& lois() const { return lois_; }
    // Why the last fit gave no law, until the points or the window change.
    const std::optional<std::string>& refus_lois() const { return refus_lois_; }
    bool permet(ActionSuivi action) const;
    bool en_marche() const { return etat_ == EtatSuivi::arme || etat_ == EtatSuivi::en_cours; }
    // Starting a new run erases readings, which the user confirms first.
    bool demarrer_efface() const { return !serie_.donnees().empty(); }
    // Why the settings cannot be changed now, as the line under them says it; nothing when they
    // can (all but the quantity may change between runs).
    std::optional<std::string> raison_verrou() const;
    // The automatic start's threshold, while the run waits for it, and the reference it departs
    // from once read.
    std::optional<double> reference_du_depart() const;
    // The departure a run started at by itself, in the quantity's unit.
    const std::optional<double>& seuil_du_depart() const { return seuil_du_depart_; }
    // The periods the run used, in order, each once: the report states what was used.
    const std::vector<double>& periodes_utilisees() const { return periodes_; }
    // The wall-clock time (ms since 1970) of the run's t = 0: a run resumed later, even in
    // another program, goes on with its clock. Nothing for points that were not a run.
    const std::optional<std::int64_t>& origine_ms() const { return origine_ms_; }

    // The settings as the user changed them; refused as a whole (false) when the state locks
    // one that changed.
    bool regler(const ReglagesSuiviCinetique& reglages);
    // The fit's time window; refused during nothing, but a run's start resets it.
    void choisir_fenetre(const FenetreAjustement& fenetre);
    // y₀ or y∞ measured apart, held in the fits; the practical's, kept across its runs.
    const ValeursMesurees& valeurs_mesurees() const { return mesurees_; }
    void choisir_valeurs_mesurees(const ValeursMesurees& mesurees) { mesurees_ = mesurees; }

    // A new run: the readings erased (the user has confirmed), the fit window the whole run, no
    // law; armed with the automatic start, running otherwise. `maintenant_ms`: the wall clock.
    bool demarrer(std::int64_t maintenant_ms);
    // The readings erased for a run to come, whose settings are then all free; not undoable,
    // since the quantity may then change under them.
    bool nouveau_suivi();
    // The same run again after a stop, on its clock; false when there is none to go on.
    bool reprendre();
    // A reading from the worker: `t_s`, in s from the moment it was started from (the arming for
    // an armed run), and the board's voltage. The readings it adds to the series (several at the
    // departure of an armed run), and whether the run's duration is reached.
    struct Reception {
        std::vector<LectureSuivie> ajoutees;
        std::optional<double> valeur; // the value read, to show
        bool duree_atteinte = false;
    };
    Reception recevoir(double t_s, double tension);
    // The time of the run for a time of the worker's clock.
    double temps_du_suivi(double t_s) const { return t_s - decalage_s_; }
    // The worker has ended, after the user's stop, the run's duration or a failure (`echec`):
    // interrupted, finished or stopped.
    void fin_du_travailleur(bool echec);

    // The points' other changes, not during a run; each one step of the history.
    bool supprimer(std::size_t indice);
    bool annuler();
    bool retablir();
    // Points read from a file, of the quantity its header names: a file's points are not a run to
    // go on. Another quantity than the readings' starts a new history, which cannot relabel.
    bool remplacer_points(GrandeurSuivie grandeur, std::vector<PointMesure> points);

    // Both laws on the readings of the time window; their results, or why none.
    void ajuster();
    // The draws' result, for the fit they were drawn for.
    void stocker_tirages(const ResultatMonteCarlo& tirages);

    // The plot: while a run goes (or before one), its planned span; otherwise the readings'.
    SceneGraphe scene() const;
    // The session or recovery file's content, and back; a run left by a program that ended
    // unexpectedly comes back interrupted, one saved in a session stopped.
    EtatRecupere etat_fichier(GenreFichier genre, std::int64_t horodatage) const;
    // The points come in as one step of the history, named `marque` (see SerieMesures::remplacer).
    bool restaurer(const EtatRecupere& etat, std::uint64_t marque = 0);
    // All but the points, as `etat` has them: the settings, the fit's window, the values measured
    // apart, the run's clock and the laws; a session's opening taken back or made again.
    bool restaurer_autour_des_points(const EtatRecupere& etat);
    // The report as the run was set and fitted.
    ContenuCompteRendu compte_rendu(MomentCompteRendu moment) const;

private:
    void points_changes();
    void ajouter(double t, double tension, Reception& reception);
    EtalonnagesPoste etalonnages_;

    EtatSuivi etat_ = EtatSuivi::non_demarre;
    ReglagesSuiviCinetique reglages_;
    SerieMesures serie_;
    FenetreAjustement fenetre_;
    ValeursMesurees mesurees_;
    std::optional<LoisAjustees> lois_;
    std::optional<std::string> refus_lois_;
    std::optional<DeclenchementSuivi> declenchement_;
    std::optional<double> seuil_du_depart_;
    std::vector<double> periodes_;
    std::optional<std::int64_t> origine_ms_;
    double decalage_s_ = 0; // the worker's times minus the run's: where an armed run started
    bool duree_atteinte_ = false;
};

} // namespace melvorin
