// Answering modal boxes and dialogs from a test: a timer polls for the active modal widget inside
// the nested event loop of the action under test, records what it shows and presses a button.
// If nothing comes in time, the helper gives up and rejects whatever modal dialog is open, so a
// broken test fails instead of hanging.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

namespace melvorin::test {

// The polling shared by the helpers below. `reagir` gets each active modal widget, with the
// polling paused (it may open nested event loops); it returns true once it has done its work.
class SurveillanceModale {
public:
    SurveillanceModale(std::function<bool(QWidget*)> reagir, int delai_max_ms);
    ~SurveillanceModale();
    SurveillanceModale(const SurveillanceModale&) = delete;
    SurveillanceModale& operator=(const SurveillanceModale&) = delete;

private:
    struct Etat;
    std::shared_ptr<Etat> etat_;
};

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

    const BoiteVue& boite() const { return *boite_; }

private:
    std::shared_ptr<BoiteVue> boite_;
    SurveillanceModale surveillance_;
};

// Answers the message boxes that come one after the other, each with the next button.
class RepondeurBoites {
public:
    explicit RepondeurBoites(QList<QMessageBox::StandardButton> boutons, int delai_max_ms = 5000);

    const QList<BoiteVue>& vues() const { return *vues_; }

private:
    std::shared_ptr<QList<BoiteVue>> vues_;
    SurveillanceModale surveillance_;
};

// Runs `action` on the next modal dialog named `nom_objet` that opens (the value prompt, for
// example): types into it, presses its buttons.
class RepondeurDialogue {
public:
    RepondeurDialogue(const QString& nom_objet, std::function<void(QWidget*)> action,
                      int delai_max_ms = 5000);

    bool vu() const { return *vu_; }
    QString titre() const { return *titre_; }

private:
    std::shared_ptr<bool> vu_;
    std::shared_ptr<QString> titre_;
    SurveillanceModale surveillance_;
};

// Answers the value prompt: types `texte` in its entry and presses Enter.
RepondeurDialogue repondre_saisie(const QString& texte);
// Answers the prompt of the pair's names for the class's folder the same way.
RepondeurDialogue repondre_noms_binome(const QString& noms);

// Types a file name in Qt's own file dialog named `nom_objet` and confirms; records the name it
// proposed first. A folder alone as `chemin` keeps the proposed name, in that folder.
RepondeurDialogue repondre_fichier(const QString& nom_objet, const QString& chemin,
                                   QString* propose = nullptr);

} // namespace melvorin::test
