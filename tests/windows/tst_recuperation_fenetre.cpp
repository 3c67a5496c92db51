// Nothing lost when the computer fails: a program holding a pH window with points is killed
// (SIGKILL), and a new window of that experience finds the points bit for bit and offers them
// back; a disk that fails on the write leaves the previous recovery file whole; a garbage or cut
// file is set aside with a message; the normal end of a window deletes its file.
#include "experience/recuperation_serie.h"
#include "stockage/fichier_recuperation.h"
#include "support/banc_fenetre.h"
#include "support/disque_limite.h"
#include "support/memes_bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// The points the killed program held: ethanoic acid readings with all their digits.
std::vector<PointMesure> points_de_la_seance() {
    return titrage_ph(4.76, 31);
}

QStringList fichiers(const QString& dossier) {
    return QDir(dossier).entryList(QDir::Files);
}

// The recovery files, without the locks beside them.
QStringList recuperations(const QString& dossier) {
    return QDir(dossier).entryList({QStringLiteral("*.melvorin-recuperation")}, QDir::Files);
}

// The recovery file of this program's window: its name carries the program's process number.
QString recuperation_de_ce_programme(const QString& dossier) {
    const QString processus =
        QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    for (const QString& nom : recuperations(dossier)) {
        if (nom.contains(processus)) {
            return QDir(dossier).filePath(nom);
        }
    }
    return {};
}

} // namespace

class TestRecuperationFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(dossier_.isValid());
        remplacer_dossier_recuperation(dossier_.path());
        for (const QString& nom : fichiers(dossier_.path())) {
            QFile::remove(dossier_.filePath(nom));
        }
    }
    void programme_tue_puis_repris();
    void reprise_refusee();
    void disque_qui_echoue();
    void point_ajoute_a_la_suite_du_fichier();
    void fichiers_abimes_mis_de_cote_data();
    void fichiers_abimes_mis_de_cote();
    void fin_normale_sans_fichier();
    void verrou_d_un_programme_tue_sans_points();

private:
    QTemporaryDir dossier_;
};

void TestRecuperationFenetre::programme_tue_puis_repris() {
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--enfant"), dossier_.path()});
    QVERIFY(enfant.waitForStarted());
    QVERIFY(enfant.waitForReadyRead(30000));
    QCOMPARE(enfant.readLine().trimmed(), QByteArray("pret"));
    enfant.kill(); // SIGKILL: no destructor, no event, nothing saved on the way out
    QVERIFY(enfant.waitForFinished());

    RepondeurBoite oui(QMessageBox::Yes);
    Banc banc(experience_dosage_ph, false);
    QTRY_VERIFY(oui.boite().vue);
    QVERIFY2(oui.boite().texte.startsWith(
                 QStringLiteral(
                     "Des mesures d'une séance interrompue ont été retrouvées (%1 points, le ")
                     .arg(points_de_la_seance().size())),
             qPrintable(oui.boite().texte));
    QVERIFY(oui.boite().texte.endsWith(QStringLiteral("). Les reprendre ?")));
    QTRY_VERIFY(memes_bits(banc.fenetre->donnees(), points_de_la_seance()));
    QCOMPARE(banc.lignes_du_tableau(), int(points_de_la_seance().size()));
    // One change: undone at once; the killed program's file is gone, this window's own is there.
    QCOMPARE(banc.fenetre->serie().ce_qu_annuler().has_value(), true);
    QCOMPARE(recuperations(dossier_.path()).size(), 1);
    QVERIFY(!recuperation_de_ce_programme(dossier_.path()).isEmpty());
}

void TestRecuperationFenetre::reprise_refusee() {
    {
        SerieMesures serie;
        serie.ajouter({1, 3.5}, false);
        FichierRecuperation laisse(QStringLiteral("dosage_ph"));
        QVERIFY(!laisse.ecrire(etat_de_serie(experience_dosage_ph, serie, 1765809120)));
        // A program that stopped without its normal end: the file stays, its lock is freed.
    }
    RepondeurBoite non(QMessageBox::No);
    Banc banc(experience_dosage_ph, false);
    QTRY_VERIFY(non.boite().vue);
    QVERIFY(banc.fenetre->donnees().empty());
    QVERIFY(recuperations(dossier_.path()).isEmpty());
}

// The write fails past 64 bytes (a full disk): the file of the points before stays whole.
void TestRecuperationFenetre::disque_qui_echoue() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer({{0, 3.1}, {1, 3.9}});
    const QString chemin = recuperation_de_ce_programme(dossier_.path());
    QFile avant_fichier(chemin);
    QVERIFY(avant_fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = avant_fichier.readAll();
    avant_fichier.close();
    QVERIFY(avant.contains("fin 2\n"));

    {
        const DisqueLimite disque_plein(64);
        banc.enregistrer({{2, 4.2}});
    }

    QFile apres(chemin);
    QVERIFY(apres.open(QIODevice::ReadOnly));
    QCOMPARE(apres.readAll(), avant);
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(3)); // the practical goes on
}

namespace {

QByteArray contenu(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

std::vector<PointMesure> points_relus(const QByteArray& octets) {
    const auto relu =
        lire_recuperation(std::string_view(octets.constData(), std::size_t(octets.size())));
    return std::holds_alternative<EtatRecupere>(relu) ? std::get<EtatRecupere>(relu).points
                                                      : std::vector<PointMesure>{};
}

} // namespace

// A point added goes to the end of the file, which keeps every byte it had; after a write that
// failed, the next change writes the whole file again. Either way it reads back as the window's
// points.
void TestRecuperationFenetre::point_ajoute_a_la_suite_du_fichier() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer({{0, 3.1}, {1, 3.9}});
    const QString chemin = recuperation_de_ce_programme(dossier_.path());
    const QByteArray avant = contenu(chemin);
    banc.enregistrer({{0.5, 3.5}});
    const QByteArray apres = contenu(chemin);
    QVERIFY(apres.startsWith(avant));
    QVERIFY(apres.mid(avant.size()).startsWith("ajout "));
    QVERIFY(memes_bits(points_relus(apres), banc.fenetre->donnees()));

    {
        const DisqueLimite disque_plein(64);
        banc.enregistrer({{2, 4.2}});
    }
    QCOMPARE(contenu(chemin), apres);
    banc.enregistrer({{3, 4.5}});
    const QByteArray reecrit = contenu(chemin);
    QVERIFY(!reecrit.contains("ajout "));
    QCOMPARE(banc.fenetre->donnees().size(), std::size_t(5));
    QVERIFY(memes_bits(points_relus(reecrit), banc.fenetre->donnees()));
}

void TestRecuperationFenetre::fichiers_abimes_mis_de_cote_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison");
    QTest::newRow("n'importe quoi") << QByteArray("\x89PNG garbage\n")
                                    << "ce n'est pas un fichier de récupération de Melvorin.";
    QTest::newRow("coupé") << QByteArray("melvorin-recuperation 1\nexperience dosage_ph\n"
                                         "point 4024000000000000 40")
                           << "le fichier est endommagé (dernière ligne coupée).";
    QTest::newRow("version future")
        << QByteArray("melvorin-recuperation 9\nexperience dosage_ph\nfin 0\n")
        << "il a été écrit par une version plus récente de Melvorin (version 9 ; ce Melvorin lit "
           "jusqu'à la version 5).";
}

void TestRecuperationFenetre::fichiers_abimes_mis_de_cote() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    const QString chemin =
        dossier_.filePath(QStringLiteral("dosage_ph-999999-1765809120000.melvorin-recuperation"));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(contenu);
    fichier.close();
    RepondeurBoite ok;
    Banc banc(experience_dosage_ph, false);
    QTRY_VERIFY(ok.boite().vue);
    QVERIFY2(ok.boite().texte.contains(raison), qPrintable(ok.boite().texte));
    QVERIFY(ok.boite().texte.contains(QStringLiteral("Il a été mis de côté sous le nom")));
    QVERIFY(!QFile::exists(chemin));
    const QStringList de_cote = fichiers(dossier_.path()).filter(QStringLiteral(".endommage-"));
    QCOMPARE(de_cote.size(), 1);
    QFile garde(dossier_.filePath(de_cote.first()));
    QVERIFY(garde.open(QIODevice::ReadOnly));
    QCOMPARE(garde.readAll(), contenu); // never lost
    QVERIFY(banc.fenetre->donnees().empty());
}

// Closed the normal way, the window leaves nothing; another experience's file is not offered.
void TestRecuperationFenetre::fin_normale_sans_fichier() {
    QString chemin;
    {
        Banc banc(experience_dosage_conductimetrique);
        banc.enregistrer({{0, 1.2}});
        chemin = recuperation_de_ce_programme(dossier_.path());
        QVERIFY(QFile::exists(chemin));
    }
    QVERIFY(!QFile::exists(chemin));
}

// A program killed with a window that had no point yet wrote no file, only its lock: the next
// window removes that lock, which no running program holds, and keeps its own.
void TestRecuperationFenetre::verrou_d_un_programme_tue_sans_points() {
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--enfant"), dossier_.path(), QStringLiteral("vide")});
    QVERIFY(enfant.waitForStarted());
    QVERIFY(enfant.waitForReadyRead(30000));
    QCOMPARE(enfant.readLine().trimmed(), QByteArray("pret"));
    enfant.kill();
    QVERIFY(enfant.waitForFinished());
    const QStringList laisses = QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(laisses.size(), 1);
    QVERIFY(laisses.front().endsWith(QStringLiteral(".verrou")));

    Banc banc(experience_dosage_ph);
    const QStringList restants = QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden);
    // The window's lock alone: its file is written at the first change.
    QCOMPARE(restants.size(), 1);
    QVERIFY(restants[0].startsWith(QStringLiteral("dosage_ph-") +
                                   QString::number(QCoreApplication::applicationPid())));
    QVERIFY(restants[0].endsWith(QStringLiteral(".melvorin-recuperation.verrou")));
}

// The child: a pH window with points (none with "vide"), then waiting to be killed.
int enfant(int argc, char* argv[]) {
    QApplication application(argc, argv);
    remplacer_dossier_recuperation(QString::fromLocal8Bit(argv[2]));
    Banc banc(experience_dosage_ph);
    if (argc < 4) {
        banc.enregistrer(points_de_la_seance());
    }
    std::printf("pret\n");
    std::fflush(stdout);
    return QApplication::exec();
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && QByteArray(argv[1]) == "--enfant") {
        return enfant(argc, argv);
    }
    QApplication application(argc, argv);
    TestRecuperationFenetre test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recuperation_fenetre.moc"
