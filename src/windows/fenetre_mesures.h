// The measurement window, in its three variants (calibration line, conductimetric titration, pH
// titration): the student types each abscissa, the window reads the ordinate from the board,
// keeps the points sorted, tables them and plots them.
#pragma once

#include "common/donnees_mesure.h"
#include "experience/compte_rendu.h"
#include "experience/experience.h"
#include "experience/menu_mesures.h"
#include "experience/pratique_mesures.h"
#include "trace/graphe_mesures.h"
#include "windows/coquille_pratique.h"
#include "windows/recuperation_fenetre.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QMenu;
class QTableView;
class QToolButton;

namespace melvorin {

class DialogueClasse;
class LectureStabilisee;
class SurveillanceDossierClasse;
class LectureUnique;
struct JugementStabilite;
class ModeleTableau;
struct VueSeance;

// The experiment's texts as the widgets show them, converted once when the window opens.
struct LibellesFenetre {
    explicit LibellesFenetre(const Experience& experience);
    QString titre_fenetre;
    QString xlabel;
    QString ylabel;
};

class FenetreMesures : public CoquillePratique {
    Q_OBJECT
public:
    // The three variants, each opened by its launcher button. They disable the launcher
    // buttons, open the window modal over the main window, and return; the window enables the
    // buttons again when it closes, and deletes itself.
    static FenetreMesures* ouvrir_fenetre_etalon(const ContexteFenetre& contexte);
    static FenetreMesures* ouvrir_fenetre_dosage_conduct(const ContexteFenetre& contexte);
    static FenetreMesures* ouvrir_fenetre_dosage_ph(const ContexteFenetre& contexte);
    // The window of one experiment of the list, as its launcher button opens it.
    static FenetreMesures* ouvrir_experience(const ContexteFenetre& contexte,
                                             const Experience& experience);
    // The generic builder behind the three: the window's title, labels, calibre choice, vertical
    // range and toolbar buttons are the experiment's.
    static FenetreMesures* _ouvrir_fenetre_mesures(const ContexteFenetre& contexte,
                                                   const Experience& experience);
    // The window's normal end (closed and confirmed, or the program quitting): its recovery file
    // goes with it.
    ~FenetreMesures() override;

    // Toolbar actions.
    void ajouter_point();
    void supprimer_donnees();
    void regression_lineaire();
    void interpolation();
    void exporter_csv();
    void quitter_fenetre();
    // The points for the lycée modelling program: tab-separated text with names, units and each
    // point's uncertainties from the window's uncertainty inputs (plot's menu).
    void exporter_pour_modelisation();

    // Records a point whose ordinate is known: inserts it in order, clears the calibration line,
    // rebuilds the table and redraws the plot. ajouter_point ends with it. `saturee`: the reading
    // was at the top of the scale; `non_stabilisee`: it was taken before it had settled.
    void enregistrer_point(PointMesure point, bool saturee = false, bool non_stabilisee = false);
    // Stores a fitted calibration line and redraws the plot with it.
    void stocker_regression(ModeleRegression modele);

    // Reached from the plot (pointing, its context menu) and the keyboard: removing the pointed
    // point or correcting its abscissa, undo and redo of every change of the data set, the
    // equivalence of a titration, the derivative of a pH curve and the plot full screen.
    void supprimer_point(std::size_t indice);
    void modifier_abscisse(std::size_t indice);
    void rechercher_equivalence();
    void effacer_equivalence();
    // The parallel tangents (pH titration), and a point of contact dragged to a volume.
    void methode_tangentes();
    void deplacer_tangente(int indice, double abscisse);
    // The conductimetric titration corrected for the dilution (V₀ asked), and back as measured.
    void corriger_dilution();
    void retirer_correction();
    void afficher_derivee(bool visible);
    // Points opened from an exported file.
    void ouvrir_points();
    // What the practical's report says of the window as it is now, dated `moment`: title, date,
    // a line for the names, the plot, the results with their methods and the table of points.
    ContenuCompteRendu compte_rendu(MomentCompteRendu moment) const override;
    // The plot's context menu, always the same entries in the same order, in groups (point,
    // history, analysis, files, view); those that do not apply now are disabled. `point`: the one
    // under the pointer.
    std::unique_ptr<QMenu> menu_graphe(std::optional<std::size_t> point) override;
    // "Résultats et incertitudes…": the dialog over this window, until it is closed.
    void ouvrir_incertitudes();
    // The class's results: other pairs' exported files of this experiment, chosen together, drawn
    // beneath the window's points and analysed by its method. They never enter its data. Each
    // comparison adds to the files already shown (a file chosen again is read again, and stays
    // once); only effacer_autres_series removes them.
    void comparer_fichiers();
    void comparer_avec(const QStringList& chemins);
    void montrer_resultats_classe();
    void effacer_autres_series();
    // The class's shared folder followed (or no longer): its pairs' files join the compared
    // series as they are dropped, and go when they are removed; the folder asked the first time.
    void suivre_dossier_classe(bool suivre);
    // The practical kept for another day (the shell's Ctrl+S and Ctrl+O): everything the window
    // shows and the student chose, its results computed anew on opening.
    EtatRecupere etat_seance(std::int64_t horodatage) const override;
    // A session read from its file, taken in after asking when the window has points: one change
    // that "Annuler" takes back. False when the student declined.
    bool reprendre_seance(const EtatRecupere& etat) override;

    const SerieMesures& serie() const { return serie_; }
    const std::vector<PointMesure>& donnees() const { return serie_.donnees(); }
    // The equivalence as the plot draws it, from the series' result.
    std::optional<EquivalenceScene> trace_equivalence() const { return tracer_equivalence(serie_); }
    bool derivee_visible() const { return pratique_.derivee_visible(); }
    const std::optional<ModeleRegression>& modele_regression() const {
        return serie_.modele_regression();
    }
    // The calibre chosen, as its radio button and the plot's title write it.
    const QString& calibre_var() const;
    const Experience& experience() const { return experience_; }

protected:
    SceneGraphe scene_a_dessiner() const override;
    const SerieMesures& serie_pratique() const override { return serie_; }
    bool annuler_dans_le_modele() override { return serie_.annuler(); }
    bool retablir_dans_le_modele() override { return serie_.retablir(); }
    void donnees_changees() override;
    void restaurer_autour(const EtatRecupere& autour) override;
    // Measures of an interrupted session of this experience, offered back once the window is
    // open; a recovery file that cannot be read is set aside with a message.
    void proposer_recuperation() override;
    bool est_de_cette_fenetre(const EtatRecupere& etat) const override {
        return etat.experience == experience_.identifiant;
    }
    void deplacer_poignee(int indice, double abscisse) override {
        deplacer_tangente(indice, abscisse);
    }
    void installer_raccourcis_propres(QWidget* cible) override;
    void avant_fermeture() override;
    void apres_dessin() override;
    std::string ligne_etalonnage(std::int64_t maintenant, double validite_jours) const override;
    bool a_un_export_csv() const override;
    std::optional<QString> ecrire_export_csv(const QString& chemin) const override;

private:
    FenetreMesures(const ContexteFenetre& contexte, const Experience& experience);
    // The session's settings, results and view around the points the series now has.
    void montrer_seance(const VueSeance& vue);
    void maj_tableau();
    QWidget* construire_barre_outils();
    QWidget* construire_zone_droite();
    void choisir_calibre(Calibre calibre);
    std::optional<double> demander_abscisse();
    void montrer_analyse(const IssueAnalyse& issue);
    // One reading from the window's source, its voltage handed to `suite`; a failure, whose box
    // the source has shown, drops it.
    void demander_lecture(std::function<void(double tension)> suite);
    // The calibre buttons set to the series' calibre, after it changed other than by a click.
    void montrer_calibre();
    // "Lecture stabilisée": the board's session held open and the value shown live; each point
    // then taken once its reading has settled. Off, the one reading of a measurement.
    void activer_lecture_stabilisee(bool active);
    void basculer_lecture_stabilisee() {
        activer_lecture_stabilisee(!pratique_.lecture_stabilisee());
    }
    void ajouter_point_stabilise();
    void montrer_valeur_directe(double valeur, const JugementStabilite& jugement);
    // The value and its mark over the window's plot and its full-screen view; empty hides them.
    void montrer_en_direct(const QString& valeur, const QString& marque);
    void prendre_point_stabilise(double tension, bool non_stabilisee);
    void attente_trop_longue();
    void lecture_directe_arretee(const QString& raison);
    void choisir_critere();
    // The line of advice under a titration's plot, in the window and full screen.
    void afficher_conseils(bool visibles);
    void maj_conseil();
    // "Étalonner la chaîne de mesure…": the assistant on the window's chain, the board freed of
    // the live value meanwhile; "Ne plus appliquer l'étalonnage": the conversion as specified.
    void etalonner_chaine();
    void retirer_etalonnage();
    // This computer's calibrations of the board taken again, and the scale redrawn.
    void appliquer_etalonnages();
    // The live value's session ended, once its port is closed.
    void liberer_carte();
    // The class's folder as last read: the compared series, the plot, the line and the results'
    // dialog when it is open.
    void releve_classe_recu(const ReleveDossierClasse& releve);
    void maj_dialogue_classe();
    // "file name : reason" for each file of the class that could not be read.
    QStringList illisibles_classe() const;
    // A command of the plot's menu, chosen on `point`; `cochee`, a checkable entry's new state.
    void executer(CommandeMesures commande, std::optional<std::size_t> point, bool cochee);
    void executer_lecture(CommandeMesures commande, bool cochee);
    void executer_classe(CommandeMesures commande, bool cochee);
    // The scale the readings are converted on, for the calibre chosen.
    Echelle echelle() const;
    // The series written to the recovery file, after any change worth keeping; `ajout`, when the
    // change was that point added.
    void
    sauvegarder_recuperation(std::optional<RecuperationFenetre::PointAjoute> ajout = std::nullopt);

    LectureUnique* source_ = nullptr;
    LectureStabilisee* direct_ = nullptr;     // while "Lecture stabilisée" is on
    std::optional<double> abscisse_attendue_; // the point waiting for a settled reading
    std::function<void(double)> suite_lecture_;
    const Experience& experience_;
    LibellesFenetre libelles_;
    PratiqueMesures pratique_;
    SerieMesures& serie_; // the practical's
    ModeleTableau* modele_tableau_ = nullptr;
    QTableView* tableau_ = nullptr;
    QButtonGroup* groupe_calibre_ = nullptr;
    std::unique_ptr<SurveillanceDossierClasse> surveillance_classe_;
    QString ligne_classe_suivie_;
    QPointer<DialogueClasse> dialogue_classe_;
};

} // namespace melvorin
