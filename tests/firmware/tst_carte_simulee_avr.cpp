// End to end: the board program running on a simulated Arduino Uno, read by the program's real
// serial code at its real pace (2 s wait included), for a sweep of voltages on A0; the baud rate
// the board configured; and the direct readings window against the simulated board.
#include "acquisition/lecture_tension.h"
#include "instrument/liaison_carte.h"
#include "support/boites_modales.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures_directes.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

#include <cmath>

using namespace melvorin;
using melvorin::test::DossierAssets;
using melvorin::test::PrincipaleSimulee;
using melvorin::test::RepondeurBoite;

namespace {
// One step of the 10-bit converter, plus the last of the three decimals the board writes.
constexpr double tolerance_v = 5.0 / 1023 + 0.0005;
} // namespace

class TestCarteSimuleeAvr : public QObject {
    Q_OBJECT

private:
    QProcess simulateur_;
    QString port_;

    // The next line the simulator prints that starts with `debut` (simavr prints notices too).
    QString attendre_ligne(const QString& debut) {
        for (int essai = 0; essai < 100; ++essai) {
            while (simulateur_.canReadLine()) {
                const QString ligne = QString::fromUtf8(simulateur_.readLine()).trimmed();
                if (ligne.startsWith(debut)) {
                    return ligne.mid(debut.size()).trimmed();
                }
            }
            simulateur_.waitForReadyRead(100);
        }
        return {};
    }

    void regler_tension(int millivolts) {
        simulateur_.write(QByteArray("V ") + QByteArray::number(millivolts) + '\n');
        simulateur_.waitForBytesWritten();
        QTest::qWait(200); // the simulator takes commands between slices of simulated time
    }

private Q_SLOTS:
    void initTestCase() {
        simulateur_.start(QStringLiteral(MELVORIN_SIMULATEUR),
                          {QStringLiteral(MELVORIN_CARTE_ELF)});
        QVERIFY(simulateur_.waitForStarted());
        port_ = attendre_ligne(QStringLiteral("PTY"));
        QVERIFY2(port_.startsWith(QStringLiteral("/dev/")), qPrintable(port_));
    }

    void cleanupTestCase() {
        simulateur_.write("Q\n");
        if (!simulateur_.waitForFinished(3000)) {
            simulateur_.kill();
            simulateur_.waitForFinished();
        }
    }

    void balayage_des_tensions_data() {
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<double>("attendu");
        QTest::newRow("0 V") << 0 << 0.0;
        QTest::newRow("1.21 V") << 1210 << 1.21;
        QTest::newRow("2.5 V") << 2500 << 2.5;
        QTest::newRow("5 V") << 5000 << 5.0;
        // Beyond the reference the converter saturates: the board says 5.000.
        QTest::newRow("5.5 V") << 5500 << 5.0;
    }

    void balayage_des_tensions() {
        QFETCH(int, millivolts);
        QFETCH(double, attendu);
        regler_tension(millivolts);
        RepondeurBoite boite(QMessageBox::Ok, 15000);
        const std::optional<double> tension = lire_tension_arduino(port_);
        QVERIFY2(tension, qPrintable(boite.boite().texte));
        QVERIFY2(std::abs(*tension - attendu) <= tolerance_v,
                 qPrintable(QString::number(*tension, 'g', 10)));
    }

    void vitesse_configuree_par_la_carte() {
        // A pseudo-terminal ignores baud rates: check what the board set up. At 16 MHz the
        // core's divisor for 115200 baud is UBRR 16 with double speed, 117,647 baud (+2.1 %),
        // which the Uno's USB chip accepts.
        simulateur_.write("U\n");
        const QString reglage = attendre_ligne(QStringLiteral("UBRR"));
        QCOMPARE(reglage, QStringLiteral("16 U2X 1"));
    }

    void fenetre_des_mesures_directes() {
        DossierAssets dossier;
        PrincipaleSimulee principale;
        principale.port = port_;
        regler_tension(5000);
        RepondeurBoite boite(QMessageBox::Ok, 15000);
        QPointer<FenetreMesuresDirectes> fenetre =
            FenetreMesuresDirectes::ouvrir_mesures_directes(principale.contexte());
        QVERIFY2(!boite.boite().vue, qPrintable(boite.boite().texte));
        QStringList textes;
        for (const char* nom :
             {"tension_var", "conductivite_2_var", "conductivite_20_var", "ph_var"}) {
            textes.append(fenetre->findChild<QLabel*>(QString::fromLatin1(nom))->text());
        }
        QCOMPARE(textes, (QStringList{"5.00 V", "2.00 mS/cm", "20.00 mS/cm", "14.00"}));
        fenetre->quitter_fenetre();
    }
};

QTEST_MAIN(TestCarteSimuleeAvr)
#include "tst_carte_simulee_avr.moc"
