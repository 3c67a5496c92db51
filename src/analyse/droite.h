// A straight line y = pente × x + ordonnee_origine, and its least-squares fit from running sums.
#pragma once

namespace melvorin {

struct Droite {
    double pente;
    double ordonnee_origine;

    double valeur(double x) const { return pente * x + ordonnee_origine; }
};

// Running sums of a group of points, shifted by a common origin (x0, y0) so that the squares stay
// small beside the values: a fit from them is as exact as one from the centred data.
struct SommesDroite {
    double n = 0;
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    double syy = 0;

    void ajouter(double x, double y) {
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
    }
    SommesDroite moins(const SommesDroite& autre) const {
        return {n - autre.n,     sx - autre.sx,   sy - autre.sy,
                sxx - autre.sxx, sxy - autre.sxy, syy - autre.syy};
    }
    // Spread of the abscissas about their mean, times n: 0 when they are all equal.
    double dispersion_x() const { return sxx - sx * sx / n; }
    // The slope and intercept (in the shifted coordinates) and the residual sum of squares.
    Droite droite() const {
        const double pente = (sxy - sx * sy / n) / dispersion_x();
        return {pente, (sy - pente * sx) / n};
    }
    double residus() const {
        const double dxy = sxy - sx * sy / n;
        const double resultat = (syy - sy * sy / n) - dxy * dxy / dispersion_x();
        return resultat > 0 ? resultat : 0; // rounding can leave a hair below 0
    }
};

} // namespace melvorin
