// Answering modal boxes from a test: a timer polls for the active modal widget inside the nested
// event loop of the action under test, records the box's title and text and presses a button.
// If no box comes in time, the helper gives up, so a broken test fails instead of hanging.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

namespace melvorin::test {

struct BoiteVue {
    bool vue = false;
    QString titre;
    QString texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

class RepondeurBoite {
public:
    // Presses `bouton` on the next message box that opens, after running `pendant_la_boite`
    // (to look at the program's state while the box is on screen).
    explicit RepondeurBoite(QMessageBox::StandardButton bouton = QMessageBox::Ok,
                            int delai_max_ms = 5000, std::function<void()> pendant_la_boite = {});
    ~RepondeurBoite();

    const BoiteVue& boite() const { return *boite_; }

    struct Etat;

private:
    std::shared_ptr<BoiteVue> boite_;
    std::shared_ptr<Etat> etat_;
};

// Runs `action` on the next modal dialog named `nom_objet` that opens (the value prompt, for
// example): types into it, presses its buttons. Gives up as RepondeurBoite does.
class RepondeurDialogue {
public:
    RepondeurDialogue(const QString& nom_objet, std::function<void(QWidget*)> action,
                      int delai_max_ms = 5000);
    ~RepondeurDialogue();

    bool vu() const { return *vu_; }
    QString titre() const { return *titre_; }

private:
    std::shared_ptr<bool> vu_;
    std::shared_ptr<QString> titre_;
    std::shared_ptr<RepondeurBoite::Etat> etat_;
};

// Answers the value prompt: types `texte` in its entry and presses Enter.
RepondeurDialogue repondre_saisie(const QString& texte);

} // namespace melvorin::test
