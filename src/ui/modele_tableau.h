// The measurement window's table: a model over the data set, so that rebuilding the table after
// a change is one reset rather than a row per point, whatever the number of points.
#pragma once

#include "common/donnees_mesure.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <optional>

#include <vector>

namespace melvorin {

class ModeleTableau : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeleTableau(const std::vector<PointMesure>* donnees, QString xlabel, QString ylabel,
                  QObject* parent = nullptr);

    // Shows the data set as it is now; the cells hold the values in format g.
    void maj_tableau();
    // One row at `rang`, inserted by `inserer_point`, which puts the point in the data set: the
    // views add that row alone.
    void inserer(int rang, const std::function<void()>& inserer_point);
    void changer_entetes(QString xlabel, QString ylabel);
    // For a series that grows only at its end (a run in time), its rows counted by the table
    // itself: the readings appended since are then shown by ajouts_en_fin(), after the fact.
    void suivre_les_ajouts_en_fin();
    void ajouts_en_fin();
    // How a cell is written (format g by default): column 0 the abscissa, 1 the ordinate.
    using FormatCellule = std::function<QString(const PointMesure& point, int colonne)>;
    void changer_format(FormatCellule format);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<PointMesure>* donnees_;
    QString xlabel_;
    QString ylabel_;
    std::optional<int> lignes_; // the rows shown, when the table counts them itself
    FormatCellule format_;
};

} // namespace melvorin
