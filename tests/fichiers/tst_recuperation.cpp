// The recovery file: every bit of every number comes back; a file cut anywhere, garbage, a file
// changed by hand or one from a newer version is refused with its reason, never taken for a
// shorter series; the files of the versions before still read.
#include "fichiers/recuperation.h"
#include "fichiers/somme_controle.h"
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
    etat.points = {{-0.0, std::numeric_limits<double>::denorm_min()},
                   {0.1 + 0.2, 3.14},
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
    void somme_controle_publiee_data();
    void somme_controle_publiee();
    void versions_data();
    void versions();
    void seance_ecrite_a_la_main_lue();
    void seance_v5_non_stabilisee_lue();
    void ajouts_non_stabilises();
    void seances_modifiees_data();
    void seances_modifiees();
    void chaque_bit_change_refuse_data();
    void chaque_bit_change_refuse();
    void bit_change_dans_un_fichier_v3();
    void fichiers_d_avant_lus_data();
    void fichiers_d_avant_lus();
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
    const QByteArray v2("melvorin-recuperation 2\nexperience dosage_ph\nhorodatage 0\ncalibre \n"
                        "fin 0\n");
    QTest::newRow("bloc faux suivi d'autres lignes")
        << v2 + QByteArray("ajout 4024000000000000 401f5c28f5c28f5c\nhorodatage 1\nfin 5\n"
                           "ajout 4024000000000000 401f5c28f5c28f5c\nhorodatage 2\nfin 1\n")
        << "le fichier est endommagé (texte après la fin).";
    QTest::newRow("ligne inconnue apres la fin")
        << v2 + "xyz\nabc\ndef\n"
        << "le fichier est endommagé (texte après la fin).";
    // Fewer lines than a block, but no beginning of one: junk, not a write cut short.
    QTest::newRow("deux lignes inconnues apres la fin")
        << v2 + "xyz\nabc\n"
        << "le fichier est endommagé (texte après la fin).";
    QTest::newRow("bloc dont le dernier saut de ligne est abîmé")
        << v2 + "ajout 4024000000000000 401f5c28f5c28f5c\nhorodatage 1\nfin 1\x0b"
        << "le fichier est endommagé (texte après la fin).";
    QTest::newRow("bloc coupé puis autre chose")
        << v2 + "ajout 4024000000000000 401f5c28f5c28f5c\nhoro\n"
        << "le fichier est endommagé (texte après la fin).";
    QTest::newRow("bloc dont la date a un zéro de tête")
        << v2 + "ajout 4024000000000000 401f5c28f5c28f5c\nhorodatage 01\nfin 1\n"
        << "le fichier a été modifié depuis son enregistrement.";
    // Version 1 had no blocks, and only version 3 wrote texts.
    QTest::newRow("bloc dans un fichier de version 1")
        << QByteArray("melvorin-recuperation 1\nexperience dosage_ph\nhorodatage 0\ncalibre \n"
                      "fin 0\najout 4024000000000000 401f5c28f5c28f5c\nhorodatage 1\nfin 1\n")
        << "le fichier est endommagé (texte après la fin).";
    QTest::newRow("texte dans un fichier de version 1")
        << QByteArray("melvorin-recuperation 1\nexperience dosage_ph\nhorodatage 0\ncalibre \n"
                      "texte titre Acide\nfin 0\n")
        << "le fichier est endommagé (ligne inconnue).";
    QTest::newRow("série comparée dans un fichier de version 2")
        << QByteArray("melvorin-recuperation 2\nexperience dosage_ph\nhorodatage 0\ncalibre \n"
                      "comparee 0 a.csv\nnom a.csv\nfin 0\n")
        << "le fichier est endommagé (ligne inconnue).";
    // Each would cost several times its line in memory; no window writes a hundredth of them.
    QByteArray textes("melvorin-recuperation 3\nexperience dosage_ph\nhorodatage 0\ncalibre \n");
    for (int i = 0; i < 10'001; ++i) {
        textes += "texte t \n";
    }
    QTest::newRow("10 001 textes") << textes + "fin 0\n"
                                   << "le fichier est endommagé (trop de réglages, de textes ou de "
                                      "résultats).";
    QTest::newRow("points dans le désordre")
        << QByteArray("melvorin-recuperation 3\nexperience dosage_ph\nhorodatage 0\ncalibre \n"
                      "point 4022666666666666 401887ae147ae148\n"
                      "point 4022000000000000 401887ae147ae148\nfin 2\n")
        << "le fichier est endommagé (points dans le désordre).";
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
    QVERIFY(texte.starts_with("melvorin-seance 5\nexperience dosage_ph\n"));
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
                                << "le fichier a été modifié depuis son enregistrement.";
    QTest::newRow("lignes dans le désordre")
        << QByteArray("melvorin-seance 3\nhorodatage 5\nexperience dosage_ph\ncalibre c\nfin 0\n")
        << "le fichier a été modifié depuis son enregistrement.";
    // CR LF is read as LF once: a CR before a CR LF is a CR of its own (the fuzzer's find).
    QTest::newRow("deux CR avant LF")
        << QByteArray("melvorin-seance 3\r\r\nexperience x\r\r\nfin 0\r\r\n")
        << "le fichier est endommagé (version illisible).";
    // No control byte but the line feeds: the writer escapes them in texts and writes none in
    // names (the fuzzer's find: a CR kept in the experience's name).
    QTest::newRow("CR dans un nom")
        << QByteArray(debut).replace("experience dosage_ph", "experience dosage_ph\r\r") + "fin 0\n"
        << "le fichier est endommagé (caractère de contrôle).";
    // A line end that is neither LF nor CR LF.
    QTest::newRow("fins de ligne Mac") << QByteArray("melvorin-seance 3\rexperience x\rfin 0\r")
                                       << "le fichier est endommagé (dernière ligne coupée).";
    // Version 4, its checksum computed by Python's zlib.crc32.
    const QByteArray v4("melvorin-seance 4\nexperience dosage_ph\nhorodatage 5\n"
                        "calibre calibre_2\npoint 4022000000000000 401887ae147ae148\nfin 1\n");
    QTest::newRow("sans somme de contrôle") << v4 << "le fichier est endommagé (fichier coupé).";
    QTest::newRow("somme de contrôle coupée")
        << v4 + "controle d9646"
        << "le fichier est endommagé (dernière ligne coupée).";
    QTest::newRow("somme de contrôle fausse")
        << v4 + "controle d96465e9\n"
        << "le fichier a été modifié depuis son enregistrement.";
    QTest::newRow("somme de contrôle en majuscules")
        << v4 + "controle D96465E8\n"
        << "le fichier a été modifié depuis son enregistrement.";
    QTest::newRow("texte après la somme de contrôle")
        << v4 + "controle d96465e8\nfin 1\n"
        << "le fichier est endommagé (texte après la fin).";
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

// The check values of CRC-32 as published with the algorithm (and given by zlib and Python).
void TestRecuperation::somme_controle_publiee_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<quint32>("somme");
    QTest::newRow("vide") << QByteArray() << quint32(0);
    QTest::newRow("123456789") << QByteArray("123456789") << quint32(0xCBF43926u);
    QTest::newRow("renard") << QByteArray("The quick brown fox jumps over the lazy dog")
                            << quint32(0x414FA339u);
}

void TestRecuperation::somme_controle_publiee() {
    QFETCH(QByteArray, octets);
    QFETCH(quint32, somme);
    const std::string_view texte(octets.constData(), std::size_t(octets.size()));
    QCOMPARE(somme_controle(texte), somme);
    // Given in two pieces, the same.
    SommeControle en_deux;
    en_deux.ajouter(texte.substr(0, texte.size() / 2));
    en_deux.ajouter(texte.substr(texte.size() / 2));
    QCOMPARE(en_deux.valeur(), somme);
}

// The header's version, for both kinds: a newer one names both numbers; one that no writer could
// have written (signed, with a leading zero, past 2³¹) is damage.
void TestRecuperation::versions_data() {
    QTest::addColumn<QByteArray>("entete");
    QTest::addColumn<QString>("raison");
    const QString illisible = QStringLiteral("le fichier est endommagé (version illisible).");
    for (const QByteArray& genre :
         {QByteArray("melvorin-recuperation "), QByteArray("melvorin-seance ")}) {
        const QByteArray g = genre.trimmed();
        QTest::addRow("%s 6", g.constData())
            << genre + "6"
            << "il a été écrit par une version plus récente de Melvorin (version 6 ; "
               "ce Melvorin lit jusqu'à la version 5).";
        QTest::addRow("%s 2147483647", g.constData())
            << genre + "2147483647"
            << "il a été écrit par une version plus récente de Melvorin (version 2147483647 ; "
               "ce Melvorin lit jusqu'à la version 5).";
        for (const char* version :
             {"2147483648", "99999999999999999999", "0", "-1", "03", "+3", " 3", "3 ", "", "4a"}) {
            QTest::addRow("%s «%s»", g.constData(), version) << genre + version << illisible;
        }
    }
    QTest::newRow("séance 2") << QByteArray("melvorin-seance 2") << illisible;
    QTest::newRow("séance 1") << QByteArray("melvorin-seance 1") << illisible;
}

void TestRecuperation::versions() {
    QFETCH(QByteArray, entete);
    QFETCH(QString, raison);
    const QByteArray texte = entete + "\nexperience dosage_ph\nhorodatage 0\ncalibre \nfin 0\n";
    const auto relu =
        lire_recuperation(std::string_view(texte.constData(), std::size_t(texte.size())));
    QVERIFY(std::holds_alternative<RecuperationIllisible>(relu));
    QCOMPARE(QString::fromStdString(std::get<RecuperationIllisible>(relu).raison), raison);
}

// A version 4 session written by hand, its checksum computed by Python's zlib.crc32, reads; so
// does the same file after a Windows tool made its line ends CR LF.
void TestRecuperation::seance_ecrite_a_la_main_lue() {
    const std::string texte = "melvorin-seance 4\nexperience dosage_ph\nhorodatage 5\n"
                              "calibre calibre_2\npoint 4022000000000000 401887ae147ae148\nfin 1\n"
                              "controle d96465e8\n";
    std::string windows;
    for (const char c : texte) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    for (const std::string& lu : {texte, windows}) {
        const auto relu = lire_seance(lu);
        QVERIFY(std::holds_alternative<EtatRecupere>(relu));
        const EtatRecupere& r = std::get<EtatRecupere>(relu);
        QCOMPARE(r.points.size(), std::size_t(1));
        QCOMPARE(r.points[0].abscisse, 9.0);
        QCOMPARE(r.points[0].ordonnee, 6.1325);
        QCOMPARE(ecrire_recuperation(r, 4), texte); // written back with LF, as version 4 did
    }
}

namespace {

std::string remplacer(std::string texte, const std::string& avant, const std::string& apres) {
    const std::size_t place = texte.find(avant);
    return place == std::string::npos ? std::string() : texte.replace(place, avant.size(), apres);
}

} // namespace

// A version 5 session written by hand (its checksum by Python's zlib.crc32): the pH 6.5 read at
// 10 mL was taken before it settled. The same line in a version 3 file (no checksum to catch it
// first) is refused: that version had none.
void TestRecuperation::seance_v5_non_stabilisee_lue() {
    const std::string texte = "melvorin-seance 5\nexperience dosage_ph\nhorodatage 5\n"
                              "calibre calibre_2\npoint 4022000000000000 401887ae147ae148\n"
                              "point 4024000000000000 401a000000000000\n"
                              "non_stabilisee 4024000000000000 401a000000000000\nfin 2\n"
                              "controle dbdf2b28\n";
    const auto relu = lire_seance(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& r = std::get<EtatRecupere>(relu);
    QCOMPARE(r.non_stabilisees.size(), std::size_t(1));
    QCOMPARE(r.non_stabilisees[0].abscisse, 10.0);
    QCOMPARE(r.non_stabilisees[0].ordonnee, 6.5);
    QVERIFY(r.saturees.empty());
    QCOMPARE(ecrire_recuperation(r), texte);
    const std::string texte_v3 =
        remplacer(ecrire_recuperation(r, 3), "fin 2\n",
                  "non_stabilisee 4024000000000000 401a000000000000\nfin 2\n");
    QVERIFY(!texte_v3.empty());
    QVERIFY(std::holds_alternative<RecuperationIllisible>(lire_seance(texte_v3)));
}

// Appended points say whether they settled, alone or with their saturation, and a block cut
// anywhere reads as the file before it.
void TestRecuperation::ajouts_non_stabilises() {
    EtatRecupere etat;
    etat.experience = "dosage_ph";
    etat.calibre = "calibre_2";
    etat.points = {{1.0, 3.0}};
    const std::string avant = ecrire_recuperation(etat) +
                              ecrire_ajout_recuperation({2.0, 4.0}, false, 101, 1, true) +
                              ecrire_ajout_recuperation({3.0, 14.0}, true, 102, 2, true) +
                              ecrire_ajout_recuperation({4.0, 5.0}, false, 103, 3);
    QVERIFY(avant.find("ajout_non_stabilisee 4000000000000000 4010000000000000\n") !=
            std::string::npos);
    QVERIFY(avant.find("ajout_saturee_non_stabilisee 4008000000000000 402c000000000000\n") !=
            std::string::npos);
    const std::string bloc = ecrire_ajout_recuperation({5.0, 6.0}, false, 104, 4, true);
    for (std::size_t taille = 0; taille <= bloc.size(); ++taille) {
        const auto relu = lire_recuperation(avant + bloc.substr(0, taille));
        QVERIFY2(std::holds_alternative<EtatRecupere>(relu), qPrintable(QString::number(taille)));
        const EtatRecupere& r = std::get<EtatRecupere>(relu);
        QCOMPARE(r.non_stabilisees.size(), std::size_t(taille == bloc.size() ? 3 : 2));
        QCOMPARE(r.saturees.size(), std::size_t(1));
        QCOMPARE(r.non_stabilisees[0].abscisse, 2.0);
        QCOMPARE(r.non_stabilisees[1].abscisse, 3.0);
    }
    // Version 4 blocks never say it.
    QVERIFY(ecrire_ajout_recuperation({2.0, 4.0}, false, 101, 1, 4, true).starts_with("ajout "));
}

namespace {

// A pH titration's points around its jump, as a session holds them.
EtatRecupere seance_titrage() {
    EtatRecupere etat;
    etat.genre = GenreFichier::seance;
    etat.experience = "dosage_ph";
    etat.horodatage = 1765809120;
    etat.calibre = "calibre_2";
    etat.points = {{9.0, 5.71}, {9.2, 6.132}, {9.4, 6.62}, {9.6, 7.45}};
    etat.affichages = {{"tangentes", {9.4}}};
    return etat;
}

} // namespace

// What a class was seen to try: one hexadecimal digit of a pH changed (6.132 → 6.382), a volume
// changed (9.2 → 18.4 mL, out of order). A version 4 file refuses both; a version 3 file, which
// had no checksum, cannot tell the pH, but a series out of order is refused whatever the version.
void TestRecuperation::seances_modifiees_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<QString>("raison");
    const QString modifie = QStringLiteral("le fichier a été modifié depuis son enregistrement.");
    const QString desordre = QStringLiteral("le fichier est endommagé (points dans le désordre).");
    // 6.132 is 0x4018872b020c49ba, 6.382 is 0x4019872b020c49ba; 9.2 and 18.4 differ in one digit
    // too (0x4022666666666666, 0x4032666666666666).
    QTest::newRow("pH, version 4") << 4 << "4018872b"
                                   << "4019872b" << modifie;
    QTest::newRow("volume, version 4") << 4 << "point 4022666666666666"
                                       << "point 4032666666666666" << modifie;
    QTest::newRow("volume, version 3") << 3 << "point 4022666666666666"
                                       << "point 4032666666666666" << desordre;
    QTest::newRow("tangente, version 4") << 4 << "affichage tangentes 4022"
                                         << "affichage tangentes 4032" << modifie;
}

void TestRecuperation::seances_modifiees() {
    QFETCH(int, version);
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QFETCH(QString, raison);
    const std::string ecrit = ecrire_recuperation(seance_titrage(), version);
    QVERIFY(std::holds_alternative<EtatRecupere>(lire_seance(ecrit)));
    const std::string change = remplacer(ecrit, avant.toStdString(), apres.toStdString());
    QVERIFY(!change.empty());
    for (const auto& relu : {lire_seance(change), lire_recuperation(change)}) {
        QVERIFY(std::holds_alternative<RecuperationIllisible>(relu));
        QCOMPARE(QString::fromStdString(std::get<RecuperationIllisible>(relu).raison), raison);
    }
}

namespace {

// A recovery file of three blocks after its first part, in one version's form.
std::string recuperation_de_trois_blocs(int version) {
    EtatRecupere etat = seance_titrage();
    etat.genre = GenreFichier::recuperation;
    return ecrire_recuperation(etat, version) +
           ecrire_ajout_recuperation({9.8, 8.9}, false, 1765809130, 4, version) +
           ecrire_ajout_recuperation({9.5, 6.9}, true, 1765809140, 5, version) +
           ecrire_ajout_recuperation({10.0, 10.2}, false, 1765809150, 6, version);
}

std::string bit_change(std::string texte, std::size_t octet, int bit) {
    texte[octet] = char(static_cast<unsigned char>(texte[octet]) ^ (1u << bit));
    return texte;
}

} // namespace

// Every change of one bit, anywhere in a version 4 file, is refused: none is taken for a block
// cut short, none for other numbers.
void TestRecuperation::chaque_bit_change_refuse_data() {
    QTest::addColumn<bool>("seance");
    QTest::newRow("récupération de trois blocs") << false;
    QTest::newRow("séance") << true;
}

void TestRecuperation::chaque_bit_change_refuse() {
    QFETCH(bool, seance);
    const std::string texte = seance ? ecrire_recuperation(seance_titrage())
                                     : recuperation_de_trois_blocs(version_recuperation);
    QVERIFY(std::holds_alternative<EtatRecupere>(lire_recuperation(texte)));
    int acceptes = 0;
    for (std::size_t octet = 0; octet < texte.size(); ++octet) {
        for (int bit = 0; bit < 8; ++bit) {
            const std::string change = bit_change(texte, octet, bit);
            // A flipped CR before a line feed is a CR LF line end, read as LF: the file unchanged.
            if (change[octet] == '\r' && octet + 1 < change.size() && change[octet + 1] == '\n') {
                continue;
            }
            acceptes += std::holds_alternative<EtatRecupere>(lire_recuperation(change)) ? 1 : 0;
        }
    }
    QCOMPARE(acceptes, 0);
}

// A version 3 file has no checksum: a number changed is not seen. But a point is never dropped
// silently: every change it accepts keeps all seven points.
void TestRecuperation::bit_change_dans_un_fichier_v3() {
    const std::string texte = recuperation_de_trois_blocs(3);
    for (std::size_t octet = 0; octet < texte.size(); ++octet) {
        for (int bit = 0; bit < 8; ++bit) {
            const auto relu = lire_recuperation(bit_change(texte, octet, bit));
            if (const auto* etat = std::get_if<EtatRecupere>(&relu)) {
                QVERIFY2(etat->points.size() == 7, qPrintable(QString::number(octet)));
            }
        }
    }
}

// The files a class may still have, written by the writers of the versions before: each reads,
// with what it held, and a block cut short anywhere reads as the file before it.
void TestRecuperation::fichiers_d_avant_lus_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("version 2") << 2;
    QTest::newRow("version 3") << 3;
    QTest::newRow("version 4") << 4;
}

void TestRecuperation::fichiers_d_avant_lus() {
    QFETCH(int, version);
    const std::string texte = recuperation_de_trois_blocs(version);
    const auto relu = lire_recuperation(texte);
    QVERIFY(std::holds_alternative<EtatRecupere>(relu));
    const EtatRecupere& r = std::get<EtatRecupere>(relu);
    const std::vector<double> volumes = {9.0, 9.2, 9.4, 9.5, 9.6, 9.8, 10.0};
    QCOMPARE(r.points.size(), volumes.size());
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        QCOMPARE(r.points[i].abscisse, volumes[i]);
    }
    QCOMPARE(r.saturees.size(), std::size_t(1));
    QCOMPARE(r.horodatage, std::int64_t(1765809150));
    QCOMPARE(r.affichages.size(), std::size_t(version >= 3 ? 1 : 0));

    const std::string sans_dernier = recuperation_de_trois_blocs(version).substr(
        0, texte.size() -
               ecrire_ajout_recuperation({10.0, 10.2}, false, 1765809150, 6, version).size());
    const std::string dernier = texte.substr(sans_dernier.size());
    for (std::size_t taille = 0; taille < dernier.size(); ++taille) {
        const auto coupe = lire_recuperation(sans_dernier + dernier.substr(0, taille));
        QVERIFY2(std::holds_alternative<EtatRecupere>(coupe), qPrintable(QString::number(taille)));
        QCOMPARE(std::get<EtatRecupere>(coupe).points.size(), std::size_t(6));
        QCOMPARE(std::get<EtatRecupere>(coupe).horodatage, std::int64_t(1765809140));
    }
    if (version == 3) {
        EtatRecupere seance = seance_exemple();
        const auto lue = lire_seance(ecrire_recuperation(seance, 3));
        QVERIFY(std::holds_alternative<EtatRecupere>(lue));
        QCOMPARE(std::get<EtatRecupere>(lue).textes, seance.textes);
        QCOMPARE(ecrire_recuperation(std::get<EtatRecupere>(lue), 3),
                 ecrire_recuperation(seance, 3));
    }
}

QTEST_APPLESS_MAIN(TestRecuperation)
#include "tst_recuperation.moc"
