// Writing a whole file safely: the bytes go to a temporary file beside the target, which replaces
// the target only once everything was written. A failure leaves the previous file exactly as it
// was (or no file) and no temporary file behind. And appending to a file, on the disk before the
// call returns.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace melvorin {

// Nothing on success; otherwise what went wrong, in French, for the user.
std::optional<QString> ecrire_fichier_entier(const QString& chemin, const QByteArray& octets);

// Appends the bytes to the end of an existing file and waits until the system has them on the
// disk. A failure may leave part of them: a reader must recognise a cut end.
std::optional<QString> ajouter_au_fichier(const QString& chemin, const QByteArray& octets);

} // namespace melvorin
