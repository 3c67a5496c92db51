// The value prompt: a small modal dialog over a measurement window that asks for one text. It
// only collects the text; reading it as a number is the caller's business.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

namespace melvorin {

// The text exactly as typed (possibly empty, blanks included) after "OK" or Enter; nothing after
// "Annuler" or the title bar's close button. Escape does nothing.
std::optional<QString> simple_input(QWidget* proprietaire, const QString& prompt);

class DialogueSaisie : public QDialog {
    Q_OBJECT
public:
    DialogueSaisie(QWidget* proprietaire, const QString& prompt);

    void valider();
    void annuler();
    const std::optional<QString>& resultat() const { return resultat_; }

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    QLineEdit* saisie_;
    std::optional<QString> resultat_;
};

} // namespace melvorin
