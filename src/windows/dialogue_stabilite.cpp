#include "windows/dialogue_stabilite.h"

#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"
#include "experience/pratique_mesures.h"
#include "ui/texte_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace melvorin {
namespace {

QString ecrire(double valeur) {
    return texte(avec_virgules_decimales(formater_g(valeur)));
}

struct Champ {
    QString objet;
    QString libelle;
    double min;
    double max;
    QLineEdit* saisie = nullptr;
};

// The fields in the criterion's order: window, band, minimum wait, maximum wait; the band of a
// conductivity in %.
std::array<double, 4> valeurs_de(const CritereStabilite& c, bool relative) {
    return {c.fenetre_s, relative ? 100 * c.bande_relative : c.bande_absolue, c.attente_min_s,
            c.attente_max_s};
}

std::optional<CritereStabilite> critere_de(const std::array<Champ, 4>& champs, bool relative,
                                           QString& erreur) {
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < champs.size(); ++i) {
        const auto lu = lire_nombre_a_virgule(champs[i].saisie->text().toStdString());
        if (!lu || *lu < champs[i].min || *lu > champs[i].max) {
            erreur = QStringLiteral("%1 : un nombre de %2 à %3.")
                         .arg(champs[i].libelle, ecrire(champs[i].min), ecrire(champs[i].max));
            return std::nullopt;
        }
        v[i] = *lu;
    }
    if (v[3] < v[2] + v[0]) {
        erreur = QStringLiteral("L'attente maximale doit laisser le temps d'observer : au moins "
                                "l'attente minimale plus la durée observée.");
        return std::nullopt;
    }
    CritereStabilite critere;
    critere.fenetre_s = v[0];
    critere.bande_absolue = relative ? 0 : v[1];
    critere.bande_relative = relative ? v[1] / 100 : 0;
    critere.attente_min_s = v[2];
    critere.attente_max_s = v[3];
    return critere;
}

QLabel* explication(bool relative) {
    auto* etiquette = new QLabel(
        QStringLiteral("Une mesure est prise quand ses lectures (deux par seconde) restent dans "
                       "l'écart permis pendant toute la durée observée, après l'attente "
                       "minimale. Passé l'attente maximale, vous choisissez de prendre la valeur "
                       "ou d'attendre encore.\nPar défaut : %1 sur 5 s, entre 3 s et 60 s, comme "
                       "les titrateurs et pH-mètres de laboratoire.")
            .arg(relative ? QStringLiteral("1 % de la conductivité") : QStringLiteral("0,02 pH")));
    etiquette->setWordWrap(true);
    return etiquette;
}

QLabel* ligne_d_erreur() {
    auto* erreur = new QLabel;
    erreur->setObjectName(QStringLiteral("erreur_stabilite"));
    erreur->setStyleSheet(QStringLiteral("color: #b00020"));
    erreur->setWordWrap(true);
    erreur->hide();
    return erreur;
}

} // namespace

std::optional<CritereStabilite> demander_critere(QWidget* parent, const Experience& experience,
                                                 const CritereStabilite& actuel) {
    const CritereStabilite defaut = critere_par_defaut(experience);
    const bool relative = defaut.bande_relative > 0;
    QDialog dialogue(parent);
    dialogue.setObjectName(QStringLiteral("dialogue_stabilite"));
    dialogue.setWindowTitle(QStringLiteral("Critère de stabilité"));
    auto* disposition = new QVBoxLayout(&dialogue);
    disposition->addWidget(explication(relative));
    std::array<Champ, 4> champs{{
        {QStringLiteral("duree_observee"), QStringLiteral("Durée observée (s)"), 1, 120},
        {QStringLiteral("ecart_permis"),
         relative ? QStringLiteral("Écart permis (% de la valeur)")
                  : QStringLiteral("Écart permis (pH)"),
         relative ? 0.1 : 0.001, relative ? 20.0 : 1.0},
        {QStringLiteral("attente_minimale"), QStringLiteral("Attente minimale (s)"), 0, 600},
        {QStringLiteral("attente_maximale"), QStringLiteral("Attente maximale (s)"), 1, 3600},
    }};
    auto* formulaire = new QFormLayout;
    const auto remplir = [&](const CritereStabilite& critere) {
        const std::array<double, 4> valeurs = valeurs_de(critere, relative);
        for (std::size_t i = 0; i < champs.size(); ++i) {
            champs[i].saisie->setText(ecrire(valeurs[i]));
        }
    };
    for (Champ& champ : champs) {
        champ.saisie = new QLineEdit;
        champ.saisie->setObjectName(champ.objet);
        formulaire->addRow(champ.libelle, champ.saisie);
    }
    remplir(actuel);
    disposition->addLayout(formulaire);
    QLabel* erreur = ligne_d_erreur();
    disposition->addWidget(erreur);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::RestoreDefaults);
    disposition->addWidget(boutons);
    std::optional<CritereStabilite> choisi;
    QObject::connect(boutons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked,
                     &dialogue, [&] { remplir(defaut); });
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dialogue, [&] {
        QString raison;
        choisi = critere_de(champs, relative, raison);
        erreur->setText(raison);
        erreur->setVisible(!choisi);
        if (choisi) {
            dialogue.accept();
        }
    });
    dialogue.setMinimumWidth(460);
    if (dialogue.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return choisi;
}

} // namespace melvorin
