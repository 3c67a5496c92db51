// What the mark under a live value says of its reading: "stable", "en observation…", or its
// drift per 10 s on the value's own decimals; during a wait for a point, said as a wait.
#pragma once

#include "analyse/stabilite_lecture.h"

#include <QString>

namespace melvorin {

QString texte_marque(const JugementStabilite& jugement, int decimales, bool en_attente = false);

} // namespace melvorin
