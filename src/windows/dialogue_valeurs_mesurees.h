// "Valeurs mesurées à part": y₀ (the mixture before the reaction) and y∞ (a beaker of its
// products) typed with their standard uncertainties, each held in the rate laws' fits when
// ticked. Decimal commas or points; the box refuses what is not a number, or a negative u.
#pragma once

#include "analyse/ajustement_cinetique.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace melvorin {

class DialogueValeursMesurees : public QDialog {
    Q_OBJECT
public:
    // `unite`: the quantity's ("mS/cm", "V"; empty for the pH).
    DialogueValeursMesurees(const ValeursMesurees& actuelles, const QString& unite,
                            QWidget* parent);

    // The values as typed; meaningful once accepted.
    ValeursMesurees valeurs() const { return valeurs_; }

    void accept() override;

private:
    struct Ligne {
        QCheckBox* tenue;
        QLineEdit* valeur;
        QLineEdit* u;
    };
    Ligne ajouter_ligne(QGridLayout* grille, int rang, const QString& nom,
                        const std::optional<ValeurMesuree>& actuelle, const QString& unite);
    std::optional<std::optional<ValeurMesuree>> lire(const Ligne& ligne, const QString& nom);

    Ligne y0_{};
    Ligne y_infini_{};
    QLabel* erreur_ = nullptr;
    ValeursMesurees valeurs_;
};

} // namespace melvorin
