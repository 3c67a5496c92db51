// The data set's types and order belong to the analysis library (pure, beside the instrument
// link); the windows include them from here.
#pragma once

#include "analyse/donnees_mesure.h"
