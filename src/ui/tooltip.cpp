#include "ui/tooltip.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <memory>

namespace melvorin {

// Forwards the widget's pointer-enter and pointer-leave events to its ToolTip, and owns it: as a
// child of the widget it is destroyed with it.
class FiltreSurvol : public QObject {
public:
    FiltreSurvol(QWidget* widget, const QString& text)
        : QObject(widget)
        , tooltip_(new ToolTip(widget, text)) {
        widget->installEventFilter(this);
    }

    ToolTip& tooltip() { return *tooltip_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Enter) {
            tooltip_->show_tip(evenement);
        } else if (evenement->type() == QEvent::Leave) {
            tooltip_->hide_tip(evenement);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    std::unique_ptr<ToolTip> tooltip_;
};

namespace {
constexpr int decalage_bulle_x = 20; // px right of the widget's left edge
constexpr int decalage_bulle_y = 5;  // px below the widget's bottom edge
} // namespace

ToolTip& ToolTip::attacher(QWidget* widget, const QString& text) {
    return (new FiltreSurvol(widget, text))->tooltip();
}

ToolTip::ToolTip(QWidget* widget, QString text)
    : widget_(widget)
    , text_(std::move(text)) {}

ToolTip::~ToolTip() {
    hide_tip();
}

void ToolTip::show_tip(QEvent*) {
    if (tipwindow_ || text_.isEmpty()) {
        return;
    }
    const QPoint coin = widget_->mapToGlobal(QPoint(0, 0));
    auto* bulle = new QLabel(text_, widget_, Qt::ToolTip | Qt::FramelessWindowHint);
    bulle->setObjectName(QStringLiteral("bulle_aide"));
    bulle->setAttribute(Qt::WA_ShowWithoutActivating);
    bulle->setFont(QFont(QStringLiteral("Arial"), 10));
    bulle->setStyleSheet(
        QStringLiteral("QLabel { background-color: #ffffe0; color: black; border: 1px solid black;"
                       " padding: 0px 4px; }"));
    // The text starts at the 4 px padding: a bordered label would add an indent of its own.
    bulle->setIndent(0);
    bulle->adjustSize();
    bulle->move(coin.x() + decalage_bulle_x, coin.y() + widget_->height() + decalage_bulle_y);
    bulle->show();
    tipwindow_ = bulle;
}

void ToolTip::hide_tip(QEvent*) {
    if (tipwindow_) {
        delete tipwindow_.data();
        tipwindow_ = nullptr;
    }
}

} // namespace melvorin
