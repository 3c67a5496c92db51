// The busy guard of a window: marks one of its actions as running, so that a close request
// meanwhile waits for it (and a second action does not start under the first's box).
#pragma once

namespace melvorin {

class ActionEnCours {
public:
    explicit ActionEnCours(bool& drapeau)
        : drapeau_(drapeau) {
        drapeau_ = true;
    }
    ~ActionEnCours() { drapeau_ = false; }
    ActionEnCours(const ActionEnCours&) = delete;
    ActionEnCours& operator=(const ActionEnCours&) = delete;

private:
    bool& drapeau_;
};

} // namespace melvorin
