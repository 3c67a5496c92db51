// The calibration line, the interpolation and the export as the user runs them from the
// toolbar: the boxes and their exact texts, the prompt, the save dialog with its overwrite
// question, and the failures that must leave an existing file untouched.
#include "fichiers/encodage_texte.h"
#include "support/boites_modales.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace melvorin;
using melvorin::test::BoiteVue;
using melvorin::test::DossierAssets;
using melvorin::test::PrincipaleSimulee;
using melvorin::test::RepondeurBoite;
using melvorin::test::RepondeurBoites;
using melvorin::test::RepondeurDialogue;
using melvorin::test::repondre_saisie;

namespace {

// Types a file name in Qt's own save dialog and confirms it, or cancels when the name is empty.
RepondeurDialogue repondre_enregistrement(const QString& chemin, QString* titre = nullptr,
                                          QStringList* filtres = nullptr) {
    // The lambda copies the two output pointers, so the strings they point to must outlive the
    // responder. The export tests keep them as locals declared before it.
    return RepondeurDialogue(QStringLiteral("dialogue_enregistrement"), [=](QWidget* widget) {
        auto* dialogue = qobject_cast<QFileDialog*>(widget);
        // Title and filters are copied out before the dialog is answered, so a cancelled dialog
        // can still have its texts checked.
        if (titre) {
            *titre = dialogue->windowTitle();
        }
        if (filtres) {
            *filtres = dialogue->nameFilters();
        }
        // The empty name leaves through reject(), the same way the dialog's own cancel button
        // does, and nothing is typed.
        if (chemin.isEmpty()) {
            dialogue->reject();
            return;
        }
        // This object name belongs to the file name field of Qt's widget dialog. A native system
        // dialog has no such child, so the window must open Qt's own for this lookup to find
        // anything.
        auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nom->setText(chemin);
        // Return in the name field confirms as a user would, so the overwrite question still comes
        // up when the file exists.
        QTest::keyClick(nom, Qt::Key_Return);
    });
}

// Reads without the Text flag, so "\r\n" stays two bytes on any platform. A file that can't be
// opened gives an empty array, just like an empty file, and so fails a comparison with expected
// contents.
QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

struct Banc {
    DossierAssets dossier;
    PrincipaleSimulee principale;
    QPointer<FenetreMesures> fenetre;

    // True opens the calibration window, which has the regression and interpolation buttons. False
    // opens the conductimetric titration, whose abscissa is a volume.
    explicit Banc(bool etalonnage = true) {
        fenetre = etalonnage ? FenetreMesures::ouvrir_fenetre_etalon(principale.contexte())
                             : FenetreMesures::ouvrir_fenetre_dosage_conduct(principale.contexte());
    }
    ~Banc() {
        if (fenetre) {
            // A window that holds points asks before closing. The answer must be in place before
            // close(), which blocks on that box.
            RepondeurBoite oui(QMessageBox::Yes);
            fenetre->close();
        }
    }
    // Takes the button's object name, such as "bouton_save", and sends a real click, so the
    // button's connection is tested along with the method behind it.
    void cliquer(const char* bouton) {
        QTest::mouseClick(fenetre->findChild<QToolButton*>(QString::fromLatin1(bouton)),
                          Qt::LeftButton);
    }
    void choisir_calibre(const QString& calibre) {
        for (QRadioButton* choix : fenetre->findChildren<QRadioButton*>()) {
            // The label must match exactly, unit included. A text that matches no button clicks
            // nothing, and the caller sees it because calibre_var() has not changed.
            if (choix->text() == calibre) {
                QTest::mouseClick(choix, Qt::LeftButton);
            }
        }
    }
    void points_de_l_exemple() {
        // Recorded directly, without prompt or board reading. The expected fit comes from these
        // values: Σxy = 0.01654 and Σx² = 0.00012, so a line through the origin has K = 0.01654 /
        // 0.00012 = 137.8333.
        for (const PointMesure& point :
             std::vector<PointMesure>{{0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}}) {
            fenetre->enregistrer_point(point);
        }
    }
};

} // namespace

// Each test builds its own Banc, so points and fits never pass from one test to another. The file
// encoding is set outside the bench and has to be reset separately.
class TestEtalonnageExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so the encoding forced by an
    // export test does not reach the next one, even when that test stops on a failed check.
    void cleanup() { remplacer_encodage_fichiers(std::nullopt); }
    void regression_refusee_sous_deux_points();
    void regression_de_l_exemple();
    void interpolation_sans_regression();
    void interpolation_de_l_exemple();
    void interpolation_refusee_data();
    void interpolation_refusee();
    void export_sans_point();
    void export_annule();
    void export_de_l_exemple_puis_remplacement();
    void export_refuse_par_l_encodage();
};

void TestEtalonnageExport::regression_refusee_sous_deux_points() {
    Banc banc;
    // The first pass clicks with no point and the second with one. The point is added at the end
    // of the pass, after the refusal has been checked.
    for (int points = 0; points < 2; ++points) {
        RepondeurBoite boite;
        banc.cliquer("bouton_regression");
        QCOMPARE(boite.boite().titre, QStringLiteral("Erreur"));
        QCOMPARE(boite.boite().texte,
                 QStringLiteral("Il faut au minimum deux points pour une régression."));
        QVERIFY(!banc.fenetre->modele_regression());
        banc.fenetre->enregistrer_point({0.001, 0.1});
    }
}

void TestEtalonnageExport::regression_de_l_exemple() {
    Banc banc;
    banc.points_de_l_exemple();
    // Starts at true so that the check below fails if the callback never runs, instead of passing
    // on an untouched value.
    bool ligne_pendant_la_boite = true;
    RepondeurBoite boite(QMessageBox::Ok, 5000, [&] {
        ligne_pendant_la_boite = banc.fenetre->graphe()->ligne_presente();
    });
    banc.cliquer("bouton_regression");
    QCOMPARE(boite.boite().titre, QStringLiteral("Régression linéaire"));
    QCOMPARE(boite.boite().icone, QMessageBox::Information);
    // R² is centred on the mean ordinate 0.69: the squared residuals add up to 0.0000367 and the
    // squared deviations to 0.3754, so 1 − 0.0000367 / 0.3754 = 0.999902.
    QCOMPARE(boite.boite().texte, QStringLiteral("Modèle : Conductivité = K × Concentration\n\n"
                                                 "K = 137.833333 mS⋅cm⁻¹⋅L⋅mol⁻¹\nR² = 0.999902"));
    // The plot is redrawn once the box is closed.
    QVERIFY(!ligne_pendant_la_boite);
    QVERIFY(banc.fenetre->graphe()->ligne_presente());
    // The legend rounds K and R² to four decimals where the box gives six.
    QCOMPARE(banc.fenetre->graphe()->texte_legende_ligne(),
             QStringLiteral("y = 137.8333x (R² = 0.9999)"));
    QVERIFY(banc.fenetre->modele_regression());
}

void TestEtalonnageExport::interpolation_sans_regression() {
    Banc banc;
    banc.points_de_l_exemple();
    // This answer is not meant to be used: the responder is there to show, through vu(), whether
    // the prompt opened before the refusal.
    RepondeurDialogue saisie = repondre_saisie(QStringLiteral("1"));
    RepondeurBoite boite;
    banc.cliquer("bouton_interpolation");
    QCOMPARE(boite.boite().texte,
             QStringLiteral("Il faut d'abord réaliser une régression linéaire."));
    QVERIFY(!saisie.vu());
}

void TestEtalonnageExport::interpolation_de_l_exemple() {
    Banc banc;
    banc.points_de_l_exemple();
    {
        // The fit reports its result in a box that blocks until answered. The inner scope ends
        // this responder before the loop sets up its own.
        RepondeurBoite boite;
        banc.fenetre->regression_lineaire();
    }
    const double pente = banc.fenetre->modele_regression()->K;
    // Once on the calibre of the fit, then on the other calibre: the slope stays in use.
    for (const char* calibre : {"2 mS/cm", "20 mS/cm"}) {
        banc.choisir_calibre(QString::fromLatin1(calibre));
        QCOMPARE(banc.fenetre->calibre_var(), QString::fromLatin1(calibre));
        QVERIFY(banc.fenetre->modele_regression());
        QCOMPARE(banc.fenetre->modele_regression()->K, pente);
        // Typed as "0.70" and shown as 0.7, since the text is parsed and formatted again. The
        // concentration is 0.7 / 137.8333 = 0.0050786, rounded to 0.005079.
        RepondeurDialogue saisie = repondre_saisie(QStringLiteral("0.70"));
        RepondeurBoite boite;
        banc.cliquer("bouton_interpolation");
        QCOMPARE(saisie.titre(), QStringLiteral("Conductivité (mS/cm) :"));
        QCOMPARE(boite.boite().titre, QStringLiteral("Interpolation"));
        QCOMPARE(boite.boite().texte, QStringLiteral("Pour une conductivité de 0.7 mS/cm :\n\n"
                                                     "Concentration = 0.005079 mol/L"));
    }
    // Nothing is stored: the data set and the fit are as they were.
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(4));
    QVERIFY(banc.fenetre->modele_regression());
    // A new point clears the fit, and the interpolation refuses again.
    banc.fenetre->enregistrer_point({0.01, 1.4});
    RepondeurBoite boite;
    banc.fenetre->interpolation();
    QCOMPARE(boite.boite().texte,
             QStringLiteral("Il faut d'abord réaliser une régression linéaire."));
}

void TestEtalonnageExport::interpolation_refusee_data() {
    QTest::addColumn<QString>("saisie");
    QTest::newRow("virgule") << QStringLiteral("1,2");
    // Unlike the save dialog's responder, an empty text here is confirmed, not cancelled, so it
    // must end in the error box.
    QTest::newRow("vide") << QString();
}

void TestEtalonnageExport::interpolation_refusee() {
    QFETCH(QString, saisie);
    Banc banc;
    banc.points_de_l_exemple();
    // A fit stored by hand gets past the "regression first" refusal. Its values don't matter,
    // because the typed text is rejected before any division by K.
    banc.fenetre->stocker_regression({137.8, 0.99});
    RepondeurDialogue reponse = repondre_saisie(saisie);
    RepondeurBoite boite;
    banc.fenetre->interpolation();
    QCOMPARE(boite.boite().titre, QStringLiteral("Erreur"));
    QCOMPARE(boite.boite().texte, QStringLiteral("Veuillez entrer une valeur numérique valide."));
}

void TestEtalonnageExport::export_sans_point() {
    Banc banc(false);
    // The path is never written. As the refusal must come before the save dialog, the responder
    // only records that no dialog was seen.
    RepondeurDialogue dialogue = repondre_enregistrement(QStringLiteral("/tmp/jamais.csv"));
    RepondeurBoite boite;
    banc.cliquer("bouton_save");
    QCOMPARE(boite.boite().titre, QStringLiteral("Information"));
    QCOMPARE(boite.boite().texte, QStringLiteral("Aucune donnée à exporter."));
    QVERIFY(!dialogue.vu());
}

void TestEtalonnageExport::export_annule() {
    Banc banc(false);
    // One point is enough to get past the "nothing to export" refusal and reach the dialog.
    banc.fenetre->enregistrer_point({12.5, 0.484});
    QTemporaryDir dossier;
    QString titre;
    QStringList filtres;
    RepondeurDialogue dialogue = repondre_enregistrement(QString(), &titre, &filtres);
    RepondeurBoite boite(QMessageBox::Ok, 500);
    banc.fenetre->exporter_csv();
    QVERIFY(dialogue.vu());
    QCOMPARE(titre, QStringLiteral("Enregistrer les données"));
    QCOMPARE(filtres, QStringList{QStringLiteral("Fichiers CSV (*.csv)")});
    // Cancelling is silent: neither a success box nor an error box follows.
    QVERIFY(!boite.boite().vue);
}

void TestEtalonnageExport::export_de_l_exemple_puis_remplacement() {
    // In this encoding "é" is the single byte E9, which fixes both the expected bytes and the file
    // size below.
    remplacer_encodage_fichiers(std::string("WINDOWS-1252"));
    Banc banc(false);
    // Recorded out of order on purpose: the file must list 12.5 before 15.0.
    banc.fenetre->enregistrer_point({15.0, 0.52});
    banc.fenetre->enregistrer_point({12.5, 0.484});
    QTemporaryDir dossier;
    {
        // A name given without its extension gets ".csv".
        RepondeurDialogue dialogue = repondre_enregistrement(dossier.filePath("mesures"));
        // Only one answer is needed, because the file is new and no overwrite question comes
        // before the success box.
        RepondeurBoites boites({QMessageBox::Ok});
        banc.fenetre->exporter_csv();
        QCOMPARE(boites.vues().size(), 1);
        QCOMPARE(boites.vues()[0].titre, QStringLiteral("Succès"));
        QCOMPARE(boites.vues()[0].texte, QStringLiteral("Fichier exporté."));
    }
    const QByteArray octets = lire(dossier.filePath("mesures.csv"));
    // The header takes 37 bytes with its line end, then the rows take 12 and 11. An "é" in UTF-8
    // would make it 61.
    QCOMPARE(octets.size(), 60);
    QCOMPARE(octets,
             QByteArray("Volume (en mL);Conductivit\xe9 (mS/cm)\r\n12,5;0,484\r\n15,0;0,52\r\n"));

    // Exported again over the same file, confirmed: replaced whole.
    banc.fenetre->enregistrer_point({20.0, 0.7});
    {
        RepondeurDialogue dialogue = repondre_enregistrement(dossier.filePath("mesures.csv"));
        // Yes answers the overwrite question and Ok closes the success box, in the order they
        // appear.
        RepondeurBoites boites({QMessageBox::Yes, QMessageBox::Ok});
        banc.fenetre->exporter_csv();
        QCOMPARE(boites.vues().size(), 2);
        QCOMPARE(boites.vues()[1].texte, QStringLiteral("Fichier exporté."));
    }
    // The new volume sorts last, so the expected file is the old one plus one row. Appending to
    // the file instead would have repeated the header and the first rows.
    QCOMPARE(lire(dossier.filePath("mesures.csv")), octets + QByteArray("20,0;0,7\r\n"));
    // Neither a temporary file nor a doubled "mesures.csv.csv" is left in the folder.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{"mesures.csv"});
}

void TestEtalonnageExport::export_refuse_par_l_encodage() {
    // This Cyrillic code page has no "é", so the header's "Conductivité" can't be encoded and the
    // export must fail.
    remplacer_encodage_fichiers(std::string("WINDOWS-1251"));
    Banc banc;
    banc.fenetre->enregistrer_point({0.002, 0.28});
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("etalonnage.csv");
    QFile ancien(chemin);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien;contenu\r\n");
    // Closing flushes the old contents to disk before the export meets the file.
    ancien.close();
    RepondeurDialogue dialogue = repondre_enregistrement(chemin);
    // The overwrite is accepted, so the failure comes after the user has agreed to lose the old
    // file: the hardest case for keeping it.
    RepondeurBoites boites({QMessageBox::Yes, QMessageBox::Ok});
    banc.fenetre->exporter_csv();
    QCOMPARE(boites.vues().size(), 2);
    QCOMPARE(boites.vues()[1].titre, QStringLiteral("Erreur"));
    QVERIFY(
        boites.vues()[1].texte.startsWith(QStringLiteral("Impossible d'écrire le fichier :\n")));
    // The message names the character that could not be encoded.
    QVERIFY(boites.vues()[1].texte.contains(QStringLiteral("« é »")));
    // The old bytes must survive, and the next check makes sure no partial file remains beside
    // them.
    QCOMPARE(lire(chemin), QByteArray("ancien;contenu\r\n"));
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{"etalonnage.csv"});
}

QTEST_MAIN(TestEtalonnageExport)
#include "tst_etalonnage_export.moc"
