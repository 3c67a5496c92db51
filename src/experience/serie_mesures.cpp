#include "experience/serie_mesures.h"

#include <utility>

namespace melvorin {

void SerieMesures::donnees_changees() {
    effacer_regression();
    equivalence_.reset();
    tangentes_.reset();
    tangente_seule_.reset();
    incertitudes_.reset();
}

namespace {

// The points of `donnees` that `notees` holds, in data-set order.
std::vector<PointMesure> notees_parmi(const std::vector<PointMesure>& donnees,
                                      const LecturesNotees& notees) {
    std::vector<PointMesure> points;
    for (const PointMesure& point : donnees) {
        if (notees.contient(point)) {
            points.push_back(point);
        }
    }
    return points;
}

} // namespace

std::vector<PointMesure> SerieMesures::mesures_saturees() const {
    return notees_parmi(donnees_, lectures_saturees_);
}

std::vector<PointMesure> SerieMesures::mesures_non_stabilisees() const {
    return notees_parmi(donnees_, lectures_non_stabilisees_);
}

void SerieMesures::noter_non_stabilisees(const std::vector<PointMesure>& points) {
    for (const PointMesure& point : points) {
        lectures_non_stabilisees_.noter(point);
    }
}

void SerieMesures::corriger_dilution(std::optional<double> volume_initial) {
    historique_.corriger_dilution(volume_initial_, volume_initial);
    donnees_changees();
}

std::size_t SerieMesures::ajouter(PointMesure point, bool saturee, bool non_stabilisee) {
    if (saturee) {
        lectures_saturees_.noter(point);
    }
    if (non_stabilisee) {
        lectures_non_stabilisees_.noter(point);
    }
    const std::size_t place = historique_.ajouter(donnees_, point);
    donnees_changees();
    return place;
}

void SerieMesures::supprimer(std::size_t indice) {
    historique_.supprimer(donnees_, indice);
    donnees_changees();
}

// A saturated reading stays one under its new abscissa, and so does an unsettled one.
std::size_t SerieMesures::modifier_abscisse(std::size_t indice, double abscisse) {
    const bool saturee = lectures_saturees_.contient(donnees_.at(indice));
    const bool non_stabilisee = lectures_non_stabilisees_.contient(donnees_.at(indice));
    const std::size_t place = historique_.modifier_abscisse(donnees_, indice, abscisse);
    if (saturee) {
        lectures_saturees_.noter(donnees_[place]);
    }
    if (non_stabilisee) {
        lectures_non_stabilisees_.noter(donnees_[place]);
    }
    donnees_changees();
    return place;
}

void SerieMesures::effacer() {
    historique_.effacer(donnees_);
    donnees_changees();
}

void SerieMesures::remplacer(std::vector<PointMesure> points,
                             const std::vector<PointMesure>& saturees, std::uint64_t marque) {
    for (const PointMesure& point : saturees) {
        lectures_saturees_.noter(point);
    }
    historique_.remplacer(donnees_, std::move(points), marque);
    donnees_changees();
}

bool SerieMesures::annuler() {
    if (!historique_.annuler(donnees_, volume_initial_)) {
        return false;
    }
    donnees_changees();
    return true;
}

bool SerieMesures::retablir() {
    if (!historique_.retablir(donnees_, volume_initial_)) {
        return false;
    }
    donnees_changees();
    return true;
}

} // namespace melvorin
