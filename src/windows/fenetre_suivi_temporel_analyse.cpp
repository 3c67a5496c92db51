// The kinetics window's analysis: the model fits both rate laws on the readings of the time
// window and retains one; this file shows its results, the retained law's residuals under the
// plot and its construction over it, runs the Monte-Carlo draws of the retained law on a thread
// of their own, and moves the window's bounds as their handles are dragged.
#include "analyse/monte_carlo.h"
#include "common/texte_nombre.h"
#include "experience/compte_rendu_cinetique.h"
#include "experience/construction_cinetique.h"
#include "experience/points_analyses.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_lois_cinetiques.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <algorithm>

namespace melvorin {
namespace {

inline constexpr std::size_t tirages_k = 1000;

} // namespace

void FenetreSuiviTemporel::arreter_tirages() {
    if (fil_tirages_) {
        arret_tirages_->store(true);
        fil_tirages_->wait();
        fil_tirages_.reset();
    }
    avancement_tirages_.reset();
}

void FenetreSuiviTemporel::lancer_tirages() {
    arreter_tirages();
    if (!suivi_.lois()) {
        return;
    }
    const int generation = generation_ajustement_;
    arret_tirages_ = std::make_shared<std::atomic<bool>>(false);
    const auto arret = arret_tirages_;
    const LoisAjustees& lois = *suivi_.lois();
    const std::uint64_t graine = graine_des_points(lois.points);
    // The window waits for this thread before it goes, so `this` outlives what it posts.
    fil_tirages_.reset(QThread::create([this, arret, retenu = lois.retenu(), points = lois.points,
                                        u = lois.u, graine, generation] {
        const auto avancement = [this, arret, generation](std::size_t faits, std::size_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, faits, total, generation] {
                    if (generation == generation_ajustement_) {
                        avancement_tirages_ = std::pair(faits, total);
                        montrer_ajustement();
                    }
                },
                Qt::QueuedConnection);
            return !arret->load();
        };
        const auto tirages = monte_carlo_k(retenu, points, u, tirages_k, graine, avancement);
        if (!tirages) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, resultat = *tirages, generation] {
                if (generation != generation_ajustement_) {
                    return; // posted just before a new fit stopped the draws
                }
                avancement_tirages_.reset();
                suivi_.stocker_tirages(resultat);
                montrer_ajustement();
            },
            Qt::QueuedConnection);
    }));
    fil_tirages_->start();
}

void FenetreSuiviTemporel::ajuster_lois() {
    if (!suivi_.permet(ActionSuivi::ajuster)) {
        return;
    }
    arreter_tirages();
    ++generation_ajustement_;
    suivi_.ajuster();
    montrer_reglages(); // the window's start, brought to the first reading
    lancer_tirages();
    montrer_ajustement();
    maj_graphe();
}

// The results, with decimal commas, and the draws' progress; the residuals and the comparison
// with a fit only.
void FenetreSuiviTemporel::montrer_ajustement() {
    const std::optional<LoisAjustees>& lois = suivi_.lois();
    QStringList lignes;
    if (lois) {
        for (const std::string& ligne : lignes_resultats_suivi(*lois, experience_de(grandeur()))) {
            lignes.append(texte(avec_virgules_decimales(ligne)));
        }
        if (avancement_tirages_) {
            lignes.append(QStringLiteral("Monte-Carlo : %1 tirages sur %2…")
                              .arg(avancement_tirages_->first)
                              .arg(avancement_tirages_->second));
        }
        const AjustementCinetique& retenu = lois->retenu();
        residus_->changer_residus(
            retenu.residus,
            libelles_residus(legende_residus_de(retenu.loi, experience_de(grandeur())), true));
    } else if (suivi_.refus_lois()) {
        lignes.append(texte(*suivi_.refus_lois()));
    }
    resultats_->setText(lignes.join(QLatin1Char('\n')));
    residus_->setVisible(lois.has_value());
    bouton_comparer_->setEnabled(lois.has_value());
}

void FenetreSuiviTemporel::comparer_lois() {
    if (!suivi_.lois()) {
        return;
    }
    DialogueLoisCinetiques dialogue(experience_de(grandeur()), *suivi_.lois(), this);
    dialogue.exec();
}

void FenetreSuiviTemporel::fenetre_ajustement_modifiee() {
    if (montre_reglages_) {
        return;
    }
    FenetreAjustement fenetre{debut_ajustement_->value(), std::nullopt};
    if (fin_ajustement_->value() > fin_ajustement_->minimum()) {
        fenetre.fin_s = std::max(fin_ajustement_->value(), fenetre.debut_s);
    }
    if (fenetre == suivi_.fenetre_ajustement()) {
        return;
    }
    suivi_.choisir_fenetre(fenetre);
    if (suivi_.lois()) {
        ajuster_lois();
    }
}

void FenetreSuiviTemporel::deplacer_poignee(int indice, double abscisse_tracee) {
    const double t = abscisse_tracee / graphe_->scene().echelle_x;
    FenetreAjustement fenetre = suivi_.fenetre_ajustement();
    if (BorneAjustement(indice) == BorneAjustement::debut) {
        fenetre.debut_s = t;
    } else {
        fenetre.fin_s = std::max(t, fenetre.debut_s);
    }
    suivi_.choisir_fenetre(fenetre);
    ajuster_lois();
}

} // namespace melvorin
