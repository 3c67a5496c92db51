/*
 * Undo and redo work on two stacks of steps, with the latest step at the back of each. A change
 * edits the caller's points or volume, and noter records it on faites_. annuler reverses the back
 * of faites_ and moves it to defaites_, and retablir replays it and moves it back. The data stays
 * with the caller and steps hold bare indices into it, so each call needs the same vector, with no
 * edits made to it outside this class in between.
 */
#include "analyse/historique_donnees.h"

#include "analyse/textes_analyse.h"

#include <utility>

namespace melvorin {

HistoriqueDonnees::Modification HistoriqueDonnees::avec_complement(Genre genre,
                                                                   Complement complement) {
    // Only steps made here own a Complement. Additions and removals leave the pointer null, so
    // code reading it must first check the genre or the pointer.
    return {genre, std::make_unique<Complement>(std::move(complement))};
}

void HistoriqueDonnees::noter(Modification modification) {
    faites_.push_back(std::move(modification));
    // Undone steps hold indices into a sequence that the new change has just altered; replayed
    // now, they could touch the wrong points or run past the end.
    defaites_.clear();
}

std::size_t HistoriqueDonnees::ajouter(std::vector<PointMesure>& donnees, PointMesure point) {
    const std::size_t indice = inserer_point(donnees, point);
    noter({Genre::ajout, indice, point});
    return indice;
}

void HistoriqueDonnees::supprimer(std::vector<PointMesure>& donnees, std::size_t indice) {
    // An index out of range throws here, before anything is changed or recorded. The copy is what
    // undo puts back once erase has destroyed the original.
    const PointMesure point = donnees.at(indice);
    donnees.erase(donnees.begin() + std::ptrdiff_t(indice));
    noter({Genre::suppression, indice, point});
}

std::size_t HistoriqueDonnees::modifier_abscisse(std::vector<PointMesure>& donnees,
                                                 std::size_t indice, double abscisse) {
    const PointMesure point = donnees.at(indice);
    donnees.erase(donnees.begin() + std::ptrdiff_t(indice));
    // The new place is counted with the old point already gone. With abscissas 1, 2, 3, correcting
    // index 0 to 2.5 leaves 2, 3 and then inserts at 1, so the step records indice 0 and
    // nouvel_indice 1.
    const std::size_t nouvel_indice = inserer_point(donnees, {abscisse, point.ordonnee});
    Modification modification = avec_complement(
        Genre::modification, {.nouvel_indice = nouvel_indice, .nouvelle_abscisse = abscisse});
    modification.indice = indice;
    modification.point = point;
    noter(std::move(modification));
    return nouvel_indice;
}

void HistoriqueDonnees::effacer(std::vector<PointMesure>& donnees) {
    Modification modification = avec_complement(Genre::effacement, {});
    // Swapping with the empty set clears the caller's points and keeps them in the step without
    // copying any.
    modification.complement->autres.swap(donnees);
    noter(std::move(modification));
}

void HistoriqueDonnees::remplacer(std::vector<PointMesure>& donnees,
                                  std::vector<PointMesure> nouvelles, std::uint64_t marque) {
    Modification modification =
        avec_complement(Genre::remplacement, {.autres = std::move(nouvelles), .marque = marque});
    // Until this swap the step holds the new points; afterwards the caller has them and the step
    // keeps the old ones, which is the state defaire expects.
    modification.complement->autres.swap(donnees);
    noter(std::move(modification));
}

void HistoriqueDonnees::corriger_dilution(std::optional<double>& volume_initial,
                                          std::optional<double> nouveau) {
    // Both volumes are captured before the assignment below overwrites the old one; an empty
    // optional is recorded like any other value.
    Modification modification =
        avec_complement(Genre::dilution, {.volume_avant = volume_initial, .volume_apres = nouveau});
    volume_initial = nouveau;
    noter(std::move(modification));
}

// An added point is at its recorded place, since every later change has been undone first; the
// same holds for a removed point's place when it is put back, and for both places of a corrected
// point.
void HistoriqueDonnees::defaire(std::vector<PointMesure>& donnees,
                                std::optional<double>& volume_initial, Modification& modification) {
    switch (modification.genre) {
    case Genre::dilution:
        volume_initial = modification.complement->volume_avant;
        break;
    case Genre::ajout:
        donnees.erase(donnees.begin() + std::ptrdiff_t(modification.indice));
        break;
    case Genre::suppression:
        donnees.insert(donnees.begin() + std::ptrdiff_t(modification.indice), modification.point);
        break;
    case Genre::modification:
        // This mirrors modifier_abscisse backwards: 2, 2.5, 3 loses index 1, then the original
        // point returns at index 0, giving 1, 2, 3. Inserting first would shift the index to
        // erase.
        donnees.erase(donnees.begin() + std::ptrdiff_t(modification.complement->nouvel_indice));
        donnees.insert(donnees.begin() + std::ptrdiff_t(modification.indice), modification.point);
        break;
    case Genre::effacement:
    case Genre::remplacement:
        // The set before and the set after trade places: undo and redo are the same swap.
        modification.complement->autres.swap(donnees);
        break;
    }
}

void HistoriqueDonnees::refaire(std::vector<PointMesure>& donnees,
                                std::optional<double>& volume_initial, Modification& modification) {
    switch (modification.genre) {
    case Genre::dilution:
        volume_initial = modification.complement->volume_apres;
        break;
    case Genre::ajout:
        donnees.insert(donnees.begin() + std::ptrdiff_t(modification.indice), modification.point);
        break;
    case Genre::suppression:
        donnees.erase(donnees.begin() + std::ptrdiff_t(modification.indice));
        break;
    case Genre::modification:
        // The erase comes first, as in the original change, because nouvel_indice was measured
        // without the point. The stored place is reused rather than searched for again, so points
        // of equal abscissa keep their order.
        donnees.erase(donnees.begin() + std::ptrdiff_t(modification.indice));
        donnees.insert(donnees.begin() + std::ptrdiff_t(modification.complement->nouvel_indice),
                       {modification.complement->nouvelle_abscisse, modification.point.ordonnee});
        break;
    case Genre::effacement:
    case Genre::remplacement:
        modification.complement->autres.swap(donnees);
        break;
    }
}

bool HistoriqueDonnees::annuler(std::vector<PointMesure>& donnees,
                                std::optional<double>& volume_initial) {
    if (faites_.empty()) {
        return false;
    }
    // The step is reversed while still on its stack, since a swap also changes what it holds; only
    // then is it moved, and pop_back drops the emptied shell.
    defaire(donnees, volume_initial, faites_.back());
    defaites_.push_back(std::move(faites_.back()));
    faites_.pop_back();
    return true;
}

bool HistoriqueDonnees::retablir(std::vector<PointMesure>& donnees,
                                 std::optional<double>& volume_initial) {
    if (defaites_.empty()) {
        return false;
    }
    refaire(donnees, volume_initial, defaites_.back());
    faites_.push_back(std::move(defaites_.back()));
    defaites_.pop_back();
    return true;
}

std::string HistoriqueDonnees::decrire(const Modification& modification) {
    switch (modification.genre) {
    case Genre::ajout:
        return "l'ajout du point " + texte_point(modification.point);
    case Genre::suppression:
        return "la suppression du point " + texte_point(modification.point);
    case Genre::modification:
        // The point is named by its coordinates before the correction, whether the step is waiting
        // to be undone or redone.
        return "la modification du point " + texte_point(modification.point);
    case Genre::effacement:
        return "la suppression de toutes les données";
    case Genre::remplacement:
        return "l'ouverture des points";
    case Genre::dilution:
        // The volume after the change decides the wording: going from none to 10 or from 10 to 12
        // is a correction, and from 12 to none a withdrawal.
        return modification.complement->volume_apres ? "la correction de la dilution"
                                                     : "le retrait de la correction de la dilution";
    }
    return {};
}

std::optional<std::string> HistoriqueDonnees::ce_qu_annuler() const {
    if (faites_.empty()) {
        return std::nullopt;
    }
    return decrire(faites_.back());
}

std::optional<std::string> HistoriqueDonnees::ce_que_retablir() const {
    if (defaites_.empty()) {
        return std::nullopt;
    }
    return decrire(defaites_.back());
}

} // namespace melvorin
