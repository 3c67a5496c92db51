// "Résultats de la classe": for each pair's file, its result by the window's method (or why there
// is none), the window's own, and the class's mean, standard deviation and u_A; the files that
// could not be read, with the reader's reason.
#pragma once

#include "experience/comparaison_classe.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace melvorin {

class DialogueClasse : public QDialog {
    Q_OBJECT
public:
    // `illisibles`: "file name : reason" for each file the reader refused. The box "Compter
    // cette fenêtre dans les statistiques" starts as `tableau.fenetre_comptee`.
    DialogueClasse(TableauClasse tableau, const QStringList& illisibles, QWidget* parent);

    QTableWidget* tableau() const { return tableau_; }
    QString texte_statistiques() const;

private:
    void remplir_tableau(const QStringList& illisibles);
    void copier_tableau();
    void compter_fenetre(bool comptee);

    TableauClasse contenu_;
    QTableWidget* tableau_ = nullptr;
    QCheckBox* compter_fenetre_ = nullptr;
    QLabel* statistiques_ = nullptr;
};

} // namespace melvorin
