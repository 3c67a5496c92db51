// "Étalonner la chaîne de mesure…": a small assistant. First the chain (the pH, or a
// conductivity calibre), the solutions' temperature and their values at it (from the bottles'
// tables, editable); then each solution read once settled, its value live; then the slope and
// the offset with their verdicts and the advice that fits. "Appliquer" keeps an accepted
// calibration for the board in use; a refused one is never applied, and nothing changes when the
// board fails or the assistant is closed.
#pragma once

#include "experience/etalonnage_applique.h"
#include "instrument/delais_lecture.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace melvorin {

class LectureStabilisee;

class DialogueEtalonnage : public QDialog {
    Q_OBJECT
public:
    DialogueEtalonnage(QWidget* parent, std::function<QString()> port, DelaisLecture delais,
                       ChaineMesure chaine);
    ~DialogueEtalonnage() override;

    // The calibration applied when the teacher chose "Appliquer".
    const std::optional<EtalonnageApplique>& applique() const { return applique_; }

private:
    struct Solution {
        QString nom;   // "tampon pH 7,00", "zéro (cellule dans l'air)"
        double valeur; // at the temperature typed
    };

    QWidget* construire_page_solutions();
    QWidget* construire_page_lecture();
    QWidget* construire_page_resultat();
    ChaineMesure chaine() const;
    void chaine_changee();
    void remplir_valeurs();
    std::optional<std::vector<Solution>> solutions_saisies();
    // The validity typed, kept; false when it is no number of days, which a box has said.
    bool garder_validite();
    void commencer_lectures();
    void montrer_solution_suivante();
    void lire_solution();
    void valeur_recue(double valeur, const QString& marque);
    void solution_lue(double tension);
    void lecture_impossible(const QString& raison);
    void conclure();
    void appliquer();
    // The calibration the result shows, as it would be kept now.
    EtalonnageApplique etalonnage_pret() const;
    void recommencer();
    void arreter_lectures();

    std::function<QString()> port_;
    DelaisLecture delais_;
    QStackedWidget* pages_ = nullptr;
    QLabel* etape_ = nullptr;
    QComboBox* choix_chaine_ = nullptr;
    QComboBox* choix_nombre_ = nullptr;
    QLabel* libelle_nombre_ = nullptr;
    QLineEdit* temperature_ = nullptr;
    QLineEdit* tolerance_ = nullptr;
    QLineEdit* validite_ = nullptr;
    QLabel* libelle_tolerance_ = nullptr;
    std::vector<QLabel*> libelles_valeurs_;
    std::vector<QLineEdit*> valeurs_;
    QLabel* consigne_ = nullptr;
    QLabel* en_direct_ = nullptr;
    QLabel* lues_ = nullptr;
    QPushButton* bouton_lire_ = nullptr;
    QLabel* resultat_ = nullptr;
    QPushButton* bouton_appliquer_ = nullptr;
    QPushButton* bouton_suivant_ = nullptr;
    QPushButton* bouton_recommencer_ = nullptr;

    LectureStabilisee* lecture_ = nullptr;
    std::vector<Solution> solutions_;
    std::vector<LectureEtalon> lectures_;
    std::optional<EtalonnageChaine> etalonnage_;
    std::optional<EtalonnageApplique> applique_;
};

} // namespace melvorin
