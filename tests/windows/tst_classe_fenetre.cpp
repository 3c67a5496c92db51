// The class's results in the pH window: several exported files opened together, drawn beneath
// the window's points with their names, analysed by the window's method in the "Résultats de la
// classe" table; a file of another window listed with the reader's reason; the window's own data
// untouched; the other series cleared.
#include "fichiers/enregistrements_csv.h"
#include "support/banc_fenetre.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace melvorin;
using namespace melvorin::test;

namespace {

QString ecrire(const QTemporaryDir& dossier, const QString& nom, const Experience& experience,
               const std::vector<PointMesure>& points) {
    const QString chemin = dossier.filePath(nom);
    QFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly)) {
        fichier.write(QByteArray::fromStdString(
            ecrire_enregistrements(experience.xlabel, experience.ylabel, points)));
    }
    return chemin;
}

} // namespace

class TestClasseFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fichiers_de_la_classe();
    void comparaisons_successives();
    void tableau_exporte();
};

void TestClasseFenetre::fichiers_de_la_classe() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QStringList chemins{
        ecrire(dossier, QStringLiteral("binome-1.csv"), experience_dosage_ph, titrage_ph(4.76, 21)),
        ecrire(dossier, QStringLiteral("binome-2.csv"), experience_dosage_ph, titrage_ph(4.76, 22)),
        ecrire(dossier, QStringLiteral("conductimetrie.csv"), experience_dosage_conductimetrique,
               titrage_conductimetrique(3)),
        ecrire(dossier, QStringLiteral("binome-3.csv"), experience_dosage_ph, titrage_ph(4.76, 23)),
    };
    Banc banc(experience_dosage_ph);
    const auto propres = titrage_ph(4.76, 20);
    banc.enregistrer(propres);

    RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), [](QWidget* modale) {
        auto* table = modale->findChild<QTableWidget*>(QStringLiteral("tableau_classe"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5); // the window, three pairs, the unreadable file
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("V_E (mL)"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Cette fenêtre"));
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(std::abs(table->item(i, 1)->text().toDouble() - 10) <= 0.2,
                     qPrintable(table->item(i, 1)->text()));
        }
        QCOMPARE(table->item(4, 0)->text(), QStringLiteral("conductimetrie.csv"));
        QVERIFY(table->item(4, 1)->text().startsWith(QStringLiteral("illisible : ")));
        const QString statistiques =
            modale->findChild<QLabel*>(QStringLiteral("statistiques_classe"))->text();
        QVERIFY2(statistiques.startsWith(QStringLiteral("N = 4 ; moyenne : V_E = ")),
                 qPrintable(statistiques));
        qobject_cast<QDialog*>(modale)->accept();
    });
    banc.fenetre->comparer_avec(chemins);
    QVERIFY(tableau.vu());
    QCOMPARE(banc.fenetre->graphe()->autres_series_tracees(),
             (QStringList{QStringLiteral("binome-1.csv"), QStringLiteral("binome-2.csv"),
                          QStringLiteral("binome-3.csv")}));
    // The window's own data, table and undo history are as they were.
    QVERIFY(memes_donnees(banc.fenetre->donnees(), propres));
    QCOMPARE(banc.lignes_du_tableau(), int(propres.size()));
    QCOMPARE(banc.fenetre->graphe()->points_traces().size(), propres.size());
    QVERIFY(banc.entrees_du_menu().contains(QStringLiteral("Effacer les autres séries")));

    QVERIFY(banc.choisir(QStringLiteral("Effacer les autres séries")));
    QVERIFY(banc.fenetre->graphe()->autres_series_tracees().isEmpty());
    QVERIFY(!banc.entrees_du_menu().contains(QStringLiteral("Résultats de la classe…")));
}

// Files arrive as pairs finish: a second comparison adds to the first, a file chosen again stays
// once, and a window without points of its own (the teacher's) is left out of N by default.
void TestClasseFenetre::comparaisons_successives() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QStringList premiers;
    for (unsigned i = 1; i <= 3; ++i) {
        premiers.append(ecrire(dossier, QStringLiteral("binome-%1.csv").arg(i),
                               experience_dosage_ph, titrage_ph(4.76, 30 + i)));
    }
    const QStringList seconds{
        premiers[1],
        ecrire(dossier, QStringLiteral("binome-4.csv"), experience_dosage_ph, titrage_ph(4.76, 34)),
        ecrire(dossier, QStringLiteral("conductimetrie.csv"), experience_dosage_conductimetrique,
               titrage_conductimetrique(3)),
    };
    Banc banc(experience_dosage_ph);
    QString statistiques;
    bool coche = true;
    int lignes = 0;
    const auto lire = [&](QWidget* modale) {
        statistiques = modale->findChild<QLabel*>(QStringLiteral("statistiques_classe"))->text();
        coche = modale->findChild<QCheckBox*>(QStringLiteral("compter_fenetre"))->isChecked();
        lignes = modale->findChild<QTableWidget*>(QStringLiteral("tableau_classe"))->rowCount();
        qobject_cast<QDialog*>(modale)->accept();
    };
    {
        RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), lire);
        banc.fenetre->comparer_avec(premiers);
        QVERIFY(tableau.vu());
    }
    QVERIFY(!coche);
    QVERIFY2(statistiques.startsWith(QStringLiteral("N = 3 ; ")), qPrintable(statistiques));
    {
        RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), lire);
        banc.fenetre->comparer_avec(seconds);
        QVERIFY(tableau.vu());
    }
    QCOMPARE(banc.fenetre->graphe()->autres_series_tracees(),
             (QStringList{QStringLiteral("binome-1.csv"), QStringLiteral("binome-2.csv"),
                          QStringLiteral("binome-3.csv"), QStringLiteral("binome-4.csv")}));
    QCOMPARE(lignes, 6); // the window, four pairs, the unreadable file
    QVERIFY2(statistiques.startsWith(QStringLiteral("N = 4 ; ")), qPrintable(statistiques));

    // The teacher counts the window's own points in by the box: N follows.
    banc.enregistrer(titrage_ph(4.76, 40));
    RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), [&](QWidget* modale) {
        auto* boite = modale->findChild<QCheckBox*>(QStringLiteral("compter_fenetre"));
        auto* texte = modale->findChild<QLabel*>(QStringLiteral("statistiques_classe"));
        QVERIFY(boite->isChecked());
        QVERIFY2(texte->text().startsWith(QStringLiteral("N = 5 ; ")), qPrintable(texte->text()));
        boite->setChecked(false);
        statistiques = texte->text();
        qobject_cast<QDialog*>(modale)->accept();
    });
    banc.fenetre->montrer_resultats_classe();
    QVERIFY(tableau.vu());
    QVERIFY2(statistiques.startsWith(QStringLiteral("N = 4 ; ")), qPrintable(statistiques));

    // The teacher's choice stays while the window is open: reopened from the menu, the box is
    // still unticked and N is still 4; and it goes with the session to another window.
    const auto relire = [&](Banc& ouvert) {
        RepondeurDialogue encore(QStringLiteral("dialogue_classe"), lire);
        QVERIFY(ouvert.choisir(QStringLiteral("Résultats de la classe…")));
        QVERIFY(encore.vu());
    };
    coche = true;
    relire(banc);
    QVERIFY(!coche);
    QVERIFY2(statistiques.startsWith(QStringLiteral("N = 4 ; ")), qPrintable(statistiques));
    Banc reprise(experience_dosage_ph);
    QVERIFY(reprise.fenetre->reprendre_seance(banc.fenetre->etat_seance(1765809120)));
    coche = true;
    relire(reprise);
    QVERIFY(!coche);
    QVERIFY2(statistiques.startsWith(QStringLiteral("N = 4 ; ")), qPrintable(statistiques));
}

// "Exporter le tableau…" from the teacher's window (no points of its own, refused, out of N):
// a row a file with its V_E and its u by the draws, the method, then N, the mean, s and u_A.
void TestClasseFenetre::tableau_exporte() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QStringList chemins;
    for (unsigned graine : {31u, 32u, 33u}) {
        chemins.append(ecrire(dossier, QStringLiteral("binome-%1.csv").arg(graine),
                              experience_dosage_ph, titrage_ph(4.76, graine)));
    }
    // A pair's file left empty: it cannot be read, and the table says so after its results.
    QFile vide(dossier.filePath(QStringLiteral("binome 4.csv")));
    QVERIFY(vide.open(QIODevice::WriteOnly));
    vide.close();
    chemins.append(vide.fileName());
    const QString sortie = dossier.filePath(QStringLiteral("classe.csv"));
    Banc banc(experience_dosage_ph);
    RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), [&](QWidget* modale) {
        RepondeurDialogue fichier(QStringLiteral("dialogue_export_classe"), [&](QWidget* widget) {
            auto* nom = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nom->setText(sortie);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        RepondeurBoite succes;
        modale->findChild<QPushButton*>(QStringLiteral("exporter_tableau"))->click();
        QCOMPARE(succes.boite().texte, QStringLiteral("Fichier exporté."));
        qobject_cast<QDialog*>(modale)->accept();
    });
    banc.fenetre->comparer_avec(chemins);
    QVERIFY(tableau.vu());
    QFile fichier(sortie);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromUtf8(fichier.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lignes.value(0), QStringLiteral("Fichier;V_E (mL);u(V_E) (mL);Méthode"));
    QVERIFY2(lignes.value(1).startsWith(QStringLiteral("Cette fenêtre;")),
             qPrintable(lignes.value(1)));
    for (int i = 2; i <= 4; ++i) {
        const QStringList champs = lignes.value(i).split(QLatin1Char(';'));
        QCOMPARE(champs.size(), 4);
        QVERIFY(champs[0].startsWith(QStringLiteral("binome-")));
        QVERIFY2(
            std::abs(QString(champs[1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() -
                     10) <= 0.2,
            qPrintable(lignes.value(i)));
        QVERIFY2(QString(champs[2]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0,
                 qPrintable(lignes.value(i)));
        QCOMPARE(champs[3], QStringLiteral("maximum de la dérivée dpH/dV"));
    }
    QCOMPARE(lignes.value(5), QStringLiteral("N;3"));
    QVERIFY(lignes.value(6).startsWith(QStringLiteral("Moyenne;")));
    QVERIFY(lignes.value(7).startsWith(QStringLiteral("s;")));
    QVERIFY(lignes.value(8).startsWith(QStringLiteral("u_A;")));
    QCOMPARE(lignes.value(9), QStringLiteral("Fichiers non lus"));
    QVERIFY2(lignes.value(10).startsWith(QStringLiteral("binome 4.csv;")) &&
                 lignes.value(10).size() > QStringLiteral("binome 4.csv;").size(),
             qPrintable(lignes.value(10)));
}

QTEST_MAIN(TestClasseFenetre)
#include "tst_classe_fenetre.moc"
