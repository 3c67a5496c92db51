#include "ui/boites_message.h"

#include <QApplication>
#include <QMessageBox>

namespace melvorin {

void afficher_erreur(const QString& texte) {
    // Over the window the user is working in, so that it shows where the action started.
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Erreur"), texte);
}

bool demander_confirmation(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, QStringLiteral("Confirmation"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace melvorin
