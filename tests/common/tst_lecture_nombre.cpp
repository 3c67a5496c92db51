// Reading numbers: the accepted grammar, the refusals, correct rounding and the out-of-range
// values, as one table of texts.
#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace melvorin;

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

bool memes_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

class TestLectureNombre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accepte_data();
    void accepte();
    void refuse_data();
    void refuse();
    void relit_le_texte_nombre_au_bit_pres();
};

void TestLectureNombre::accepte_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("attendu");

    QTest::newRow("decimal") << QByteArray("12.5") << 12.5;
    QTest::newRow("entier") << QByteArray("15") << 15.0;
    QTest::newRow("signe plus") << QByteArray("+5") << 5.0;
    QTest::newRow("signe moins") << QByteArray("-3.25") << -3.25;
    QTest::newRow("point final") << QByteArray("5.") << 5.0;
    QTest::newRow("point initial") << QByteArray(".5") << 0.5;
    QTest::newRow("moins point initial") << QByteArray("-.5") << -0.5;
    QTest::newRow("exposant") << QByteArray("1e5") << 1e5;
    QTest::newRow("exposant E signe") << QByteArray("2.5E-3") << 2.5e-3;
    QTest::newRow("exposant plus") << QByteArray("1e+2") << 100.0;
    QTest::newRow("point et exposant") << QByteArray("5.e1") << 50.0;
    QTest::newRow("zeros en tete") << QByteArray("007.50") << 7.5;
    QTest::newRow("blancs autour") << QByteArray("  \t1.21\r\n") << 1.21;
    QTest::newRow("blancs ascii rares") << QByteArray("\v\f1.21\x1c") << 1.21;
    QTest::newRow("espace insecable") << QByteArray("\xC2\xA0"
                                                    "12.5\xE2\x80\xAF")
                                      << 12.5;
    QTest::newRow("espace ideographique") << QByteArray("\xE3\x80\x80"
                                                        "3")
                                          << 3.0;
    QTest::newRow("zero negatif") << QByteArray("-0") << -0.0;
    QTest::newRow("inf") << QByteArray("inf") << inf;
    QTest::newRow("Infinity") << QByteArray("Infinity") << inf;
    QTest::newRow("-Infinity") << QByteArray("-Infinity") << -inf;
    QTest::newRow("+iNf") << QByteArray("+iNf") << inf;
    QTest::newRow("nan") << QByteArray("nan") << nan_;
    QTest::newRow("NaN") << QByteArray("NaN") << nan_;
    QTest::newRow("-nan") << QByteArray("-nan") << -nan_;
    QTest::newRow("arrondi au plus proche") << QByteArray("0.1") << 0.1;
    QTest::newRow("1.21 au bit pres") << QByteArray("1.21") << 1.21;
    QTest::newRow("plus grand double")
        << QByteArray("1.7976931348623157e308") << std::numeric_limits<double>::max();
    QTest::newRow("depassement") << QByteArray("1e999") << inf;
    QTest::newRow("depassement negatif") << QByteArray("-1e999") << -inf;
    QTest::newRow("juste au-dessus du max") << QByteArray("1.7976931348623159e308") << inf;
    QTest::newRow("exposant immense") << QByteArray("1e99999999999999999999999") << inf;
    QTest::newRow("sous-depassement") << QByteArray("1e-999") << 0.0;
    QTest::newRow("sous-depassement negatif") << QByteArray("-1e-999") << -0.0;
    QTest::newRow("exposant immense negatif") << QByteArray("7e-99999999999999999999") << 0.0;
    QTest::newRow("plus petit normal")
        << QByteArray("2.2250738585072014e-308") << std::numeric_limits<double>::min();
    QTest::newRow("plus petit denormal")
        << QByteArray("4.9e-324") << std::numeric_limits<double>::denorm_min();
    // Exactly half the smallest subnormal goes to the even neighbour, zero; a hair above it
    // goes to the subnormal.
    QTest::newRow("moitie du denormal")
        << QByteArray("2.4703282292062327208828439643411068618252990130716238221279284125033775"
                      "3635104375932649918180817996189898282347722858865463328355177969898199387"
                      "3980053909390631503565951557022639229085839244910518443593180284993653615"
                      "2500319370457678249219365623669863658480757001585769269903706311928279558"
                      "5513329278343384093519780155312465972635795746227664652728272200563740064"
                      "8549997709659947045402082816622623785739345073633900796776193057750674017"
                      "6324673600968951340535537458516661134223766678604162159680461914467291840"
                      "3005300575308490487653917113865916462395249126236538818796362393732804238"
                      "9101867234849766823508986338858792562830275599565752445550725518931369083"
                      "6254779186948667994968324049705821028513185451396213837722826145437693412"
                      "532098591327667236328125e-324")
        << 0.0;
    QTest::newRow("un peu plus que la moitie")
        << QByteArray("2.4703282292062328e-324") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("egalite vers le pair") << QByteArray("9007199254740993") << 9007199254740992.0;
    // 134 zeros after the point, then a digit: 1e-135, brought back by the exponent.
    QTest::newRow("longue suite de chiffres")
        << QByteArray("0.") + QByteArray(134, '0') + QByteArray("1e100") << 1e-35;
}

void TestLectureNombre::accepte() {
    QFETCH(QByteArray, texte);
    QFETCH(double, attendu);
    const auto valeur = lire_nombre(std::string_view(texte.constData(), texte.size()));
    QVERIFY2(valeur.has_value(), texte.constData());
    if (std::isnan(attendu)) {
        QVERIFY(std::isnan(*valeur));
    } else {
        QVERIFY2(memes_bits(*valeur, attendu), texte_nombre(*valeur).c_str());
    }
}

void TestLectureNombre::refuse_data() {
    QTest::addColumn<QByteArray>("texte");

    QTest::newRow("vide") << QByteArray("");
    QTest::newRow("blancs seuls") << QByteArray("   ");
    QTest::newRow("virgule decimale") << QByteArray("12,5");
    QTest::newRow("blanc interieur") << QByteArray("1 000");
    QTest::newRow("hexadecimal") << QByteArray("0x10");
    QTest::newRow("unite") << QByteArray("1.21 V");
    QTest::newRow("separateur souligne") << QByteArray("1_000");
    QTest::newRow("nan avec charge") << QByteArray("nan(123)");
    QTest::newRow("point seul") << QByteArray(".");
    QTest::newRow("signe seul") << QByteArray("-");
    QTest::newRow("deux signes") << QByteArray("+-1");
    QTest::newRow("signe puis blanc") << QByteArray("- 1");
    QTest::newRow("deux points") << QByteArray("1.2.3");
    QTest::newRow("exposant sans chiffre") << QByteArray("1e");
    QTest::newRow("exposant signe sans chiffre") << QByteArray("1e+");
    QTest::newRow("exposant sans mantisse") << QByteArray("e5");
    QTest::newRow("point et exposant seuls") << QByteArray(".e5");
    QTest::newRow("exposant decimal") << QByteArray("1e2.5");
    QTest::newRow("mot incomplet") << QByteArray("infinit");
    QTest::newRow("mot prolonge") << QByteArray("infinityy");
    QTest::newRow("mot inconnu") << QByteArray("abc");
    QTest::newRow("nul au milieu") << QByteArray("1\0"
                                                 "2",
                                                 3);
    QTest::newRow("nul a la fin") << QByteArray("1.21\0", 5);
    QTest::newRow("chiffres pleine chasse") << QByteArray("\xEF\xBC\x91");
    QTest::newRow("signe moins unicode") << QByteArray("\xE2\x88\x92"
                                                       "1");
    QTest::newRow("octet invalide") << QByteArray("\xFF"
                                                  "1");
}

void TestLectureNombre::refuse() {
    QFETCH(QByteArray, texte);
    const auto valeur = lire_nombre(std::string_view(texte.constData(), texte.size()));
    QVERIFY2(!valeur.has_value(), valeur ? texte_nombre(*valeur).c_str() : "");
}

// Every finite double, written as its plain text, reads back to the same bits: a sweep over
// random bit patterns, which reach every exponent, subnormals included.
void TestLectureNombre::relit_le_texte_nombre_au_bit_pres() {
    std::mt19937_64 generateur(20261215);
    int verifies = 0;
    for (int i = 0; i < 200000; ++i) {
        const double valeur = std::bit_cast<double>(generateur());
        if (!std::isfinite(valeur)) {
            continue;
        }
        const std::string texte = texte_nombre(valeur);
        const auto relu = lire_nombre(texte);
        QVERIFY2(relu && memes_bits(*relu, valeur), texte.c_str());
        ++verifies;
    }
    QVERIFY(verifies > 190000);
}

QTEST_APPLESS_MAIN(TestLectureNombre)
#include "tst_lecture_nombre.moc"
