/*
 * Polls from a 10 ms timer for the active modal widget and hands it to a reaction, which can run
 * while the action under test is blocked in a dialog's nested event loop. Each responder builds
 * its reaction as a lambda that returns false for a widget it does not want, so polling goes on,
 * and true once its work is done. What the reaction sees goes into shared records that the
 * responder's accessors read afterwards. A responder has to exist before the blocking action
 * starts and stay alive through it, since its destruction stops the timer.
 */
#include "support/boites_modales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace melvorin::test {
namespace {

BoiteVue decrire(const QMessageBox* boite) {
    return {true, boite->windowTitle(), boite->text(), boite->icon()};
}

void cliquer(QMessageBox* boite, QMessageBox::StandardButton bouton) {
    if (QAbstractButton* cible = boite->button(bouton)) {
        cible->click();
    } else {
        // Without the requested button the box is still closed, so the action under test gets
        // control back.
        boite->reject();
    }
}

} // namespace

struct SurveillanceModale::Etat {
    QTimer minuterie;
    QElapsedTimer chrono;
};

SurveillanceModale::SurveillanceModale(std::function<bool(QWidget*)> reagir, int delai_max_ms)
    : etat_(std::make_shared<Etat>()) {
    constexpr int periode_ms = 10;
    etat_->chrono.start();
    etat_->minuterie.setInterval(periode_ms);
    auto* etat = etat_.get();
    // The lambda holds a raw pointer because a shared one, stored in the timer's own connection,
    // would keep the state alive for ever.
    QObject::connect(&etat_->minuterie, &QTimer::timeout, [etat, reagir, delai_max_ms] {
        etat->minuterie.stop();
        QWidget* modale = QApplication::activeModalWidget();
        if (modale && reagir(modale)) {
            return;
        }
        // The delay runs from construction and is not reset by a reaction, so a series of boxes
        // shares it.
        if (etat->chrono.elapsed() > delai_max_ms) {
            // Asked for again, as the reaction may have closed the first widget or opened another.
            if (auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialogue->reject();
            }
            return;
        }
        etat->minuterie.start();
    });
    etat_->minuterie.start();
}

SurveillanceModale::~SurveillanceModale() {
    etat_->minuterie.stop();
}

RepondeurBoite::RepondeurBoite(QMessageBox::StandardButton bouton, int delai_max_ms,
                               std::function<void()> pendant_la_boite)
    : boite_(std::make_shared<BoiteVue>())
    , surveillance_(
          [boite = boite_, bouton, pendant_la_boite](QWidget* modale) {
              auto* message = qobject_cast<QMessageBox*>(modale);
              if (!message) {
                  return false;
              }
              *boite = decrire(message);
              // The box is recorded before this callback and the click, while it is still open.
              if (pendant_la_boite) {
                  pendant_la_boite();
              }
              cliquer(message, bouton);
              return true;
          },
          delai_max_ms) {}

RepondeurBoites::RepondeurBoites(QList<QMessageBox::StandardButton> boutons, int delai_max_ms)
    : vues_(std::make_shared<QList<BoiteVue>>())
    , surveillance_(
          [vues = vues_, boutons](QWidget* modale) {
              auto* message = qobject_cast<QMessageBox*>(modale);
              if (!message) {
                  return false;
              }
              vues->append(decrire(message));
              // With {Yes, No}, the first box makes the size 1 and gets boutons[0], Yes; 1 >= 2 is
              // false, so polling continues and the second gets No.
              cliquer(message, boutons[vues->size() - 1]);
              return vues->size() >= boutons.size();
          },
          delai_max_ms) {}

RepondeurDialogue::RepondeurDialogue(const QString& nom_objet, std::function<void(QWidget*)> action,
                                     int delai_max_ms)
    : vu_(std::make_shared<bool>(false))
    , titre_(std::make_shared<QString>())
    , surveillance_(
          [vu = vu_, titre = titre_, nom_objet, action](QWidget* modale) {
              if (modale->objectName() != nom_objet) {
                  return false;
              }
              *vu = true;
              *titre = modale->windowTitle();
              action(modale);
              return true;
          },
          delai_max_ms) {}

RepondeurDialogue repondre_saisie(const QString& texte) {
    // Built directly in the caller's variable, as the responder cannot be copied.
    return RepondeurDialogue(QStringLiteral("saisie_valeur"), [texte](QWidget* dialogue) {
        auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("saisie"));
        saisie->setText(texte);
        QTest::keyClick(saisie, Qt::Key_Return);
    });
}

RepondeurDialogue repondre_noms_binome(const QString& noms) {
    return RepondeurDialogue(QStringLiteral("saisie_noms_binome"), [noms](QWidget* dialogue) {
        auto* saisie = dialogue->findChild<QLineEdit*>();
        saisie->setText(noms);
        QTest::keyClick(saisie, Qt::Key_Return);
    });
}

RepondeurDialogue repondre_fichier(const QString& nom_objet, const QString& chemin,
                                   QString* propose) {
    return RepondeurDialogue(nom_objet, [=](QWidget* widget) {
        auto* dialogue = qobject_cast<QFileDialog*>(widget);
        auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (propose) {
            *propose = saisie->text();
        }
        // For an existing folder /tmp/a and a proposed name b.csv, this types /tmp/a/b.csv.
        saisie->setText(QFileInfo(chemin).isDir() ? QDir(chemin).filePath(saisie->text()) : chemin);
        QTest::keyClick(saisie, Qt::Key_Return);
    });
}

} // namespace melvorin::test
