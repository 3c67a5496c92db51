// A launcher button of the main window: its picture above its text, the pair centred in the
// button whatever the button's size (Qt's tool buttons pin the picture to the top edge).
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QLabel;

namespace melvorin {

class BoutonLanceur : public QPushButton {
    Q_OBJECT
public:
    // A null picture gives a button that shows its text alone.
    BoutonLanceur(const QString& texte, const QPixmap& image, QWidget* parent = nullptr);

    QString texte() const;
    bool a_une_image() const;

private:
    QLabel* image_;
    QLabel* texte_;
};

} // namespace melvorin
