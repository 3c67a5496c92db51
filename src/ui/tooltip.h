// ToolTip: the help bubble shown while the pointer is over a widget.
//
// Unlike Qt's own tooltips it shows at once, with no delay, at a fixed place below the widget
// (20 px right of its left edge, 5 px below its bottom edge) and stays until the pointer leaves.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

class QEvent;
class QWidget;

namespace melvorin {

class ToolTip {
public:
    // Attaches a tooltip to the widget: the pointer entering the widget shows the bubble and
    // leaving it hides it. The tooltip belongs to the widget and lives as long as it does.
    static ToolTip& attacher(QWidget* widget, const QString& text);

    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;
    ~ToolTip();

    // The pointer event is not looked at; both may be called without one.
    void show_tip(QEvent* evenement = nullptr);
    void hide_tip(QEvent* evenement = nullptr);

    QWidget* widget() const { return widget_; }
    const QString& text() const { return text_; }
    // The bubble while it is shown, null otherwise.
    QLabel* tipwindow() const { return tipwindow_; }

private:
    ToolTip(QWidget* widget, QString text);
    friend class FiltreSurvol;

    QWidget* widget_;
    QString text_;
    QPointer<QLabel> tipwindow_;
};

} // namespace melvorin
