// The kinetics window's analysis: both rate laws fitted on the readings from the moment of mixing,
// their results written, the half-reaction time read on the curve, the laws compared on their
// residuals, and the retained law drawn over the points. The computations are the analysis
// library's; this file gathers the readings and shows what comes back.
#include "analyse/ecriture_resultat.h"
#include "analyse/lecture_cinetique.h"
#include "analyse/monte_carlo.h"
#include "experience/construction_cinetique.h"
#include "experience/points_analyses.h"
#include "experience/scene_graphe.h"
#include "experience/textes_cinetique.h"
#include "trace/graphe_mesures.h"
#include "trace/graphe_residus.h"
#include "ui/texte_qt.h"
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
}

void FenetreSuiviTemporel::lancer_tirages(const AjustementCinetique& ajustement,
                                          std::vector<PointMesure> points, std::vector<double> u) {
    arreter_tirages();
    const int generation = generation_ajustement_;
    arret_tirages_ = std::make_shared<std::atomic<bool>>(false);
    const auto arret = arret_tirages_;
    const std::uint64_t graine = graine_des_points(points);
    // The window waits for this thread before it goes, so `this` outlives what it posts.
    fil_tirages_.reset(QThread::create([this, arret, ajustement, points, u, graine, generation] {
        const auto avancement = [this, arret, generation](std::size_t faits, std::size_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, faits, total, generation] {
                    if (generation != generation_ajustement_) {
                        return;
                    }
                    resultats_->setText(
                        lignes_resultats_.join(QLatin1Char('\n')) +
                        QStringLiteral("\nMonte-Carlo : %1 tirages sur %2…").arg(faits).arg(total));
                },
                Qt::QueuedConnection);
            return !arret->load();
        };
        const auto tirages = monte_carlo_k(ajustement, points, u, tirages_k, graine, avancement);
        if (!tirages) {
            return;
        }
        const QString ligne =
            texte("Par Monte-Carlo (" + std::to_string(tirages->acceptes) +
                  " tirages) : " + texte_resultat("k", ajustement.k, tirages->ecart_type, "s⁻¹"));
        QMetaObject::invokeMethod(
            this,
            [this, ligne, resultat = *tirages, generation] {
                if (generation != generation_ajustement_ || !lois_) {
                    return; // posted just before a new fit stopped the draws
                }
                lois_->tirages = resultat;
                lignes_resultats_.append(ligne);
                resultats_->setText(lignes_resultats_.join(QLatin1Char('\n')));
            },
            Qt::QueuedConnection);
    }));
    fil_tirages_->start();
}

void FenetreSuiviTemporel::ajuster_lois() {
    arreter_tirages();
    ++generation_ajustement_;
    const GrandeurSuivie choix = grandeur();
    const Experience& experience = experience_de(choix);
    // The readings of the time window, each weighted by its own uncertainty.
    std::vector<PointMesure> points;
    std::vector<double> u;
    const double debut = debut_ajustement_->value();
    const bool jusqu_a_la_fin = fin_ajustement_->value() == fin_ajustement_->minimum();
    const double fin = fin_ajustement_->value();
    for (const PointMesure& point : serie_.points_pour(Analyse::lois_cinetiques).points) {
        if (point.abscisse >= debut && (jusqu_a_la_fin || point.abscisse <= fin)) {
            points.push_back(point);
            u.push_back(u_lecture_suivie(choix, point.ordonnee));
        }
    }
    const auto ordre_1 = ajuster_loi(LoiCinetique::premier_ordre, points, u);
    const auto ordre_2 = ajuster_loi(LoiCinetique::second_ordre, points, u);
    const auto* ajuste_1 = std::get_if<AjustementCinetique>(&ordre_1);
    const auto* ajuste_2 = std::get_if<AjustementCinetique>(&ordre_2);
    QStringList lignes;
    if (!ajuste_1) {
        lignes.append(texte(texte_refus(std::get<RefusAjustement>(ordre_1))));
        lignes_resultats_ = lignes;
        resultats_->setText(lignes.join(QLatin1Char('\n')));
        oublier_ajustement();
        maj_graphe();
        return;
    }
    for (const std::string& ligne : lignes_ajustement(*ajuste_1, experience)) {
        lignes.append(texte(ligne));
    }
    const auto lue = lire_demi_reaction(points, ajuste_1->y0, ajuste_1->y_infini);
    if (lue) {
        lignes.append(texte(ligne_demi_reaction_lue(*lue, experience)));
    }
    const AjustementCinetique* retenu = ajuste_1;
    LoisAjustees lois{points, *ajuste_1, {}, {}, {}, lue, {}};
    if (ajuste_2) {
        const ComparaisonLois comparaison = melvorin::comparer_lois(*ajuste_1, *ajuste_2);
        lignes.append(texte(comparaison.phrase));
        if (comparaison.meilleure == LoiCinetique::second_ordre) {
            retenu = ajuste_2;
        }
        lois.ordre_2 = *ajuste_2;
        lois.phrase = comparaison.phrase;
    } else {
        lois.refus_ordre_2 = texte_refus(std::get<RefusAjustement>(ordre_2));
    }
    lois_ = std::move(lois);
    lignes_resultats_ = lignes;
    resultats_->setText(lignes.join(QLatin1Char('\n')));
    lancer_tirages(*ajuste_1, points, u);
    modele_ = courbe_de(*retenu, points);
    construction_ = construire_construction_cinetique(*retenu, lue, points.front().abscisse,
                                                      points.back().abscisse);
    montrer_ajustement(*retenu);
    maj_graphe();
}

void FenetreSuiviTemporel::montrer_ajustement(const AjustementCinetique& retenu) {
    residus_->changer_residus(
        retenu.residus,
        libelles_residus(legende_residus_de(retenu.loi, experience_de(grandeur())), true));
    residus_->show();
    bouton_comparer_->setEnabled(true);
}

void FenetreSuiviTemporel::comparer_lois() {
    if (!lois_) {
        return;
    }
    DialogueLoisCinetiques dialogue(experience_de(grandeur()), *lois_, this);
    dialogue.exec();
}

void FenetreSuiviTemporel::oublier_ajustement() {
    ++generation_ajustement_;
    lois_.reset();
    bouton_comparer_->setEnabled(false);
    modele_.reset();
    construction_.reset();
    residus_->hide();
}

void FenetreSuiviTemporel::deplacer_borne(int indice, double abscisse_tracee) {
    const double t = abscisse_tracee / graphe_->scene().echelle_x;
    if (BorneAjustement(indice) == BorneAjustement::debut) {
        debut_ajustement_->setValue(t);
    } else {
        fin_ajustement_->setValue(std::max(t, debut_ajustement_->value()));
    }
    ajuster_lois();
}

} // namespace melvorin
