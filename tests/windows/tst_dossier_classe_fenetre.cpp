// The class's shared folder as a class meets it: a pair drops its points and session from the
// plot's menu (names asked once, its own file replaced, two pairs of the same names kept apart);
// the teacher's window follows the folder, in the window, full screen and in "Résultats de la
// classe…", through files of other practicals, hostile files, a share that goes and comes back,
// and several computers dropping at once, some killed mid-write.
#include "app/fenetre_principale.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "fichiers/lecture_csv.h"
#include "stockage/ecriture_fichier.h"
#include "stockage/fichier_recuperation.h"
#include "stockage/fichier_seance.h"
#include "stockage/lecture_fichier_points.h"
#include "support/banc_fenetre.h"
#include "trace/fenetre_graphe_grand.h"
#include "windows/fenetre_suivi_temporel.h"
#include "windows/reglages_classe.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// A file appears, changes or goes within 3 s; the tests give it five times that on a busy machine.
constexpr int delai_suivi_ms = 15000;

QStringList fichiers_du_dossier(const QString& dossier) {
    return QDir(dossier).entryList(QDir::Files, QDir::Name);
}

// A pair's export dropped as the program drops it: whole, renamed into place.
void deposer(const QString& dossier, const QString& nom, const Experience& experience,
             const std::vector<PointMesure>& points) {
    QVERIFY(!ecrire_fichier_entier(QDir(dossier).filePath(nom),
                                   QByteArray::fromStdString(ecrire_enregistrements(
                                       experience.xlabel, experience.ylabel, points))));
}

std::variant<std::vector<PointMesure>, QString> lire_points_ph(const QString& chemin) {
    return lire_fichier_points(chemin, QString::fromUtf8(experience_dosage_ph.xlabel.data()),
                               QString::fromUtf8(experience_dosage_ph.ylabel.data()));
}

QString ligne_classe(const Banc& banc) {
    return banc.fenetre->graphe()->texte_classe();
}

std::vector<PointMesure> points_de_l_autre(const Banc& banc, const QString& nom) {
    for (const SerieAutreScene& serie : banc.fenetre->graphe()->scene().autres) {
        if (QString::fromStdString(serie.nom) == nom) {
            return serie.points;
        }
    }
    return {};
}

} // namespace

class TestDossierClasseFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void depot_d_un_binome();
    void dossier_choisi_au_premier_depot();
    void dossier_choisi_dans_la_fenetre_principale();
    void depot_du_suivi_temporel();
    void le_professeur_suit_le_dossier();
    void fichiers_hostiles_et_partage_perdu();
    void resultats_de_la_classe_en_direct();
    void plusieurs_postes_deposent_ensemble();

private:
    QTemporaryDir maison_;
    std::unique_ptr<QTemporaryDir> classe_;
};

void TestDossierClasseFenetre::initTestCase() {
    // This computer's settings kept apart from the user's.
    qputenv("HOME", maison_.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    remplacer_dossier_recuperation(maison_.filePath(QStringLiteral("recuperation")));
}

void TestDossierClasseFenetre::init() {
    classe_ = std::make_unique<QTemporaryDir>();
    QVERIFY(classe_->isValid());
    garder_dossier_classe(classe_->path());
}

// The names asked once; the CSV and the session in the folder, named after them; a second drop
// (Ctrl+D) replaces them without asking again; a second window whose pair types the same names
// writes files of its own.
void TestDossierClasseFenetre::depot_d_un_binome() {
    const QString dossier = classe_->path();
    const auto points = titrage_ph(4.76, 31);
    QString nom_csv;
    {
        Banc banc(experience_dosage_ph);
        banc.enregistrer(points);
        auto noms = repondre_noms_binome(QStringLiteral("Léa Müller et Zoé N'Diaye"));
        RepondeurBoite succes;
        QVERIFY(banc.choisir(QStringLiteral("Déposer dans le dossier de la classe")));
        QVERIFY(noms.vu());
        QVERIFY2(
            succes.boite().texte.startsWith(QStringLiteral("Déposé dans le dossier de la classe")),
            qPrintable(succes.boite().texte));
        const QStringList deposes = fichiers_du_dossier(dossier);
        QCOMPARE(deposes.size(), 2);
        nom_csv = deposes[0];
        QVERIFY2(
            QRegularExpression(QStringLiteral("^Léa Müller et Zoé N'Diaye - Dosage pHmétrique - "
                                              "[A-HJ-NP-Z2-9]{4}\\.csv$"))
                .match(nom_csv)
                .hasMatch(),
            qPrintable(nom_csv));
        QCOMPARE(deposes[1], nom_csv.chopped(3) + QStringLiteral("melvorin"));
        QVERIFY(succes.boite().texte.contains(nom_csv));
        const auto lus = lire_points_ph(QDir(dossier).filePath(nom_csv));
        QVERIFY(std::holds_alternative<std::vector<PointMesure>>(lus));
        QVERIFY(memes_donnees(std::get<std::vector<PointMesure>>(lus), points));
        const auto seance = lire_fichier_seance(QDir(dossier).filePath(deposes[1]));
        QVERIFY(std::holds_alternative<EtatRecupere>(seance));
        QVERIFY(memes_donnees(std::get<EtatRecupere>(seance).points, points));

        // One more point, dropped again by the keys: the same two files, the point in them.
        banc.enregistrer({{25, 12.4}});
        RepondeurDialogue pas_de_noms(
            QStringLiteral("saisie_noms_binome"),
            [](QWidget* saisie) { qobject_cast<QDialog*>(saisie)->reject(); }, 500);
        RepondeurBoite encore;
        banc.taper(Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(!encore.boite().texte.isEmpty());
        QVERIFY(!pas_de_noms.vu());
        QCOMPARE(fichiers_du_dossier(dossier), deposes);
        const auto relus = lire_points_ph(QDir(dossier).filePath(nom_csv));
        QCOMPARE(std::get<std::vector<PointMesure>>(relus).size(), points.size() + 1);
    }
    // Another pair, the same names: two more files, the first pair's untouched.
    Banc autre(experience_dosage_ph);
    autre.enregistrer(titrage_ph(4.76, 32));
    auto noms = repondre_noms_binome(QStringLiteral("Léa Müller et Zoé N'Diaye"));
    RepondeurBoite succes;
    QVERIFY(autre.choisir(QStringLiteral("Déposer dans le dossier de la classe")));
    QCOMPARE(fichiers_du_dossier(dossier).size(), 4);
    const auto premiers = lire_points_ph(QDir(dossier).filePath(nom_csv));
    QCOMPARE(std::get<std::vector<PointMesure>>(premiers).size(), points.size() + 1);
}

// No folder yet: the first drop asks for it, and it is kept; "Dossier de la classe…" changes it;
// a folder gone away is said, and nothing written; names left blank are refused.
void TestDossierClasseFenetre::dossier_choisi_au_premier_depot() {
    garder_dossier_classe({});
    const QString dossier = classe_->path();
    Banc banc(experience_etalonnage);
    {
        RepondeurBoite rien;
        QVERIFY(banc.choisir(QStringLiteral("Déposer dans le dossier de la classe")));
        QCOMPARE(rien.boite().texte, QStringLiteral("Aucune donnée à déposer."));
    }
    banc.enregistrer({{0.001, 0.14}, {0.002, 0.28}});
    {
        auto choix = repondre_fichier(QStringLiteral("dialogue_dossier_classe"), dossier);
        auto noms = repondre_noms_binome(QStringLiteral("   "));
        RepondeurBoite refus;
        QVERIFY(banc.choisir(QStringLiteral("Déposer dans le dossier de la classe")));
        QVERIFY(choix.vu());
        QCOMPARE(choix.titre(), QStringLiteral("Dossier de la classe"));
        QVERIFY2(refus.boite().texte.startsWith(QStringLiteral("Il faut les noms du binôme")),
                 qPrintable(refus.boite().texte));
    }
    QCOMPARE(lire_dossier_classe(), QDir::cleanPath(dossier));
    QVERIFY(fichiers_du_dossier(dossier).isEmpty());
    // Another folder chosen from the menu, then gone before the drop.
    QTemporaryDir ailleurs;
    {
        auto choix = repondre_fichier(QStringLiteral("dialogue_dossier_classe"), ailleurs.path());
        QVERIFY(banc.choisir(QStringLiteral("Dossier de la classe…")));
        QVERIFY(choix.vu());
    }
    QCOMPARE(lire_dossier_classe(), QDir::cleanPath(ailleurs.path()));
    QVERIFY(ailleurs.remove());
    RepondeurBoite perdu;
    QVERIFY(banc.choisir(QStringLiteral("Déposer dans le dossier de la classe")));
    QVERIFY2(perdu.boite().texte.contains(QStringLiteral("est inaccessible")),
             qPrintable(perdu.boite().texte));
    QVERIFY(!QDir(ailleurs.path()).exists());
}

// "Dossier de la classe…" from the main window's right click, once on each computer.
void TestDossierClasseFenetre::dossier_choisi_dans_la_fenetre_principale() {
    garder_dossier_classe({});
    const DossierAssets assets; // the main window's pictures
    FenetrePrincipale principale(delais_carte_simulee);
    principale.ouvrir_application();
    auto choix = repondre_fichier(QStringLiteral("dialogue_dossier_classe"), classe_->path());
    choisir_au_clic_droit(principale, QStringLiteral("Dossier de la classe…"));
    QVERIFY(choix.vu());
    QCOMPARE(lire_dossier_classe(), QDir::cleanPath(classe_->path()));
}

// The kinetics window drops its session, which holds everything; it has no export of the class's.
void TestDossierClasseFenetre::depot_du_suivi_temporel() {
    CarteSimulee carte{repondant("2.50\r\n")};
    PrincipaleSimulee principale;
    principale.port = carte.chemin();
    QPointer<FenetreSuiviTemporel> fenetre = FenetreSuiviTemporel::ouvrir(principale.contexte());
    fenetre->demarrer();
    QTRY_VERIFY_WITH_TIMEOUT(fenetre->serie().donnees().size() >= 3, 15000);
    fenetre->arreter();
    QTRY_VERIFY(fenetre->findChild<QLabel*>(QStringLiteral("etat_suivi"))
                    ->text()
                    .startsWith(QStringLiteral("Suivi arrêté.")));
    const std::size_t lus = fenetre->serie().donnees().size();
    {
        auto noms = repondre_noms_binome(QStringLiteral("Paul et Jan"));
        RepondeurBoite succes;
        QVERIFY(
            choisir_dans_le_menu(*fenetre, QStringLiteral("Déposer dans le dossier de la classe")));
        QVERIFY(succes.boite().vue);
    }
    const QStringList deposes = fichiers_du_dossier(classe_->path());
    QCOMPARE(deposes.size(), 1);
    QVERIFY2(deposes[0].startsWith(QStringLiteral("Paul et Jan - ")) &&
                 deposes[0].endsWith(QStringLiteral(".melvorin")),
             qPrintable(deposes[0]));
    const auto seance = lire_fichier_seance(QDir(classe_->path()).filePath(deposes[0]));
    QVERIFY(std::get<EtatRecupere>(seance).points.size() >= lus);
    RepondeurBoite oui(QMessageBox::Yes);
    fenetre->close();
    traiter_suppressions();
}

// Two pairs' files there before, one dropped after, one replaced, one removed: the window's
// compared series follow, under the pairs' names; a conductimetric export and a kinetics session
// are counted apart, the pairs' own sessions not at all; full screen shows the same line.
void TestDossierClasseFenetre::le_professeur_suit_le_dossier() {
    const QString dossier = classe_->path();
    deposer(dossier, QStringLiteral("Dupont et Martin - Dosage pHmétrique - K7Q2.csv"),
            experience_dosage_ph, titrage_ph(4.76, 41));
    deposer(dossier, QStringLiteral("binome 2.csv"), experience_dosage_ph, titrage_ph(4.76, 42));
    deposer(dossier, QStringLiteral("Ana et Bo - Dosage conductimétrique - ABCD.csv"),
            experience_dosage_conductimetrique, titrage_conductimetrique(3));
    QVERIFY(!ecrire_fichier_entier(QDir(dossier).filePath(QStringLiteral(
                                       "Dupont et Martin - Dosage pHmétrique - K7Q2.melvorin")),
                                   "melvorin-seance 5\nexperience dosage_ph\n"));
    QVERIFY(
        !ecrire_fichier_entier(QDir(dossier).filePath(QStringLiteral("Cy - Suivi - WXYZ.melvorin")),
                               "melvorin-seance 5\nexperience suivi_temporel\n"));
    QVERIFY(!ecrire_fichier_entier(QDir(dossier).filePath(QStringLiteral("consignes.txt")), "TP"));

    Banc banc(experience_dosage_ph);
    QVERIFY(banc.choisir(QStringLiteral("Suivre le dossier de la classe")));
    QTRY_COMPARE_WITH_TIMEOUT(
        banc.fenetre->graphe()->autres_series_tracees(),
        (QStringList{QStringLiteral("Dupont et Martin"), QStringLiteral("binome 2")}),
        delai_suivi_ms);
    QVERIFY2(QRegularExpression(QStringLiteral("^2 binômes, dernier dépôt à \\d{1,2} h \\d\\d ; 2 "
                                               "fichiers d'autres pratiques ignorés$"))
                 .match(ligne_classe(banc))
                 .hasMatch(),
             qPrintable(ligne_classe(banc)));
    QVERIFY(
        memes_donnees(points_de_l_autre(banc, QStringLiteral("binome 2")), titrage_ph(4.76, 42)));
    // The entry shows it is on.
    const std::unique_ptr<QMenu> menu = banc.fenetre->menu_graphe(std::nullopt);
    for (const QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Suivre le dossier de la classe")) {
            QVERIFY(action->isChecked());
        }
    }

    // Dropped, replaced, removed.
    deposer(dossier, QStringLiteral("Élise et Noé - Dosage pHmétrique - QRST.csv"),
            experience_dosage_ph, titrage_ph(4.76, 43));
    deposer(dossier, QStringLiteral("binome 2.csv"), experience_dosage_ph, titrage_ph(4.2, 44));
    QVERIFY(QFile::remove(
        QDir(dossier).filePath(QStringLiteral("Dupont et Martin - Dosage pHmétrique - K7Q2.csv"))));
    QTRY_COMPARE_WITH_TIMEOUT(
        banc.fenetre->graphe()->autres_series_tracees(),
        (QStringList{QStringLiteral("binome 2"), QStringLiteral("Élise et Noé")}), delai_suivi_ms);
    QTRY_VERIFY_WITH_TIMEOUT(
        memes_donnees(points_de_l_autre(banc, QStringLiteral("binome 2")), titrage_ph(4.2, 44)),
        delai_suivi_ms);

    // Full screen, for the projector: the same line, larger.
    banc.taper(Qt::Key_F11, Qt::NoModifier);
    QTRY_VERIFY(banc.fenetre->graphe_grand());
    QCOMPARE(banc.fenetre->graphe_grand()->graphe()->texte_classe(), ligne_classe(banc));
    deposer(dossier, QStringLiteral("binome 4.csv"), experience_dosage_ph, titrage_ph(4.76, 45));
    QTRY_VERIFY_WITH_TIMEOUT(banc.fenetre->graphe_grand()->graphe()->texte_classe().startsWith(
                                 QStringLiteral("3 binômes")),
                             delai_suivi_ms);
    QCOMPARE(banc.fenetre->graphe_grand()->graphe()->scene().autres.size(), std::size_t(3));
    banc.fenetre->graphe_grand()->close();

    // Stopped: the series stay, the line goes, new files are no longer read.
    QVERIFY(banc.choisir(QStringLiteral("Suivre le dossier de la classe")));
    QVERIFY(ligne_classe(banc).isEmpty());
    deposer(dossier, QStringLiteral("binome 5.csv"), experience_dosage_ph, titrage_ph(4.76, 46));
    QTest::qWait(2500);
    QCOMPARE(banc.fenetre->graphe()->autres_series_tracees().size(), 3);
}

// A folder with binary, huge, UTF-16 and truncated files: each read once, listed or shown, and the
// following goes on. The share goes away (the folder renamed) and comes back: said, the series
// kept, then what changed meanwhile read.
void TestDossierClasseFenetre::fichiers_hostiles_et_partage_perdu() {
    const QString dossier = classe_->path();
    const auto chemin = [&](const char* nom) {
        return QDir(dossier).filePath(QString::fromUtf8(nom));
    };
    deposer(dossier, QStringLiteral("bon.csv"), experience_dosage_ph, titrage_ph(4.76, 51));
    QByteArray binaire(100 * 1024, '\0');
    for (int i = 0; i < binaire.size(); ++i) {
        binaire[i] = char((i * 7919 + 13) % 256);
    }
    QVERIFY(!ecrire_fichier_entier(chemin("binaire.csv"), binaire));
    {
        // Larger than any points file: refused from its size, never read (sparse on the disk).
        QFile enorme(chemin("enorme.csv"));
        QVERIFY(enorme.open(QIODevice::WriteOnly));
        QVERIFY(enorme.resize(taille_max_fichier_points + 1));
    }
    // A spreadsheet's "Unicode text": a pair's file all the same.
    const QString csv = QString::fromStdString(ecrire_enregistrements(
        experience_dosage_ph.xlabel, experience_dosage_ph.ylabel, titrage_ph(4.76, 52)));
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : csv) {
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    QVERIFY(!ecrire_fichier_entier(chemin("unicode.csv"), utf16));
    // A pair's export cut in the middle of a line, as a copy by hand interrupted leaves it.
    const std::string entier = ecrire_enregistrements(
        experience_dosage_ph.xlabel, experience_dosage_ph.ylabel, titrage_ph(4.76, 53));
    QVERIFY(!ecrire_fichier_entier(
        chemin("coupe.csv"),
        QByteArray::fromStdString(entier.substr(0, entier.find(';', entier.size() / 2) + 1))));

    Banc banc(experience_dosage_ph);
    QVERIFY(banc.choisir(QStringLiteral("Suivre le dossier de la classe")));
    QTRY_COMPARE_WITH_TIMEOUT(banc.fenetre->graphe()->autres_series_tracees(),
                              (QStringList{QStringLiteral("bon"), QStringLiteral("unicode")}),
                              delai_suivi_ms);
    QTRY_COMPARE_WITH_TIMEOUT(ligne_classe(banc).section(QStringLiteral(" ; "), 1),
                              QStringLiteral("3 fichiers illisibles"), delai_suivi_ms);
    QVERIFY(
        memes_donnees(points_de_l_autre(banc, QStringLiteral("unicode")), titrage_ph(4.76, 52)));
    // The truncated file mended: read again.
    deposer(dossier, QStringLiteral("coupe.csv"), experience_dosage_ph, titrage_ph(4.76, 53));
    QTRY_COMPARE_WITH_TIMEOUT(ligne_classe(banc).section(QStringLiteral(" ; "), 1),
                              QStringLiteral("2 fichiers illisibles"), delai_suivi_ms);
    QCOMPARE(banc.fenetre->graphe()->autres_series_tracees().size(), 3);

    // The share gone.
    const QString ailleurs = dossier + QStringLiteral("-deconnecte");
    QVERIFY(QDir().rename(dossier, ailleurs));
    QTRY_VERIFY_WITH_TIMEOUT(
        ligne_classe(banc).startsWith(QStringLiteral("Dossier de la classe inaccessible depuis ")),
        delai_suivi_ms);
    QCOMPARE(banc.fenetre->graphe()->autres_series_tracees().size(), 3);
    // Meanwhile, on the server, a pair drops and the hostile files are cleaned away.
    deposer(ailleurs, QStringLiteral("tard.csv"), experience_dosage_ph, titrage_ph(4.76, 54));
    for (const char* nom : {"binaire.csv", "enorme.csv"}) {
        QVERIFY(QFile::remove(QDir(ailleurs).filePath(QString::fromUtf8(nom))));
    }
    QVERIFY(QDir().rename(ailleurs, dossier));
    QTRY_VERIFY_WITH_TIMEOUT(
        ligne_classe(banc).startsWith(QStringLiteral("4 binômes, dernier dépôt")), delai_suivi_ms);
    QCOMPARE(banc.fenetre->graphe()->autres_series_tracees(),
             (QStringList{QStringLiteral("bon"), QStringLiteral("unicode"), QStringLiteral("coupe"),
                          QStringLiteral("tard")}));
    QVERIFY(!ligne_classe(banc).contains(QStringLiteral("illisible")));

    // "Effacer les autres séries" stops the following too: otherwise they would come back.
    QVERIFY(banc.choisir(QStringLiteral("Effacer les autres séries")));
    QVERIFY(banc.fenetre->graphe()->autres_series_tracees().isEmpty());
    QVERIFY(ligne_classe(banc).isEmpty());
    deposer(dossier, QStringLiteral("encore.csv"), experience_dosage_ph, titrage_ph(4.76, 55));
    QTest::qWait(2500);
    QVERIFY(banc.fenetre->graphe()->autres_series_tracees().isEmpty());
}

// "Résultats de la classe…" follows too while it is open, and its box stops the following.
void TestDossierClasseFenetre::resultats_de_la_classe_en_direct() {
    const QString dossier = classe_->path();
    deposer(dossier, QStringLiteral("binome 1.csv"), experience_dosage_ph, titrage_ph(4.76, 61));
    Banc banc(experience_dosage_ph);
    QVERIFY(banc.choisir(QStringLiteral("Suivre le dossier de la classe")));
    QTRY_COMPARE_WITH_TIMEOUT(banc.fenetre->graphe()->autres_series_tracees().size(), 1,
                              delai_suivi_ms);
    RepondeurDialogue resultats(
        QStringLiteral("dialogue_classe"),
        [&](QWidget* dialogue) {
            auto* table = dialogue->findChild<QTableWidget*>(QStringLiteral("tableau_classe"));
            auto* suivre = dialogue->findChild<QCheckBox*>(QStringLiteral("suivre_dossier"));
            auto* ligne = dialogue->findChild<QLabel*>(QStringLiteral("ligne_dossier"));
            QVERIFY(suivre->isVisible() && suivre->isChecked());
            QCOMPARE(table->rowCount(), 2); // the window, one pair
            deposer(dossier, QStringLiteral("binome 2.csv"), experience_dosage_ph,
                    titrage_ph(4.76, 62));
            QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, delai_suivi_ms);
            QCOMPARE(table->item(2, 0)->text(), QStringLiteral("binome 2"));
            QVERIFY2(std::abs(table->item(2, 1)->text().toDouble() - 10) <= 0.2,
                     qPrintable(table->item(2, 1)->text()));
            QVERIFY(ligne->text().startsWith(QStringLiteral("2 binômes")));
            QVERIFY(dialogue->findChild<QLabel*>(QStringLiteral("statistiques_classe"))
                        ->text()
                        .startsWith(QStringLiteral("N = 2 ; ")));
            suivre->click();
            QVERIFY(!ligne->isVisible());
            qobject_cast<QDialog*>(dialogue)->accept();
        },
        delai_suivi_ms);
    QVERIFY(banc.choisir(QStringLiteral("Résultats de la classe…")));
    QVERIFY(resultats.vu());
    QVERIFY(ligne_classe(banc).isEmpty());
    const std::unique_ptr<QMenu> menu = banc.fenetre->menu_graphe(std::nullopt);
    for (const QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Suivre le dossier de la classe")) {
            QVERIFY(!action->isChecked());
        }
    }
}

// Twelve computers drop at once: eight at full speed, two slowly, two killed mid-write. At every
// moment the window shows whole files only (each with all its points), and at the end each whole
// file once, the killed ones never.
void TestDossierClasseFenetre::plusieurs_postes_deposent_ensemble() {
    const QString dossier = classe_->path();
    Banc banc(experience_dosage_ph);
    QVERIFY(banc.choisir(QStringLiteral("Suivre le dossier de la classe")));
    QTRY_VERIFY_WITH_TIMEOUT(ligne_classe(banc).startsWith(QStringLiteral("Aucun dépôt")),
                             delai_suivi_ms);
    constexpr int points_par_fichier = 40;
    struct Poste {
        QString nom;
        int pause_ms;
        bool tue;
    };
    std::vector<Poste> postes;
    for (int i = 1; i <= 8; ++i) {
        postes.push_back(
            {QStringLiteral("Binôme %1 - Dosage pHmétrique - AAA%2.csv").arg(i).arg(i + 1), 0,
             false});
    }
    postes.push_back({QStringLiteral("Lent 1.csv"), 40, false});
    postes.push_back({QStringLiteral("Lent 2.csv"), 40, false});
    postes.push_back({QStringLiteral("Coupé 1.csv"), 60, true});
    postes.push_back({QStringLiteral("Coupé 2.csv"), 60, true});
    std::vector<std::unique_ptr<QProcess>> processus;
    for (std::size_t i = 0; i < postes.size(); ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(DEPOSEUR_CLASSE),
                 {dossier, postes[i].nom, QString::number(points_par_fichier),
                  QString::number(postes[i].pause_ms), QString::number(i + 1)});
        processus.push_back(std::move(p));
    }
    for (auto& p : processus) {
        QVERIFY(p->waitForStarted(10000));
    }
    // Whatever the window shows, at every turn of its event loop: whole files only.
    const auto verifier_entiers = [&] {
        for (const SerieAutreScene& serie : banc.fenetre->graphe()->scene().autres) {
            QCOMPARE(int(serie.points.size()), points_par_fichier);
            const double graine = serie.points[0].ordonnee;
            QCOMPARE(serie.points.back().ordonnee, graine + (points_par_fichier - 1) / 1000.0);
        }
        QVERIFY2(!ligne_classe(banc).contains(QStringLiteral("illisible")),
                 qPrintable(ligne_classe(banc)));
    };
    // The two to kill, once their write has begun.
    for (std::size_t i = 10; i < 12; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(processus[i]->canReadLine(), 10000);
        QTest::qWait(300);
        processus[i]->kill();
    }
    for (std::size_t i = 0; i < 10; ++i) {
        while (processus[i]->state() != QProcess::NotRunning) {
            verifier_entiers();
            QTest::qWait(20);
        }
        QCOMPARE(processus[i]->exitCode(), 0);
    }
    QStringList attendus{QStringLiteral("Lent 1"), QStringLiteral("Lent 2")};
    for (int i = 1; i <= 8; ++i) {
        attendus.append(QStringLiteral("Binôme %1").arg(i));
    }
    attendus.sort();
    QTRY_COMPARE_WITH_TIMEOUT(
        [&] {
            verifier_entiers();
            QStringList noms = banc.fenetre->graphe()->autres_series_tracees();
            noms.sort();
            return noms;
        }(),
        attendus, delai_suivi_ms);
    QVERIFY(ligne_classe(banc).startsWith(QStringLiteral("10 binômes, dernier dépôt à ")));
    // Nothing of the killed ones under a final name.
    for (const QString& nom : fichiers_du_dossier(dossier)) {
        QVERIFY2(!nom.startsWith(QStringLiteral("Coupé")) || !nom.endsWith(QStringLiteral(".csv")),
                 qPrintable(nom));
    }
}

QTEST_MAIN(TestDossierClasseFenetre)
#include "tst_dossier_classe_fenetre.moc"
