// The states around each session opened over a practical's work, by the mark of the history's
// step that brought the session's points in: what the window showed before, brought back when
// "Annuler" takes the opening back, and the session, when "Rétablir" makes it again. No Qt.
#pragma once

#include "fichiers/recuperation.h"

#include <cstdint>
#include <map>
#include <utility>

namespace melvorin {

class OuverturesSeance {
public:
    // The mark to give the step that opens `seance` over the state `avant`.
    std::uint64_t noter(EtatRecupere avant, EtatRecupere seance) {
        const std::uint64_t marque = prochaine_marque_++;
        ouvertures_[marque] = {std::move(avant), std::move(seance)};
        return marque;
    }
    // The state to show around the points once the step `marque` is undone (`annule`) or redone;
    // none for a step that opened no session.
    const EtatRecupere* autour_des_points(std::uint64_t marque, bool annule) const {
        const auto ouverture = ouvertures_.find(marque);
        if (ouverture == ouvertures_.end()) {
            return nullptr;
        }
        return annule ? &ouverture->second.avant : &ouverture->second.seance;
    }

private:
    struct Ouverture {
        EtatRecupere avant;
        EtatRecupere seance;
    };
    std::map<std::uint64_t, Ouverture> ouvertures_;
    std::uint64_t prochaine_marque_ = 1; // 0 names no step
};

} // namespace melvorin
