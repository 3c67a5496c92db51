// A measurement practical as a pure model (the calibration line, the conductimetric and the pH
// titration): its experiment, its series with the analysis choices and the results shown, the
// class's series compared with it, and what the window shows beside them. It says which actions
// its state allows, and builds its plot's scene, its session and recovery state, its report and
// its class table. The window shows it and asks the student; it computes nothing itself. No Qt.
#pragma once

#include "analyse/methode_equivalence.h"
#include "analyse/stabilite_lecture.h"
#include "common/echelle.h"
#include "experience/comparaison_classe.h"
#include "experience/compte_rendu.h"
#include "experience/dossier_classe.h"
#include "experience/etalonnage_applique.h"
#include "experience/experience.h"
#include "experience/scene_graphe.h"
#include "experience/seance_mesures.h"
#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace melvorin {

// What the state allows now, for the entries of the plot's menu that do not always apply.
enum class ActionMesures { effacer_equivalence, retirer_correction, voir_la_classe };

// What an analysis asked by the student gives: the text of its box, or why it was refused (the
// saturated readings it left out said below either).
struct AnalyseFaite {
    std::string texte;
};
struct AnalyseRefusee {
    std::string raison;
};
using IssueAnalyse = std::variant<AnalyseFaite, AnalyseRefusee>;

// A pH is judged within 0.02 pH, a conductivity within 1 % of its value.
CritereStabilite critere_par_defaut(const Experience& experience);

class PratiqueMesures {
public:
    explicit PratiqueMesures(const Experience& experience);

    const Experience& experience() const { return experience_; }
    SerieMesures& serie() { return serie_; }
    const SerieMesures& serie() const { return serie_; }
    // The scale the readings are converted on, for the calibre chosen, corrected by this
    // computer's calibration of that chain when there is one.
    Echelle echelle() const;
    // The calibrations this computer keeps for the board in use; the one of the scale in use
    // applies to every reading, and is noted with the points (that of a chain nothing calibrated
    // is none: the conversion as specified).
    void choisir_etalonnages(const EtalonnagesPoste& etalonnages);
    std::optional<EtalonnageApplique> etalonnage_applique() const;
    // The discreet line under the plot's title: the calibration applied, and the one a reopened
    // session's points were read through when it is another; empty for none.
    std::string ligne_etalonnage(std::int64_t maintenant, double validite_jours) const;
    bool permet(ActionMesures action) const;

    // The analyses, each stored in the series (and so drawn and reported) when it succeeds.
    IssueAnalyse rechercher_equivalence();
    IssueAnalyse methode_tangentes();
    // A tangent's point of contact moved to `abscisse` (kept on the curve); false when nothing
    // changed (no tangents drawn, or no tangent can touch there).
    bool deplacer_tangente(double abscisse);
    bool derivee_visible() const { return derivee_visible_; }
    void afficher_derivee(bool visible) { derivee_visible_ = visible; }
    // "Lecture stabilisée": the value live, and each point taken once its reading has settled
    // (off by default: the one reading of a measurement); the criterion it judges by.
    bool lecture_stabilisee() const { return lecture_stabilisee_; }
    void choisir_lecture_stabilisee(bool active) { lecture_stabilisee_ = active; }
    const CritereStabilite& critere() const { return critere_; }
    void choisir_critere(const CritereStabilite& critere) { critere_ = critere; }
    // The line of advice under a titration's plot (on by default where there is one).
    bool conseils_visibles() const { return conseils_visibles_; }
    void afficher_conseils(bool visibles) { conseils_visibles_ = visibles; }
    // What that line says now, or empty when hidden or not a titration.
    std::string conseil() const;

    // The class's files, as they are read one by one: a file read again keeps its place, one
    // that fails is listed with its reason; they never enter the series.
    void comparer(const std::string& chemin, const std::string& nom,
                  std::variant<std::vector<PointMesure>, std::string> lecture);
    void effacer_autres_series();
    // The class's folder `dossier` as last read: its pairs' files join or replace the compared
    // series (each under its pair's names), those no longer in it go; the series chosen by hand
    // stay. "Suivre le dossier de la classe" is ticked while the window follows it.
    void suivre(const std::string& dossier, const ReleveDossierClasse& releve);
    bool suit_le_dossier() const { return suit_le_dossier_; }
    void suivre_le_dossier(bool suit) { suit_le_dossier_ = suit; }
    const std::vector<SerieEnregistree>& autres_series() const { return autres_; }
    const std::vector<FichierNonLu>& fichiers_illisibles() const { return illisibles_; }
    // "Compter cette fenêtre dans les statistiques": the teacher's choice once made; by default
    // a window with points is one of the pairs, and one without is the teacher's.
    bool fenetre_comptee() const { return fenetre_comptee_.value_or(!serie_.donnees().empty()); }
    void compter_fenetre(bool comptee);
    // The class's results: each series by the window's method, the files that failed listed;
    // with each result's u when `incertitudes`.
    TableauClasse tableau_classe(bool avec_incertitudes) const;

    SceneGraphe scene() const;
    EtatRecupere etat_seance(std::int64_t horodatage) const;
    ContenuCompteRendu compte_rendu(MomentCompteRendu moment) const;
    // What a session showed beside its points, taken back (after restaurer_seance or
    // restaurer_autour_des_points has brought the series).
    void montrer(const VueSeance& vue);

private:
    const Experience& experience_;
    SerieMesures serie_;
    std::vector<SerieEnregistree> autres_;
    std::vector<FichierNonLu> illisibles_;
    std::optional<bool> fenetre_comptee_;
    bool derivee_visible_ = false;
    bool lecture_stabilisee_ = false;
    CritereStabilite critere_;
    bool conseils_visibles_ = true;
    bool suit_le_dossier_ = false;
    EtalonnagesPoste etalonnages_;
};

} // namespace melvorin
