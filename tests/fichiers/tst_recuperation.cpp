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
        << QByteArray("melvorin-recuperation 3\nexperience dosage_ph\nfin 0\n")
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

QTEST_APPLESS_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
