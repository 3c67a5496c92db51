// What every practical window does the same way, whatever its kind: the closing contract (a close
// waits for an action's box, and asks first when there are points), the keys, the plot full
// screen for the projector, the session file, the plot's pictures, the report and its printing,
// the recovery file, the undo history with a session's opening among its steps, and the busy
// guard. A window of a kind derives from it and holds only its own widgets; its model (in
// experience/) says what its state is and allows.
#pragma once

#include "experience/compte_rendu.h"
#include "experience/etalonnage_applique.h"
#include "experience/ouvertures_seance.h"
#include "experience/scene_graphe.h"
#include "experience/serie_mesures.h"
#include "fichiers/recuperation.h"
#include "ui/action_en_cours.h"
#include "windows/contexte_fenetre.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace melvorin {

class FenetreGrapheGrand;
class GrapheMesures;
class RecuperationFenetre;

class CoquillePratique : public QWidget {
    Q_OBJECT
public:
    ~CoquillePratique() override;

    // The practical kept for another day (Ctrl+S, Ctrl+O): a session of this window's kind taken
    // in here, one of another kind opened in its own window once this one has closed.
    void enregistrer_seance();
    void ouvrir_seance();
    // The report: in a PDF file, or through the print dialog (Ctrl+P).
    void enregistrer_compte_rendu();
    void imprimer();
    // The plot on the clipboard, or in a PNG, SVG or PDF file.
    void copier_graphique();
    void enregistrer_graphique();
    // The plot full screen, following the window; F11 or Escape brings it back.
    void afficher_en_grand();
    // The pair's points (the export's CSV, where the kind has one) and session dropped in the
    // class's shared folder under the pair's names, asked the first time (Ctrl+D); and that
    // folder chosen, kept on this computer.
    void deposer_dans_dossier_classe();
    void choisir_dossier_de_la_classe();
    // Undo and redo of every change of the points (Ctrl+Z, Ctrl+Y), a session's opening included.
    void annuler();
    void retablir();

    // The window's session as saving it writes it, dated `horodatage`; a session read from its
    // file taken in (false when declined or refused now).
    virtual EtatRecupere etat_seance(std::int64_t horodatage) const = 0;
    virtual bool reprendre_seance(const EtatRecupere& etat) = 0;
    // What the report says of the window as it is now, dated `moment`.
    virtual ContenuCompteRendu compte_rendu(MomentCompteRendu moment) const = 0;
    // The plot's menu, as a right click opens it on `point` (or beside the points).
    virtual std::unique_ptr<QMenu> menu_graphe(std::optional<std::size_t> point) = 0;

    GrapheMesures* graphe() const { return graphe_; }
    FenetreGrapheGrand* graphe_grand() const;

protected:
    // A window of the main window's, modal over it, named `nom_objet` and titled `titre`; of
    // `taille_fixe` when one is given, set before the window exists on screen.
    CoquillePratique(const ContexteFenetre& contexte, const QString& nom_objet,
                     const QString& titre, QSize taille_fixe = {});
    // Shows a window just built (the launcher buttons already disabled), draws its plot, and
    // once it is on screen offers an interrupted session back.
    static void presenter(CoquillePratique* fenetre);

    // What each kind says of itself.
    virtual SceneGraphe scene_a_dessiner() const = 0;
    virtual const SerieMesures& serie_pratique() const = 0;
    virtual bool annuler_dans_le_modele() = 0;
    virtual bool retablir_dans_le_modele() = 0;
    // After any change of the points or settings other than a point added: the table, the plot,
    // the results and the recovery file again.
    virtual void donnees_changees() = 0;
    // The points, settings and results as they were around a session's opening, shown again.
    virtual void restaurer_autour(const EtatRecupere& autour) = 0;
    virtual void proposer_recuperation() = 0;
    // Whether a session read belongs to this window, and whether one may be opened now.
    virtual bool est_de_cette_fenetre(const EtatRecupere& etat) const = 0;
    virtual bool peut_changer_de_seance() const { return true; }
    virtual void seance_enregistree(const QString&) {}
    // What the files are named after.
    virtual QString titre_fichier() const { return windowTitle(); }
    // A handle of the plot dragged to `abscisse`.
    virtual void deplacer_poignee(int, double) {}
    // The kind's own keys, on the window or its plot full screen.
    virtual void installer_raccourcis_propres(QWidget*) {}
    // Just before the window goes, its close accepted.
    virtual void avant_fermeture() {}
    // After the plot and its full-screen view have drawn a new scene: what the kind lays over
    // them.
    virtual void apres_dessin() {}
    // The discreet line that says the calibration of the measuring chain (none by default).
    virtual std::string ligne_etalonnage(std::int64_t /*maintenant*/,
                                         double /*validite_jours*/) const {
        return {};
    }
    // The export's CSV of the points, written to `chemin` for the class's folder; nothing on
    // success, otherwise why not. Only kinds that have an export drop one.
    virtual bool a_un_export_csv() const { return false; }
    virtual std::optional<QString> ecrire_export_csv(const QString& /*chemin*/) const {
        return std::nullopt;
    }
    // The line over the plot, in the window and full screen, that says what the teacher's window
    // follows of the class's folder; empty hides it.
    void montrer_ligne_classe(const QString& ligne);
    // "Étalonner la chaîne de mesure…" on `chaine`, the assistant over the window or its plot
    // full screen; "Ne plus appliquer l'étalonnage" of `chaine`, for the board in use. The kind
    // then takes this computer's calibrations again.
    void ouvrir_assistant_etalonnage(ChaineMesure chaine);
    void oublier_etalonnage_de(ChaineMesure chaine);

    void closeEvent(QCloseEvent* evenement) final;
    // The scene drawn in the window's plot and its full-screen view.
    void maj_graphe();
    // The owner of a box or prompt that a user action opens: the full-screen plot while it is
    // shown, so that the box comes above it, and the window otherwise.
    QWidget* proprietaire_boites();
    // The keys every practical window has, and the kind's, on `cible`.
    void installer_raccourcis_sur(QWidget* cible);
    void ouvrir_menu_graphe(QPoint position_globale, qint64 indice_point);
    // An entry of a menu: its text, whether it can be chosen now, what it does, and its keys.
    static QAction* ajouter_entree(QMenu& menu, const QString& texte, bool active,
                                   std::function<void()> action,
                                   const QKeySequence& touches = QKeySequence());
    // "Déposer dans le dossier de la classe" (Ctrl+D) and "Dossier de la classe…".
    void ajouter_entrees_dossier_classe(QMenu& menu);
    // "Annuler …" and "Rétablir …", naming what they undo or redo; `libre`: changes allowed now.
    void ajouter_historique(QMenu& menu, bool libre);
    bool action_en_cours() const { return action_en_cours_; }
    ActionEnCours occuper() { return ActionEnCours(action_en_cours_); }

    ContexteFenetre contexte_;
    GrapheMesures* graphe_ = nullptr;
    QPointer<FenetreGrapheGrand> graphe_grand_;
    OuverturesSeance ouvertures_;
    std::unique_ptr<RecuperationFenetre> recuperation_;

private:
    void montrer_ligne_etalonnage();
    std::optional<QString> nom_du_depot();
    void historique_parcouru(std::uint64_t marque, bool annule);
    void relier_graphe(GrapheMesures* graphe);

    bool action_en_cours_ = false;
    bool fermeture_acceptee_ = false;
    // The pair's names for the class's folder, asked once, and the mark drawn with them.
    QString noms_binome_;
    std::string jeton_depot_;
    QString ligne_classe_;
};

} // namespace melvorin
