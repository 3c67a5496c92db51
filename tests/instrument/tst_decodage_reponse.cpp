// The decoding of the board's reply line, byte for byte: line endings, blanks, invalid UTF-8,
// control characters, words and out-of-range numbers, two lines, a line cut at its maximum.
#include "instrument/decodage_reponse.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace melvorin;

namespace {
// Selects which alternative of ResultatDecodage a row expects: a double, a ReponseVide or a
// ReponseInvalide.
enum class Attendu { valeur, vide, invalide };
}
// Lets QTest store an Attendu in a data column and fetch it back. It specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Attendu)

class TestDecodageReponse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodage_data();
    void decodage();
    void utf8_invalide_retire_data();
    void utf8_invalide_retire();
};

// The valeur column is compared for rows expecting a value and the ligne column for rows expecting
// an invalid reply; elsewhere they hold the fillers 0.0 and an empty string.
void TestDecodageReponse::decodage_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("tronquee");
    QTest::addColumn<Attendu>("attendu");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("ligne"); // shown in the box for an invalid reply

    const double inf = std::numeric_limits<double>::infinity();
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    const auto v = Attendu::valeur;
    const auto vide = Attendu::vide;
    const auto invalide = Attendu::invalide;

    QTest::newRow("CR LF") << QByteArray("1.21\r\n") << false << v << 1.21 << QString();
    QTest::newRow("LF seul") << QByteArray("1.21\n") << false << v << 1.21 << QString();
    QTest::newRow("sans LF") << QByteArray("1.21") << false << v << 1.21 << QString();
    QTest::newRow("espaces autour")
        << QByteArray("  1.21 \t\r\n") << false << v << 1.21 << QString();
    QTest::newRow("signe plus") << QByteArray("+1.21\n") << false << v << 1.21 << QString();
    QTest::newRow("negatif") << QByteArray("-0.02\r\n") << false << v << -0.02 << QString();
    // No range is applied while decoding: 7.5 comes back as it was sent.
    QTest::newRow("au-dela de 5 V") << QByteArray("7.5\r\n") << false << v << 7.5 << QString();
    QTest::newRow("nan") << QByteArray("nan\r\n") << false << v << nan_ << QString();
    QTest::newRow("inf") << QByteArray("inf\r\n") << false << v << inf << QString();
    QTest::newRow("-Infinity") << QByteArray("-Infinity\r\n") << false << v << -inf << QString();
    // Beyond the largest double, about 1.8e308, the number is expected as infinity and not as an
    // invalid reply.
    QTest::newRow("1e999") << QByteArray("1e999\r\n") << false << v << inf << QString();
    // The literal is cut after the escape because a hexadecimal escape swallows every hex digit
    // that follows: unsplit, the 1 of 1.21 would join \xfe. Both invalid bytes are dropped and the
    // rest still reads as a number.
    QTest::newRow("octet invalide devant") << QByteArray("\xff\xfe"
                                                         "1.21\r\n")
                                           << false << v << 1.21 << QString();
    // E2 announces three bytes but only 82 follows; the two go, and the 1 that interrupts the
    // sequence stays.
    QTest::newRow("sequence tronquee devant") << QByteArray("\xe2\x82"
                                                            "1.21\n")
                                              << false << v << 1.21 << QString();
    QTest::newRow("virgule") << QByteArray("1,21\r\n") << false << invalide << 0.0
                             << QStringLiteral("1,21");
    QTest::newRow("unite") << QByteArray("1.21 V\r\n") << false << invalide << 0.0
                           << QStringLiteral("1.21 V");
    // The explicit length, 1 + 4 + 2 = 7, is needed because the array would otherwise end at the
    // leading NUL. NUL is valid UTF-8, so it survives the filtering and makes the line invalid.
    QTest::newRow("NUL devant") << QByteArray("\0"
                                              "1.21\r\n",
                                              7)
                                << false << invalide << 0.0
                                << QString(QChar(0)) + QStringLiteral("1.21");
    QTest::newRow("accent garde") << QByteArray("d\xc3\xa9"
                                                "faut\n")
                                  << false << invalide << 0.0 << QStringLiteral("défaut");
    // Only the end of the line is trimmed: the CR LF between the two numbers stays in the reported
    // text.
    QTest::newRow("deux lignes") << QByteArray("1.21\r\n2.5\r\n") << false << invalide << 0.0
                                 << QStringLiteral("1.21\r\n2.5");
    QTest::newRow("rien") << QByteArray() << false << vide << 0.0 << QString();
    QTest::newRow("CR LF seuls") << QByteArray("\r\n") << false << vide << 0.0 << QString();
    // Neither FF nor C0 can occur in UTF-8; once they are removed only the line ending is left,
    // hence empty and not invalid.
    QTest::newRow("octets invalides seuls")
        << QByteArray("\xff\xc0\n") << false << vide << 0.0 << QString();
    // 256 sevens make a finite double, about 7.8e255, so it is the truncation flag alone that must
    // make this reply invalid.
    QTest::newRow("ligne coupee de chiffres")
        << QByteArray(256, '7') << true << invalide << 0.0 << QString(256, QLatin1Char('7'));
    // Emptiness wins over truncation: a cut line of blanks is reported as empty.
    QTest::newRow("ligne coupee de blancs")
        << QByteArray(256, ' ') << true << vide << 0.0 << QString();
}

void TestDecodageReponse::decodage() {
    QFETCH(QByteArray, octets);
    QFETCH(bool, tronquee);
    QFETCH(Attendu, attendu);
    QFETCH(double, valeur);
    QFETCH(QString, ligne);
    // The length is passed explicitly so that a NUL byte does not end the view early.
    const ResultatDecodage resultat =
        decoder_reponse(std::string_view(octets.constData(), std::size_t(octets.size())), tronquee);
    switch (attendu) {
    case Attendu::valeur: {
        QVERIFY(std::holds_alternative<double>(resultat));
        const double lu = std::get<double>(resultat);
        // NaN differs from itself, so it is checked by its kind and not by equality.
        if (std::isnan(valeur)) {
            QVERIFY(std::isnan(lu));
        } else {
            QCOMPARE(lu, valeur);
        }
        break;
    }
    case Attendu::vide:
        QVERIFY(std::holds_alternative<ReponseVide>(resultat));
        break;
    case Attendu::invalide:
        QVERIFY(std::holds_alternative<ReponseInvalide>(resultat));
        QCOMPARE(QString::fromStdString(std::get<ReponseInvalide>(resultat).ligne), ligne);
        break;
    }
}

void TestDecodageReponse::utf8_invalide_retire_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("ascii") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("deux octets") << QByteArray("\xc3\xa9") << QByteArray("\xc3\xa9");
    QTest::newRow("quatre octets")
        << QByteArray("\xf0\x9f\x99\x82") << QByteArray("\xf0\x9f\x99\x82");
    // 80 can only continue a sequence; with no lead byte before it, it is removed and its
    // neighbours close up.
    QTest::newRow("suite isolee") << QByteArray("a\x80"
                                                "b")
                                  << QByteArray("ab");
    // C0 AF would spell "/" in two bytes where one is enough, a form UTF-8 forbids.
    QTest::newRow("forme trop longue") << QByteArray("\xc0\xaf"
                                                     "1")
                                       << QByteArray("1");
    // ED A0 80 would decode to U+D800, a UTF-16 surrogate, which UTF-8 may not carry; all three
    // bytes go.
    QTest::newRow("surrogat") << QByteArray("\xed\xa0\x80"
                                            "1")
                              << QByteArray("1");
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    QTest::newRow("au-dela de U+10FFFF") << QByteArray("\xf4\x90\x80\x80"
                                                       "1")
                                         << QByteArray("1");
    QTest::newRow("sequence coupee par la fin") << QByteArray("1\xe2\x82") << QByteArray("1");
}

void TestDecodageReponse::utf8_invalide_retire() {
    QFETCH(QByteArray, octets);
    QFETCH(QByteArray, attendu);
    QCOMPARE(QByteArray::fromStdString(garder_utf8_valide(
                 std::string_view(octets.constData(), std::size_t(octets.size())))),
             attendu);
}

QTEST_APPLESS_MAIN(TestDecodageReponse)
#include "tst_decodage_reponse.moc"
