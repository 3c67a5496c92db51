// Asset lookup, the icon loader, the main window's icons and the window icon rule, run in a
// scratch working directory whose assets are copied, removed or broken on purpose.
#include "support/capture_sortie.h"
#include "support/dossier_assets.h"
#include "ui/icones.h"
#include "ui/ressources.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace melvorin;
using melvorin::test::CaptureSortie;
using melvorin::test::DossierAssets;

namespace {

// Loads images from a scratch assets folder and checks both the pixmaps that come back and the
// text written to the output. A test that needs files first builds a DossierAssets, then alters
// it, and starts a CaptureSortie just before the call under test, so the captured lines belong to
// that call. A failed image must give a null pixmap and one line starting with the text built
// here, except for the window icon, which fails in silence. The list of pixmaps and the list of
// file names below share one order, and tests pair them by index.
QString ligne_attendue_debut(const QString& nom) {
    return QStringLiteral("\u26A0\uFE0F Erreur chargement %1 : ").arg(nom);
}

// Puts the fields in the order of fichiers_principaux. A new icon must be added to both lists at
// the same position, or the tests would compare an icon with another one's file name.
QList<QPixmap> en_liste(const IconesPrincipales& icones) {
    return {icones.icone_etalon,  icones.icone_conduct, icones.icone_ph,     icones.icone_measure,
            icones.icone_apropos, icones.icone_quitter, icones.icone_refresh};
}

// The order is also the one in which charger_icones must report its failures, as the test without
// an assets folder checks line by line.
const QStringList fichiers_principaux = {
    QStringLiteral("icone_etalon.png"),  QStringLiteral("icone_conduct.png"),
    QStringLiteral("icone_ph.png"),      QStringLiteral("measure.png"),
    QStringLiteral("icone_apropos.png"), QStringLiteral("icone_quitter.png"),
    QStringLiteral("refresh.png"),
};

} // namespace

class TestIcones : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chemin_dans_le_repertoire_courant();
    void chemin_dans_le_paquet_quand_il_est_marque();
    void toutes_les_images_livrees_se_chargent();
    void image_etiree_a_la_taille_demandee();
    void image_en_echec_data();
    void image_en_echec();
    void icones_principales_dans_l_ordre_data();
    void icones_principales_dans_l_ordre();
    void sans_dossier_assets_une_ligne_par_image();
    void icone_de_fenetre_a_toutes_les_tailles();
    void icone_de_fenetre_absente_en_silence();
};

void TestIcones::chemin_dans_le_repertoire_courant() {
    DossierAssets dossier;
    QCOMPARE(resource_path(QStringLiteral("add.png")),
             QDir::toNativeSeparators(QDir(dossier.chemin()).absolutePath() +
                                      QStringLiteral("/assets/add.png")));
    // Nothing checks that the file exists.
    QVERIFY(resource_path(QStringLiteral("absent.png")).endsWith(QStringLiteral("absent.png")));
}

// Calls the same function twice with the same arguments, before and after the marker file is
// created, so the marker alone explains the change from the current directory to the package's
// data directory.
void TestIcones::chemin_dans_le_paquet_quand_il_est_marque() {
    QTemporaryDir prefixe;
    QDir(prefixe.path()).mkpath(QStringLiteral("bin"));
    const QString programme = prefixe.path() + QStringLiteral("/bin");
    const QString courant = QStringLiteral("/tmp");
    QCOMPARE(choisir_repertoire_base(programme, courant), courant);

    const QString donnees = chemin_donnees_paquet(programme);
    // QFile creates a file but not its parent folders, so the directory has to exist before the
    // marker is opened. The marker stays empty: its presence is what counts.
    QDir().mkpath(donnees);
    QFile marqueur(donnees + QStringLiteral("/") + QLatin1String(nom_marqueur_paquet));
    QVERIFY(marqueur.open(QIODevice::WriteOnly));
    marqueur.close();
    QCOMPARE(choisir_repertoire_base(programme, courant), donnees);
#ifndef Q_OS_WIN
    // Outside Windows the data directory is found from the program's own: <prefix>/bin leads to
    // <prefix>/share/melvorin.
    QCOMPARE(donnees, QDir::cleanPath(prefixe.path() + QStringLiteral("/share/melvorin")));
#endif
}

void TestIcones::toutes_les_images_livrees_se_chargent() {
    DossierAssets dossier;
    CaptureSortie sortie;
    for (const QString& nom : QDir(QStringLiteral("assets")).entryList(QDir::Files)) {
        QVERIFY2(!charger_icone(nom, QSize(48, 48)).isNull(), qPrintable(nom));
    }
    // Without this count the loop above would also pass on an empty or incomplete folder.
    QCOMPARE(QDir(QStringLiteral("assets")).entryList(QDir::Files).size(), 15);
    // This loader takes no size and must keep the picture's own dimensions.
    const QPixmap splash = charger_image_naturelle(QStringLiteral("Splashscreen.jpg"));
    QCOMPARE(splash.size(), QSize(600, 380));
    QCOMPARE(sortie.lignes(), QStringList());
}

void TestIcones::image_etiree_a_la_taille_demandee() {
    DossierAssets dossier;
    // A 2:1 picture makes the difference visible: keeping its proportions would give 64 × 32 or
    // leave borders, while the default size here is a full 64 × 64.
    QImage large(100, 50, QImage::Format_ARGB32);
    large.fill(Qt::red);
    QVERIFY(large.save(QStringLiteral("assets/large.png")));
    const QPixmap icone = charger_icone(QStringLiteral("large.png"));
    QCOMPARE(icone.size(), QSize(64, 64));
    // Stretched, not bordered: the corners are the picture's colour.
    QCOMPARE(icone.toImage().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(icone.toImage().pixelColor(63, 63), QColor(Qt::red));
}

void TestIcones::image_en_echec_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu"); // empty: the file is removed

    QTest::newRow("fichier absent") << QStringLiteral("add.png") << QByteArray();
    QTest::newRow("pas une image")
        << QStringLiteral("save.png") << QByteArray("ceci n'est pas une image\n");
    // The length is given because the data holds zero bytes, where a construction from a plain C
    // string would stop after 8. The 16 bytes begin like a PNG and end at the name of its first
    // chunk, so the failure comes after the format is recognised.
    QTest::newRow("png tronque") << QStringLiteral("delete.png")
                                 << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void TestIcones::image_en_echec() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    DossierAssets dossier;
    if (contenu.isEmpty()) {
        dossier.retirer(nom);
    } else {
        dossier.ecrire(nom, contenu);
    }
    // The capture starts once the files are in place, so it holds the output of the load alone.
    CaptureSortie sortie;
    const QPixmap icone = charger_icone(nom, QSize(48, 48));
    const QStringList lignes = sortie.lignes();
    QVERIFY(icone.isNull());
    // Also protects lignes[0] below, since a failed QCOMPARE leaves the test.
    QCOMPARE(lignes.size(), 1);
    QVERIFY2(lignes[0].startsWith(ligne_attendue_debut(nom)), qPrintable(lignes[0]));
    QVERIFY(lignes[0].size() > ligne_attendue_debut(nom).size()); // the failure's own text
    QVERIFY2(!lignes[0].contains(dossier.chemin()), "the line names the file, not its path");
}

void TestIcones::icones_principales_dans_l_ordre_data() {
    // One file from the middle of the list and the last one, at indexes 2 and 6.
    QTest::addColumn<QString>("absent");
    QTest::newRow("icone_ph.png") << QStringLiteral("icone_ph.png");
    QTest::newRow("refresh.png") << QStringLiteral("refresh.png");
}

void TestIcones::icones_principales_dans_l_ordre() {
    QFETCH(QString, absent);
    DossierAssets dossier;
    dossier.retirer(absent);
    CaptureSortie sortie;
    const QList<QPixmap> icones = en_liste(charger_icones());
    const QStringList lignes = sortie.lignes();

    QCOMPARE(lignes.size(), 1);
    QVERIFY(lignes[0].startsWith(ligne_attendue_debut(absent)));
    // A missing image leaves a null pixmap in its own place; the others must neither shift nor be
    // lost. The refresh icon is loaded at 30 × 30, the other six at 64 × 64.
    for (int i = 0; i < fichiers_principaux.size(); ++i) {
        const bool attendu_absent = fichiers_principaux[i] == absent;
        QCOMPARE(icones[i].isNull(), attendu_absent);
        if (!attendu_absent) {
            const QSize taille = fichiers_principaux[i] == QStringLiteral("refresh.png")
                                     ? QSize(30, 30)
                                     : QSize(64, 64);
            QCOMPARE(icones[i].size(), taille);
        }
    }
}

void TestIcones::sans_dossier_assets_une_ligne_par_image() {
    DossierAssets dossier(DossierAssets::Contenu::sans_dossier_assets);
    CaptureSortie sortie;
    const QList<QPixmap> icones = en_liste(charger_icones());
    const QStringList lignes = sortie.lignes();
    // One line for each image, seven in all: the first failure must not stop the rest. The equal
    // sizes also make lignes[i] valid in the loop.
    QCOMPARE(lignes.size(), fichiers_principaux.size());
    for (int i = 0; i < fichiers_principaux.size(); ++i) {
        QVERIFY(icones[i].isNull());
        QVERIFY2(lignes[i].startsWith(ligne_attendue_debut(fichiers_principaux[i])),
                 qPrintable(lignes[i]));
    }
}

void TestIcones::icone_de_fenetre_a_toutes_les_tailles() {
    DossierAssets dossier;
    QWidget fenetre;
    appliquer_icone_fenetre(&fenetre);
    // The sizes offered by the icon itself. The checks ask for three of them and accept others
    // besides.
    const QList<QSize> tailles = fenetre.windowIcon().availableSizes();
    QVERIFY(tailles.contains(QSize(16, 16)));
    QVERIFY(tailles.contains(QSize(32, 32)));
    QVERIFY(tailles.contains(QSize(256, 256)));
}

void TestIcones::icone_de_fenetre_absente_en_silence() {
    DossierAssets dossier;
    dossier.ecrire(QStringLiteral("Melvorin.ico"), QByteArray("abimee"));
    QWidget fenetre;
    // The key is read before any call. Finding the same key at the end shows that neither the
    // damaged file nor the missing one replaced the icon.
    const qint64 icone_par_defaut = fenetre.windowIcon().cacheKey();
    CaptureSortie sortie;
    appliquer_icone_fenetre(&fenetre);
    dossier.retirer(QStringLiteral("Melvorin.ico"));
    appliquer_icone_fenetre(&fenetre);
    // Raw bytes rather than lines, so that even a stray newline would fail.
    QCOMPARE(sortie.octets(), QByteArray());
    QCOMPARE(fenetre.windowIcon().cacheKey(), icone_par_defaut);
}

QTEST_MAIN(TestIcones)
#include "tst_icones.moc"
