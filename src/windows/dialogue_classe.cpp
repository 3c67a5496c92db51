#include "windows/dialogue_classe.h"

#include "common/texte_nombre.h"
#include "fichiers/encodage_texte.h"
#include "ui/curseur_occupe.h"
#include "ui/texte_qt.h"
#include "windows/fichiers_fenetre.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace melvorin {

DialogueClasse::DialogueClasse(TableauClasse tableau_classe, const QStringList& illisibles,
                               QWidget* parent, std::function<TableauClasse()> avec_incertitudes)
    : QDialog(parent)
    , contenu_(std::move(tableau_classe))
    , avec_incertitudes_(std::move(avec_incertitudes)) {
    const TableauClasse& tableau = contenu_;
    setObjectName(QStringLiteral("dialogue_classe"));
    setWindowTitle(QStringLiteral("Résultats de la classe"));
    resize(640, 520);
    tableau_ = new QTableWidget(0, 2);
    tableau_->setObjectName(QStringLiteral("tableau_classe"));
    tableau_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tableau_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau_->setWordWrap(true);
    remplir_tableau(illisibles);
    // A refusal's reason wraps at the column's width, known once the dialog is on screen.
    QTimer::singleShot(0, tableau_, &QTableWidget::resizeRowsToContents);

    statistiques_ = new QLabel(texte(tableau.texte_statistiques()));
    statistiques_->setObjectName(QStringLiteral("statistiques_classe"));
    statistiques_->setWordWrap(true);
    statistiques_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    compter_fenetre_ = new QCheckBox(QStringLiteral("Compter cette fenêtre dans les statistiques"));
    compter_fenetre_->setObjectName(QStringLiteral("compter_fenetre"));
    compter_fenetre_->setChecked(tableau.fenetre_comptee);
    connect(compter_fenetre_, &QCheckBox::toggled, this, &DialogueClasse::compter_fenetre);
    auto* note = new QLabel(QStringLiteral(
        "Chaque fichier est analysé par la méthode de cette fenêtre, avec les mêmes réglages "
        "(correction de la dilution comprise). u_A = s/√N est l'incertitude-type de type A de "
        "la moyenne."));
    note->setWordWrap(true);

    auto* copier = new QPushButton(QStringLiteral("Copier le tableau"));
    connect(copier, &QPushButton::clicked, this, &DialogueClasse::copier_tableau);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    auto* exporter = new QPushButton(QStringLiteral("Exporter le tableau…"));
    exporter->setObjectName(QStringLiteral("exporter_tableau"));
    connect(exporter, &QPushButton::clicked, this, &DialogueClasse::exporter_tableau);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(copier);
    boutons->addWidget(exporter);
    boutons->addStretch(1);
    boutons->addWidget(fermer);

    construire_suivi();
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(suivre_dossier_);
    disposition->addWidget(ligne_dossier_);
    disposition->addWidget(tableau_, 1);
    disposition->addWidget(compter_fenetre_);
    disposition->addWidget(statistiques_);
    disposition->addWidget(note);
    disposition->addLayout(boutons);
}

// One row a file: its result by the window's method, or why the method refused it; then the
// files that could not be read, with the reason.
void DialogueClasse::remplir_tableau(const QStringList& illisibles) {
    const TableauClasse& tableau = contenu_;
    const QString grandeur = texte(tableau.grandeur);
    const QString unite = texte(tableau.unite);
    tableau_->setRowCount(int(tableau.lignes.size() + std::size_t(illisibles.size())));
    tableau_->setHorizontalHeaderLabels(
        {QStringLiteral("Fichier"), QStringLiteral("%1 (%2)").arg(grandeur, unite)});
    int rang = 0;
    for (const LigneClasse& ligne : tableau.lignes) {
        tableau_->setItem(rang, 0, new QTableWidgetItem(texte(ligne.nom)));
        const QString resultat =
            std::holds_alternative<double>(ligne.resultat)
                ? texte(formater_2f(std::get<double>(ligne.resultat)))
                : QStringLiteral("refusé : ") + texte(std::get<std::string>(ligne.resultat));
        tableau_->setItem(rang, 1, new QTableWidgetItem(resultat));
        ++rang;
    }
    for (const QString& illisible : illisibles) {
        const qsizetype separation = illisible.indexOf(QStringLiteral(" : "));
        tableau_->setItem(rang, 0, new QTableWidgetItem(illisible.left(separation)));
        tableau_->setItem(
            rang, 1,
            new QTableWidgetItem(QStringLiteral("illisible : ") + illisible.mid(separation + 3)));
        ++rang;
    }
    tableau_->resizeRowsToContents();
}

// The table and the statistics for a spreadsheet: one row a line, a semicolon between the
// columns, decimal commas.
void DialogueClasse::copier_tableau() {
    QStringList lignes;
    for (int i = 0; i < tableau_->rowCount(); ++i) {
        lignes.append(tableau_->item(i, 0)->text() + QLatin1Char(';') +
                      tableau_->item(i, 1)->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    lignes.append(statistiques_->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    QApplication::clipboard()->setText(lignes.join(QLatin1Char('\n')));
}

void DialogueClasse::exporter_tableau() {
    const QString chemin = choisir_chemin_enregistrement(
        this, QStringLiteral("Exporter le tableau"), QStringLiteral("dialogue_export_classe"),
        QStringLiteral("Fichiers CSV (*.csv)"), QStringLiteral("csv"),
        QStringLiteral("Résultats de la classe.csv"));
    if (chemin.isEmpty()) {
        return;
    }
    std::string csv;
    {
        const CurseurOccupe occupe;
        TableauClasse complet = avec_incertitudes_ ? avec_incertitudes_() : contenu_;
        complet.compter_fenetre(contenu_.fenetre_comptee);
        csv = csv_tableau_classe(complet);
    }
    ecrire_texte_exporte(this, chemin, csv, encodage_fichiers());
}

// Hidden until the window offers the following of the class's folder.
void DialogueClasse::construire_suivi() {
    suivre_dossier_ = new QCheckBox(QStringLiteral("Suivre le dossier de la classe"));
    suivre_dossier_->setObjectName(QStringLiteral("suivre_dossier"));
    suivre_dossier_->hide();
    ligne_dossier_ = new QLabel;
    ligne_dossier_->setObjectName(QStringLiteral("ligne_dossier"));
    ligne_dossier_->setWordWrap(true);
    ligne_dossier_->hide();
}

void DialogueClasse::offrir_suivi(bool suivi, std::function<void(bool)> basculer) {
    suivre_dossier_->setChecked(suivi);
    suivre_dossier_->show();
    connect(suivre_dossier_, &QCheckBox::toggled, this, std::move(basculer));
}

void DialogueClasse::actualiser(TableauClasse tableau, const QStringList& illisibles, bool suivi,
                                const QString& ligne) {
    const bool comptee = contenu_.fenetre_comptee;
    contenu_ = std::move(tableau);
    contenu_.compter_fenetre(comptee);
    remplir_tableau(illisibles);
    statistiques_->setText(texte(contenu_.texte_statistiques()));
    const QSignalBlocker sans_signal(suivre_dossier_);
    suivre_dossier_->setChecked(suivi);
    ligne_dossier_->setText(ligne);
    ligne_dossier_->setVisible(suivi && !ligne.isEmpty());
}

void DialogueClasse::compter_fenetre(bool comptee) {
    contenu_.compter_fenetre(comptee);
    statistiques_->setText(texte(contenu_.texte_statistiques()));
}

QString DialogueClasse::texte_statistiques() const {
    return statistiques_->text();
}

} // namespace melvorin
