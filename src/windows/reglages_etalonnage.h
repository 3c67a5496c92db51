// The calibrations of the measuring chain as each computer keeps them: one per chain (the pH,
// each conductivity calibre) and per board, named by the serial number its port tells, so that
// two stations sharing a profile never apply each other's; and how long one stays valid.
#pragma once

#include "experience/etalonnage_applique.h"

#include <QString>

namespace melvorin {

// The calibrations kept for the board on `port` (none for a chain never calibrated).
EtalonnagesPoste lire_etalonnages(const QString& port);
void garder_etalonnage(const QString& port, const EtalonnageApplique& etalonnage);
// "Ne plus appliquer l'étalonnage": the chain's calibration forgotten for that board.
void oublier_etalonnage(const QString& port, ChaineMesure chaine);

// The validity the teacher sets, in days (one by default).
double lire_validite_jours();
void garder_validite_jours(double jours);

// The tolerance of the pH buffers (± pH) and of the conductivity standards (± % of their value)
// as their bottles state them, and the solutions' temperature, as last typed.
struct ReglagesEtalons {
    double tolerance_ph = 0.02;
    double tolerance_conductivite_pourcent = 1;
    double temperature_c = 20;
};
ReglagesEtalons lire_reglages_etalons();
void garder_reglages_etalons(const ReglagesEtalons& reglages);

} // namespace melvorin
