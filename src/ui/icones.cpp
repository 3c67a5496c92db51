/*
 * Reads pictures from the assets directory and turns them into pixmaps. Both public loaders go
 * through one private function, told apart by an optional size, and a null pixmap carries a
 * failure back to the caller. The window icon takes a separate path that writes no diagnostic.
 */
#include "ui/icones.h"

#include "ui/diagnostics.h"
#include "ui/ressources.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QWidget>

#include <optional>

namespace melvorin {
namespace {

QPixmap charger_image(const QString& nom_fichier, std::optional<QSize> taille) {
    QImageReader lecteur(resource_path(nom_fichier));
    // The reader keeps the reason of a failed read, which errorString() puts in the diagnostic
    // line.
    QImage image = lecteur.read();
    if (image.isNull()) {
        ecrire_diagnostic(ligne_erreur_chargement(nom_fichier, lecteur.errorString()));
        return {};
    }
    if (taille) {
        // A 128 × 64 picture asked for at 64 × 64 is squeezed in width only.
        image = image.scaled(*taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // A decoded image can still fail to become a pixmap; the reader has no error text for that, so
    // the message is given here.
    if (pixmap.isNull()) {
        ecrire_diagnostic(ligne_erreur_chargement(
            nom_fichier, QStringLiteral("conversion de l'image impossible")));
    }
    return pixmap;
}

} // namespace

QPixmap charger_icone(const QString& nom_fichier, QSize size) {
    return charger_image(nom_fichier, size);
}

QPixmap charger_image_naturelle(const QString& nom_fichier) {
    return charger_image(nom_fichier, std::nullopt);
}

IconesPrincipales charger_icones() {
    IconesPrincipales icones;
    icones.icone_etalon = charger_icone(QStringLiteral("icone_etalon.png"));
    icones.icone_conduct = charger_icone(QStringLiteral("icone_conduct.png"));
    icones.icone_ph = charger_icone(QStringLiteral("icone_ph.png"));
    icones.icone_measure = charger_icone(QStringLiteral("measure.png"));
    icones.icone_apropos = charger_icone(QStringLiteral("icone_apropos.png"));
    icones.icone_quitter = charger_icone(QStringLiteral("icone_quitter.png"));
    icones.icone_refresh = charger_icone(QStringLiteral("refresh.png"), taille_icone_rafraichir);
    return icones;
}

void appliquer_icone_fenetre(QWidget* fenetre) {
    const QString chemin = resource_path(QStringLiteral("Melvorin.ico"));
    // QIcon(path) is not null even for a missing or broken file: check that it decodes first.
    if (QImageReader(chemin).read().isNull()) {
        return;
    }
    fenetre->setWindowIcon(QIcon(chemin));
}

} // namespace melvorin
