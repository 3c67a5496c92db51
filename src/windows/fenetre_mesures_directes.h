// The direct readings window: the board's voltage, the conductivity on both calibres and the pH,
// read again 1 s after the end of each reading for as long as the window is open.
#pragma once

#include "experience/etalonnage_applique.h"
#include "windows/contexte_fenetre.h"

#include <QTimer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPixmap;
class QToolButton;

namespace melvorin {

class LectureUnique;

class FenetreMesuresDirectes : public QWidget {
    Q_OBJECT
public:
    // Pause between the end of a reading and the start of the next one.
    static constexpr int delai_rafraichissement_ms = 1000;

    // Disables the launcher buttons, opens the window modal over the main window and takes the
    // first reading (the interface is blocked meanwhile). The window deletes itself when closed,
    // after enabling the launcher buttons again.
    static FenetreMesuresDirectes* ouvrir_mesures_directes(const ContexteFenetre& contexte);

    // One refresh: a reading, then the four texts, then the timer of the next refresh.
    void mettre_a_jour_mesures();
    void quitter_fenetre();

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    QGroupBox* construire_cadre_mesures();
    QToolButton* construire_bouton_quitter(const QPixmap& icone_sortie);
    void peindre_avant_la_lecture();
    explicit FenetreMesuresDirectes(const ContexteFenetre& contexte);
    void afficher_tension(double tension);
    void terminer();

    ContexteFenetre contexte_;
    LectureUnique* source_ = nullptr;
    QLabel* tension_var_ = nullptr;
    QLabel* conductivite_2_var_ = nullptr;
    QLabel* conductivite_20_var_ = nullptr;
    QLabel* ph_var_ = nullptr;
    // This computer's calibrations of the board, taken once when the window opens (the board
    // cannot change while it is open).
    EtalonnagesPoste etalonnages_;
    QTimer minuterie_;
    bool lecture_en_cours_ = false;
    bool fermee_ = false;
};

} // namespace melvorin
