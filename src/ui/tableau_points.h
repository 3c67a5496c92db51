// The table of a window's points: two 230 px columns under their headings, 18 rows in sight,
// nothing to select or edit, a new row brought into sight without being selected.
#pragma once

class QAbstractItemModel;
class QTableView;

namespace melvorin {

QTableView* construire_tableau_points(QAbstractItemModel* modele);

// The row in sight, without selecting it.
void montrer_ligne(QTableView* tableau, int rang);

} // namespace melvorin
