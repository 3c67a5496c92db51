// The UTF-8 validator that judges a board's reply and a reopened file: every invalid form refused
// wherever it stands in a long run of ASCII (which is checked eight bytes at a time), and the
// valid forms accepted.
#include "common/utf8.h"

#include <QTest>

#include <string>

using namespace melvorin;

class TestUtf8 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sequence_data();
    void sequence();
    void partout_dans_un_long_texte_data();
    void partout_dans_un_long_texte();
};

void TestUtf8::sequence_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("longueur");
    QTest::newRow("ASCII") << QByteArray("a") << 1;
    QTest::newRow("é") << QByteArray("\xC3\xA9") << 2;
    QTest::newRow("€") << QByteArray("\xE2\x82\xAC") << 3;
    QTest::newRow("U+1F600") << QByteArray("\xF0\x9F\x98\x80") << 4;
    QTest::newRow("suite seule") << QByteArray("\xA9") << 0;
    QTest::newRow("forme trop longue") << QByteArray("\xC0\xAF") << 0;
    QTest::newRow("E0 trop long") << QByteArray("\xE0\x80\xAF") << 0;
    QTest::newRow("demi-caractere UTF-16") << QByteArray("\xED\xA0\x80") << 0;
    QTest::newRow("au-dela de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
    QTest::newRow("tronque") << QByteArray("\xE2\x82") << 0;
    QTest::newRow("Windows-1252") << QByteArray("\xE9t\xE9") << 0;
}

void TestUtf8::sequence() {
    QFETCH(QByteArray, octets);
    QFETCH(int, longueur);
    const std::string_view texte(octets.constData(), std::size_t(octets.size()));
    QCOMPARE(int(longueur_sequence_utf8(texte)), longueur);
    QCOMPARE(est_utf8_valide(texte), longueur == octets.size());
}

void TestUtf8::partout_dans_un_long_texte_data() {
    QTest::addColumn<QByteArray>("intrus");
    QTest::addColumn<bool>("valide");
    QTest::newRow("é") << QByteArray("\xC3\xA9") << true;
    QTest::newRow("é en Windows-1252") << QByteArray("\xE9") << false;
    QTest::newRow("suite seule") << QByteArray("\x80") << false;
    QTest::newRow("tronque") << QByteArray("\xF0\x9F\x98") << false;
}

// A file of points: ASCII records, with one sequence placed at every offset around the
// eight-byte words, and at both ends.
void TestUtf8::partout_dans_un_long_texte() {
    QFETCH(QByteArray, intrus);
    QFETCH(bool, valide);
    const std::string ascii(40, '5');
    for (std::size_t place = 0; place <= ascii.size(); ++place) {
        std::string texte = ascii;
        texte.insert(place, intrus.constData(), std::size_t(intrus.size()));
        QVERIFY2(est_utf8_valide(texte) == valide, qPrintable(QString::number(place)));
    }
}

QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
