// Writing a whole file safely: the bytes go to a temporary file beside the target, which replaces
// the target only once everything was written. A failure leaves the previous file exactly as it
// was (or no file) and no temporary file behind. And appending to a file, on the disk before the
// call returns.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <optional>
#include <string_view>

namespace melvorin {

// Nothing on success; otherwise what went wrong, in French, for the user.
std::optional<QString> ecrire_fichier_entier(const QString& chemin, const QByteArray& octets);

// The same write in several pieces, for a file the program never holds whole.
class EcritureFichierEntier {
public:
    explicit EcritureFichierEntier(const QString& chemin);
    // Nothing when the temporary file is open, otherwise why not.
    std::optional<QString> ouvrir();
    // False once a piece could not be written; terminer() then says why.
    bool ecrire(std::string_view octets);
    // Replaces the target with everything written; on any failure the target is as it was.
    std::optional<QString> terminer();

private:
    QString chemin_;
    QSaveFile fichier_;
    std::optional<QString> echec_;
};

// Appends the bytes to the end of an existing file and waits until the system has them on the
// disk. A failure may leave part of them: a reader must recognise a cut end.
std::optional<QString> ajouter_au_fichier(const QString& chemin, const QByteArray& octets);

} // namespace melvorin
