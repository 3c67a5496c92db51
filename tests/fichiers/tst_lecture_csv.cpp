// Exported points read back: what the export writes, what a spreadsheet writes when it re-saves
// the file, the refusals that name the line, and the round trip (export, reopen, export again
// gives the same bytes) over the number tables and random doubles.
#include "experience/experience.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "fichiers/lecture_csv.h"
#include "fichiers/utf16.h"
#include "support/memes_bits.h"
#include "tables_nombres.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <random>

using namespace melvorin;
using melvorin::test::memes_bits;

namespace {

// The conductimetric titration's labels; the file texts below spell them out byte by byte.
const std::string volume(experience_dosage_conductimetrique.xlabel);
const std::string conductivite(experience_dosage_conductimetrique.ylabel);

// Decodes the bytes, then parses the text; either stage can refuse. A refusal gives an empty
// vector and, if `erreur` is not null, the description there. On success `erreur` is left
// untouched, so a caller that passes none can recognise a refusal only by the missing points.
std::vector<PointMesure> lire(const std::string& octets, const std::string& encodage,
                              QString* erreur = nullptr) {
    auto texte = texte_du_fichier(octets, encodage);
    if (const auto* echec = std::get_if<EchecLecturePoints>(&texte)) {
        if (erreur) {
            *erreur = QString::fromStdString(echec->description);
        }
        return {};
    }
    auto points = lire_points_csv(std::get<std::string>(texte), volume, conductivite);
    if (const auto* echec = std::get_if<EchecLecturePoints>(&points)) {
        if (erreur) {
            *erreur = QString::fromStdString(echec->description);
        }
        return {};
    }
    return std::get<std::vector<PointMesure>>(points);
}

// The counterpart of `lire`: points to records, then records to bytes in the encoding asked for.
// If the encoder does not return a string, std::get throws std::bad_variant_access and the test
// ends there.
std::string exporter(const std::vector<PointMesure>& points, const std::string& encodage) {
    return std::get<std::string>(
        encoder_texte(ecrire_enregistrements(volume, conductivite, points), encodage));
}

// What every accepted file below must give, in increasing abscissa, whatever the order of its
// lines.
const std::vector<PointMesure> deux_points = {{12.5, 0.484}, {15.0, 0.52}};

} // namespace

// Qt Test finds a table by name: `x_data` fills the rows and `x` runs once for each. Renaming one
// slot without the other leaves QFETCH without its columns.
class TestLectureCsv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fichiers_acceptes_data();
    void fichiers_acceptes();
    void fichiers_refuses_data();
    void fichiers_refuses();
    void en_tete_d_un_autre_data();
    void en_tete_d_un_autre();
    void aller_retour_identique_data();
    void aller_retour_identique();
    void aller_retour_de_doubles_au_hasard();
    void utf16_hors_du_plan_de_base();
};

void TestLectureCsv::fichiers_acceptes_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("encodage");
    // A hex escape swallows every hex digit after it, so the space after \xE9 is what ends it; a
    // digit or a letter from a to f in that place would change the byte.
    const QByteArray latin =
        "Volume (en mL);Conductivit\xE9 (mS/cm)\r\n12,5;0,484\r\n15,0;0,52\r\n";
    const QByteArray utf8 =
        "Volume (en mL);Conductivit\xC3\xA9 (mS/cm)\r\n12,5;0,484\r\n15,0;0,52\r\n";
    QTest::newRow("comme l'export l'ecrit") << latin << "WINDOWS-1252";
    // The bytes C3 A9 are also legal Windows-1252, where they read "Ã©". The header matches only
    // if UTF-8 is recognised before the system's encoding is applied.
    QTest::newRow("UTF-8 sur un systeme Windows-1252") << utf8 << "WINDOWS-1252";
    // The mark has to be dropped before the header is compared, or the first label would start
    // with U+FEFF and no longer match.
    QTest::newRow("UTF-8 avec BOM") << QByteArray("\xEF\xBB\xBF") + utf8 << "WINDOWS-1252";
    // `replace` edits in place and `latin` is const, hence the copy; the rows that alter `utf8` do
    // the same.
    QTest::newRow("fins de ligne LF") << QByteArray(latin).replace("\r\n", "\n") << "WINDOWS-1252";
    QTest::newRow("champs entre guillemets")
        << QByteArray("\"Volume (en mL)\";\"Conductivit\xC3\xA9 (mS/cm)\"\n\"12,5\";\"0,484\"\n"
                      "\"15,0\";\"0,52\"\n")
        << "UTF-8";
    // Only one number on each line is changed: the rows become 12.5;0,484 and 15,0;0.52. The
    // decimal mark is thus accepted number by number, not fixed for the file.
    QTest::newRow("points decimaux")
        << QByteArray(utf8).replace("12,5", "12.5").replace("0,52", "0.52") << "UTF-8";
    // Blank lines and a line holding only ";" are ignored at the end of the file. In the middle a
    // blank line is refused: see "une colonne" below.
    QTest::newRow("lignes vides a la fin") << latin + "\r\n\r\n;\r\n"
                                           << "WINDOWS-1252";
    QTest::newRow("sans fin de ligne finale") << QByteArray(utf8).chopped(2) << "UTF-8";
    // The line for 15 mL comes first here, yet the expected points are the same: the reader
    // returns them sorted by abscissa.
    QTest::newRow("lignes dans le desordre")
        << QByteArray(utf8).replace("12,5;0,484\r\n15,0;0,52", "15,0;0,52\r\n12,5;0,484")
        << "UTF-8";
    // A spreadsheet's traces: empty fields after the last column it once used, and its
    // "Unicode text" in UTF-16 with a byte-order mark, either way round.
    QTest::newRow("champs vides en fin de ligne")
        << QByteArray("Volume (en mL);Conductivit\xC3\xA9 (mS/cm);\r\n12,5;0,484;\r\n"
                      "15,0;0,52;;\r\n")
        << "UTF-8";
    const QString texte = QString::fromUtf8(utf8);
    QByteArray petit_boutiste("\xFF\xFE");
    QByteArray gros_boutiste("\xFE\xFF");
    // Each QChar is one UTF-16 code unit, split by hand into its two bytes: é (U+00E9) gives E9 00
    // in one array and 00 E9 in the other. The bytes are appended as single chars because half of
    // them are zero, which would end a C string.
    for (const QChar c : texte) {
        const char bas = char(c.unicode() & 0xFF);
        const char haut = char(c.unicode() >> 8);
        petit_boutiste.append(bas).append(haut);
        gros_boutiste.append(haut).append(bas);
    }
    // The encoding passed is still Windows-1252: the byte-order mark must win over it.
    QTest::newRow("UTF-16 petit-boutiste") << petit_boutiste << "WINDOWS-1252";
    QTest::newRow("UTF-16 gros-boutiste") << gros_boutiste << "WINDOWS-1252";
    // Re-saved by a spreadsheet set to English: "," between fields, decimal points.
    QTest::newRow("separateur virgule, points decimaux")
        << QByteArray("Volume (en mL),Conductivit\xC3\xA9 (mS/cm)\r\n12.5,0.484\r\n"
                      "\"15.0\",0.52\r\n")
        << "UTF-8";
}

void TestLectureCsv::fichiers_acceptes() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, encodage);
    QString erreur;
    const auto points = lire(octets.toStdString(), encodage.toStdString(), &erreur);
    // Checked before the points, so that a refused file shows its reason instead of a mere
    // difference with an empty vector.
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    QVERIFY(memes_bits(points, deux_points));
}

void TestLectureCsv::fichiers_refuses_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("erreur");
    // In UTF-8, although `fichiers_refuses` reads every row as Windows-1252: the rows built on it
    // also need UTF-8 to be recognised, or they would all fail on the header.
    const QByteArray en_tete = "Volume (en mL);Conductivit\xC3\xA9 (mS/cm)\r\n";
    QTest::newRow("unite dans un nombre")
        << en_tete + "1;0,1\r\n2;0,2\r\n3;0,3\r\n4;0,4\r\n5;0,5\r\n12,5 mL;0,484\r\n"
        << QStringLiteral("Ligne 7 : « 12,5 mL » n'est pas un nombre.");
    QTest::newRow("autre fenetre")
        << QByteArray("Volume (mL);pH\r\n1,0;7,0\r\n")
        << QStringLiteral("Ligne 1 : l'en-tête « Volume (mL);pH » n'est pas celui de cette "
                          "fenêtre (« Volume (en mL);Conductivité (mS/cm) »).");
    // "," between fields and decimal commas cannot be told apart: the refusal names the
    // separator.
    QTest::newRow("separateur virgule, virgules decimales")
        << QByteArray("Volume (en mL),Conductivit\xC3\xA9 (mS/cm)\r\n12,5,0,484\r\n")
        << QStringLiteral("Ligne 2 : 4 champs au lieu de 2 (abscisse ; ordonnée). Le fichier "
                          "sépare ses champs par des virgules « , » : ses nombres doivent "
                          "s'écrire avec un point décimal. Réenregistrez-le avec le séparateur "
                          "« ; ».");
    QTest::newRow("autre fenetre, separateur virgule")
        << QByteArray("Volume (mL),pH\r\n1.0,7.0\r\n")
        << QStringLiteral("Ligne 1 : l'en-tête « Volume (mL),pH » n'est pas celui de cette "
                          "fenêtre (« Volume (en mL);Conductivité (mS/cm) »). Ses champs "
                          "semblent séparés par « , » au lieu de « ; ».");
    QTest::newRow("trois colonnes")
        << en_tete + "1;2;3\r\n"
        << QStringLiteral("Ligne 2 : 3 champs au lieu de 2 (abscisse ; ordonnée).");
    QTest::newRow("une colonne") << en_tete + "1;2\r\n\r\n3;4\r\n"
                                 << QStringLiteral(
                                        "Ligne 3 : 1 champ au lieu de 2 (abscisse ; ordonnée).");
    QTest::newRow("vide") << QByteArray() << QStringLiteral("Le fichier est vide.");
    QTest::newRow("en-tete seul") << en_tete
                                  << QStringLiteral("Le fichier ne contient aucun point.");
    // The open quote takes in the rest of the file, line ends included; the refusal names the line
    // where it was opened, not the last one.
    QTest::newRow("guillemet jamais ferme")
        << en_tete + "1;2\r\n\"3;4\r\n5;6\r\n"
        << QStringLiteral("Ligne 3 : un guillemet ouvert n'est jamais refermé.");
    // The whole file in the system's encoding, not only its header: é read as é at its end.
    QTest::newRow("lettre accentuee en fin de fichier")
        << QByteArray("Volume (en mL);Conductivit\xE9 (mS/cm)\r\n1;2\r\n3;4\xE9\r\n")
        << QStringLiteral("Ligne 3 : « 4é » n'est pas un nombre.");
    QTest::newRow("ordonnee vide") << en_tete + "1;0,1\r\n2;\r\n"
                                   << QStringLiteral("Ligne 3 : l'ordonnée est manquante.");
    // A field holding only a space counts as missing, not as a bad number.
    QTest::newRow("abscisse vide") << en_tete + " ;0,1\r\n"
                                   << QStringLiteral("Ligne 2 : l'abscisse est manquante.");
    // The empty field at the end is dropped first, so this is a missing ordinate rather than three
    // fields. In the next row the empty field lies before a filled one, so it counts and there are
    // 4.
    QTest::newRow("ordonnee vide puis champ vide final")
        << en_tete + "1;;\r\n"
        << QStringLiteral("Ligne 2 : l'ordonnée est manquante.");
    QTest::newRow("troisieme colonne remplie")
        << en_tete + "1;2;;3\r\n"
        << QStringLiteral("Ligne 2 : 4 champs au lieu de 2 (abscisse ; ordonnée).");
    // The explicit length keeps the zero byte in the array. After the mark come V (56 00) and a
    // lone "o": an odd byte that cannot make a code unit.
    QTest::newRow("UTF-16 tronque") << QByteArray("\xFF\xFEV\x00o", 5)
                                    << QStringLiteral("le fichier se dit en UTF-16 (texte "
                                                      "Unicode) mais ne l'est pas.");
    // The bytes 00 DC are the unit DC00, the second half of a surrogate pair with no first half
    // before it.
    QTest::newRow("UTF-16 demi-caractere seul")
        << QByteArray("\xFF\xFE\x00\xDC", 4)
        << QStringLiteral("le fichier se dit en UTF-16 (texte Unicode) mais ne l'est pas.");
    // An expected text ending in "…" is compared as a prefix only; here the message goes on after
    // "l'en-tête".
    QTest::newRow("pas un tableau") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                    << QStringLiteral("Ligne 1 : l'en-tête…");
}

void TestLectureCsv::fichiers_refuses() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, erreur);
    QString obtenue;
    const auto points = lire(octets.toStdString(), "WINDOWS-1252", &obtenue);
    QVERIFY(points.empty());
    // U+2026 at the end marks a prefix: `chopped(1)` removes it and the rest must start the
    // message. A refusal whose real text ended in "…" could not be compared exactly this way.
    if (erreur.endsWith(QChar(0x2026))) {
        QVERIFY2(obtenue.startsWith(erreur.chopped(1)), qPrintable(obtenue));
    } else {
        QCOMPARE(obtenue, erreur);
    }
}

// The class's folder counts apart a file of another practical, or another program's table: a
// header of short plain labels that are not the window's. A binary file, the window's own file
// re-saved with commas, or a number refused under the window's header are not.
void TestLectureCsv::en_tete_d_un_autre_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("etranger");
    QTest::newRow("dosage pHmétrique") << QByteArray("Volume (mL);pH\r\n1;3,1\r\n") << true;
    QTest::newRow("tableau de la classe")
        << QByteArray("Fichier;V_E (mL);u(V_E) (mL);M\xC3\xA9thode\r\nA;10;0,1;d\r\n") << true;
    // A spreadsheet's commas: one field, listed with its reason rather than counted apart.
    QTest::newRow("virgules") << QByteArray("Volume (mL),pH\r\n1.5,2\r\n") << false;
    QTest::newRow("nombre refusé")
        << QByteArray("Volume (en mL);Conductivit\xC3\xA9 (mS/cm)\r\n1;x\r\n") << false;
    // The ";" gives this header two fields, so unlike the row with commas it cannot be told apart
    // by its field count. The 16 bytes include the literal's closing zero.
    QTest::newRow("binaire") << QByteArray("\x89PNG;\x1a\n\0\0\0\rIHDR", 16) << false;
    QTest::newRow("libellé trop long")
        << QByteArray("Volume (mL);") + QByteArray(70, 'a') + "\r\n1;2\r\n"
        << false;
    QTest::newRow("libellé vide") << QByteArray("Volume (mL);\r\n1;2\r\n") << false;
}

void TestLectureCsv::en_tete_d_un_autre() {
    QFETCH(QByteArray, octets);
    QFETCH(bool, etranger);
    auto texte = texte_du_fichier(octets.toStdString(), "WINDOWS-1252");
    QVERIFY(std::holds_alternative<std::string>(texte));
    // Called directly rather than through `lire`, which keeps only the description and would lose
    // `en_tete_etranger`.
    const auto points = lire_points_csv(std::get<std::string>(texte), volume, conductivite);
    QVERIFY(std::holds_alternative<EchecLecturePoints>(points));
    QCOMPARE(std::get<EchecLecturePoints>(points).en_tete_etranger, etranger);
}

void TestLectureCsv::aller_retour_identique_data() {
    QTest::addColumn<QString>("encodage");
    QTest::newRow("Windows-1252") << "WINDOWS-1252";
    QTest::newRow("UTF-8") << "UTF-8";
}

// Every number of the number tables, written, read back and written again: the same bytes.
void TestLectureCsv::aller_retour_identique() {
    QFETCH(QString, encodage);
    std::vector<PointMesure> points;
    for (const auto& cas : test::cas_textes_simples()) {
        // The negated value as ordinate puts both signs of each number through the writer and the
        // reader.
        points.push_back({cas.valeur, -cas.valeur});
    }
    for (const auto& cas : test::cas_lectures_acceptees()) {
        points.push_back({cas.attendu, cas.attendu});
    }
    // The reader returns points sorted by abscissa, so the first export must already be in order;
    // otherwise the second would differ by its line order alone.
    std::vector<PointMesure> tries;
    for (const PointMesure& point : points) {
        inserer_point(tries, point);
    }
    const std::string premier = exporter(tries, encodage.toStdString());
    const auto relus = lire(premier, encodage.toStdString());
    // No `erreur` is passed to `lire`, so a refused file shows up here, as a size of 0.
    QCOMPARE(relus.size(), tries.size());
    QCOMPARE(QByteArray::fromStdString(exporter(relus, encodage.toStdString())),
             QByteArray::fromStdString(premier));
}

void TestLectureCsv::aller_retour_de_doubles_au_hasard() {
    // The seed is fixed and the standard defines this generator's sequence, so a failure comes
    // back identically on each run.
    std::mt19937_64 generateur(42);
    std::vector<PointMesure> points;
    for (int i = 0; i < 20000; ++i) {
        // Raw 64-bit patterns reach subnormals, huge exponents, infinities and NaN: an exponent of
        // all ones comes up once in 2048, about 20 times in these 40,000 draws. The braces
        // guarantee that the first draw is the abscissa; function arguments would have no such
        // order.
        inserer_point(points,
                      {std::bit_cast<double>(generateur()), std::bit_cast<double>(generateur())});
    }
    const std::string premier = exporter(points, "WINDOWS-1252");
    const auto relus = lire(premier, "WINDOWS-1252");
    // Also guards the loop below: QCOMPARE leaves the test on a difference, before `relus[i]`
    // could run past the end.
    QCOMPARE(relus.size(), points.size());
    // Covers the ordinates too, which the loop below does not look at.
    QVERIFY(exporter(relus, "WINDOWS-1252") == premier);
    // Every finite value comes back to the same bits (NaN payloads are not kept by any text).
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isnan(points[i].abscisse)) {
            // Compared as integers because QCOMPARE on two doubles is approximate and would let
            // the last bits differ.
            QCOMPARE(std::bit_cast<std::uint64_t>(relus[i].abscisse),
                     std::bit_cast<std::uint64_t>(points[i].abscisse));
        }
    }
}

// A character beyond U+FFFF takes two code units (a surrogate pair): U+1F600 is D83D DE00.
void TestLectureCsv::utf16_hors_du_plan_de_base() {
    // Little-endian (`false`): D83D and DE00 combine as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // four bytes in UTF-8. The é after it checks that reading resumes just past the pair.
    QCOMPARE(utf16_vers_utf8(std::string_view("\x3D\xD8\x00\xDE\xE9\x00", 6), false),
             std::optional<std::string>("\xF0\x9F\x98\x80\xC3\xA9"));
    QCOMPARE(utf16_vers_utf8(std::string_view("\xD8\x3D\xDE\x00\x00\xE9", 6), true),
             std::optional<std::string>("\xF0\x9F\x98\x80\xC3\xA9"));
    // D83D is followed by "A" instead of a second half: the whole conversion fails, with no
    // replacement character put in.
    QCOMPARE(utf16_vers_utf8(std::string_view("\x3D\xD8\x41\x00", 4), false), std::nullopt);
}

// Without a QCoreApplication: a test added here that needs an event loop would need another main
// macro.
QTEST_APPLESS_MAIN(TestLectureCsv)
#include "tst_lecture_csv.moc"
