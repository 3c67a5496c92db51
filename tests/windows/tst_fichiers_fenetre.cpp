// The plot as a picture (clipboard, PNG, SVG, PDF), and exported points opened again, as the user
// runs them from the plot's menu: the dialogs, the files read back, the boxes, and the safe
// write that never destroys an existing file.
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "support/boites_modales.h"
#include "support/disque_limite.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures.h"

#include <QClipboard>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace melvorin;
using melvorin::test::DossierAssets;
using melvorin::test::PrincipaleSimulee;
using melvorin::test::RepondeurBoite;
using melvorin::test::RepondeurDialogue;
using melvorin::test::repondre_fichier;
using melvorin::test::traiter_suppressions;

namespace {

QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
}

struct Banc {
    DossierAssets dossier;
    PrincipaleSimulee principale;
    QPointer<FenetreMesures> fenetre;
    QTemporaryDir temporaire;

    Banc() {
        fenetre = FenetreMesures::ouvrir_fenetre_dosage_ph(principale.contexte());
        QCoreApplication::processEvents();
    }
    ~Banc() {
        if (fenetre) {
            RepondeurBoite oui(QMessageBox::Yes);
            fenetre->close();
            traiter_suppressions();
        }
    }
    QString chemin(const QString& nom) const { return temporaire.filePath(nom); }
    void points_du_titrage() {
        for (int i = 0; i <= 20; ++i) {
            fenetre->enregistrer_point({double(i), 3 + 8 / (1 + std::exp(-2.0 * (i - 10)))});
        }
    }
};

} // namespace

class TestFichiersFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { remplacer_encodage_fichiers(std::nullopt); }
    void copier_le_graphique();
    void enregistrer_le_graphique_data();
    void enregistrer_le_graphique();
    void echec_d_enregistrement_laisse_le_fichier();
    void ouvrir_des_points();
    void ouvrir_un_fichier_refuse_data();
    void ouvrir_un_fichier_refuse();
    void dialogues_dans_le_dernier_dossier();
    void exporter_pour_la_modelisation();
};

void TestFichiersFenetre::copier_le_graphique() {
    Banc banc;
    banc.points_du_titrage();
    const auto menu = banc.fenetre->menu_graphe(std::nullopt);
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Copier le graphique")) {
            action->trigger();
        }
    }
    const QImage image = QGuiApplication::clipboard()->image();
    const QSize vue = banc.fenetre->graphe()->viewport()->size();
    QCOMPARE(image.width(), 2 * vue.width());
    QCOMPARE(image.height(), 2 * vue.height());
    // The points are there: blue pixels.
    int bleus = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor couleur = image.pixelColor(x, y);
            bleus += couleur.blue() > 200 && couleur.red() < 60 && couleur.green() < 60 ? 1 : 0;
        }
    }
    QVERIFY2(bleus > 21 * 20, qPrintable(QString::number(bleus)));
}

void TestFichiersFenetre::enregistrer_le_graphique_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("png par defaut") << QString();
    QTest::newRow("png") << QStringLiteral("graphique.png");
    QTest::newRow("svg") << QStringLiteral("graphique.svg");
    QTest::newRow("pdf") << QStringLiteral("graphique.pdf");
}

void TestFichiersFenetre::enregistrer_le_graphique() {
    QFETCH(QString, nom);
    Banc banc;
    banc.points_du_titrage();
    QString propose;
    const QString chemin =
        banc.chemin(nom.isEmpty() ? QStringLiteral("Dosage pHmétrique.png") : nom);
    {
        auto dialogue = repondre_fichier(QStringLiteral("dialogue_graphique"),
                                         nom.isEmpty() ? banc.temporaire.path() : chemin, &propose);
        RepondeurBoite aucune_erreur(QMessageBox::Ok, 2000);
        banc.fenetre->enregistrer_graphique();
        QVERIFY2(!aucune_erreur.boite().vue, qPrintable(aucune_erreur.boite().texte));
    }
    QCOMPARE(propose, QStringLiteral("Dosage pHmétrique.png"));
    const QByteArray octets = lire(chemin);
    QVERIFY(!octets.isEmpty());
    const QString format = QFileInfo(chemin).suffix();
    if (format == QStringLiteral("png")) {
        QImage image;
        QVERIFY(image.loadFromData(octets, "PNG"));
        QVERIFY(image.width() >= 1600);
        const QSize vue = banc.fenetre->graphe()->viewport()->size();
        QVERIFY(std::abs(double(image.width()) / image.height() -
                         double(vue.width()) / vue.height()) < 0.01);
    } else if (format == QStringLiteral("svg")) {
        // Well-formed XML, with one vector disc per point (not a picture of them).
        QXmlStreamReader xml(octets);
        int disques = 0;
        bool titre = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (xml.name() == QStringLiteral("ellipse") ||
                                         xml.name() == QStringLiteral("circle"))) {
                ++disques;
            }
            if (xml.isStartElement() && xml.name() == QStringLiteral("title")) {
                titre = xml.readElementText() == QStringLiteral("Dosage pHmétrique");
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(disques >= 21, qPrintable(QString::number(disques)));
        QVERIFY(titre);
        QVERIFY(!octets.contains("<image"));
    } else {
        QVERIFY(octets.startsWith("%PDF-"));
        QVERIFY(octets.trimmed().endsWith("%%EOF"));
    }
}

// A failure is a box that says why, and an existing file chosen as the target is left exactly as
// it was: the disk fills up (simulated by a file size limit) while the new picture is written.
void TestFichiersFenetre::echec_d_enregistrement_laisse_le_fichier() {
    Banc banc;
    banc.points_du_titrage();
    const QString existant = banc.chemin(QStringLiteral("ancien.png"));
    ecrire(existant, "ancien contenu");
    QList<test::BoiteVue> boites;
    {
        const test::DisqueLimite disque_plein(4096);
        auto dialogue = repondre_fichier(QStringLiteral("dialogue_graphique"), existant);
        // The dialog's own question about replacing the file, then the error box.
        test::RepondeurBoites reponses({QMessageBox::Yes, QMessageBox::Ok});
        banc.fenetre->enregistrer_graphique();
        boites = reponses.vues();
    }
    QCOMPARE(boites.size(), 2);
    QCOMPARE(boites[1].titre, QStringLiteral("Erreur"));
    QVERIFY2(
        boites[1].texte.startsWith(QStringLiteral("Impossible d'enregistrer le graphique :\n")),
        qPrintable(boites[1].texte));
    QCOMPARE(lire(existant), QByteArray("ancien contenu"));
    QCOMPARE(QDir(banc.temporaire.path()).entryList(QDir::Files), QStringList{"ancien.png"});
}

// An exported file opened in a window that holds points: asked first, replaced, undone.
void TestFichiersFenetre::ouvrir_des_points() {
    remplacer_encodage_fichiers(std::string("WINDOWS-1252"));
    Banc banc;
    const std::vector<PointMesure> fichier = {{0, 3.2}, {5, 4.76}, {9.8, 6.4}, {10, 8.7}};
    const QString chemin = banc.chemin(QStringLiteral("dosage.csv"));
    ecrire(chemin, QByteArray::fromStdString(std::get<std::string>(encoder_texte(
                       ecrire_enregistrements("Volume (mL)", "pH", fichier), "WINDOWS-1252"))));
    banc.fenetre->enregistrer_point({1, 1});
    const auto avant = banc.fenetre->donnees();

    // "Non": nothing changes.
    {
        auto dialogue = repondre_fichier(QStringLiteral("dialogue_ouverture"), chemin);
        RepondeurBoite non(QMessageBox::No);
        banc.fenetre->ouvrir_points();
        QCOMPARE(non.boite().titre, QStringLiteral("Confirmation"));
        QCOMPARE(
            non.boite().texte,
            QStringLiteral("Remplacer les 1 points de la fenêtre par les 4 points du fichier ?"));
    }
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(1));
    // "Oui": the file's points, the table and the plot with them.
    {
        auto dialogue = repondre_fichier(QStringLiteral("dialogue_ouverture"), chemin);
        RepondeurBoite oui(QMessageBox::Yes);
        banc.fenetre->ouvrir_points();
    }
    QCOMPARE(banc.fenetre->donnees().size(), fichier.size());
    for (std::size_t i = 0; i < fichier.size(); ++i) {
        QCOMPARE(banc.fenetre->donnees()[i].abscisse, fichier[i].abscisse);
        QCOMPARE(banc.fenetre->donnees()[i].ordonnee, fichier[i].ordonnee);
    }
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), fichier.size());
    // An opening is a change of the data set like another: it can be undone.
    banc.fenetre->annuler();
    QCOMPARE(banc.fenetre->donnees().size(), avant.size());
    // Into an empty window: no question.
    {
        RepondeurBoite oui(QMessageBox::Yes);
        banc.fenetre->supprimer_donnees();
    }
    auto dialogue = repondre_fichier(QStringLiteral("dialogue_ouverture"), chemin);
    RepondeurBoite aucune(QMessageBox::Ok, 1500);
    banc.fenetre->ouvrir_points();
    QVERIFY(!aucune.boite().vue);
    QCOMPARE(banc.fenetre->donnees().size(), fichier.size());
}

void TestFichiersFenetre::ouvrir_un_fichier_refuse_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<QString>("debut_du_texte");
    QTest::newRow("autre fenetre")
        << QByteArray("Volume (en mL);Conductivit\xE9 (mS/cm)\r\n1,0;0,5\r\n") << qint64(0)
        << QStringLiteral("Impossible d'ouvrir les points :\nLigne 1 : l'en-tête");
    QTest::newRow("texte dans un nombre")
        << QByteArray("Volume (mL);pH\r\n1;3\r\n2;3,5\r\n12,5 mL;7\r\n") << qint64(0)
        << QStringLiteral("Impossible d'ouvrir les points :\n"
                          "Ligne 4 : « 12,5 mL » n'est pas un nombre.");
    QTest::newRow("trop gros") << QByteArray("Volume (mL);pH\r\n") << qint64(65) * 1024 * 1024
                               << QStringLiteral("Impossible d'ouvrir les points :\nle fichier");
}

// Refused with a box that names the line; nothing changes.
void TestFichiersFenetre::ouvrir_un_fichier_refuse() {
    QFETCH(QByteArray, octets);
    QFETCH(qint64, taille);
    QFETCH(QString, debut_du_texte);
    remplacer_encodage_fichiers(std::string("WINDOWS-1252"));
    Banc banc;
    banc.fenetre->enregistrer_point({1, 1});
    const QString chemin = banc.chemin(QStringLiteral("points.csv"));
    ecrire(chemin, octets);
    if (taille > 0) {
        QVERIFY(QFile::resize(chemin, taille)); // sparse: nothing is written
    }
    auto dialogue = repondre_fichier(QStringLiteral("dialogue_ouverture"), chemin);
    RepondeurBoite boite;
    banc.fenetre->ouvrir_points();
    QCOMPARE(boite.boite().titre, QStringLiteral("Erreur"));
    QVERIFY2(boite.boite().texte.startsWith(debut_du_texte), qPrintable(boite.boite().texte));
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(1));
}

// The dialogs the program added start in the folder a dialog last went to, the export's included
// (its own dialog is left as it was: it sets no folder).
void TestFichiersFenetre::dialogues_dans_le_dernier_dossier() {
    Banc banc;
    banc.points_du_titrage();
    QTemporaryDir cle_usb;
    QString dossier_ouverture;
    {
        auto dialogue =
            repondre_fichier(QStringLiteral("dialogue_graphique"), cle_usb.filePath("courbe.png"));
        banc.fenetre->enregistrer_graphique();
    }
    QVERIFY(QFile::exists(cle_usb.filePath("courbe.png")));
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_ouverture"), [&](QWidget* widget) {
            auto* fichiers = qobject_cast<QFileDialog*>(widget);
            dossier_ouverture = fichiers->directory().absolutePath();
            fichiers->reject();
        });
        banc.fenetre->ouvrir_points();
        QVERIFY(dialogue.vu());
    }
    QCOMPARE(dossier_ouverture, QDir(cle_usb.path()).absolutePath());

    QTemporaryDir autre;
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_enregistrement"), [&](QWidget* widget) {
            auto* fichiers = qobject_cast<QFileDialog*>(widget);
            auto* saisie = fichiers->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            saisie->setText(autre.filePath("points.csv"));
            QTest::keyClick(saisie, Qt::Key_Return);
        });
        RepondeurBoite succes;
        banc.fenetre->exporter_csv();
    }
    {
        RepondeurDialogue lecture(QStringLiteral("dialogue_graphique"), [&](QWidget* widget) {
            dossier_ouverture = qobject_cast<QFileDialog*>(widget)->directory().absolutePath();
            qobject_cast<QFileDialog*>(widget)->reject();
        });
        banc.fenetre->enregistrer_graphique();
    }
    QCOMPARE(dossier_ouverture, QDir(autre.path()).absolutePath());
}

// The pH window's points for the modelling program, whatever the system's encoding: Windows-1252
// bytes, the window's title proposed as the file's name, and each point's uncertainties from the
// window's inputs (0.034 mL and 0.030 pH by default, worked out in tst_export_modelisation).
void TestFichiersFenetre::exporter_pour_la_modelisation() {
    remplacer_encodage_fichiers(std::string("UTF-8"));
    Banc banc;
    banc.fenetre->enregistrer_point({0, 2.87});
    banc.fenetre->enregistrer_point({10.2, 8.72});
    const QString chemin = banc.chemin(QStringLiteral("modelisation.txt"));
    QString propose;
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_modelisation"), [&](QWidget* widget) {
            auto* saisie = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            propose = saisie->text();
            saisie->setText(chemin);
            QTest::keyClick(saisie, Qt::Key_Return);
        });
        RepondeurBoite succes;
        banc.fenetre->exporter_pour_modelisation();
        QCOMPARE(succes.boite().texte, QStringLiteral("Fichier exporté."));
    }
    QCOMPARE(propose, QStringLiteral("Dosage pHmétrique - modélisation.txt"));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), QByteArray("Dosage pHm\xe9trique\r\n"
                                           "V\tpH\r\n"
                                           "mL\t\r\n"
                                           "0,0\t2,87\r\n"
                                           "10,2\t8,72\r\n"
                                           "&2 INCERT VAR\r\n"
                                           "0,034\t0,030\r\n"
                                           "0,034\t0,030\r\n"));
}

QTEST_MAIN(TestFichiersFenetre)
#include "tst_fichiers_fenetre.moc"
