#include "windows/fenetre_mesures_directes.h"

#include "windows/reglages_etalonnage.h"

#include "acquisition/source_lectures.h"
#include "common/echelle.h"
#include "common/texte_nombre.h"
#include "ui/diagnostics.h"
#include "ui/fenetre_transitoire.h"
#include "ui/icones.h"
#include "ui/texte_qt.h"
#include "ui/tooltip.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace melvorin {
namespace {

constexpr QSize taille_fenetre_directes{400, 300};
constexpr int marge = 10;        // px around the frame and the button row, inside the frame
constexpr int marge_cellule = 5; // px around each label of the grid

QString texte_2f(double valeur, const char* unite) {
    return texte(formater_2f(valeur)) + QLatin1String(unite);
}

} // namespace

FenetreMesuresDirectes*
FenetreMesuresDirectes::ouvrir_mesures_directes(const ContexteFenetre& contexte) {
    contexte.activer_lanceurs(false);
    auto* fenetre = new FenetreMesuresDirectes(contexte);
    fenetre->show();
    fenetre->peindre_avant_la_lecture();
    fenetre->mettre_a_jour_mesures();
    return fenetre;
}

// The first reading blocks the interface for two seconds and more: the window shows its initial
// texts first. A window manager maps a new window, frames it and exposes it a little later than
// show() returns; painting before that paints nothing the user sees, so the wait is for the
// exposure (bounded, for a window system that never exposes it).
void FenetreMesuresDirectes::peindre_avant_la_lecture() {
    constexpr int attente_max_exposition_ms = 500;
    QElapsedTimer attente;
    attente.start();
    while (windowHandle() && !windowHandle()->isExposed() &&
           attente.elapsed() < attente_max_exposition_ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The frame of the four values, each under its label, with their initial texts.
QGroupBox* FenetreMesuresDirectes::construire_cadre_mesures() {
    auto* cadre = new QGroupBox(QStringLiteral("Mesures en temps réel"));
    auto* grille = new QGridLayout(cadre);
    grille->setContentsMargins(marge + marge_cellule, marge + marge_cellule, marge + marge_cellule,
                               marge + marge_cellule);
    grille->setSpacing(2 * marge_cellule);
    const QFont police(QStringLiteral("Arial"), 10);
    QFont police_grasse = police;
    police_grasse.setBold(true);
    const struct {
        const char* libelle;
        const char* nom_valeur;
        const char* texte_initial;
        QLabel* FenetreMesuresDirectes::*valeur;
    } lignes[] = {
        {"Tension Arduino:", "tension_var", "0.00 V", &FenetreMesuresDirectes::tension_var_},
        {"Conductivité (2 mS/cm):", "conductivite_2_var", "0.00 mS/cm",
         &FenetreMesuresDirectes::conductivite_2_var_},
        {"Conductivité (20 mS/cm):", "conductivite_20_var", "0.00 mS/cm",
         &FenetreMesuresDirectes::conductivite_20_var_},
        {"pH:", "ph_var", "0.00", &FenetreMesuresDirectes::ph_var_},
    };
    int rang = 0;
    for (const auto& ligne : lignes) {
        auto* libelle = new QLabel(QString::fromUtf8(ligne.libelle));
        libelle->setFont(police);
        auto* valeur = new QLabel(QString::fromUtf8(ligne.texte_initial));
        valeur->setObjectName(QString::fromLatin1(ligne.nom_valeur));
        valeur->setFont(police_grasse);
        grille->addWidget(libelle, rang, 0, Qt::AlignRight);
        grille->addWidget(valeur, rang, 1, Qt::AlignLeft);
        this->*ligne.valeur = valeur;
        ++rang;
    }
    // The grid keeps its natural size at the top left of the frame.
    grille->setRowStretch(rang, 1);
    grille->setColumnStretch(2, 1);

    return cadre;
}

QToolButton* FenetreMesuresDirectes::construire_bouton_quitter(const QPixmap& icone_sortie) {
    auto* bouton_quitter = new QToolButton;
    bouton_quitter->setObjectName(QStringLiteral("bouton_quitter"));
    bouton_quitter->setIcon(QIcon(icone_sortie));
    bouton_quitter->setIconSize(taille_icone_sortie_mesures);
    bouton_quitter->setAccessibleName(QStringLiteral("Quitter"));
    connect(bouton_quitter, &QToolButton::clicked, this, &FenetreMesuresDirectes::quitter_fenetre);
    ToolTip::attacher(bouton_quitter, QStringLiteral("Quitter"));
    return bouton_quitter;
}

FenetreMesuresDirectes::FenetreMesuresDirectes(const ContexteFenetre& contexte)
    : QWidget(contexte.fenetre_principale, Qt::Window)
    , contexte_(contexte)
    , etalonnages_(lire_etalonnages(contexte.port_var())) {
    setObjectName(QStringLiteral("fenetre_mesures_directes"));
    setWindowTitle(QStringLiteral("Mesures directes"));
    setFixedSize(taille_fenetre_directes);
    // Modal over the main window from the start: the first reading blocks the interface anyway,
    // and the main window must take no input while this window is open.
    setWindowModality(Qt::ApplicationModal);
    rendre_transitoire(this, contexte.fenetre_principale);
    appliquer_icone_fenetre(this);
    const QPixmap icone_sortie =
        charger_icone(QStringLiteral("exit.png"), taille_icone_sortie_mesures);

    QGroupBox* cadre = construire_cadre_mesures();
    QToolButton* bouton_quitter = construire_bouton_quitter(icone_sortie);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(marge, marge, marge, marge);
    disposition->setSpacing(2 * marge);
    disposition->addWidget(cadre, 1);
    disposition->addWidget(bouton_quitter, 0, Qt::AlignHCenter);

    minuterie_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the pause after a reading is a full second.
    minuterie_.setTimerType(Qt::PreciseTimer);
    minuterie_.setInterval(delai_rafraichissement_ms);
    connect(&minuterie_, &QTimer::timeout, this, &FenetreMesuresDirectes::mettre_a_jour_mesures);
    source_ = new LectureUnique(contexte_.port_var, contexte_.delais_lecture, this);
    connect(source_, &SourceLectures::lecture, this,
            [this](double, double tension) { afficher_tension(tension); });
}

void FenetreMesuresDirectes::mettre_a_jour_mesures() {
    lecture_en_cours_ = true;
    try {
        source_->lire();
    } catch (const std::exception& erreur) {
        ecrire_diagnostic(QStringLiteral("Erreur lors de la lecture: ") +
                          QString::fromLocal8Bit(erreur.what()));
    }
    lecture_en_cours_ = false;
    if (fermee_) {
        // Closed while the reading's box was on screen: nothing more, not even a timer.
        terminer();
        return;
    }
    minuterie_.start();
}

void FenetreMesuresDirectes::afficher_tension(double tension) {
    tension_var_->setText(texte_2f(tension, " V"));
    // Each chain through this computer's calibration of the board, when it has one.
    const auto montrer = [&](QLabel* etiquette, ChaineMesure chaine, const char* unite) {
        const auto& etalonnage = etalonnages_.de(chaine);
        const Echelle echelle = echelle_nominale(chaine).corrigee(
            etalonnage ? std::optional(etalonnage->correction) : std::nullopt);
        etiquette->setText(texte_2f(echelle.convertir(tension), unite));
    };
    montrer(conductivite_2_var_, ChaineMesure::calibre_2, " mS/cm");
    montrer(conductivite_20_var_, ChaineMesure::calibre_20, " mS/cm");
    montrer(ph_var_, ChaineMesure::ph, "");
}

void FenetreMesuresDirectes::quitter_fenetre() {
    close();
}

void FenetreMesuresDirectes::closeEvent(QCloseEvent* evenement) {
    evenement->accept();
    if (fermee_) {
        return;
    }
    fermee_ = true;
    minuterie_.stop();
    // During a reading (its error box on screen) the window only hides; the reading finishes the
    // closing once the box is dismissed, so that it never returns into a deleted window.
    if (!lecture_en_cours_) {
        terminer();
    }
}

void FenetreMesuresDirectes::terminer() {
    minuterie_.stop();
    contexte_.activer_lanceurs(true);
    deleteLater();
}

} // namespace melvorin
