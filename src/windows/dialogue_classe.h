// "Résultats de la classe": for each pair's file, its result by the window's method (or why there
// is none), the window's own, and the class's mean, standard deviation and u_A; the files that
// could not be read, with the reader's reason.
#pragma once

#include "experience/comparaison_classe.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace melvorin {

class DialogueClasse : public QDialog {
    Q_OBJECT
public:
    // `illisibles`: "file name : reason" for each file the reader refused. The box "Compter
    // cette fenêtre dans les statistiques" starts as `tableau.fenetre_comptee`.
    // `avec_incertitudes` gives the same table with each result's u, for "Exporter le
    // tableau…" (the draws take a moment: computed only then).
    DialogueClasse(TableauClasse tableau, const QStringList& illisibles, QWidget* parent,
                   std::function<TableauClasse()> avec_incertitudes = {});

    // The table with each result's u, N, the mean, s and u_A as a CSV file for a spreadsheet,
    // with the export's conventions, through the safe whole-file write.
    void exporter_tableau();

    // The box "Suivre le dossier de la classe", ticked when the window follows it; `basculer`
    // starts or stops the following.
    void offrir_suivi(bool suivi, std::function<void(bool)> basculer);
    // The class as it is now, while the window follows its folder (`suivi`); `ligne` says what
    // the folder holds ("12 binômes, dernier dépôt à 10 h 42").
    void actualiser(TableauClasse tableau, const QStringList& illisibles, bool suivi,
                    const QString& ligne);

    QTableWidget* tableau() const { return tableau_; }
    // Whether "Compter cette fenêtre dans les statistiques" is ticked, as the teacher left it.
    bool fenetre_comptee() const { return contenu_.fenetre_comptee; }
    QString texte_statistiques() const;

private:
    void remplir_tableau(const QStringList& illisibles);
    void construire_suivi();
    void copier_tableau();
    void compter_fenetre(bool comptee);

    TableauClasse contenu_;
    std::function<TableauClasse()> avec_incertitudes_;
    QTableWidget* tableau_ = nullptr;
    QCheckBox* compter_fenetre_ = nullptr;
    QCheckBox* suivre_dossier_ = nullptr;
    QLabel* statistiques_ = nullptr;
    QLabel* ligne_dossier_ = nullptr;
};

} // namespace melvorin
