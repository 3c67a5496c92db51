// The plain number text and the fixed formats, checked digit for digit on the examples the
// program's texts rely on and on the boundaries between notations.
#include "common/texte_nombre.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace melvorin;

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
// The NaN that 0.0 / 0.0 gives on x86: its sign bit is set, and printf writes it "-nan".
const double nan_negatif = std::copysign(nan_, -1.0);
constexpr double denormal_min = std::numeric_limits<double>::denorm_min();
constexpr double double_max = std::numeric_limits<double>::max();
} // namespace

class TestTexteNombre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texte_simple_data();
    void texte_simple();
    void formats_fixes_data();
    void formats_fixes();
    void format_g_data();
    void format_g();
};

void TestTexteNombre::texte_simple_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("0.5") << 0.5 << "0.5";
    QTest::newRow("0.0001") << 0.0001 << "0.0001";
    QTest::newRow("123.456") << 123.456 << "123.456";
    QTest::newRow("entier 2") << 2.0 << "2.0";
    QTest::newRow("entier 15") << 15.0 << "15.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("zero negatif") << -0.0 << "-0.0";
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("0.484") << 1.21 * 2 / 5 << "0.484";
    QTest::newRow("0.0005") << 0.0005 << "0.0005";
    QTest::newRow("5e-05") << 0.00005 << "5e-05";
    QTest::newRow("2.5e-05") << 0.000025 << "2.5e-05";
    QTest::newRow("1e-05") << 1e-5 << "1e-05";
    QTest::newRow("1.5e-07") << 1.5e-7 << "1.5e-07";
    QTest::newRow("negatif scientifique") << -1.5e-7 << "-1.5e-07";
    QTest::newRow("chiffres complets") << 0.052000000000000005 << "0.052000000000000005";
    QTest::newRow("0.11 V calibre 20") << 0.11 * 20 / 5 << "0.44000000000000006";
    QTest::newRow("0.01 V pH") << 0.01 * 14 / 5 << "0.028000000000000004";
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.30000000000000004";
    // Boundaries of the fixed notation: decimal exponents -5, -4, 15 and 16.
    QTest::newRow("exposant -5") << 1.234e-5 << "1.234e-05";
    QTest::newRow("exposant -5 haut") << 9.9999e-5 << "9.9999e-05";
    QTest::newRow("exposant -4") << 1.234e-4 << "0.0001234";
    QTest::newRow("exposant 15") << 1e15 << "1000000000000000.0";
    QTest::newRow("exposant 15 demi") << 1.5e15 << "1500000000000000.0";
    QTest::newRow("exposant 15 haut") << 9999999999999998.0 << "9999999999999998.0";
    QTest::newRow("exposant 16") << 1e16 << "1e+16";
    QTest::newRow("exposant 16 demi") << 1.5e16 << "1.5e+16";
    QTest::newRow("exposant 17") << 123456789012345678.0 << "1.2345678901234568e+17";
    QTest::newRow("exposant 22") << 1e22 << "1e+22";
    QTest::newRow("exposant 100") << 1e100 << "1e+100";
    QTest::newRow("plus grand double") << double_max << "1.7976931348623157e+308";
    QTest::newRow("plus petit normal")
        << std::numeric_limits<double>::min() << "2.2250738585072014e-308";
    QTest::newRow("plus petit denormal") << denormal_min << "5e-324";
    QTest::newRow("denormal negatif") << -3 * denormal_min << "-1.5e-323";
    QTest::newRow("inf") << inf << "inf";
    QTest::newRow("-inf") << -inf << "-inf";
    QTest::newRow("nan") << nan_ << "nan";
    QTest::newRow("nan signe") << nan_negatif << "nan";
}

void TestTexteNombre::texte_simple() {
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(texte_nombre(valeur)), attendu);
}

void TestTexteNombre::formats_fixes_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("egalite vers le pair bas") << 0.125 << 2 << "0.12";
    QTest::newRow("egalite vers le pair haut") << 0.375 << 2 << "0.38";
    QTest::newRow("2.675 sous la moitie") << 2.675 << 2 << "2.67";
    QTest::newRow("1.005 sous la moitie") << 1.005 << 2 << "1.00";
    QTest::newRow("tension") << 1.21 << 2 << "1.21";
    QTest::newRow("calibre 2") << 1.21 * 2 / 5 << 2 << "0.48";
    QTest::newRow("calibre 20") << 1.21 * 20 / 5 << 2 << "4.84";
    QTest::newRow("pH") << 1.21 * 14 / 5 << 2 << "3.39";
    QTest::newRow("negatif arrondi a zero") << -0.004 << 2 << "-0.00";
    QTest::newRow("zero negatif") << -0.0 << 2 << "-0.00";
    QTest::newRow("zero") << 0.0 << 4 << "0.0000";
    QTest::newRow("pente") << 137.83333333333334 << 4 << "137.8333";
    QTest::newRow("r2") << 0.9999018 << 4 << "0.9999";
    QTest::newRow("6 decimales") << 0.005079 << 6 << "0.005079";
    QTest::newRow("5e-7 sous la moitie") << 5e-7 << 6 << "0.000000";
    QTest::newRow("1.5e-6 au-dessus") << 1.5e-6 << 6 << "0.000002";
    QTest::newRow("denormal") << denormal_min << 6 << "0.000000";
    QTest::newRow("denormal negatif") << -denormal_min << 6 << "-0.000000";
    QTest::newRow("grand entier") << 1e22 << 2 << "10000000000000000000000.00";
    QTest::newRow("plus grand double")
        << double_max << 2
        << "179769313486231570814527423731704356798070567525844996598917476803157260780028538760"
           "589558632766878171540458953514382464234321326889464182768467546703537516986049910576"
           "551282076245490090389328944075868508455133942304583236903222948165808559332123348274"
           "797826204144723168738177180919299881250404026184124858368.00";
    QTest::newRow("inf") << inf << 2 << "inf";
    QTest::newRow("-inf") << -inf << 4 << "-inf";
    QTest::newRow("nan") << nan_ << 6 << "nan";
    QTest::newRow("nan signe") << nan_negatif << 2 << "nan";
}

void TestTexteNombre::formats_fixes() {
    QFETCH(double, valeur);
    QFETCH(int, decimales);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(formater_fixe(valeur, decimales)), attendu);
    if (decimales == 2) {
        QCOMPARE(QString::fromStdString(formater_2f(valeur)), attendu);
    }
}

void TestTexteNombre::format_g_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("zeros retires") << 10.0 << "10";
    QTest::newRow("arrondi a 6 chiffres") << 123456.7 << "123457";
    QTest::newRow("scientifique") << 1234567.0 << "1.23457e+06";
    QTest::newRow("petit scientifique") << 1.234e-5 << "1.234e-05";
    QTest::newRow("999999.5 passe a 1e+06") << 999999.5 << "1e+06";
    QTest::newRow("999999.4 reste fixe") << 999999.4 << "999999";
    QTest::newRow("100000") << 100000.0 << "100000";
    QTest::newRow("1e6") << 1e6 << "1e+06";
    QTest::newRow("0.0001 fixe") << 0.0001 << "0.0001";
    QTest::newRow("1e-05 scientifique") << 1e-5 << "1e-05";
    QTest::newRow("0.000123456789") << 0.000123456789 << "0.000123457";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("zero negatif") << -0.0 << "-0";
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("0.484") << 1.21 * 2 / 5 << "0.484";
    QTest::newRow("0.44000000000000006") << 0.11 * 20 / 5 << "0.44";
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("negatif") << -2.5 << "-2.5";
    QTest::newRow("denormal") << denormal_min << "4.94066e-324";
    QTest::newRow("plus grand double") << double_max << "1.79769e+308";
    QTest::newRow("inf") << inf << "inf";
    QTest::newRow("-inf") << -inf << "-inf";
    QTest::newRow("nan") << nan_ << "nan";
    QTest::newRow("nan signe") << nan_negatif << "nan";
}

void TestTexteNombre::format_g() {
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(formater_g(valeur)), attendu);
}

QTEST_APPLESS_MAIN(TestTexteNombre)
#include "tst_texte_nombre.moc"
