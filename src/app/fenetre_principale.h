// The main window: the port selector with its refresh button, and the six launcher buttons.
//
// It is created hidden at start-up, shows the splash screen, and builds its content only when
// the splash screen's animation has ended; the selected port and the launcher buttons exist from
// then on.
#pragma once

#include "app/bouton_lanceur.h"
#include "app/ecran_demarrage.h"
#include "experience/experience.h"
#include "ui/icones.h"
#include "windows/contexte_fenetre.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QToolButton;

namespace melvorin {

class FenetrePrincipale : public QWidget {
    Q_OBJECT
public:
    // `delais_lecture`: the board's waits for the windows it opens; the board's own needs but
    // where a simulated board stands in for it.
    explicit FenetrePrincipale(DelaisLecture delais_lecture = {});

    // Shows the splash screen; its end builds the window's content and shows the window.
    void lancer_splash();
    // Destroys the splash screen (if any), then builds and shows the main window. Runs once.
    void ouvrir_application();

    void ouvrir_fenetre_etalon();
    void ouvrir_fenetre_dosage_conduct();
    void ouvrir_fenetre_dosage_ph();
    void ouvrir_mesures_directes();
    // "Autres expériences ▸ Suivi temporel…" of the context menu, and Ctrl+T.
    void ouvrir_suivi_temporel();
    // "Ouvrir une séance…" of the context menu, and Ctrl+O: a saved practical, in the window of
    // its experiment. Not while another experiment's window is open.
    void ouvrir_seance();
    void ouvrir_seance_dans_sa_fenetre(const EtatRecupere& etat);
    // "Étalonner la chaîne de mesure…" of the context menu: the assistant, on the selected port.
    void etalonner_chaine();
    void refresh_ports();
    void afficher_a_propos();
    void quitter_application();

    // The selected port's device name, or the empty text when there is none.
    const QString& port_var() const { return port_var_; }
    // The six launcher buttons, in creation order; empty before ouvrir_application.
    const QList<BoutonLanceur*>& btn_refs() const { return btn_refs_; }
    // The launcher button of an experiment of the list; none before ouvrir_application.
    BoutonLanceur* bouton_experience(const Experience& experience) const;
    // The splash screen until it has been destroyed.
    EcranDemarrage* splash() const { return splash_; }

Q_SIGNALS:
    void application_ouverte();

protected:
    // Anywhere on the window: the experiments that no launcher button opens.
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    ContexteFenetre contexte_fenetre();
    void activer_lanceurs(bool actifs);
    bool lanceurs_actifs() const;
    void construire_ligne_port(QGridLayout* grille);
    void construire_lanceurs(QGridLayout* grille);

    DelaisLecture delais_lecture_;
    QPointer<EcranDemarrage> splash_;
    IconesPrincipales icones_;
    QString port_var_;
    QComboBox* combo_ports_ = nullptr;
    QToolButton* btn_refresh_ = nullptr;
    QList<BoutonLanceur*> btn_refs_;
    bool ouverte_ = false;
};

} // namespace melvorin
