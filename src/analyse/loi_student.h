// Student's t law, for the uncertainty of a result fitted on few points: its distribution
// function and the factor by which a standard uncertainty from ν degrees of freedom is widened
// so that twice it covers what twice a normal one does (95.45 %): the student doubles a u to
// give a result, and with few degrees of freedom the tails are heavier. No Qt.
#pragma once

namespace melvorin {

// P(T ≤ t) for Student's law with `nu` degrees of freedom (nu ≥ 1).
double repartition_student(double t, int nu);
// The t with P(T ≤ t) = p, for 0 < p < 1.
double quantile_student(double p, int nu);
// Half the t for ν degrees of freedom at the normal law's two-sigma coverage (95.45 %,
// two-sided): 6.98 for ν = 1, 2.26 for 2, 1.43 for 4, towards 1 as ν grows.
double facteur_student(int nu);

} // namespace melvorin
