// "Suivi temporel": a reaction followed in time. The student sets the quantity, the period and
// the duration, starts at the moment of mixing, and the readings come every period from a port
// kept open by a worker thread; the value, the times and the count show live, and the plot and
// the table grow by one reading at a time. Stopping keeps every point; resuming goes on with the
// same clock, on the port chosen in the window. The rate laws are fitted on demand, with their
// uncertainties, the half-reaction time read on the curve and which law the residuals retain.
//
// The run itself is a model (experience/suivi_cinetique.h): this window shows it, forwards the
// user's actions and the worker's readings to it, and locks what the model's state locks.
//
// Opened from the main window's context menu or Ctrl+T, under the launchers' contract: the
// launcher buttons are disabled while it is open, it is modal over the main window, and it starts
// on the port chosen there.
#pragma once

#include "acquisition/suivi_temporel.h"
#include "experience/suivi_cinetique.h"
#include "windows/coquille_pratique.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class QThread;
class QToolButton;

namespace melvorin {

class GrapheResidus;
class ModeleTableau;

class FenetreSuiviTemporel : public CoquillePratique {
    Q_OBJECT
public:
    static FenetreSuiviTemporel* ouvrir(const ContexteFenetre& contexte);
    ~FenetreSuiviTemporel() override;

    // The run's actions, as its buttons do them. With "Départ automatique" ticked, starting arms
    // the run: it reads, and its clock starts at the first reading that departs from the first
    // by more than the threshold, the readings of the 10 s before kept at negative times.
    void demarrer();
    void arreter();
    void reprendre();
    // Both rate laws fitted on the readings of the time window chosen (from t = 0 to the end by
    // default), the retained law's results shown and drawn over the points.
    void ajuster_lois();
    // Both laws of the last fit side by side with their residuals, and the first order linearised.
    void comparer_lois();
    // The points as "Temps (s);…" with decimal commas, as the other windows export theirs.
    void exporter_csv();
    // Such a file read back in place of the points, the quantity taken from its header; one
    // change that "Annuler" takes back. Not during a run.
    void ouvrir_points();
    // The practical kept for another day (Ctrl+S, Ctrl+O): the run's settings, its readings, its
    // clock and the fit's time window in a .melvorin file, the laws fitted again on opening. A
    // session reopened can be resumed. Not during a run.
    EtatRecupere etat_seance(std::int64_t horodatage) const override;
    // A session read from its file, taken in after asking when the window has points; false when
    // declined, during a run, or for another experiment's session.
    bool reprendre_seance(const EtatRecupere& etat) override;
    // The readings for the lycée modelling program, each with its u.
    void exporter_pour_modelisation();
    // A point removed after asking, and the history; not during a run, which adds at the end.
    void supprimer_point(std::size_t indice);
    // The report: the settings, the plot as drawn (with the law and its construction), both laws
    // with their uncertainties and residuals, and the table; saved as PDF or printed.
    ContenuCompteRendu compte_rendu(MomentCompteRendu moment) const override;
    // y₀ and y∞ measured apart, typed in a small dialog and held in the fits.
    void choisir_valeurs_mesurees();
    // The readings erased after asking, for a run whose quantity may change.
    void nouveau_suivi();
    // The plot's menu, as a right click opens it on `point` (or beside the points).
    std::unique_ptr<QMenu> menu_graphe(std::optional<std::size_t> point) override;
    // The plot menu's "Étalonner la chaîne de mesure…" and "Ne plus appliquer l'étalonnage", for
    // the quantity followed (the pH for the voltage, which nothing calibrates), between runs.
    void etalonner_chaine();
    void retirer_etalonnage();
    // A reading of the run, as its thread hands it over: its time in s and the board's voltage.
    void recevoir_lecture(double t, double tension);

    const SerieMesures& serie() const { return suivi_.serie(); }
    const SuiviCinetique& suivi() const { return suivi_; }
    GrandeurSuivie grandeur() const { return suivi_.reglages().grandeur; }

protected:
    SceneGraphe scene_a_dessiner() const override { return suivi_.scene(); }
    std::string ligne_etalonnage(std::int64_t maintenant, double validite_jours) const override {
        return suivi_.ligne_etalonnage(maintenant, validite_jours);
    }
    const SerieMesures& serie_pratique() const override { return suivi_.serie(); }
    bool annuler_dans_le_modele() override { return suivi_.annuler(); }
    bool retablir_dans_le_modele() override { return suivi_.retablir(); }
    // The points or the settings changed other than by a reading: the table, the plot, the
    // results and the recovery file again.
    void donnees_changees() override;
    // A session's opening undone or made again brings back the run as it was before it, or the
    // session.
    void restaurer_autour(const EtatRecupere& autour) override;
    // A run that a crash interrupted, of any quantity, offered back once the window is open.
    void proposer_recuperation() override;
    bool est_de_cette_fenetre(const EtatRecupere& etat) const override;
    // Not during a run.
    bool peut_changer_de_seance() const override {
        return suivi_.permet(ActionSuivi::modifier_points);
    }
    void seance_enregistree(const QString& chemin) override;
    // What the files are named after: the run's title, or the window's.
    QString titre_fichier() const override;
    // A handle of the fit's time window dragged to a time of the plot (in its unit): the bound
    // typed there, and the laws fitted again.
    void deplacer_poignee(int indice, double abscisse_tracee) override;
    // The worker's thread ends on its own; the window does not wait for it.
    void avant_fermeture() override { lecteur_.reset(); }

private:
    explicit FenetreSuiviTemporel(const ContexteFenetre& contexte);
    QWidget* construire_reglages();
    QWidget* construire_port();
    QWidget* construire_commandes();
    QWidget* construire_analyse();
    void connecter_reglages();
    // The settings' widgets to the model, which refuses what its state locks.
    void reglages_modifies();
    void montrer_reglages();
    void rafraichir_ports();
    void lancer(SuiviTemporel::Horloge::time_point origine);
    // What the window said of the readings before (missed ones, the value, a message) forgotten,
    // and a recovery file of its own for the readings to come.
    void oublier_lectures_precedentes();
    void recevoir_manquee(double t, const QString& raison);
    // The model's run shown anew after it was restored: the clock to come from the worker's,
    // the table, the plot and the laws' draws.
    void montrer_run_restaure();
    // The readings the model kept: at the end of the table and the plot, and of the recovery file.
    void montrer_lectures(const SuiviCinetique::Reception& reception);
    void fin_du_suivi();
    void maj_etat();
    void maj_commandes();
    void sauvegarder_recuperation();
    bool en_cours() const { return suivi_.en_marche(); }
    // u(k) by Monte-Carlo draws of the retained law, on a thread of its own, its progress and
    // then its result under the others; a new fit or the window's end stops it.
    void lancer_tirages();
    void arreter_tirages();
    // The last fit's results, residuals and construction; hidden without a fit.
    void montrer_ajustement();
    void fenetre_ajustement_modifiee();
    // The origin of the worker's clock that goes on with the run's: this window's own, or the
    // one the run's wall-clock origin gives after a session or a crash.
    SuiviTemporel::Horloge::time_point origine_pour_reprendre() const;

    SuiviCinetique suivi_;
    std::unique_ptr<SuiviTemporel> lecteur_;
    std::optional<SuiviTemporel::Horloge::time_point> origine_;
    int generation_ajustement_ = 0; // a fit's draws report to their own fit only
    std::optional<std::pair<std::size_t, std::size_t>> avancement_tirages_;
    int manquees_ = 0;
    int sautes_ = 0;
    QString derniere_manquee_;
    QString raison_arret_;
    QString message_;
    bool montre_reglages_ = false; // the widgets being set from the model, not by the user
    std::unique_ptr<QThread> fil_tirages_;
    std::shared_ptr<std::atomic<bool>> arret_tirages_;

    QComboBox* grandeur_ = nullptr;
    QDoubleSpinBox* periode_ = nullptr;
    QSpinBox* duree_ = nullptr;
    QCheckBox* sans_fin_ = nullptr;
    QCheckBox* depart_automatique_ = nullptr;
    QDoubleSpinBox* seuil_depart_ = nullptr;
    QLineEdit* titre_ = nullptr;
    QComboBox* ports_ = nullptr;
    QToolButton* rafraichir_ = nullptr;
    QLabel* verrou_ = nullptr;
    QPushButton* bouton_demarrer_ = nullptr;
    QPushButton* bouton_arreter_ = nullptr;
    QPushButton* bouton_reprendre_ = nullptr;
    QLabel* valeur_ = nullptr;
    QLabel* temps_ = nullptr;
    QLabel* nombre_ = nullptr;
    QLabel* etat_ = nullptr;
    QLabel* resultats_ = nullptr;
    QPushButton* bouton_comparer_ = nullptr;
    QDoubleSpinBox* debut_ajustement_ = nullptr;
    QDoubleSpinBox* fin_ajustement_ = nullptr; // its minimum, "la fin", for none
    GrapheResidus* residus_ = nullptr;
    ModeleTableau* modele_tableau_ = nullptr;
    QTableView* tableau_ = nullptr;
};

} // namespace melvorin
