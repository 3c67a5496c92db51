/*
 * Builds a push button whose picture and text are two child labels in a vertical layout, and
 * answers texte and a_une_image from those labels.
 */
#include "app/bouton_lanceur.h"

#include <QLabel>
#include <QVBoxLayout>

namespace melvorin {

BoutonLanceur::BoutonLanceur(const QString& texte, const QPixmap& image, QWidget* parent)
    : QPushButton(parent)
    , image_(new QLabel(this))
    , texte_(new QLabel(texte, this)) {
    // The button's own text stays empty, so assistive tools need the name set here.
    setAccessibleName(texte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    constexpr int espace_image_texte = 6; // px
    image_->setObjectName(QStringLiteral("image"));
    image_->setPixmap(image);
    // A hidden label takes no room in the layout, so the text alone is centred.
    image_->setVisible(!image.isNull());
    texte_->setObjectName(QStringLiteral("texte"));
    texte_->setAlignment(Qt::AlignCenter);
    // The labels only draw: clicks and hovering belong to the button.
    for (QLabel* etiquette : {image_, texte_}) {
        etiquette->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* disposition = new QVBoxLayout(this);
    disposition->setSpacing(espace_image_texte);
    disposition->addStretch();
    disposition->addWidget(image_, 0, Qt::AlignHCenter);
    disposition->addWidget(texte_, 0, Qt::AlignHCenter);
    disposition->addStretch();
}

QString BoutonLanceur::texte() const {
    return texte_->text();
}

bool BoutonLanceur::a_une_image() const {
    return !image_->pixmap().isNull();
}

} // namespace melvorin
