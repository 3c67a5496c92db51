#include "windows/reglages_classe.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

namespace melvorin {
namespace {

const QString cle_dossier = QStringLiteral("classe/dossier");

QSettings reglages_du_poste() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
                     QStringLiteral("Melvorin"));
}

} // namespace

QString lire_dossier_classe() {
    return reglages_du_poste().value(cle_dossier).toString();
}

void garder_dossier_classe(const QString& dossier) {
    reglages_du_poste().setValue(cle_dossier, QDir::cleanPath(dossier));
}

std::optional<QString> choisir_dossier_classe(QWidget* parent) {
    QFileDialog dialogue(parent, QStringLiteral("Dossier de la classe"));
    dialogue.setObjectName(QStringLiteral("dialogue_dossier_classe"));
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    const QString actuel = lire_dossier_classe();
    if (!actuel.isEmpty() && QDir(actuel).exists()) {
        dialogue.setDirectory(actuel);
    }
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString choisi = dialogue.selectedFiles().constFirst();
    garder_dossier_classe(choisi);
    return QDir::cleanPath(choisi);
}

std::optional<QString> dossier_classe_ou_choisir(QWidget* parent) {
    const QString garde = lire_dossier_classe();
    if (!garde.isEmpty()) {
        return garde;
    }
    return choisir_dossier_classe(parent);
}

} // namespace melvorin
