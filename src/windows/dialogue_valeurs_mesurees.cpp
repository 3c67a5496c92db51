#include "windows/dialogue_valeurs_mesurees.h"

#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"
#include "ui/texte_qt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace melvorin {
namespace {

QString texte_valeur_tapee(double valeur) {
    return texte(avec_virgules_decimales(texte_nombre(valeur)));
}

} // namespace

DialogueValeursMesurees::DialogueValeursMesurees(const ValeursMesurees& actuelles,
                                                 const QString& unite, QWidget* parent)
    : QDialog(parent)
    , valeurs_(actuelles) {
    setObjectName(QStringLiteral("dialogue_valeurs_mesurees"));
    setWindowTitle(QStringLiteral("Valeurs mesurées à part"));
    auto* disposition = new QVBoxLayout(this);
    auto* explication = new QLabel(QStringLiteral(
        "Une valeur mesurée à part (la conductivité du mélange avant la réaction, ou celle d'un "
        "bécher de ses produits) est tenue dans l'ajustement des lois, et son incertitude-type "
        "est portée sur celle de k."));
    explication->setWordWrap(true);
    disposition->addWidget(explication);
    auto* grille = new QGridLayout;
    grille->addWidget(new QLabel(QStringLiteral("Valeur")), 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("Incertitude-type u")), 0, 2);
    y0_ = ajouter_ligne(grille, 1, QStringLiteral("y₀ mesuré"), actuelles.y0, unite);
    y_infini_ = ajouter_ligne(grille, 2, QStringLiteral("y∞ mesuré"), actuelles.y_infini, unite);
    disposition->addLayout(grille);
    erreur_ = new QLabel;
    erreur_->setObjectName(QStringLiteral("erreur_valeurs_mesurees"));
    erreur_->setStyleSheet(QStringLiteral("color: #b00020"));
    erreur_->setWordWrap(true);
    erreur_->hide();
    disposition->addWidget(erreur_);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(boutons, &QDialogButtonBox::accepted, this, &DialogueValeursMesurees::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disposition->addWidget(boutons);
    setMinimumWidth(480);
    setMaximumWidth(600);
}

DialogueValeursMesurees::Ligne
DialogueValeursMesurees::ajouter_ligne(QGridLayout* grille, int rang, const QString& nom,
                                       const std::optional<ValeurMesuree>& actuelle,
                                       const QString& unite) {
    const QString suffixe = unite.isEmpty() ? QString() : QLatin1Char(' ') + unite;
    Ligne ligne{new QCheckBox(nom), new QLineEdit, new QLineEdit};
    const QString objet = rang == 1 ? QStringLiteral("y0") : QStringLiteral("y_infini");
    ligne.tenue->setObjectName(QStringLiteral("tenue_") + objet);
    ligne.valeur->setObjectName(QStringLiteral("valeur_") + objet);
    ligne.u->setObjectName(QStringLiteral("u_") + objet);
    ligne.valeur->setPlaceholderText(QStringLiteral("valeur") + suffixe);
    ligne.u->setPlaceholderText(QStringLiteral("u") + suffixe);
    if (actuelle) {
        ligne.tenue->setChecked(true);
        ligne.valeur->setText(texte_valeur_tapee(actuelle->valeur));
        ligne.u->setText(texte_valeur_tapee(actuelle->u));
    }
    grille->addWidget(ligne.tenue, rang, 0);
    grille->addWidget(ligne.valeur, rang, 1);
    grille->addWidget(ligne.u, rang, 2);
    grille->addWidget(new QLabel(unite), rang, 3);
    return ligne;
}

// Nothing when a ticked line does not read (the error is shown); otherwise the line's value,
// none when it is not ticked.
std::optional<std::optional<ValeurMesuree>> DialogueValeursMesurees::lire(const Ligne& ligne,
                                                                          const QString& nom) {
    if (!ligne.tenue->isChecked()) {
        return std::optional<ValeurMesuree>();
    }
    const auto lu = [](const QLineEdit* champ) {
        return lire_nombre_a_virgule(champ->text().toStdString());
    };
    const std::optional<double> valeur = lu(ligne.valeur);
    const std::optional<double> u = lu(ligne.u);
    if (!valeur || !std::isfinite(*valeur) || !u || !std::isfinite(*u) || *u < 0) {
        erreur_->setText(QStringLiteral("%1 : tapez la valeur et son incertitude-type, deux "
                                        "nombres (u positive ou nulle).")
                             .arg(nom));
        erreur_->show();
        adjustSize(); // the line below the values takes its room, the text above keeps its own
        return std::nullopt;
    }
    return std::optional(ValeurMesuree{*valeur, *u});
}

void DialogueValeursMesurees::accept() {
    const auto y0 = lire(y0_, QStringLiteral("y₀"));
    if (!y0) {
        return;
    }
    const auto y_infini = lire(y_infini_, QStringLiteral("y∞"));
    if (!y_infini) {
        return;
    }
    valeurs_ = {*y0, *y_infini};
    QDialog::accept();
}

} // namespace melvorin
