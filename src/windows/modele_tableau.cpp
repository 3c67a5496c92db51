#include "windows/modele_tableau.h"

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
    endResetModel();
}

void ModeleTableau::inserer(int rang, const std::function<void()>& inserer_point) {
    beginInsertRows({}, rang, rang);
    inserer_point();
    endInsertRows();
}

void ModeleTableau::changer_entetes(QString xlabel, QString ylabel) {
    xlabel_ = std::move(xlabel);
    ylabel_ = std::move(ylabel);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
}

int ModeleTableau::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(donnees_->size());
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
    return texte(formater_g(index.column() == 0 ? point.abscisse : point.ordonnee));
}

QVariant ModeleTableau::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == 0 ? xlabel_ : ylabel_;
}

} // namespace melvorin
