// Reading numbers: the accepted grammar, the refusals, correct rounding and the out-of-range
// values, as one table of texts.
#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"
#include "tables_nombres.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace melvorin;

namespace {
// Stricter than `==`, which takes 0.0 and -0.0 as equal. The rows for "-0" and "-1e-999" depend on
// this to check the sign of zero.
bool memes_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

// Checks `lire_nombre` against the shared tables and against `texte_nombre`, and the comma variant
// against its own rows. Qt Test runs each `_data` slot first, then calls the slot of the same name
// once per row.
class TestLectureNombre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accepte_data();
    void accepte();
    void refuse_data();
    void virgule_des_champs_data();
    void virgule_des_champs();
    void refuse();
    void relit_le_texte_nombre_au_bit_pres();
};

void TestLectureNombre::accepte_data() {
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<double>("attendu");
    for (const test::CasLecture& cas : test::cas_lectures_acceptees()) {
        QTest::newRow(cas.nom) << QByteArray::fromStdString(cas.texte) << cas.attendu;
    }
}

void TestLectureNombre::accepte() {
    QFETCH(QByteArray, texte);
    QFETCH(double, attendu);
    // The length is passed explicitly so that a nul or an invalid byte in the row reaches the
    // reader.
    const auto valeur = lire_nombre(std::string_view(texte.constData(), texte.size()));
    QVERIFY2(valeur.has_value(), texte.constData());
    // Any NaN will do, whatever its sign or payload: "nan" and "-nan" pass alike.
    if (std::isnan(attendu)) {
        QVERIFY(std::isnan(*valeur));
    } else {
        QVERIFY2(memes_bits(*valeur, attendu), texte_nombre(*valeur).c_str());
    }
}

void TestLectureNombre::refuse_data() {
    QTest::addColumn<QByteArray>("texte");
    for (const test::CasRefus& cas : test::cas_lectures_refusees()) {
        QTest::newRow(cas.nom) << QByteArray::fromStdString(cas.texte);
    }
}

void TestLectureNombre::refuse() {
    QFETCH(QByteArray, texte);
    const auto valeur = lire_nombre(std::string_view(texte.constData(), texte.size()));
    // The message reads the value only if there is one. In the expected case the optional is empty
    // and must not be dereferenced.
    QVERIFY2(!valeur.has_value(), valeur ? texte_nombre(*valeur).c_str() : "");
}

// Every finite double, written as its plain text, reads back to the same bits: a sweep over
// random bit patterns, which reach every exponent, subnormals included.
void TestLectureNombre::relit_le_texte_nombre_au_bit_pres() {
    // The constant seed gives the same values on each run, so a failure can be reproduced.
    std::mt19937_64 generateur(20261215);
    int verifies = 0;
    for (int i = 0; i < 200000; ++i) {
        const double valeur = std::bit_cast<double>(generateur());
        // Infinities and NaNs have all eleven exponent bits set, about one pattern in 2048, so
        // roughly 100 of the 200000 draws are skipped.
        if (!std::isfinite(valeur)) {
            continue;
        }
        const std::string texte = texte_nombre(valeur);
        const auto relu = lire_nombre(texte);
        QVERIFY2(relu && memes_bits(*relu, valeur), texte.c_str());
        ++verifies;
    }
    // Guards against a sweep that passes because it skipped nearly everything; about 199900 values
    // are expected.
    QVERIFY(verifies > 190000);
}

// The fields other than the measurement prompt take a French decimal comma when it is the only
// separator; the measurement prompt's own reader still refuses it.
void TestLectureNombre::virgule_des_champs_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<double>("valeur");
    QTest::newRow("virgule") << "2,5" << true << 2.5;
    QTest::newRow("blancs autour") << " 20,0 " << true << 20.0;
    QTest::newRow("point") << "0.05" << true << 0.05;
    QTest::newRow("négatif") << "-0,5" << true << -0.5;
    QTest::newRow("exposant") << "2,5e3" << true << 2500.0;
    QTest::newRow("entier") << "20" << true << 20.0;
    // In the refused rows the 0.0 only fills the column: `valeur` is compared only when `lu` is
    // true.
    QTest::newRow("virgule et point") << "1,234.5" << false << 0.0;
    QTest::newRow("deux virgules") << "1,2,3" << false << 0.0;
    QTest::newRow("virgule seule") << "," << false << 0.0;
    QTest::newRow("vide") << "" << false << 0.0;
    QTest::newRow("unité") << "2,5 mL" << false << 0.0;
}

void TestLectureNombre::virgule_des_champs() {
    QFETCH(QString, texte);
    QFETCH(bool, lu);
    QFETCH(double, valeur);
    const std::string octets = texte.toStdString();
    const std::optional<double> nombre = lire_nombre_a_virgule(octets);
    QCOMPARE(nombre.has_value(), lu);
    if (lu) {
        QCOMPARE(*nombre, valeur);
    }
    // Applies to accepted and refused rows alike: "2,5" is read as 2.5 by the field reader, yet
    // `lire_nombre` must refuse the same bytes.
    if (octets.find(',') != std::string::npos) {
        QVERIFY(!lire_nombre(octets));
    }
}

QTEST_APPLESS_MAIN(TestLectureNombre)
#include "tst_lecture_nombre.moc"
