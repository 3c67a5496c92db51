// The exported file's bytes: the records, the numbers with a decimal comma, minimal quoting, the
// encodings (the 60-byte Windows-1252 example; Windows-1251 refusing é), reading the file back
// as a French spreadsheet would, and writing a file safely over an existing one.
#include "common/lecture_nombre.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "stockage/ecriture_fichier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <csignal>
#include <cstdint>
#include <limits>
#include <sys/resource.h>

using namespace melvorin;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Gives an empty array when the file cannot be opened, so callers can't tell a missing file from
// an empty one; comparing with known non-empty content settles it.
QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves the function with a plain return. The file is closed, and so
// flushed, when the function ends.
void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
}

// A reader set as a French spreadsheet is: ";" between fields, "," as the decimal separator,
// CR LF between records, minimal quoting.
QList<QStringList> lire_csv(const QString& texte) {
    // Characters gather in champ, which moves to champs at a ";", and champs moves to
    // enregistrements at a CR LF. For example "a;b";c followed by CR LF gives one record with the
    // two fields a;b and c.
    QList<QStringList> enregistrements;
    QStringList champs;
    QString champ;
    bool entre_guillemets = false;
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (entre_guillemets) {
            // Two quotes in a row inside a quoted field stand for one; this has to be tested
            // before the closing quote, and the second is skipped so that it does not close the
            // field.
            if (c == QLatin1Char('"') && i + 1 < texte.size() && texte[i + 1] == QLatin1Char('"')) {
                champ += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                entre_guillemets = false;
            } else {
                champ += c;
            }
        } else if (c == QLatin1Char('"')) {
            entre_guillemets = true;
        } else if (c == QLatin1Char(';')) {
            champs.append(champ);
            champ.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < texte.size() &&
                   texte[i + 1] == QLatin1Char('\n')) {
            // The last field of a record has no ";" after it, so it is added here.
            champs.append(champ);
            enregistrements.append(champs);
            champs.clear();
            champ.clear();
            ++i;
        } else {
            champ += c;
        }
    }
    // Text after the last CR LF is not returned: an export without its final line ending would
    // come back one record short.
    return enregistrements;
}

} // namespace

// The tests that write files each make their own temporary folder, so none depends on what another
// left behind.
class TestExportCsv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nombres_data();
    void nombres();
    void champs_entoures_au_besoin();
    void exemple_de_60_octets_en_windows_1252();
    void windows_1251_refuse_le_e_accent();
    void caractere_refuse_nomme_et_page_utf8();
    void relu_comme_par_un_tableur();
    void deux_exports_identiques();
    void fichier_remplace_en_entier();
    void echecs_laissent_le_fichier_intact();
};

void TestExportCsv::nombres_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    // A whole number keeps one decimal, as 15,0 and 0,0 do, and a negative zero keeps its sign.
    QTest::newRow("15.0") << 15.0 << "15,0";
    QTest::newRow("0.0") << 0.0 << "0,0";
    QTest::newRow("-0.0") << -0.0 << "-0,0";
    QTest::newRow("0.0005") << 0.0005 << "0,0005";
    // Between 0.0005 and 0.00005 the notation turns to an exponent of at least two digits. A
    // one-digit mantissa then takes no ",0", while 2.5 keeps its decimal comma.
    QTest::newRow("0.00005") << 0.00005 << "5e-05";
    QTest::newRow("0.000025") << 0.000025 << "2,5e-05";
    QTest::newRow("1e16") << 1e16 << "1e+16";
    // The computed double is not the one nearest to 0.052, and 17 significant digits are needed to
    // read it back exactly.
    QTest::newRow("0.13 V calibre 2") << (0.13 * 2) / 5 << "0,052000000000000005";
    QTest::newRow("inf") << inf << "inf";
    QTest::newRow("-inf") << -inf << "-inf";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "nan";
}

void TestExportCsv::nombres() {
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(QString::fromStdString(nombre_csv(valeur)), texte);
}

void TestExportCsv::champs_entoures_au_besoin() {
    // Blanks and parentheses do not call for quotes; a separator, a quote or a line break does.
    QCOMPARE(champ_csv("Volume (mL)"), std::string("Volume (mL)"));
    QCOMPARE(champ_csv("a;b"), std::string("\"a;b\""));
    // Quotes inside the field are doubled, then the whole field is quoted.
    QCOMPARE(champ_csv("dit \"x\""), std::string("\"dit \"\"x\"\"\""));
    QCOMPARE(champ_csv("deux\r\nlignes"), std::string("\"deux\r\nlignes\""));
    // With no points, the heading is still written and still ends with CR LF.
    QCOMPARE(ecrire_enregistrements("x;1", "y", {}), std::string("\"x;1\";y\r\n"));
}

void TestExportCsv::exemple_de_60_octets_en_windows_1252() {
    const std::string texte = ecrire_enregistrements("Volume (en mL)", "Conductivité (mS/cm)",
                                                     {{12.5, 0.484}, {15.0, 0.52}});
    const auto encode = encoder_texte(texte, "WINDOWS-1252");
    QVERIFY(std::holds_alternative<std::string>(encode));
    const QByteArray octets = QByteArray::fromStdString(std::get<std::string>(encode));
    // Heading 14 + 1 + 20 + 2 = 37 bytes, then 12 for 12,5;0,484 and 11 for 15,0;0,52 with their
    // line endings: 60.
    QCOMPARE(octets.size(), 60);
    QCOMPARE(octets.toHex(' '),
             QByteArray("56 6f 6c 75 6d 65 20 28 65 6e 20 6d 4c 29 3b 43 6f 6e 64 75 63 74 69 76 "
                        "69 74 e9 20 28 6d 53 2f 63 6d 29 0d 0a 31 32 2c 35 3b 30 2c 34 38 34 0d "
                        "0a 31 35 2c 30 3b 30 2c 35 32 0d 0a"));
    // In UTF-8 (the plain C locale's choice) only the é differs: two bytes.
    const auto utf8 = encoder_texte(texte, "UTF-8");
    QCOMPARE(std::get<std::string>(utf8).size(), std::size_t(61));
}

void TestExportCsv::windows_1251_refuse_le_e_accent() {
    const auto encode = encoder_texte(
        ecrire_enregistrements("Volume (en mL)", "Conductivité (mS/cm)", {{1, 2}}), "WINDOWS-1251");
    QVERIFY(std::holds_alternative<EchecEncodage>(encode));
    QVERIFY(QString::fromStdString(std::get<EchecEncodage>(encode).description)
                .contains(QStringLiteral("« é »")));
    // The pH window's labels are ASCII and pass on any code page.
    QVERIFY(std::holds_alternative<std::string>(
        encoder_texte(ecrire_enregistrements("Volume (mL)", "pH", {{1, 7}}), "WINDOWS-1251")));
    // An unknown encoding name is a failure even for plain ASCII text.
    QVERIFY(std::holds_alternative<EchecEncodage>(encoder_texte("x", "PAS-UN-ENCODAGE")));
}

// The refusal names the character that cannot be written, not the first non-ASCII one; code page
// 65001, Windows' name for UTF-8, keeps the text as it is.
void TestExportCsv::caractere_refuse_nomme_et_page_utf8() {
    const std::string texte =
        ecrire_enregistrements("Concentration (mol/L)", "Conductivité (mS⋅cm⁻¹)", {{1, 2}});
    const auto encode = encoder_texte(texte, "WINDOWS-1252");
    QVERIFY(std::holds_alternative<EchecEncodage>(encode));
    const QString description = QString::fromStdString(std::get<EchecEncodage>(encode).description);
    // Windows-1252 has é, so that one passes; ⋅ is the first character it lacks, ahead of ⁻.
    QVERIFY2(description.contains(QStringLiteral("« ⋅ »")), qPrintable(description));
    for (const char* utf8 : {"CP65001", "cp65001", "UTF-8", "utf8"}) {
        const auto meme = encoder_texte(texte, utf8);
        QVERIFY2(std::holds_alternative<std::string>(meme), utf8);
        QCOMPARE(std::get<std::string>(meme), texte);
    }
}

void TestExportCsv::relu_comme_par_un_tableur() {
    // The values cover both notations, a negative zero and numbers that need 16 or 17 digits.
    const std::vector<PointMesure> donnees = {{0.0005, 0.06891666666666667},
                                              {0.00005, 0.052000000000000005},
                                              {12.5, 0.484},
                                              {1e16, -0.0},
                                              {123456.789, 3.3879999999999995}};
    const std::string texte =
        ecrire_enregistrements("Concentration (mol/L)", "Conductivité (mS/cm)", donnees);
    const QList<QStringList> enregistrements = lire_csv(QString::fromStdString(texte));
    // One more than the points, for the heading.
    QCOMPARE(enregistrements.size(), int(donnees.size()) + 1);
    QCOMPARE(enregistrements[0],
             (QStringList{"Concentration (mol/L)", QStringLiteral("Conductivité (mS/cm)")}));
    for (std::size_t i = 0; i < donnees.size(); ++i) {
        const QStringList& champs = enregistrements[int(i) + 1];
        QCOMPARE(champs.size(), 2);
        // Every digit is kept: each field reads back, with its decimal comma, to the same bits.
        for (int colonne = 0; colonne < 2; ++colonne) {
            // lire_nombre is given a decimal point, so the comma is replaced in a copy of the
            // field.
            const auto valeur = lire_nombre(
                QString(champs[colonne]).replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
            QVERIFY(valeur);
            const double attendu = colonne == 0 ? donnees[i].abscisse : donnees[i].ordonnee;
            // Comparing bits tells -0.0 from 0.0 and sees a difference in the last digit, which
            // QCOMPARE on doubles would let through.
            QCOMPARE(std::bit_cast<std::uint64_t>(*valeur), std::bit_cast<std::uint64_t>(attendu));
        }
    }
}

void TestExportCsv::deux_exports_identiques() {
    QTemporaryDir dossier;
    const std::vector<PointMesure> donnees = {{1, 2}, {3, 4.5}};
    const std::string texte = ecrire_enregistrements("Volume (mL)", "pH", donnees);
    const QByteArray octets = QByteArray::fromStdString(texte);
    // The function returns nothing on success and a message on failure, hence the negation.
    QVERIFY(!ecrire_fichier_entier(dossier.filePath("a.csv"), octets));
    QVERIFY(!ecrire_fichier_entier(dossier.filePath("b.csv"), octets));
    QCOMPARE(lire(dossier.filePath("a.csv")), lire(dossier.filePath("b.csv")));
    // Two files that could not be read would also be equal, so the content itself is checked too.
    QCOMPARE(lire(dossier.filePath("a.csv")),
             QByteArray("Volume (mL);pH\r\n1,0;2,0\r\n3,0;4,5\r\n"));
}

void TestExportCsv::fichier_remplace_en_entier() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("mesures.csv");
    // Far longer than the 16 bytes that replace it, so any remainder of the old content would
    // show.
    ecrire(chemin, QByteArray(1000, 'x'));
    QVERIFY(!ecrire_fichier_entier(chemin, "Volume (mL);pH\r\n"));
    QCOMPARE(lire(chemin), QByteArray("Volume (mL);pH\r\n"));
    // No working file may stay beside the target.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{"mesures.csv"});
}

void TestExportCsv::echecs_laissent_le_fichier_intact() {
    // A folder nobody may create files in, root included.
    const auto impossible = ecrire_fichier_entier(QStringLiteral("/proc/melvorin-essai.csv"), "x");
    QVERIFY(impossible);
    QVERIFY(impossible->contains(QStringLiteral("/proc/melvorin-essai.csv")));
    QVERIFY(!QFile::exists(QStringLiteral("/proc/melvorin-essai.csv")));

    // A full disk, simulated by a file size limit: writes past 64 bytes fail.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("mesures.csv");
    const QByteArray ancien("ancien contenu\r\n");
    ecrire(chemin, ancien);
    rlimit limite_avant{};
    getrlimit(RLIMIT_FSIZE, &limite_avant);
    // By default SIGXFSZ ends the process; once ignored, a write past the limit fails with an
    // error that the code can report. It has to be in place before the limit is lowered.
    const auto gestionnaire_avant = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = limite_avant;
    // Only the soft limit changes, so the process may raise it again without privileges.
    limite.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limite);
    const auto plein = ecrire_fichier_entier(chemin, QByteArray(100000, '7'));
    // The limit and the signal handler are restored before any check, because a failing QVERIFY
    // returns at once and would leave the limit on the tests that follow.
    setrlimit(RLIMIT_FSIZE, &limite_avant);
    std::signal(SIGXFSZ, gestionnaire_avant);
    QVERIFY(plein);
    QVERIFY2(plein->contains(QStringLiteral("plein")), qPrintable(*plein));
    // The 16 old bytes were written before the limit was set and must survive the failed
    // replacement.
    QCOMPARE(lire(chemin), ancien);
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{"mesures.csv"});
}

QTEST_APPLESS_MAIN(TestExportCsv)
#include "tst_export_csv.moc"
