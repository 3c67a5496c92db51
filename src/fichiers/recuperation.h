// The recovery file of a measurement window: what it holds at each change of its data set, so
// that a crash, a frozen computer or a cut power loses nothing. A text of our own, one fact per
// line, every number as the bits of its double (nothing rounded), closed by a line that counts
// the points: a file cut short is recognised as such. No Qt.
//
//   melvorin-recuperation 2
//   experience dosage_ph
//   horodatage 1765809120
//   calibre calibre_2
//   reglage volume_initial 4034000000000000
//   point 4024000000000000 401f5c28f5c28f5c
//   saturee 4024000000000000 402c000000000000
//   fin 1
//
// A point added since can be appended instead of the whole file being written again, as a block
// that ends with the new count: "ajout" (or "ajout_saturee" for a saturated reading) puts it at
// its place in the data set, after the points of equal abscissa, as the data set itself does.
//
//   ajout 4026000000000000 401f99999999999a
//   horodatage 1765809125
//   fin 2
//
// A block cut short is the point that was being written when the program stopped: the file reads
// as it was at the block's start. Version 1 files, which have no blocks, read the same.
#pragma once

#include "common/donnees_mesure.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace melvorin {

inline constexpr int version_recuperation = 2;

struct EtatRecupere {
    std::string experience;                               // the experiment's identifier
    std::int64_t horodatage = 0;                          // seconds since 1970, UTC
    std::string calibre;                                  // "calibre_2" or "calibre_20"
    std::vector<PointMesure> points;                      // in the data set's order
    std::vector<PointMesure> saturees;                    // the saturated readings among them
    std::vector<std::pair<std::string, double>> reglages; // the analyses' inputs, by name
};

std::string ecrire_recuperation(const EtatRecupere& etat);
// The block that appends one point to a file holding `nombre_points_avant` points.
std::string ecrire_ajout_recuperation(PointMesure point, bool saturee, std::int64_t horodatage,
                                      std::size_t nombre_points_avant);

// Why a recovery file cannot be taken back, in French, for the user.
struct RecuperationIllisible {
    std::string raison;
};

std::variant<EtatRecupere, RecuperationIllisible> lire_recuperation(std::string_view texte);

} // namespace melvorin
