// The undo history of a window's data set: every change (a point added, a point removed, a
// point's abscissa corrected, all points cleared, points opened from a file, the dilution
// correction set, changed or removed) can be undone and redone, as deep as the window's life.
// Each change is made through the history, which keeps what it needs to take it back.
#pragma once

#include "common/donnees_mesure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace melvorin {

class HistoriqueDonnees {
public:
    // The changes; each gives the place of what it touched where that helps the caller.
    std::size_t ajouter(std::vector<PointMesure>& donnees, PointMesure point);
    void supprimer(std::vector<PointMesure>& donnees, std::size_t indice);
    // A mistyped abscissa corrected: the point keeps its reading and moves to its sorted place,
    // after the points of the same abscissa. Gives that place.
    std::size_t modifier_abscisse(std::vector<PointMesure>& donnees, std::size_t indice,
                                  double abscisse);
    void effacer(std::vector<PointMesure>& donnees);
    // `marque`: a number of the caller's, other than 0, that names this step (a session opened),
    // so that the caller can bring back what it shows around the points when it is undone or
    // redone.
    void remplacer(std::vector<PointMesure>& donnees, std::vector<PointMesure> nouvelles,
                   std::uint64_t marque = 0);
    // The volume V₀ of the dilution correction (mL), set, changed or removed (nothing).
    void corriger_dilution(std::optional<double>& volume_initial, std::optional<double> nouveau);

    // Take back the last change, or make again the last one taken back; false when there is
    // none. A new change forgets what was taken back.
    bool annuler(std::vector<PointMesure>& donnees, std::optional<double>& volume_initial);
    bool retablir(std::vector<PointMesure>& donnees, std::optional<double>& volume_initial);

    // What undo and redo would do, in French for the menu ("l'ajout du point (12.5 ; 0.484)").
    std::optional<std::string> ce_qu_annuler() const;
    std::optional<std::string> ce_que_retablir() const;
    // The mark of the step that undo and redo would take back or make again; 0 for none.
    std::uint64_t marque_a_annuler() const { return marque_de(faites_); }
    std::uint64_t marque_a_retablir() const { return marque_de(defaites_); }

private:
    enum class Genre { ajout, suppression, modification, effacement, remplacement, dilution };
    // What the rarer changes keep besides a point: a step per reading of a long run stays small.
    struct Complement {
        std::vector<PointMesure> autres{};    // effacement, remplacement: the set before
        std::size_t nouvel_indice = 0;        // modification: the corrected point's place
        double nouvelle_abscisse = 0;         // modification
        std::optional<double> volume_avant{}; // dilution: V₀ before and after the change
        std::optional<double> volume_apres{};
        std::uint64_t marque = 0; // remplacement: the caller's name for it
    };
    struct Modification {
        Genre genre;
        std::size_t indice = 0;  // ajout, suppression, modification: the point's place
        PointMesure point{0, 0}; // ajout, suppression, modification: the point as it was
        std::unique_ptr<Complement> complement{};

        Modification() = default;
        Modification(Genre g, std::unique_ptr<Complement> c)
            : genre(g)
            , complement(std::move(c)) {}
        Modification(Genre g, std::size_t i, PointMesure p)
            : genre(g)
            , indice(i)
            , point(p) {}
        Modification(Modification&&) = default;
        Modification& operator=(Modification&&) = default;
        // A history copied with its series owns its own complements.
        Modification(const Modification& autre)
            : genre(autre.genre)
            , indice(autre.indice)
            , point(autre.point)
            , complement(autre.complement ? std::make_unique<Complement>(*autre.complement)
                                          : nullptr) {}
        Modification& operator=(const Modification& autre) {
            if (this != &autre) {
                *this = Modification(autre);
            }
            return *this;
        }
    };
    static Modification avec_complement(Genre genre, Complement complement);

    static void defaire(std::vector<PointMesure>& donnees, std::optional<double>& volume_initial,
                        Modification& modification);
    static void refaire(std::vector<PointMesure>& donnees, std::optional<double>& volume_initial,
                        Modification& modification);
    static std::string decrire(const Modification& modification);
    void noter(Modification modification);
    static std::uint64_t marque_de(const std::vector<Modification>& pile) {
        return pile.empty() || !pile.back().complement ? 0 : pile.back().complement->marque;
    }

    std::vector<Modification> faites_;
    std::vector<Modification> defaites_;
};

} // namespace melvorin
