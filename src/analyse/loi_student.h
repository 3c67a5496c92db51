// Student's t law, for the uncertainty of a result fitted on few points: its distribution
// function and the factor by which a standard uncertainty from ν degrees of freedom is widened
// to the same 68.27 % coverage as a normal one. No Qt.
#pragma once

namespace melvorin {

// P(T ≤ t) for Student's law with `nu` degrees of freedom (nu ≥ 1).
double repartition_student(double t, int nu);
// The t with P(T ≤ t) = p, for 0 < p < 1.
double quantile_student(double p, int nu);
// t for ν degrees of freedom at the normal law's one-sigma coverage (68.27 %, two-sided): 1.84 for
// ν = 1, 1.32 for 2, towards 1 as ν grows.
double facteur_student(int nu);

} // namespace melvorin
