// The value prompt: the text exactly as typed on OK or Enter (empty and blanks included), no
// value on Annuler or the title bar, Escape ignored, title and label the prompt text.
#include "support/boites_modales.h"
#include "ui/saisie_valeur.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace melvorin;
using melvorin::test::RepondeurDialogue;

namespace {

enum class Geste { entree, ok, annuler, barre_de_titre, echap_puis_ok };

void taper(QWidget* dialogue, const QString& texte) {
    auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("saisie"));
    for (const QChar caractere : texte) {
        QTest::sendKeyEvent(QTest::Click, saisie, Qt::Key_unknown, QString(caractere),
                            Qt::NoModifier);
    }
}

void faire(QWidget* dialogue, Geste geste) {
    auto* saisie = dialogue->findChild<QLineEdit*>(QStringLiteral("saisie"));
    switch (geste) {
    case Geste::entree:
        QTest::keyClick(saisie, Qt::Key_Return);
        break;
    case Geste::ok:
        QTest::mouseClick(dialogue->findChild<QPushButton*>(QStringLiteral("bouton_ok")),
                          Qt::LeftButton);
        break;
    case Geste::annuler:
        QTest::mouseClick(dialogue->findChild<QPushButton*>(QStringLiteral("bouton_annuler")),
                          Qt::LeftButton);
        break;
    case Geste::barre_de_titre:
        dialogue->close();
        break;
    case Geste::echap_puis_ok:
        QTest::keyClick(saisie, Qt::Key_Escape);
        QTest::keyClick(dialogue, Qt::Key_Escape);
        if (dialogue->isVisible()) {
            faire(dialogue, Geste::ok);
        }
        break;
    }
}

} // namespace
Q_DECLARE_METATYPE(Geste)

class TestSaisieValeur : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resultat_data();
    void resultat();
    void titre_etiquette_et_focus();
};

void TestSaisieValeur::resultat_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<bool>("a_une_valeur");
    QTest::newRow("Entree") << QStringLiteral("12.5") << Geste::entree << true;
    QTest::newRow("OK") << QStringLiteral("12,5") << Geste::ok << true;
    QTest::newRow("vide avec OK") << QString() << Geste::ok << true;
    QTest::newRow("vide avec Entree") << QString() << Geste::entree << true;
    QTest::newRow("blancs gardes") << QStringLiteral("  7 ") << Geste::entree << true;
    QTest::newRow("accents") << QStringLiteral("é") << Geste::ok << true;
    QTest::newRow("Annuler") << QStringLiteral("3") << Geste::annuler << false;
    QTest::newRow("barre de titre") << QStringLiteral("3") << Geste::barre_de_titre << false;
    QTest::newRow("Echap ne ferme pas") << QStringLiteral("4") << Geste::echap_puis_ok << true;
}

void TestSaisieValeur::resultat() {
    QFETCH(QString, texte);
    QFETCH(Geste, geste);
    QFETCH(bool, a_une_valeur);
    QWidget proprietaire;
    proprietaire.show();
    RepondeurDialogue repondeur(QStringLiteral("saisie_valeur"), [&](QWidget* dialogue) {
        taper(dialogue, texte);
        faire(dialogue, geste);
    });
    const std::optional<QString> resultat =
        simple_input(&proprietaire, QStringLiteral("Volume (en mL) :"));
    QVERIFY(repondeur.vu());
    QCOMPARE(resultat.has_value(), a_une_valeur);
    if (a_une_valeur) {
        QCOMPARE(*resultat, texte);
    }
}

void TestSaisieValeur::titre_etiquette_et_focus() {
    QWidget proprietaire;
    proprietaire.show();
    QString etiquette;
    bool focus_dans_la_saisie = false;
    bool modale = false;
    RepondeurDialogue repondeur(QStringLiteral("saisie_valeur"), [&](QWidget* dialogue) {
        etiquette = dialogue->findChild<QLabel*>()->text();
        focus_dans_la_saisie =
            dialogue->focusWidget() == dialogue->findChild<QLineEdit*>(QStringLiteral("saisie"));
        modale = dialogue->isModal() && dialogue->parentWidget() == &proprietaire;
        faire(dialogue, Geste::annuler);
    });
    simple_input(&proprietaire, QStringLiteral("Concentration (mol/L) :"));
    QCOMPARE(repondeur.titre(), QStringLiteral("Concentration (mol/L) :"));
    QCOMPARE(etiquette, QStringLiteral("Concentration (mol/L) :"));
    QVERIFY(focus_dans_la_saisie);
    QVERIFY(modale);
}

QTEST_MAIN(TestSaisieValeur)
#include "tst_saisie_valeur.moc"
