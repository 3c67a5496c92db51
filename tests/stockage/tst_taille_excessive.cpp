// The size a refusal gives a file over its limit: never the limit itself as if it were the size.
#include "stockage/taille_excessive.h"

#include <QTest>

using namespace melvorin;

class TestTailleExcessive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tailles_data();
    void tailles();
};

void TestTailleExcessive::tailles_data() {
    constexpr qint64 mo = 1024 * 1024;
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<qint64>("limite");
    QTest::addColumn<QString>("texte");
    QTest::newRow("un octet de trop") << 100 * mo + 1 << 100 * mo << "plus de 100 Mo";
    QTest::newRow("presque 101 Mo") << 101 * mo - 1 << 100 * mo << "plus de 100 Mo";
    QTest::newRow("101 Mo") << 101 * mo << 100 * mo << "101 Mo";
    QTest::newRow("fichier de points") << 250 * mo + 5 << 64 * mo << "250 Mo";
}

void TestTailleExcessive::tailles() {
    QFETCH(qint64, taille);
    QFETCH(qint64, limite);
    QFETCH(QString, texte);
    QCOMPARE(texte_taille_excessive(taille, limite), texte);
}

QTEST_APPLESS_MAIN(TestTailleExcessive)
#include "tst_taille_excessive.moc"
