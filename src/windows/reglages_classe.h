// The class's shared folder, chosen once on each computer ("Dossier de la classe…") and kept in the
// program's settings: where the pairs drop their files and the teacher's window follows them.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace melvorin {

// The folder kept, or empty when none was ever chosen.
QString lire_dossier_classe();
void garder_dossier_classe(const QString& dossier);

// A folder chosen in a dialog that starts at the one kept, then kept; none when cancelled.
std::optional<QString> choisir_dossier_classe(QWidget* parent);

// The folder kept, after asking for one when none was ever chosen; none when cancelled.
std::optional<QString> dossier_classe_ou_choisir(QWidget* parent);

} // namespace melvorin
