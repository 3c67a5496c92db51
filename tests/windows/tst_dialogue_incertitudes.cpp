// "Résultats et incertitudes…" in each window: opened from the plot's menu and Ctrl+I, computed
// off the interface thread, its results with their formulas and histograms, the inputs kept and
// the results cleared with the data, a bad field named, the draws cancelled, the unknown's
// conductivity measured, the report's text on the clipboard.
#include "support/banc_fenetre.h"
#include "trace/graphe_residus.h"
#include "trace/histogramme_tirages.h"
#include "windows/dialogue_incertitudes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace melvorin;
using namespace melvorin::test;

namespace {

// The view is converted with its explicit length because a string_view need not end in a null
// character. The data rows carry the result as a QString, which findChild() then takes as the
// field's object name.
QString nom(std::string_view champ) {
    return QString::fromUtf8(champ.data(), qsizetype(champ.size()));
}

// Runs `action` on the dialog once it is open over the window, then closes it.
void dans_le_dialogue(Banc& banc, const std::function<void(DialogueIncertitudes*)>& action,
                      bool par_le_clavier = false) {
    // The responder is in place before the key or the menu entry opens the dialog, so its callback
    // is ready when the window comes up.
    RepondeurDialogue repondeur(QStringLiteral("dialogue_incertitudes"), [&](QWidget* modale) {
        auto* dialogue = qobject_cast<DialogueIncertitudes*>(modale);
        QVERIFY(dialogue);
        action(dialogue);
        // This is reached even when a check inside `action` fails, since a failed QVERIFY or
        // QCOMPARE returns just from the lambda that holds it.
        dialogue->reject();
    });
    if (par_le_clavier) {
        banc.taper(Qt::Key_I, Qt::ControlModifier);
    } else {
        QVERIFY(banc.choisir(QStringLiteral("Résultats et incertitudes…")));
    }
    // Without this check, a dialog that never opened would leave the checks in `action` unrun and
    // the test would still pass.
    QVERIFY(repondeur.vu());
}

// Starts the calculation and waits up to 20 s for its end. Returns false at once when the dialog
// did not start it, as it does for a refused field, so callers wrap it in QVERIFY.
bool calculer(DialogueIncertitudes* dialogue) {
    QSignalSpy fini(dialogue, &DialogueIncertitudes::calcul_fini);
    dialogue->calculer();
    if (!dialogue->calcul_en_cours()) {
        return false;
    }
    // wait() counts signals that arrive after it begins, so the end must be announced from the
    // event loop it runs, not from inside calculer().
    return fini.wait(20000);
}

} // namespace

// Each test builds its own Banc, so no points, settings or results pass from one test to the next.
// The slot ending in _data supplies the rows of the test whose name it extends.
class TestDialogueIncertitudes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titrage_ph_complet();
    void reglages_gardes_resultats_effaces();
    void champ_refuse_et_nomme_data();
    void champ_refuse_et_nomme();
    void calcul_annule();
    void etalonnage_mesure_et_residus();
};

void TestDialogueIncertitudes::titrage_ph_complet() {
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 1));
    dans_le_dialogue(banc, [](DialogueIncertitudes* dialogue) {
        QCOMPARE(dialogue->windowTitle(),
                 QStringLiteral("Résultats et incertitudes — Dosage pHmétrique"));
        dialogue->champ(champs::v_a)->setText(QStringLiteral("10"));
        dialogue->champ(champs::reference_c_a)->setText(QStringLiteral("0.1"));
        QVERIFY(calculer(dialogue));
        const QString affiche = dialogue->texte_affiche();
        // The start of the number is enough here: the match holds for an uncertainty under 1 mL
        // whatever its decimals. On failure the whole text is printed.
        QVERIFY2(affiche.contains(QStringLiteral(" mL ; u(V_E) = 0.")), qPrintable(affiche));
        QVERIFY(affiche.contains(QStringLiteral("C_A = (a/b) × C_B × V_E / V_A")));
        QVERIFY(affiche.contains(QStringLiteral("pKa = 4.")));
        QVERIFY(affiche.contains(QStringLiteral("compatible avec la valeur de référence")));
        // V_E, C_A and the pKa each with the histogram of its draws.
        QCOMPARE(dialogue->findChildren<HistogrammeTirages*>().size(), 3);
        dialogue->findChild<QPushButton*>(QStringLiteral("copier_resultats"))->click();
        const QString copie = QGuiApplication::clipboard()->text();
        QVERIFY(copie.startsWith(QStringLiteral("Dosage pHmétrique\n")));
        // The copied report writes the decimal comma where the dialog shows a point: "0," here
        // against "0." above.
        QVERIFY(copie.contains(QStringLiteral(" mL ; u(V_E) = 0,")));
    });
    // The results belong to the window's series, not to the dialog, which is closed by now. That
    // is why the second opening can show them without a new calculation.
    QVERIFY(banc.fenetre->serie().incertitudes());
    // Ctrl+I opens it too, showing the results computed.
    dans_le_dialogue(
        banc,
        [](DialogueIncertitudes* dialogue) {
            QVERIFY(dialogue->texte_affiche().contains(QStringLiteral("u(V_E)")));
        },
        true);
}

// The inputs typed stay for the window's life; a new point clears the results, as it clears the
// equivalence.
void TestDialogueIncertitudes::reglages_gardes_resultats_effaces() {
    Banc banc(experience_dosage_conductimetrique);
    banc.enregistrer(titrage_conductimetrique(2));
    dans_le_dialogue(banc, [](DialogueIncertitudes* dialogue) {
        dialogue->champ(champs::c_b)->setText(QStringLiteral("0,05"));
        QVERIFY(calculer(dialogue));
    });
    // Proves that there were results to lose, so that their absence after the next point is due to
    // that point.
    QVERIFY(banc.fenetre->serie().incertitudes());
    banc.enregistrer({{21, 2.0}});
    QVERIFY(!banc.fenetre->serie().incertitudes());
    dans_le_dialogue(banc, [](DialogueIncertitudes* dialogue) {
        // Typed as "0,05" and read back as "0.05": the comma is accepted on input, and the
        // reopened dialog writes the value with a point.
        QCOMPARE(dialogue->champ(champs::c_b)->text(), QStringLiteral("0.05"));
        QVERIFY(!dialogue->texte_affiche().contains(QStringLiteral("u(V_E)")));
    });
}

void TestDialogueIncertitudes::champ_refuse_et_nomme_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("message");
    QTest::newRow("pas un nombre") << nom(champs::v_a) << "dix"
                                   << "« Prise d'essai V_A (mL) » : ce n'est pas un nombre.";
    // Zero is the boundary case: it is a valid number, but the rule is strictly positive.
    QTest::newRow("V_A nul") << nom(champs::v_a) << "0"
                             << "« Prise d'essai V_A (mL) » : la valeur doit être strictement "
                                "positive.";
    QTest::newRow("incertitude negative")
        << nom(champs::tolerance_pipette) << "-0.03"
        << "« Tolérance de la pipette (± mL) » : la valeur doit être strictement positive.";
    // The unit after the number is what gets this refused; a decimal comma alone is accepted, as
    // "0,05" is in the test above.
    QTest::newRow("reference pas un nombre")
        << nom(champs::reference_c_a) << "0,1 mol/L"
        << "« Valeur de référence de C_A (mol/L) » : ce n'est pas un nombre.";
    // 1000.5 is a positive number, so the whole-number rule is the one that must refuse it.
    QTest::newRow("tirages non entiers") << nom(champs::tirages) << "1000.5"
                                         << "« Nombre de tirages (Monte-Carlo) » : un nombre "
                                            "entier de tirages.";
}

// Nothing computed, nothing stored, the results shown before kept.
void TestDialogueIncertitudes::champ_refuse_et_nomme() {
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QString, message);
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(-1, 3));
    dans_le_dialogue(banc, [&](DialogueIncertitudes* dialogue) {
        // A valid calculation comes first, so there is a displayed text to compare with after the
        // refusal.
        QVERIFY(calculer(dialogue));
        const QString avant = dialogue->texte_affiche();
        QLineEdit* edition = dialogue->findChild<QLineEdit*>(champ);
        QVERIFY(edition);
        edition->setText(texte);
        dialogue->calculer();
        // The refusal is known as soon as calculer() returns, so no signal is awaited.
        QVERIFY(!dialogue->calcul_en_cours());
        QCOMPARE(dialogue->message(), message);
        QCOMPARE(dialogue->texte_affiche(), avant);
    });
    // The valid calculation left V_A untouched, so the stored value must still be the default; a
    // refused "dix" or "0" must not have replaced it.
    QCOMPARE(banc.fenetre->serie().reglages_incertitudes().v_a, ReglagesIncertitudes{}.v_a);
}

// A million draws stopped at once: the interface answers, the results before are unchanged.
void TestDialogueIncertitudes::calcul_annule() {
    Banc banc(experience_dosage_conductimetrique);
    banc.enregistrer(titrage_conductimetrique(4));
    dans_le_dialogue(banc, [](DialogueIncertitudes* dialogue) {
        // So many draws keep the calculation running long enough for the click to find it in
        // progress.
        dialogue->champ(champs::tirages)->setText(QStringLiteral("1000000"));
        QSignalSpy fini(dialogue, &DialogueIncertitudes::calcul_fini);
        dialogue->calculer();
        QVERIFY(dialogue->calcul_en_cours());
        QVERIFY(dialogue->findChild<QPushButton*>(QStringLiteral("annuler_calcul"))->isVisible());
        dialogue->findChild<QPushButton*>(QStringLiteral("annuler_calcul"))->click();
        // calcul_fini is emitted for a cancelled calculation too, so the signal alone does not
        // mean success; the message tells the two apart.
        QVERIFY(fini.wait(10000));
        QVERIFY(dialogue->message().startsWith(QStringLiteral("Calcul interrompu")));
    });
    // No calculation had finished before this one, so the series must still hold no results.
    QVERIFY(!banc.fenetre->serie().incertitudes());
}

// The fake board answers 1.21 V: 0.484 mS/cm on calibre 2.
void TestDialogueIncertitudes::etalonnage_mesure_et_residus() {
    Banc banc(experience_etalonnage);
    banc.enregistrer({{0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}});
    dans_le_dialogue(banc, [](DialogueIncertitudes* dialogue) {
        QVERIFY(!dialogue->champ(champs::v_a)); // no burette here
        dialogue->findChild<QPushButton*>(QStringLiteral("mesurer"))->click();
        // The field is filled by the time click() returns, so nothing is awaited here.
        QCOMPARE(dialogue->champ(champs::sigma)->text(), QStringLiteral("0.484"));
        QVERIFY(calculer(dialogue));
        const QString affiche = dialogue->texte_affiche();
        // The squared residuals sum to 3.667e-5. Divided by 3, for four points and one fitted
        // slope, then by Σc² = 0.00012, that gives 0.1019, whose square root 0.319 is shown as
        // 0.32.
        QVERIFY(affiche.contains(QStringLiteral("K = 137.83 mS⋅cm⁻¹⋅L⋅mol⁻¹ ; u(K) = 0.32")));
        QVERIFY(affiche.contains(QStringLiteral("la droite passant par l'origine est justifiée")));
        // The unknown's concentration is σ/K = 0.484/137.8333 = 0.003511 mol/L. It lies between
        // the standards at 0.002 and 0.008, hence no out-of-range warning below.
        QVERIFY(affiche.contains(QStringLiteral("c = 0.00351")));
        QVERIFY(!affiche.contains(QStringLiteral("hors du domaine")));
        QCOMPARE(dialogue->findChildren<GrapheResidus*>().size(), 1);
        // K = Σcσ/Σc² = 0.01654/0.00012 = 137.8333: residuals +0.0043333, −0.0013333, +0.003 and
        // −0.0026667 mS/cm; the caption gives their own range.
        QCOMPARE(dialogue->findChild<GrapheResidus*>()->legende(),
                 QStringLiteral("résidus σ − K·c (de −0.00266667 à +0.00433333 mS/cm) selon c "
                                "(mol/L)"));
        QCOMPARE(dialogue->findChildren<HistogrammeTirages*>().size(), 1);
    });
}

// Supplies a main() that creates the QApplication needed by the widgets and the clipboard, then
// runs the private slots. The .moc include after it is required because the Q_OBJECT class is
// defined in a .cpp.
QTEST_MAIN(TestDialogueIncertitudes)
#include "tst_dialogue_incertitudes.moc"
