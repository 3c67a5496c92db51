// A session file on the disk: written through the safe whole-file write (a full disk leaves the
// previous file whole), read back whole and checked, a file far larger than any session refused
// before it is read.
#pragma once

#include "fichiers/recuperation.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace melvorin {

// A session of 100,000 points with twelve compared series is about 5 MB.
inline constexpr std::int64_t taille_max_seance = 100LL * 1024 * 1024;
inline constexpr const char* extension_seance = "melvorin";

// Nothing on success; otherwise why not, in French.
std::optional<QString> ecrire_fichier_seance(const QString& chemin, const EtatRecupere& etat);
// The session, or why it cannot be opened, in French.
std::variant<EtatRecupere, QString> lire_fichier_seance(const QString& chemin);

} // namespace melvorin
