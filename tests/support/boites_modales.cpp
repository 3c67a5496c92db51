#include "support/boites_modales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace melvorin::test {

struct RepondeurBoite::Etat {
    QTimer minuterie;
    QElapsedTimer chrono;
};

RepondeurBoite::RepondeurBoite(QMessageBox::StandardButton bouton, int delai_max_ms,
                               std::function<void()> pendant_la_boite)
    : boite_(std::make_shared<BoiteVue>())
    , etat_(std::make_shared<Etat>()) {
    constexpr int periode_ms = 10;
    etat_->chrono.start();
    etat_->minuterie.setInterval(periode_ms);
    auto boite = boite_;
    auto* etat = etat_.get();
    QObject::connect(&etat_->minuterie, &QTimer::timeout,
                     [boite, etat, bouton, delai_max_ms, pendant_la_boite] {
                         QWidget* modale = QApplication::activeModalWidget();
                         if (auto* message = qobject_cast<QMessageBox*>(modale)) {
                             boite->vue = true;
                             boite->titre = message->windowTitle();
                             boite->texte = message->text();
                             boite->icone = message->icon();
                             etat->minuterie.stop();
                             if (pendant_la_boite) {
                                 pendant_la_boite();
                             }
                             if (QAbstractButton* cible = message->button(bouton)) {
                                 cible->click();
                             } else {
                                 message->reject();
                             }
                         } else if (etat->chrono.elapsed() > delai_max_ms) {
                             etat->minuterie.stop();
                             if (auto* dialogue = qobject_cast<QDialog*>(modale)) {
                                 dialogue->reject();
                             }
                         }
                     });
    etat_->minuterie.start();
}

RepondeurBoite::~RepondeurBoite() {
    etat_->minuterie.stop();
}

} // namespace melvorin::test

namespace melvorin::test {

RepondeurDialogue::RepondeurDialogue(const QString& nom_objet, std::function<void(QWidget*)> action,
                                     int delai_max_ms)
    : vu_(std::make_shared<bool>(false))
    , titre_(std::make_shared<QString>())
    , etat_(std::make_shared<RepondeurBoite::Etat>()) {
    constexpr int periode_ms = 10;
    etat_->chrono.start();
    etat_->minuterie.setInterval(periode_ms);
    auto vu = vu_;
    auto titre = titre_;
    auto* etat = etat_.get();
    QObject::connect(&etat_->minuterie, &QTimer::timeout,
                     [vu, titre, etat, nom_objet, action, delai_max_ms] {
                         QWidget* modale = QApplication::activeModalWidget();
                         if (modale && modale->objectName() == nom_objet) {
                             *vu = true;
                             *titre = modale->windowTitle();
                             etat->minuterie.stop();
                             action(modale);
                         } else if (etat->chrono.elapsed() > delai_max_ms) {
                             etat->minuterie.stop();
                             if (auto* dialogue = qobject_cast<QDialog*>(modale)) {
                                 dialogue->reject();
                             }
                         }
                     });
    etat_->minuterie.start();
}

RepondeurDialogue::~RepondeurDialogue() {
    etat_->minuterie.stop();
}

} // namespace melvorin::test

namespace melvorin::test {

RepondeurDialogue repondre_saisie(const QString& texte) {
    return RepondeurDialogue(QStringLiteral("saisie_valeur"), [texte](QWidget* dialogue) {
        auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("saisie"));
        saisie->setText(texte);
        QTest::keyClick(saisie, Qt::Key_Return);
    });
}

} // namespace melvorin::test
