// The recovery file: every bit of every number comes back; a file cut anywhere, garbage, or one
// from a newer version is refused with its reason, never taken for a shorter series.
#include "fichiers/recuperation.h"
#include "support/memes_bits.h"

#include <QTest>

#include <limits>

using namespace melvorin;
using melvorin::test::memes_bits;

namespace {

EtatRecupere etat_exemple() {
    EtatRecupere etat;
    etat.experience = "dosage_ph";
    etat.horodatage = 1765809120; // 15/12/2025 14:32 UTC
    etat.calibre = "2 mS/cm";
    etat.reglages = {{"volume_initial", 20.0}, {"v_a", 10.0}};
    etat.points = {{0.1 + 0.2, 3.14},
                   {-0.0, std::numeric_limits<double>::denorm_min()},
                   {10, std::numeric_limits<double>::quiet_NaN()},
                   {std::numeric_limits<double>::infinity(), 12.5}};
    etat.saturees = {{10, 14.0}};
    return etat;
}

} // namespace

class TestRecuperation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chaque_bit_revient();
    void fichier_coupe_n_importe_ou();
    void fichiers_refuses_data();
    void fichiers_refuses();
    void points_ajoutes_a_leur_place();
    void ajout_coupe_n_importe_ou();
    void seance_revient_entiere();
    void seance_coupee_n_importe_ou();
    void seances_refusees_data();
    void seances_refusees();
    void recuperation_d_avant_lue();
};

void TestRecuperation::chaque_bit_revient() {
    const EtatRecupere etat = etat_exemple();
    const std::string texte = ecrire_recuperation(etat);
    const auto relu = lire_recuperation(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& r = std::get<EtatRecupere>(relu);
    QCOMPARE(r.experience, etat.experience);
    QCOMPARE(r.horodatage, etat.horodatage);
    QCOMPARE(r.calibre, etat.calibre);
    QCOMPARE(r.reglages, etat.reglages);
    QCOMPARE(r.points.size(), etat.points.size());
    for (std::size_t i = 0; i < etat.points.size(); ++i) {
        QVERIFY(memes_bits(r.points[i].abscisse, etat.points[i].abscisse));
        QVERIFY(memes_bits(r.points[i].ordonnee, etat.points[i].ordonnee));
    }
    QCOMPARE(r.saturees.size(), std::size_t(1));
    QVERIFY(memes_bits(r.saturees[0].ordonnee, 14.0));
    // 0.1 + 0.2 is 0x3fd3333333333334, not 0.3's ...33.
    QVERIFY(texte.find("point 3fd3333333333334 ") != std::string::npos);
}

// A write cut short by a crash (or a disk that filled up) leaves a prefix: none is read back.
void TestRecuperation::fichier_coupe_n_importe_ou() {
    const std::string texte = ecrire_recuperation(etat_exemple());
    for (std::size_t taille = 0; taille < texte.size(); ++taille) {
        QVERIFY2(std::holds_alternative<RecuperationIllisible>(
                     lire_recuperation(std::string_view(texte).substr(0, taille))),
                 qPrintable(QString::number(taille)));
    }
}

void TestRecuperation::fichiers_refuses_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("raison");
    QTest::newRow("vide") << QByteArray() << "ce n'est pas un fichier de récupération de Melvorin.";
    QTest::newRow("binaire") << QByteArray("\x00\xff\x12garbage", 10)
                             << "ce n'est pas un fichier de récupération de Melvorin.";
    QTest::newRow("version future")
        << QByteArray("melvorin-recuperation 4\nexperience dosage_ph\nfin 0\n")
        << "il a été écrit par une version plus récente de Melvorin.";
    QTest::newRow("point abimé")
        << QByteArray("melvorin-recuperation 1\nexperience dosage_ph\npoint 40240000 12\nfin 1\n")
        << "le fichier est endommagé (point illisible).";
    QTest::newRow("un point de moins")
        << QByteArray("melvorin-recuperation 1\nexperience dosage_ph\n"
                      "point 4024000000000000 401f5c28f5c28f5c\nfin 2\n")
        << "le fichier est endommagé (points manquants).";
    QTest::newRow("sans experience") << QByteArray("melvorin-recuperation 1\nfin 0\n")
                                     << "le fichier est endommagé (expérience inconnue).";
    // Only the last block can be cut short; one that does not add up, with more after it, is
    // damage.
    QTest::newRow("bloc faux suivi d'autres lignes")
        << QByteArray("melvorin-recuperation 2\nexperience dosage_ph\nfin 0\n"
                      "ajout 4024000000000000 401f5c28f5c28f5c\nhorodatage 1\nfin 5\n"
                      "ajout 4024000000000000 401f5c28f5c28f5c\nhorodatage 2\nfin 1\n")
        << "le fichier est endommagé (texte après la fin).";
    QTest::newRow("ligne inconnue apres la fin")
        << QByteArray("melvorin-recuperation 2\nexperience dosage_ph\nfin 0\nxyz\nabc\ndef\n")
        << "le fichier est endommagé (texte après la fin).";
}

void TestRecuperation::fichiers_refuses() {
    QFETCH(QByteArray, texte);
    QFETCH(QString, raison);
    const auto relu =
        lire_recuperation(std::string_view(texte.constData(), std::size_t(texte.size())));
    QVERIFY(std::holds_alternative<RecuperationIllisible>(relu));
    QCOMPARE(QString::fromStdString(std::get<RecuperationIllisible>(relu).raison), raison);
}

// Points appended one by one land where the data set put them: in abscissa order, after the
// points of equal abscissa, a not-a-number abscissa last; their saturation and the latest time
// come back.
void TestRecuperation::points_ajoutes_a_leur_place() {
    EtatRecupere etat;
    etat.experience = "dosage_ph";
    etat.horodatage = 100;
    etat.calibre = "calibre_2";
    etat.points = {{1.0, 3.0}, {3.0, 5.0}};
    std::string texte = ecrire_recuperation(etat);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    texte += ecrire_ajout_recuperation({2.0, 4.0}, false, 101, 2);
    texte += ecrire_ajout_recuperation({nan, 9.0}, false, 102, 3);
    texte += ecrire_ajout_recuperation({1.0, 3.5}, true, 103, 4);
    texte += ecrire_ajout_recuperation({0.5, 2.0}, false, 104, 5);
    QVERIFY(
        texte.find("ajout_saturee 3ff0000000000000 400c000000000000\nhorodatage 103\nfin 5\n") !=
        std::string::npos);

    const auto relu = lire_recuperation(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& r = std::get<EtatRecupere>(relu);
    const std::vector<std::pair<double, double>> attendus = {{0.5, 2.0}, {1.0, 3.0}, {1.0, 3.5},
                                                             {2.0, 4.0}, {3.0, 5.0}, {nan, 9.0}};
    QCOMPARE(r.points.size(), attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        QVERIFY(memes_bits(r.points[i].abscisse, attendus[i].first));
        QVERIFY(memes_bits(r.points[i].ordonnee, attendus[i].second));
    }
    QCOMPARE(r.saturees.size(), std::size_t(1));
    QCOMPARE(r.saturees[0].ordonnee, 3.5);
    QCOMPARE(r.horodatage, std::int64_t(104));
}

// A block cut anywhere is the point that was being written: the file reads as before it.
void TestRecuperation::ajout_coupe_n_importe_ou() {
    EtatRecupere etat = etat_exemple();
    const std::string avant =
        ecrire_recuperation(etat) + ecrire_ajout_recuperation({5.0, 6.0}, false, 1765809130, 4);
    const std::string bloc = ecrire_ajout_recuperation({7.0, 8.0}, true, 1765809140, 5);
    for (std::size_t taille = 0; taille < bloc.size(); ++taille) {
        const auto relu = lire_recuperation(avant + bloc.substr(0, taille));
        QVERIFY2(std::holds_alternative<EtatRecupere>(relu), qPrintable(QString::number(taille)));
        const EtatRecupere& r = std::get<EtatRecupere>(relu);
        QCOMPARE(r.points.size(), std::size_t(5));
        QCOMPARE(r.saturees.size(), std::size_t(1));
        QCOMPARE(r.horodatage, std::int64_t(1765809130));
    }
    const auto entier = lire_recuperation(avant + bloc);
    QCOMPARE(std::get<EtatRecupere>(entier).points.size(), std::size_t(6));
    QCOMPARE(std::get<EtatRecupere>(entier).saturees.size(), std::size_t(2));
}

namespace {

// A session with one of everything: texts with a tab, a percent sign and accents, results with
// and without numbers, a compared series and a file that could not be read.
EtatRecupere seance_exemple() {
    EtatRecupere etat = etat_exemple();
    etat.genre = GenreFichier::seance;
    etat.textes = {{"titre", "Acide 100% éthanoïque\tbinôme 3"}, {"vide", ""}};
    etat.affichages = {{"equivalence", {}}, {"tangentes", {12.5}}, {"lois", {0.0, -0.0}}};
    etat.comparees = {{"C:\\TP\\binôme 2.csv", "binôme 2.csv", {{1.0, 2.0}, {3.0, 4.5}}},
                      {"/tmp/vide.csv", "vide.csv", {}}};
    etat.non_lus = {{"/tmp/faux.csv", "faux.csv", "le fichier est vide.\nRien à lire."}};
    return etat;
}

} // namespace

// Everything a session holds comes back, and the text is what a person can read: escaped only
// where a line would break or a "%" be taken for an escape.
void TestRecuperation::seance_revient_entiere() {
    const EtatRecupere etat = seance_exemple();
    const std::string texte = ecrire_recuperation(etat);
    QVERIFY(texte.starts_with("melvorin-seance 3\nexperience dosage_ph\n"));
    QVERIFY(texte.find("\ntexte titre Acide 100%25 éthanoïque%09binôme 3\n") != std::string::npos);
    QVERIFY(texte.find("\naffichage tangentes 4029000000000000\n") != std::string::npos);
    QVERIFY(texte.find("\naffichage lois 0000000000000000 8000000000000000\n") !=
            std::string::npos);
    QVERIFY(texte.find("\ncomparee 2 C:\\TP\\binôme 2.csv\nnom binôme 2.csv\n"
                       "point_compare 3ff0000000000000 4000000000000000\n") != std::string::npos);
    QVERIFY(texte.find("\nraison le fichier est vide.%0ARien à lire.\n") != std::string::npos);

    const auto relu = lire_seance(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& r = std::get<EtatRecupere>(relu);
    QVERIFY(r.genre == GenreFichier::seance);
    QCOMPARE(r.textes, etat.textes);
    QCOMPARE(r.affichages.size(), std::size_t(3));
    QCOMPARE(r.affichages[1].nom, std::string("tangentes"));
    QCOMPARE(r.affichages[1].valeurs, std::vector<double>{12.5});
    QVERIFY(memes_bits(r.affichages[2].valeurs[1], -0.0));
    QCOMPARE(r.comparees.size(), std::size_t(2));
    QCOMPARE(r.comparees[0].chemin, etat.comparees[0].chemin);
    QCOMPARE(r.comparees[0].nom, etat.comparees[0].nom);
    QCOMPARE(r.comparees[0].points.size(), std::size_t(2));
    QCOMPARE(r.comparees[0].points[1].ordonnee, 4.5);
    QVERIFY(r.comparees[1].points.empty());
    QCOMPARE(r.non_lus.size(), std::size_t(1));
    QCOMPARE(r.non_lus[0].raison, etat.non_lus[0].raison);
    QCOMPARE(r.points.size(), etat.points.size());
    QVERIFY(memes_bits(r.points[2].ordonnee, etat.points[2].ordonnee));
    // Written again, the same bytes; and the recovery reader takes a session too.
    QCOMPARE(ecrire_recuperation(r), texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(lire_recuperation(texte)));
}

// A session file cut at any byte, a USB stick pulled out during a copy, is refused whole.
void TestRecuperation::seance_coupee_n_importe_ou() {
    const std::string texte = ecrire_recuperation(seance_exemple());
    for (std::size_t taille = 0; taille < texte.size(); ++taille) {
        QVERIFY2(std::holds_alternative<RecuperationIllisible>(
                     lire_seance(std::string_view(texte).substr(0, taille))),
                 qPrintable(QString::number(taille)));
    }
}

void TestRecuperation::seances_refusees_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("raison");
    const QByteArray debut("melvorin-seance 3\nexperience dosage_ph\nhorodatage 5\ncalibre c\n");
    QTest::newRow("binaire") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                             << "ce n'est pas une séance enregistrée par Melvorin.";
    QTest::newRow("fichier de récupération")
        << QByteArray("melvorin-recuperation 3\nexperience dosage_ph\nfin 0\n")
        << "ce n'est pas une séance enregistrée par Melvorin.";
    QTest::newRow("version future") << QByteArray("melvorin-seance 4\nexperience x\nfin 0\n")
                                    << "il a été écrit par une version plus récente de Melvorin.";
    QTest::newRow("version d'avant les séances")
        << QByteArray("melvorin-seance 2\nexperience x\nfin 0\n")
        << "le fichier est endommagé (version illisible).";
    QTest::newRow("un point de moins") << debut + "point 4024000000000000 401f5c28f5c28f5c\nfin 2\n"
                                       << "le fichier est endommagé (points manquants).";
    QTest::newRow("nombre illisible") << debut + "point 4024000000000000 4O1f5c28f5c28f5c\nfin 1\n"
                                      << "le fichier est endommagé (point illisible).";
    QTest::newRow("série comparée sans son point")
        << debut + "comparee 2 a.csv\nnom a.csv\npoint_compare 0000000000000000 "
                   "0000000000000000\npoint 0000000000000000 0000000000000000\nfin 1\n"
        << "le fichier est endommagé (point d'une série comparée illisible).";
    QTest::newRow("texte mal échappé") << debut + "texte titre 100%2\nfin 0\n"
                                       << "le fichier est endommagé (texte illisible).";
    QTest::newRow("point ajouté après la fin")
        << debut + "fin 0\najout 4024000000000000 401f5c28f5c28f5c\nhorodatage 1\nfin 1\n"
        << "le fichier est endommagé (texte après la fin).";
    // Read, but not in the form the program writes: taken for a file changed by hand.
    QTest::newRow("majuscules") << debut + "point 4024000000000000 401F5C28F5C28F5C\nfin 1\n"
                                << "le fichier est endommagé (le texte a été modifié).";
    QTest::newRow("lignes dans le désordre")
        << QByteArray("melvorin-seance 3\nhorodatage 5\nexperience dosage_ph\ncalibre c\nfin 0\n")
        << "le fichier est endommagé (le texte a été modifié).";
    QTest::newRow("fins de ligne Windows")
        << QByteArray("melvorin-seance 3\r\nexperience x\r\nfin 0\r\n")
        << "le fichier est endommagé (version illisible).";
}

void TestRecuperation::seances_refusees() {
    QFETCH(QByteArray, texte);
    QFETCH(QString, raison);
    const auto relu = lire_seance(std::string_view(texte.constData(), std::size_t(texte.size())));
    QVERIFY(std::holds_alternative<RecuperationIllisible>(relu));
    QCOMPARE(QString::fromStdString(std::get<RecuperationIllisible>(relu).raison), raison);
}

// A recovery file of the version before reads as it did: the new lines are only added.
void TestRecuperation::recuperation_d_avant_lue() {
    const std::string texte = "melvorin-recuperation 2\nexperience dosage_ph\nhorodatage 7\n"
                              "calibre calibre_20\nreglage v_a 4024000000000000\n"
                              "point 4024000000000000 401f5c28f5c28f5c\nfin 1\n"
                              "ajout 3ff0000000000000 4000000000000000\nhorodatage 9\nfin 2\n";
    const auto relu = lire_recuperation(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& r = std::get<EtatRecupere>(relu);
    QVERIFY(r.genre == GenreFichier::recuperation);
    QCOMPARE(r.calibre, std::string("calibre_20"));
    QCOMPARE(r.reglages.size(), std::size_t(1));
    QCOMPARE(r.points.size(), std::size_t(2));
    QCOMPARE(r.points[0].abscisse, 1.0);
    QCOMPARE(r.horodatage, std::int64_t(9));
    QVERIFY(r.textes.empty() && r.affichages.empty() && r.comparees.empty());
}

QTEST_APPLESS_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
