// When a reading has settled, as titrators and meters judge it: the readings of the last window
// of time stay within a band (in the quantity's unit, or a fraction of the reading), once a
// minimum wait has passed; past a maximum wait the student decides. The drift over the window
// (its least-squares slope, per 10 s) says how far from settled a reading still is. No Qt.
#pragma once

#include <deque>
#include <optional>

namespace melvorin {

struct CritereStabilite {
    double fenetre_s = 5;
    double bande_absolue = 0;  // in the quantity's unit: 0.02 for a pH
    double bande_relative = 0; // a fraction of the reading: 0.01 for 1 % of a conductivity
    double attente_min_s = 3;  // from the moment the prompt closed
    double attente_max_s = 60;
};

// The defaults: 0.02 pH, or 1 % of a conductivity, over 5 s, between 3 s and 60 s.
inline constexpr CritereStabilite critere_ph{5, 0.02, 0, 3, 60};
inline constexpr CritereStabilite critere_conductivite{5, 0, 0.01, 3, 60};

enum class EtatStabilite {
    en_attente, // the minimum wait, or the window, is not yet covered
    instable,
    stable,
    attente_depassee, // past the maximum wait, still not stable
};

struct JugementStabilite {
    EtatStabilite etat;
    double valeur; // the last reading
    // The readings' slope over the window, per 10 s; none before two readings.
    std::optional<double> derive_par_10s;
};

// One wait for a settled reading: started when the prompt closes, fed each reading as it comes
// (times in s, increasing).
class AttenteStabilite {
public:
    AttenteStabilite(CritereStabilite critere, double debut_s);
    JugementStabilite recevoir(double t_s, double valeur);
    // "Attendre encore": the maximum wait counted again from `t_s`; the readings of the window
    // and the minimum already waited still count.
    void prolonger(double t_s) { fin_s_ = t_s + critere_.attente_max_s; }

private:
    struct Lecture {
        double t;
        double valeur;
    };
    CritereStabilite critere_;
    double debut_s_;
    double fin_s_;                // past it, the maximum wait is over
    std::deque<Lecture> fenetre_; // the readings of the last window, and the one just before it
};

} // namespace melvorin
