#include "ui/tableau_points.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace melvorin {
namespace {

constexpr int largeur_colonne = 230; // px

} // namespace

QTableView* construire_tableau_points(QAbstractItemModel* modele) {
    auto* tableau = new QTableView;
    tableau->setObjectName(QStringLiteral("tableau"));
    tableau->setModel(modele);
    tableau->verticalHeader()->hide();
    tableau->horizontalHeader()->setSectionsClickable(false);
    tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableau->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    tableau->setColumnWidth(0, largeur_colonne);
    tableau->setColumnWidth(1, largeur_colonne);
    tableau->setSelectionMode(QAbstractItemView::NoSelection);
    tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau->setFocusPolicy(Qt::NoFocus);
    tableau->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tableau->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableau->verticalHeader()->setDefaultSectionSize(tableau->fontMetrics().height() + 6);
    // Two 230 px columns, the scroll bar and the frame; 18 rows under the headings.
    const int largeur = 2 * largeur_colonne + tableau->verticalScrollBar()->sizeHint().width() +
                        2 * tableau->frameWidth();
    tableau->setFixedWidth(largeur);
    return tableau;
}

void montrer_ligne(QTableView* tableau, int rang) {
    // The view lays its rows out first, or the scroll bar's range would still be that of the old
    // rows.
    tableau->doItemsLayout();
    tableau->scrollTo(tableau->model()->index(rang, 0), QAbstractItemView::EnsureVisible);
}

} // namespace melvorin
