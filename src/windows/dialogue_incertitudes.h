// "Résultats et incertitudes": the inputs of the uncertainties (with their defaults), the results
// of the experiment each with its formula, the Monte-Carlo draws as histograms, the fit's
// residuals, the gap to a reference and a report's text on the clipboard. Modal over its
// measurement window; the draws run off the interface thread, with their progress, and can be
// cancelled. The inputs and the results are the series'.
#pragma once

#include "experience/bilan_incertitudes.h"
#include "experience/serie_mesures.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class QVBoxLayout;

namespace melvorin {

// The draws start from a seed made of the points, so that the same points give the same results;
// a fixed one replaces it (the guide's pictures, a test).
void remplacer_graine_incertitudes(std::optional<std::uint64_t> graine);

class DialogueIncertitudes : public QDialog {
    Q_OBJECT
public:
    // `mesurer`: one reading of the unknown solution's conductivity, for the calibration window's
    // "Mesurer" (nothing when the board gave none, which it has then said).
    DialogueIncertitudes(const Experience& experience, SerieMesures& serie, Echelle echelle,
                         std::function<std::optional<double>()> mesurer, QWidget* parent);
    ~DialogueIncertitudes() override;

    // Reads the inputs and starts the draws; a field that holds no acceptable value is named in
    // the dialog's message and nothing else changes.
    void calculer();
    void annuler_calcul();
    bool calcul_en_cours() const { return fil_ != nullptr; }
    // The results as shown, each block's title and lines.
    QString texte_affiche() const;
    QString message() const;
    QLineEdit* champ(std::string_view nom) const;

    // Closing stops the draws in progress and waits for them.
    void reject() override;

Q_SIGNALS:
    void calcul_fini();

private:
    void construire_champs(QVBoxLayout* colonne);
    std::optional<ReglagesIncertitudes> lire_reglages();
    void calcul_termine();
    void montrer_resultats();
    void copier_resultats();
    void mesurer_sigma();
    void signaler(const QString& texte);

    const Experience& experience_;
    SerieMesures& serie_;
    Echelle echelle_;
    std::function<std::optional<double>()> mesurer_;
    std::map<std::string_view, QLineEdit*> champs_;
    QLabel* message_ = nullptr;
    QPushButton* bouton_calculer_ = nullptr;
    QPushButton* bouton_annuler_ = nullptr;
    QPushButton* bouton_copier_ = nullptr;
    QProgressBar* progression_ = nullptr;
    QTimer* minuterie_ = nullptr;
    QWidget* resultats_ = nullptr;
    QVBoxLayout* colonne_resultats_ = nullptr;

    // The draws in progress: their thread, their count, the order to stop, what they gave.
    QThread* fil_ = nullptr;
    std::atomic<std::size_t> faits_{0};
    std::atomic<std::size_t> total_{1};
    std::atomic<bool> arreter_{false};
    std::shared_ptr<std::optional<BilanIncertitudes>> bilan_en_cours_;
};

} // namespace melvorin
