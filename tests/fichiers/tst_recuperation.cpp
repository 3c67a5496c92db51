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
        << QByteArray("melvorin-recuperation 2\nexperience dosage_ph\nfin 0\n")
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
}

void TestRecuperation::fichiers_refuses() {
    QFETCH(QByteArray, texte);
    QFETCH(QString, raison);
    const auto relu = lire_recuperation(std::string_view(texte.constData(), std::size_t(texte.size())));
    QVERIFY(std::holds_alternative<RecuperationIllisible>(relu));
    QCOMPARE(QString::fromStdString(std::get<RecuperationIllisible>(relu).raison), raison);
}

QTEST_APPLESS_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
