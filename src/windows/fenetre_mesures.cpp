#include "windows/fenetre_mesures.h"
#include "stockage/surveillance_dossier_classe.h"

#include "acquisition/lecture_stabilisee.h"

#include "acquisition/source_lectures.h"
#include "analyse/bords_echelle.h"
#include "analyse/regression.h"
#include "common/lecture_nombre.h"
#include "trace/fenetre_graphe_grand.h"
#include "ui/barre_outils.h"
#include "ui/boites_message.h"
#include "ui/icones.h"
#include "ui/modele_tableau.h"
#include "ui/saisie_valeur.h"
#include "ui/tableau_points.h"
#include "ui/texte_qt.h"
#include "windows/reglages_etalonnage.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace melvorin {
namespace {

constexpr QSize taille_fenetre{1100, 600};

// The calibre selector's labels, converted once.
const QString calibre_2_texte = texte(texte_calibre(Calibre::calibre_2));
const QString calibre_20_texte = texte(texte_calibre(Calibre::calibre_20));

} // namespace

LibellesFenetre::LibellesFenetre(const Experience& experience)
    : titre_fenetre(texte(experience.titre_fenetre))
    , xlabel(texte(experience.xlabel))
    , ylabel(texte(experience.ylabel)) {}

FenetreMesures* FenetreMesures::ouvrir_fenetre_etalon(const ContexteFenetre& contexte) {
    return ouvrir_experience(contexte, experience_etalonnage);
}

FenetreMesures* FenetreMesures::ouvrir_fenetre_dosage_conduct(const ContexteFenetre& contexte) {
    return ouvrir_experience(contexte, experience_dosage_conductimetrique);
}

FenetreMesures* FenetreMesures::ouvrir_fenetre_dosage_ph(const ContexteFenetre& contexte) {
    return ouvrir_experience(contexte, experience_dosage_ph);
}

FenetreMesures* FenetreMesures::ouvrir_experience(const ContexteFenetre& contexte,
                                                  const Experience& experience) {
    return _ouvrir_fenetre_mesures(contexte, experience);
}

FenetreMesures* FenetreMesures::_ouvrir_fenetre_mesures(const ContexteFenetre& contexte,
                                                        const Experience& experience) {
    contexte.activer_lanceurs(false);
    auto* fenetre = new FenetreMesures(contexte, experience);
    presenter(fenetre);
    return fenetre;
}

FenetreMesures::FenetreMesures(const ContexteFenetre& contexte, const Experience& experience)
    : CoquillePratique(contexte, QStringLiteral("fenetre_mesures"), texte(experience.titre_fenetre),
                       taille_fenetre)
    , experience_(experience)
    , libelles_(experience)
    , pratique_(experience)
    , serie_(pratique_.serie()) {

    QWidget* barre_outils = construire_barre_outils();

    auto* frame_central = new QHBoxLayout;
    frame_central->setContentsMargins(6, 6, 6, 6);
    frame_central->setSpacing(6);
    frame_central->addWidget(graphe_, 1);
    frame_central->addWidget(construire_zone_droite(), 0);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 4, 0, 0);
    disposition->setSpacing(4);
    disposition->addWidget(barre_outils);
    disposition->addLayout(frame_central, 1);
    recuperation_ = std::make_unique<RecuperationFenetre>(experience_);
    pratique_.choisir_etalonnages(lire_etalonnages(contexte_.port_var()));
    source_ = new LectureUnique(contexte_.port_var, contexte_.delais_lecture, this);
    connect(source_, &SourceLectures::lecture, this, [this](double, double tension) {
        if (suite_lecture_) {
            suite_lecture_(tension);
        }
    });
}

// The one reading is delivered before lire() returns: the step waiting for it goes with it. While
// the value is live, the board's session is held open: the last reading is the one.
void FenetreMesures::demander_lecture(std::function<void(double tension)> suite) {
    if (direct_ && direct_->en_marche()) {
        if (const std::optional<double> tension = direct_->derniere_tension()) {
            suite(*tension);
        } else {
            afficher_erreur(QStringLiteral("La carte n'a pas encore donné de lecture : "
                                           "attendez que la valeur s'affiche."));
        }
        return;
    }
    suite_lecture_ = std::move(suite);
    source_->lire();
    suite_lecture_ = nullptr;
}

FenetreMesures::~FenetreMesures() = default;

void FenetreMesures::sauvegarder_recuperation(
    std::optional<RecuperationFenetre::PointAjoute> ajout) {
    recuperation_->sauvegarder(serie_, ajout);
}

void FenetreMesures::proposer_recuperation() {
    if (recuperation_->proposer(this, serie_)) {
        montrer_calibre();
        donnees_changees();
    }
}

QWidget* FenetreMesures::construire_barre_outils() {
    const auto action = [this](void (FenetreMesures::*membre)()) {
        return [this, membre] { (this->*membre)(); };
    };
    std::vector<BoutonBarre> boutons{
        {QStringLiteral("add.png"), QStringLiteral("Ajouter un point"),
         action(&FenetreMesures::ajouter_point)},
        {QStringLiteral("delete.png"), QStringLiteral("Supprimer les données"),
         action(&FenetreMesures::supprimer_donnees)},
    };
    if (experience_.extra_buttons()) {
        boutons.push_back({QStringLiteral("regression.png"), QStringLiteral("Régression linéaire"),
                           action(&FenetreMesures::regression_lineaire)});
        boutons.push_back({QStringLiteral("interpolation.png"), QStringLiteral("Interpolation"),
                           action(&FenetreMesures::interpolation)});
    }
    boutons.push_back({QStringLiteral("save.png"), QStringLiteral("Exporter en CSV"),
                       action(&FenetreMesures::exporter_csv)});
    boutons.push_back({QStringLiteral("exit.png"), QStringLiteral("Quitter la fenêtre"),
                       action(&FenetreMesures::quitter_fenetre)});
    return melvorin::construire_barre_outils(boutons);
}

QWidget* FenetreMesures::construire_zone_droite() {
    auto* frame_droite = new QWidget;
    auto* grille = new QGridLayout(frame_droite);
    grille->setContentsMargins(6, 6, 6, 6);

    modele_tableau_ =
        new ModeleTableau(&serie_.donnees(), libelles_.xlabel, libelles_.ylabel, this);
    tableau_ = construire_tableau_points(modele_tableau_);
    grille->addWidget(tableau_, 0, 0);
    grille->setRowStretch(0, 1);
    grille->setColumnStretch(0, 1);

    if (experience_.with_calibre()) {
        auto* cadre_radio = new QGroupBox(QStringLiteral("Calibre"));
        cadre_radio->setObjectName(QStringLiteral("cadre_radio"));
        auto* colonne = new QVBoxLayout(cadre_radio);
        colonne->setContentsMargins(4, 2, 4, 2);
        groupe_calibre_ = new QButtonGroup(cadre_radio);
        for (const Calibre calibre : {Calibre::calibre_2, Calibre::calibre_20}) {
            auto* choix = new QRadioButton(calibre == Calibre::calibre_2 ? calibre_2_texte
                                                                         : calibre_20_texte);
            choix->setChecked(calibre == serie_.calibre());
            groupe_calibre_->addButton(choix, int(calibre));
            colonne->addWidget(choix, 0, Qt::AlignLeft);
            // Clicking the calibre already chosen redraws too.
            connect(choix, &QRadioButton::clicked, this,
                    [this, calibre] { choisir_calibre(calibre); });
        }
        grille->addWidget(cadre_radio, 1, 0);
    }
    return frame_droite;
}

const QString& FenetreMesures::calibre_var() const {
    return serie_.calibre() == Calibre::calibre_2 ? calibre_2_texte : calibre_20_texte;
}

void FenetreMesures::montrer_calibre() {
    if (groupe_calibre_) {
        groupe_calibre_->button(int(serie_.calibre()))->setChecked(true);
    }
}

void FenetreMesures::choisir_calibre(Calibre calibre) {
    serie_.choisir_calibre(calibre);
    maj_graphe();
    sauvegarder_recuperation();
}

Echelle FenetreMesures::echelle() const {
    return pratique_.echelle();
}

// The abscissa asked with the value prompt ("{xlabel} :") and read as a number; nothing when the
// prompt is cancelled, or when the text is not a number, which its box has then said.
std::optional<double> FenetreMesures::demander_abscisse() {
    const std::optional<QString> texte =
        simple_input(proprietaire_boites(), libelles_.xlabel + QStringLiteral(" :"));
    if (!texte) {
        return std::nullopt;
    }
    const std::optional<double> abscisse = lire_nombre(texte->toStdString());
    if (!abscisse) {
        afficher_erreur(QStringLiteral("Valeurs numériques invalides."));
    }
    return abscisse;
}

void FenetreMesures::ajouter_point() {
    if (pratique_.lecture_stabilisee()) {
        ajouter_point_stabilise();
        return;
    }
    const ActionEnCours action = occuper();
    const std::optional<double> abscisse = demander_abscisse();
    if (!abscisse) {
        return;
    }
    // The closed prompt's place repainted before the reading blocks for two seconds and more;
    // no input is taken meanwhile, and the reading and its timing are unchanged.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    demander_lecture([this, x = *abscisse](double tension) {
        const Echelle echelle_lecture = echelle();
        enregistrer_point({x, echelle_lecture.convertir(tension)},
                          echelle_lecture.hors_echelle(tension));
    });
}

void FenetreMesures::enregistrer_point(PointMesure point, bool saturee, bool non_stabilisee) {
    // While the plot shows nothing computed from the points, the new point is inserted in the
    // table and painted alone; a result that it clears, a derivative, or the ring of a reading
    // taken before it settled redraws the whole plot.
    const bool seul = !non_stabilisee && seuls_les_points_dependent_des_donnees(graphe_->scene()) &&
                      graphe_->scene().mesures.size() == serie_.donnees().size();
    const std::size_t rang = place_d_insertion(serie_.donnees(), point);
    // The calibration the point was read through goes with the points; a new one has the whole
    // recovery file written again, which the appended point alone would not carry.
    const bool etalonnage_change =
        !meme_etalonnage(serie_.etalonnage(), pratique_.etalonnage_applique());
    serie_.noter_etalonnage(pratique_.etalonnage_applique());
    modele_tableau_->inserer(int(rang), [&] { serie_.ajouter(point, saturee, non_stabilisee); });
    if (seul) {
        graphe_->inserer_point(rang, point, saturee);
        if (graphe_grand_) {
            graphe_grand_->graphe()->inserer_point(rang, point, saturee);
        }
        maj_conseil(); // a whole redraw brings it along
    } else {
        maj_graphe();
    }
    if (etalonnage_change) {
        sauvegarder_recuperation();
    } else {
        sauvegarder_recuperation(RecuperationFenetre::PointAjoute{point, saturee, non_stabilisee});
    }
    montrer_ligne(tableau_, int(rang));
}

void FenetreMesures::donnees_changees() {
    maj_tableau();
    maj_graphe();
    sauvegarder_recuperation();
}

void FenetreMesures::stocker_regression(ModeleRegression modele) {
    serie_.stocker_regression(modele);
    maj_graphe();
}

void FenetreMesures::maj_tableau() {
    modele_tableau_->maj_tableau();
}

SceneGraphe FenetreMesures::scene_a_dessiner() const {
    return pratique_.scene();
}

void FenetreMesures::supprimer_donnees() {
    const ActionEnCours action = occuper();
    if (serie_.donnees().empty()) {
        QMessageBox::information(this, QStringLiteral("Information"),
                                 QStringLiteral("Aucune donnée à supprimer."));
        return;
    }
    if (!demander_confirmation(this, QStringLiteral("Supprimer toutes les données ?"))) {
        return;
    }
    serie_.effacer();
    donnees_changees();
}

void FenetreMesures::regression_lineaire() {
    const ActionEnCours action = occuper();
    if (serie_.donnees().size() < points_min_regression) {
        afficher_erreur(QStringLiteral("Il faut au minimum deux points pour une régression."));
        return;
    }
    try {
        const ModeleRegression modele = regression_origine(serie_.donnees());
        serie_.stocker_regression(modele);
        QMessageBox::information(this, QStringLiteral("Régression linéaire"),
                                 texte(texte_regression(modele)));
        maj_graphe();
    } catch (const std::exception& erreur) {
        afficher_erreur(QStringLiteral("Erreur lors de la régression :\n") +
                        QString::fromLocal8Bit(erreur.what()));
    }
}

void FenetreMesures::interpolation() {
    const ActionEnCours action = occuper();
    if (!serie_.modele_regression()) {
        afficher_erreur(QStringLiteral("Il faut d'abord réaliser une régression linéaire."));
        return;
    }
    try {
        const std::optional<QString> saisie =
            simple_input(this, QStringLiteral("Conductivité (mS/cm) :"));
        if (!saisie) {
            return;
        }
        const std::optional<double> conductivite = lire_nombre(saisie->toStdString());
        if (!conductivite) {
            afficher_erreur(QStringLiteral("Veuillez entrer une valeur numérique valide."));
            return;
        }
        const double concentration =
            concentration_interpolee(*conductivite, *serie_.modele_regression());
        // Kept for the report, with the line it was read on.
        serie_.stocker_interpolation({*conductivite, concentration});
        QMessageBox::information(this, QStringLiteral("Interpolation"),
                                 texte(texte_interpolation(*conductivite, concentration)));
    } catch (const std::exception& erreur) {
        afficher_erreur(QStringLiteral("Erreur lors de l'interpolation :\n") +
                        QString::fromLocal8Bit(erreur.what()));
    }
}

void FenetreMesures::quitter_fenetre() {
    close();
}

} // namespace melvorin
