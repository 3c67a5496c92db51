/*
 * Presents a vector of points it does not own as a two-column table. The row count has two modes:
 * read live from the vector, or, once suivre_les_ajouts_en_fin() has been called, held in lignes_
 * and moved only between the model's own signals. In the second mode points may be appended first
 * and announced afterwards.
 */
#include "ui/modele_tableau.h"

#include "common/texte_nombre.h"
#include "ui/texte_qt.h"

namespace melvorin {

ModeleTableau::ModeleTableau(const std::vector<PointMesure>* donnees, QString xlabel,
                             QString ylabel, QObject* parent)
    : QAbstractTableModel(parent)
    , donnees_(donnees)
    , xlabel_(std::move(xlabel))
    , ylabel_(std::move(ylabel)) {}

void ModeleTableau::maj_tableau() {
    beginResetModel();
    if (lignes_) {
        lignes_ = int(donnees_->size());
    }
    endResetModel();
}

void ModeleTableau::inserer(int rang, const std::function<void()>& inserer_point) {
    beginInsertRows({}, rang, rang);
    // The point has to go in between the two signals and exactly at `rang`, the place the views
    // were told.
    inserer_point();
    if (lignes_) {
        lignes_ = int(donnees_->size());
    }
    endInsertRows();
}

void ModeleTableau::suivre_les_ajouts_en_fin() {
    beginResetModel();
    lignes_ = int(donnees_->size());
    endResetModel();
}

// The rows before lignes_ are unchanged by an append, so the views see the new rows appear only
// between the insertion's two signals, as the model's contract asks.
void ModeleTableau::ajouts_en_fin() {
    const int total = int(donnees_->size());
    // With no count of its own, or when the series has not grown, there is no appended range to
    // announce, so the whole table is reset.
    if (!lignes_ || total <= *lignes_) {
        maj_tableau();
        return;
    }
    // With 5 rows shown and 8 points, rows 5 to 7 are announced.
    beginInsertRows({}, *lignes_, total - 1);
    lignes_ = total;
    endInsertRows();
}

void ModeleTableau::changer_format(FormatCellule format) {
    format_ = std::move(format);
    // An empty table has no last cell to name in the signal.
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 1));
    }
}

void ModeleTableau::changer_entetes(QString xlabel, QString ylabel) {
    xlabel_ = std::move(xlabel);
    ylabel_ = std::move(ylabel);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
}

int ModeleTableau::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : lignes_.value_or(int(donnees_->size()));
}

int ModeleTableau::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ModeleTableau::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const PointMesure& point = (*donnees_)[std::size_t(index.row())];
    if (format_) {
        return format_(point, index.column());
    }
    return texte(formater_g(index.column() == 0 ? point.abscisse : point.ordonnee));
}

QVariant ModeleTableau::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == 0 ? xlabel_ : ylabel_;
}

} // namespace melvorin
