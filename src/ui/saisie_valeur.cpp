/*
 * Runs one modal prompt and hands back what was typed. OK and Enter both lead to valider(), which
 * stores the text before closing; the other ways out leave the optional empty. The result is
 * therefore read from resultat() once exec() has returned, and the code of exec() is not needed.
 */
#include "ui/saisie_valeur.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace melvorin {

std::optional<QString> simple_input(QWidget* proprietaire, const QString& prompt) {
    DialogueSaisie dialogue(proprietaire, prompt);
    dialogue.exec();
    // Copied out, since the dialog is destroyed on return.
    return dialogue.resultat();
}

// The widgets are created without a parent; the layout set on the dialog gives them to it, and it
// deletes them.
DialogueSaisie::DialogueSaisie(QWidget* proprietaire, const QString& prompt)
    : QDialog(proprietaire)
    , saisie_(new QLineEdit) {
    setObjectName(QStringLiteral("saisie_valeur"));
    setWindowTitle(prompt);
    setModal(true);

    auto* etiquette = new QLabel(prompt);
    saisie_->setObjectName(QStringLiteral("saisie"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("bouton_ok"));
    auto* annulation = new QPushButton(QStringLiteral("Annuler"));
    annulation->setObjectName(QStringLiteral("bouton_annuler"));
    // Enter is taken by the entry alone, not by a default button of the dialog.
    for (QPushButton* bouton : {ok, annulation}) {
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, &DialogueSaisie::valider);
    connect(annulation, &QPushButton::clicked, this, &DialogueSaisie::annuler);
    connect(saisie_, &QLineEdit::returnPressed, this, &DialogueSaisie::valider);

    auto* boutons = new QHBoxLayout;
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(10);
    boutons->addWidget(ok);
    boutons->addWidget(annulation);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(10, 8, 10, 8);
    disposition->setSpacing(8);
    disposition->addWidget(etiquette, 0, Qt::AlignHCenter);
    disposition->addWidget(saisie_, 0, Qt::AlignHCenter);
    disposition->addLayout(boutons);
    disposition->setAlignment(boutons, Qt::AlignHCenter);
    // The dialog keeps to its layout's preferred size: the user cannot resize it.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    saisie_->setFocus();
}

void DialogueSaisie::valider() {
    // An empty entry still gives an optional that holds a value, which the caller can tell from a
    // cancelled prompt.
    resultat_ = saisie_->text();
    accept();
}

void DialogueSaisie::annuler() {
    reject();
}

void DialogueSaisie::keyPressEvent(QKeyEvent* evenement) {
    // No key but Enter in the entry is bound: Escape leaves the dialog open.
    if (evenement->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Escape, so the event stops here.
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

} // namespace melvorin
