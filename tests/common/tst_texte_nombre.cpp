// The plain number text and the fixed formats, checked digit for digit on the examples the
// program's texts rely on and on the boundaries between notations.
#include "common/texte_nombre.h"
#include "tables_nombres.h"

#include <QTest>

using namespace melvorin;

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
    for (const test::CasTexte& cas : test::cas_textes_simples()) {
        QTest::newRow(cas.nom) << cas.valeur << QString::fromUtf8(cas.attendu);
    }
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
    for (const test::CasFixe& cas : test::cas_formats_fixes()) {
        QTest::newRow(cas.nom) << cas.valeur << cas.decimales << QString::fromUtf8(cas.attendu);
    }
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
    for (const test::CasTexte& cas : test::cas_formats_g()) {
        QTest::newRow(cas.nom) << cas.valeur << QString::fromUtf8(cas.attendu);
    }
}

void TestTexteNombre::format_g() {
    QFETCH(double, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(QString::fromStdString(formater_g(valeur)), attendu);
}

QTEST_APPLESS_MAIN(TestTexteNombre)
#include "tst_texte_nombre.moc"
