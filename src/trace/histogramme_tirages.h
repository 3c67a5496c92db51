// A small plot of Monte-Carlo draws: the histogram's bars, the mean as a line and the interval
// holding 95 % of the draws as dashed lines, with the quantity's name below. The result is never
// a black box: the student sees the spread it came from.
#pragma once

#include "analyse/monte_carlo.h"

#include <QString>
#include <QWidget>

namespace melvorin {

class HistogrammeTirages : public QWidget {
    Q_OBJECT
public:
    // `virgules`: its numbers with decimal commas, for a French report.
    HistogrammeTirages(const ResultatMonteCarlo& tirages, const QString& grandeur,
                       QWidget* parent = nullptr, bool virgules = false);
    QSize sizeHint() const override { return {360, 130}; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    ResultatMonteCarlo tirages_;
    QString grandeur_;
    bool virgules_ = false;
};

} // namespace melvorin
