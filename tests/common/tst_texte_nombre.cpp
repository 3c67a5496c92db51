// The plain number text and the fixed formats, checked digit for digit on the examples the
// program's texts rely on and on the boundaries between notations.
#include "common/texte_nombre.h"
#include "tables_nombres.h"
#include "texte_nombre_reference.h"
#include "valeurs_de_verification.h"

#include <QTest>

#include <algorithm>
#include <bit>

using namespace melvorin;

// Checks the number writers by comparing whole texts. The shared tables cover the plain, fixed and
// g formats, a long sweep compares the plain text with an independent reference, and the signed
// format has its own rows here. Each `_data` slot supplies the rows for the slot of the same name.
class TestTexteNombre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texte_simple_data();
    void texte_simple();
    void texte_simple_comme_la_reference();
    void formats_fixes_data();
    void formats_fixes();
    void format_g_data();
    void format_g();
    void format_signe_data();
    void format_signe();
};

void TestTexteNombre::texte_simple_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("attendu");
    for (const test::CasTexte& cas : test::cas_textes_simples()) {
        QTest::newRow(cas.nom) << cas.valeur << QString::fromUtf8(cas.attendu);
    }
}

void TestTexteNombre::texte_simple() {
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(texte_nombre(valeur)), attendu);
}

// Two million values against the reference built on std::to_chars, character for character, with
// the decimal comma too; bench_verification_texte_nombre runs the same check on 80 million.
void TestTexteNombre::texte_simple_comme_la_reference() {
    test::ValeursDeVerification valeurs(20261216);
    for (int i = 0; i < 2'000'000; ++i) {
        const double valeur = valeurs.suivante();
        const std::string attendu = test::texte_nombre_reference(valeur);
        char tampon[longueur_max_texte_nombre];
        // The extent of the text comes from what `ecrire_texte_nombre` returns, so this check
        // doesn't need a terminating nul in the buffer.
        const std::string avec_virgule(tampon, ecrire_texte_nombre(valeur, tampon, ','));
        // The reference text has at most one point, so replacing every point changes only the
        // decimal separator: "1.5e-07" becomes "1,5e-07". Texts without a point, such as "1e+16",
        // "inf" and "nan", must come out the same with either separator.
        std::string virgule_attendue = attendu;
        std::replace(virgule_attendue.begin(), virgule_attendue.end(), '.', ',');
        // Compared as plain strings; the conversions to `QString` happen only on a mismatch, not
        // two million times.
        if (texte_nombre(valeur) != attendu || avec_virgule != virgule_attendue) {
            // The value is reported as its 64 bits in 16 hexadecimal digits, which identify it
            // exactly even when the text under test is wrong.
            QFAIL(qPrintable(QStringLiteral("%1 : %2 au lieu de %3")
                                 .arg(std::bit_cast<quint64>(valeur), 16, 16, QLatin1Char('0'))
                                 .arg(QString::fromStdString(texte_nombre(valeur)),
                                      QString::fromStdString(attendu))));
        }
    }
}

void TestTexteNombre::formats_fixes_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("attendu");
    for (const test::CasFixe& cas : test::cas_formats_fixes()) {
        QTest::newRow(cas.nom) << cas.valeur << cas.decimales << QString::fromUtf8(cas.attendu);
    }
}

void TestTexteNombre::formats_fixes() {
    QFETCH(double, valeur);
    QFETCH(int, decimales);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(formater_fixe(valeur, decimales)), attendu);
    // The two-decimal writer must agree with the general one on each such row, including ties,
    // negative zero, infinity, NaN and the 309-digit maximum.
    if (decimales == 2) {
        QCOMPARE(QString::fromStdString(formater_2f(valeur)), attendu);
    }
}

void TestTexteNombre::format_g_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("attendu");
    for (const test::CasTexte& cas : test::cas_formats_g()) {
        QTest::newRow(cas.nom) << cas.valeur << QString::fromUtf8(cas.attendu);
    }
}

void TestTexteNombre::format_g() {
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(formater_g(valeur)), attendu);
}

// The sign always written: "+" before zero and positive values, the minus kept, even where the
// value rounds to zero ("-0.00": it was below).
void TestTexteNombre::format_signe_data() {
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("positif") << 0.04 << 2 << "+0.04";
    QTest::newRow("zéro") << 0.0 << 2 << "+0.00";
    QTest::newRow("négatif") << -0.123 << 2 << "-0.12";
    QTest::newRow("négatif arrondi à zéro") << -0.001 << 2 << "-0.00";
    // The sign has to come from the sign bit: -0.0 < 0 is false, so an ordinary comparison would
    // write "+0.000".
    QTest::newRow("zéro négatif") << -0.0 << 3 << "-0.000";
    // An infinity takes the sign too, but no decimals, whatever number was asked for.
    QTest::newRow("infini") << qInf() << 2 << "+inf";
}

void TestTexteNombre::format_signe() {
    QFETCH(double, valeur);
    QFETCH(int, decimales);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(formater_signe(valeur, decimales)), attendu);
}

QTEST_APPLESS_MAIN(TestTexteNombre)
#include "tst_texte_nombre.moc"
