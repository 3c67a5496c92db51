// The uncertainties of an experiment's results as the dialog asks for them: inputs refused with
// the field named, the whole chain on titrations computed from the chemistry, the report's text,
// the comparison with a reference, and the draws stopped.
#include "analyse/chimie.h"
#include "analyse/ecriture_resultat.h"
#include "analyse/lectures_saturees.h"
#include "analyse/textes_analyse.h"
#include "experience/bilan_incertitudes.h"
#include "experience/champs_incertitudes.h"
#include "experience/textes_incertitudes.h"

#include <QTest>

#include <functional>
#include <limits>

using namespace melvorin;

namespace {

using Modification = std::function<void(ReglagesIncertitudes&)>;

// 10 mL of ethanoic acid at 0.1 mol/L titrated by NaOH at 0.1 mol/L (V_E = 10 mL), read every
// millilitre and every 0.2 mL near the jump.
std::vector<PointMesure> dosage_ph() {
    // The equivalence falls at 0.1 × 10 / 0.1 = 10 mL, the volume the tests on this curve look
    // for.
    const test::Titrage titrage{0.1, 10, 10, 0.1, 4.76};
    // The last argument is a fixed seed, so two calls give the same points;
    // memes_points_memes_resultats compares two such calls.
    return test::releves(
        test::volumes(10, 20, 1.0, 0.2, 1.5), [&](double v) { return test::ph(titrage, v); }, 0.01,
        0, 3);
}

// Joins titles and lines into one text, so a test can look for a phrase without knowing which
// block holds it. Lines stay separated by a newline: a phrase spread over two of them would not be
// found.
std::string texte_des_blocs(const std::vector<BlocResultats>& blocs) {
    std::string texte;
    for (const BlocResultats& bloc : blocs) {
        texte += bloc.titre + "\n";
        for (const std::string& ligne : bloc.lignes) {
            texte += ligne + "\n";
        }
    }
    return texte;
}

// The valid settings that tests start from before changing a field. The 2000 draws also fix the
// figures of calcul_interrompu: its total of 3 × 2000, and its stop at 2500, which must fall in
// the second run.
ReglagesIncertitudes reglages_classe() {
    ReglagesIncertitudes reglages;
    reglages.v_a = 10;
    reglages.tirages = 2000;
    return reglages;
}

} // namespace
// Lets a QTest column hold the function that alters the settings. The macro has to stand outside
// any namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Modification)

class TestBilanIncertitudes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs the private slots in the order declared here. A slot ending in _data is not a
    // test of its own: it fills the rows that the slot of the same name then runs through one by
    // one.
    void reglages_refuses_data();
    void reglages_refuses();
    void reglages_acceptes();
    void dosage_ph_complet();
    void reference_compatible_ou_non();
    void etalonnage_et_solution_inconnue();
    void methode_qui_refuse();
    void calcul_interrompu();
    void defauts_des_instruments();
    void incertitudes_arrondies_par_exces_data();
    void incertitudes_arrondies_par_exces();
    void z_des_nombres_ecrits_data();
    void z_des_nombres_ecrits();
    void memes_points_memes_resultats();
    void mesures_saturees_signalees();
    void champs_lus_data();
    void champs_lus();
};

// Each row spoils one field of settings that are otherwise valid, so the field named in the
// refusal can come from that change alone.
void TestBilanIncertitudes::reglages_refuses_data() {
    QTest::addColumn<Modification>("modification");
    QTest::addColumn<QString>("champ");
    // NaN compares false with every number, so a check written as "refuse if x <= 0" would let it
    // through; the rows using it make sure it is caught.
    const double nan_ = std::numeric_limits<double>::quiet_NaN();
    // fromUtf8 with a bare pointer reads up to the terminating null, so the field names must stay
    // null-terminated, as string literals are.
    QTest::newRow("V_A nul") << Modification([](auto& r) { r.v_a = 0; })
                             << QString::fromUtf8(champs::v_a.data());
    QTest::newRow("V_A negatif") << Modification([](auto& r) { r.v_a = -10; })
                                 << QString::fromUtf8(champs::v_a.data());
    QTest::newRow("tolerance negative")
        << Modification([](auto& r) { r.tolerance_burette = -0.03; })
        << QString::fromUtf8(champs::tolerance_burette.data());
    // Zero itself must be refused here, not just a negative value.
    QTest::newRow("incertitude nulle sur C_B")
        << Modification([](auto& r) { r.u_relative_c_b_pourcent = 0; })
        << QString::fromUtf8(champs::u_c_b.data());
    // nan_ is captured by value: the function is called after this one has returned, when a
    // reference to the local would dangle.
    QTest::newRow("C_B pas un nombre")
        << Modification([nan_](auto& r) { r.c_b = nan_; }) << QString::fromUtf8(champs::c_b.data());
    QTest::newRow("b nul") << Modification([](auto& r) { r.b = 0; })
                           << QString::fromUtf8(champs::b.data());
    QTest::newRow("precision negative")
        << Modification([](auto& r) { r.precision_appareil_pourcent = -1; })
        << QString::fromUtf8(champs::precision.data());
    QTest::newRow("reference pas un nombre")
        << Modification([nan_](auto& r) { r.reference = nan_; })
        << QString::fromUtf8(champs::reference_c_a.data());
    QTest::newRow("trop peu de tirages") << Modification([](auto& r) { r.tirages = 10; })
                                         << QString::fromUtf8(champs::tirages.data());
}

void TestBilanIncertitudes::reglages_refuses() {
    QFETCH(Modification, modification);
    QFETCH(QString, champ);
    // Fresh settings for each row, so one row's change does not reach the next.
    ReglagesIncertitudes reglages = reglages_classe();
    modification(reglages);
    const auto erreur = verifier_reglages(experience_dosage_ph, reglages);
    // QVERIFY leaves the test when it fails, so the line below does not read the field of an
    // absent error.
    QVERIFY(erreur);
    QCOMPARE(QString::fromStdString(erreur->champ), champ);
}

// The defaults are acceptable; the calibration asks nothing of a burette, and a zero accuracy
// leaves the converter's step.
void TestBilanIncertitudes::reglages_acceptes() {
    QVERIFY(!verifier_reglages(experience_dosage_ph, ReglagesIncertitudes{}));
    // V_A = 0 is refused for the pH titration in the rows above and accepted here for the
    // calibration: what is checked depends on the experiment, not on the settings alone.
    ReglagesIncertitudes sans_burette;
    sans_burette.v_a = 0;
    sans_burette.tolerance_burette = 0;
    QVERIFY(!verifier_reglages(experience_etalonnage, sans_burette));
    sans_burette.sigma_inconnue = -0.5;
    QCOMPARE(verifier_reglages(experience_etalonnage, sans_burette)->champ,
             std::string(champs::sigma));
}

// C_A = 0.1 × V_E / 10: close to 0.1 mol/L; the pKa near 4.76; every block with its formula.
void TestBilanIncertitudes::dosage_ph_complet() {
    // The last argument is the seed of the draws; held at 1, it keeps the figures searched for in
    // the text below the same from run to run.
    const auto bilan =
        calculer_bilan(experience_dosage_ph, dosage_ph(), Echelle::du_ph(), reglages_classe(), 1);
    QVERIFY(bilan);
    // std::get throws if the result is of another kind, so this line also checks that a titration
    // gives a BilanTitrage.
    const auto& titrage = std::get<BilanTitrage>(bilan->resultats);
    QVERIFY(titrage.equivalence);
    QVERIFY(std::abs(titrage.equivalence->v_e - 10) < 0.1);
    QVERIFY(titrage.titre);
    QVERIFY(std::abs(titrage.titre->c_a - 0.1) < 0.001);
    QVERIFY(titrage.titre->monte_carlo);
    QVERIFY(titrage.pka);
    QVERIFY(std::abs(titrage.pka->pka - 4.76) < 0.1);
    // The pH scale's step: 14/1023/√12.
    QVERIFY(std::abs(bilan->type_b.u_lecture_absolue - 14.0 / 1023 / std::sqrt(12.0)) < 1e-12);

    const std::string compte_rendu = texte_pour_compte_rendu(experience_dosage_ph, *bilan);
    // V_E and u(V_E) to the same decimal place, with commas: "V_E = 9,999 mL ; u(V_E) = 0,075 mL".
    QVERIFY(compte_rendu.find("V_E = 9,99") != std::string::npos ||
            compte_rendu.find("V_E = 10,0") != std::string::npos);
    // Any u(V_E) below 0.1 mL passes: the second decimal is left free because it depends on the
    // noise and the draws.
    QVERIFY(compte_rendu.find(" mL ; u(V_E) = 0,0") != std::string::npos);
    QVERIFY(compte_rendu.find("C_A = (a/b) × C_B × V_E / V_A") != std::string::npos);
    // The same quantity as the step over √12 checked above, since 2√3 = √12.
    QVERIFY(compte_rendu.find("pas / (2√3)") != std::string::npos);
    QVERIFY(compte_rendu.find("pKa = 4,") != std::string::npos);
    QVERIFY(compte_rendu.find("10.0") == std::string::npos); // commas throughout
    const auto blocs = blocs_resultats(experience_dosage_ph, *bilan);
    QCOMPARE(blocs.front().titre, std::string("Volume à l'équivalence"));
    QVERIFY(blocs.front().tirages);
}

// Runs the same titration twice, first with the true concentration as the reference, then with one
// placed from the u the first run gave, so the test holds whatever that u is.
void TestBilanIncertitudes::reference_compatible_ou_non() {
    ReglagesIncertitudes reglages = reglages_classe();
    const auto points = dosage_ph();
    reglages.reference = 0.1;
    const auto proche = calculer_bilan(experience_dosage_ph, points, Echelle::du_ph(), reglages, 1);
    // For a titration the main result is C_A with its uncertainty, in that order.
    const auto [c_a, u] = *proche->resultat_principal();
    QVERIFY(std::abs(c_a - 0.1) <= 2 * u);
    QVERIFY(texte_des_blocs(blocs_resultats(experience_dosage_ph, *proche))
                .find("compatible avec la valeur de référence") != std::string::npos);
    // C_A is within 2u of 0.1, as checked above, so this reference is at least 4u − 2u = 2u away
    // from it.
    reglages.reference = 0.1 + 4 * u;
    const auto loin = calculer_bilan(experience_dosage_ph, points, Echelle::du_ph(), reglages, 1);
    QVERIFY(texte_des_blocs(blocs_resultats(experience_dosage_ph, *loin))
                .find("n'est pas compatible") != std::string::npos);
}

// The worked example of the calibration window, and an unknown beyond its standards.
void TestBilanIncertitudes::etalonnage_et_solution_inconnue() {
    const std::vector<PointMesure> etalons{
        {0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}};
    ReglagesIncertitudes reglages = reglages_classe();
    // Inside the standards, whose conductivities run from 0.28 to 1.1; the 1.5 tried further down
    // lies beyond the last one.
    reglages.sigma_inconnue = 0.7;
    const auto bilan = calculer_bilan(experience_etalonnage, etalons,
                                      Echelle::du_calibre(Calibre::calibre_2), reglages, 1);
    const auto& etalonnage = std::get<BilanEtalonnage>(bilan->resultats);
    QVERIFY(etalonnage.inconnue);
    // The line passes through the origin: K = Σxy/Σx² = 0.01654 / 0.00012 = 827/6 = 137.83, so c =
    // 0.7 × 6 / 827 = 4.2/827, about 0.00508 mol/L.
    QVERIFY(std::abs(etalonnage.inconnue->c - 4.2 / 827) < 1e-12);
    // u(σ) is the calibre 2 step alone: 2/1023/√12.
    QVERIFY(std::abs(etalonnage.u_sigma - 2.0 / 1023 / std::sqrt(12.0)) < 1e-12);
    const std::string texte = texte_des_blocs(blocs_resultats(experience_etalonnage, *bilan));
    QVERIFY(texte.find("b est compatible avec 0") != std::string::npos);
    // Checked beside the 1.5 case below: without it, a warning written for every unknown would
    // pass the test.
    QVERIFY(texte.find("hors du domaine") == std::string::npos);
    reglages.sigma_inconnue = 1.5;
    const auto hors = calculer_bilan(experience_etalonnage, etalons,
                                     Echelle::du_calibre(Calibre::calibre_2), reglages, 1);
    QVERIFY(texte_des_blocs(blocs_resultats(experience_etalonnage, *hors))
                .find("hors du domaine d'étalonnage") != std::string::npos);
}

// The method's own refusal, in its own words.
void TestBilanIncertitudes::methode_qui_refuse() {
    const auto bilan =
        calculer_bilan(experience_dosage_conductimetrique, {{0, 1}, {1, 0.9}, {2, 0.8}},
                       Echelle::du_calibre(Calibre::calibre_20), reglages_classe(), 1);
    // A refusal by the method is still a result: the outer value is present and the equivalence
    // inside it is empty, with the reason in refus. An absent outer value is what
    // calcul_interrompu expects of stopped draws.
    QVERIFY(bilan);
    const auto& titrage = std::get<BilanTitrage>(bilan->resultats);
    QVERIFY(!titrage.equivalence);
    QCOMPARE(titrage.refus, texte_refus(RefusDeuxDroites::trop_peu_de_points));
}

void TestBilanIncertitudes::calcul_interrompu() {
    std::size_t dernier = 0;
    std::size_t total_annonce = 0;
    // The function passed last is told how many draws are done and how many are planned, and stops
    // the calculation by returning false.
    const auto bilan =
        calculer_bilan(experience_dosage_ph, dosage_ph(), Echelle::du_ph(), reglages_classe(), 1,
                       [&](std::size_t faits, std::size_t total) {
                           dernier = faits;
                           total_annonce = total;
                           // 2500 is past the first run's 2000 draws, so the stop is reached in
                           // the first 500 draws of the second run, with a count that carries on
                           // from one run to the next.
                           return faits < 2500;
                       });
    QVERIFY(!bilan);
    // V_E, C_A and the pKa: three runs counted as one.
    QCOMPARE(total_annonce, std::size_t(3 * 2000));
    // The last count reported must come less than 500 draws after the limit, which also shows that
    // the calculation did not go on once told to stop.
    QVERIFY(dernier >= 2500 && dernier < 3000);
}

// A pH meter after calibration: ± 0.05 pH, so u(pH) = √((14/1023)²/12 + 0.05²/3)
// = √(0.003951² + 0.028868²) = 0.029137 pH; a conductimeter: ± 1 % of the reading, u = 0.577 %.
void TestBilanIncertitudes::defauts_des_instruments() {
    const ReglagesIncertitudes ph = reglages_par_defaut(experience_dosage_ph);
    QCOMPARE(ph.precision_appareil_absolue, 0.05);
    QCOMPARE(ph.precision_appareil_pourcent, 0.0);
    // The accuracy is a half-width, hence the division by √3, and is added in quadrature to the
    // converter's step: 0.029137 against 0.028868 for the accuracy alone.
    const IncertitudesTypeB u = incertitudes_type_b(ph, Echelle::du_ph());
    QVERIFY(std::abs(u.u_lecture_absolue - 0.029137) < 1e-6);
    // Both terms are rounded up to two digits: 0.003951 gives 0.0040 and 0.028868 gives 0.029. The
    // blocks keep the decimal point, where texte_pour_compte_rendu writes commas.
    QVERIFY(texte_des_blocs(blocs_resultats(experience_dosage_ph,
                                            *calculer_bilan(experience_dosage_ph, dosage_ph(),
                                                            Echelle::du_ph(), ph, 1)))
                .find("Lecture : pas du convertisseur / √12 = 0.0040 ⊕ précision / √3 = 0.029.") !=
            std::string::npos);
    // Pointers, because a braced list of the experiments themselves would copy them.
    for (const Experience* conductimetrie :
         {&experience_etalonnage, &experience_dosage_conductimetrique}) {
        const ReglagesIncertitudes r = reglages_par_defaut(*conductimetrie);
        QCOMPARE(r.precision_appareil_pourcent, 1.0);
        QCOMPARE(r.precision_appareil_absolue, 0.0);
        QVERIFY(
            std::abs(
                incertitudes_type_b(r, Echelle::du_calibre(Calibre::calibre_2)).u_lecture_relative -
                0.01 / std::sqrt(3.0)) < 1e-15);
    }
    // The guide's example: 10 mL of acid taken with a 10 mL class A pipette.
    QCOMPARE(ph.v_a, 10.0);
    QCOMPARE(ph.tolerance_pipette, 0.02);
}

void TestBilanIncertitudes::incertitudes_arrondies_par_exces_data() {
    QTest::addColumn<double>("u");
    QTest::addColumn<QString>("texte");
    QTest::newRow("0,000561") << 0.000561 << QStringLiteral("0.00057");
    // A value already on two digits must stay as it is, although 0.00057 has no exact binary form
    // and a bare ceiling could take it to 0.00058.
    QTest::newRow("0,000570 exact") << 0.00057 << QStringLiteral("0.00057");
    QTest::newRow("0,0401") << 0.0401 << QStringLiteral("0.041");
    // Rounding up carries into a new digit here: 9.96 goes to 10, written without a decimal.
    QTest::newRow("9,96") << 9.96 << QStringLiteral("10");
    QTest::newRow("123") << 123.0 << QStringLiteral("130");
}

// Every u rounded up to two digits, as the results' own lines write it: the same u never reads
// 0.00057 on one line and 0.00056 on another.
void TestBilanIncertitudes::incertitudes_arrondies_par_exces() {
    QFETCH(double, u);
    QFETCH(QString, texte);
    QCOMPARE(QString::fromStdString(deux_chiffres(u)), texte);
}

void TestBilanIncertitudes::z_des_nombres_ecrits_data() {
    QTest::addColumn<double>("mesure");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("u");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<double>("z");
    // u = 0.00128 → 0.0013, C_A to 4 decimals: 0.1003; z = 0.0003 / 0.0013 = 0.2308.
    QTest::newRow("écart petit") << 0.10034 << 0.1 << 0.00128
                                 << QStringLiteral("|0.1003 − 0.1| / 0.0013 = 0.23") << 0.230769;
    // u = 0.0023 exactly; 4.7491 − 4.76 = −0.0109; z = 0.0109 / 0.0023 = 4.7391.
    QTest::newRow("pKa") << 4.7491 << 4.76 << 0.0023
                         << QStringLiteral("|4.7491 − 4.76| / 0.0023 = 4.74") << 4.739130;
    // u = 0.0381 → 0.039; 0.1 → 0.100; z = 0.007 / 0.039 = 0.1795.
    QTest::newRow("3 décimales") << 0.1071 << 0.1 << 0.0381
                                 << QStringLiteral("|0.107 − 0.1| / 0.039 = 0.18") << 0.179487;
}

// z as the student finds it again from the numbers written beside it.
void TestBilanIncertitudes::z_des_nombres_ecrits() {
    QFETCH(double, mesure);
    QFETCH(double, reference);
    QFETCH(double, u);
    QFETCH(QString, ecrit);
    QFETCH(double, z);
    const EcartNormaliseEcrit e = ecart_normalise_ecrit(mesure, reference, u);
    // The written pieces are put back into one sentence and compared at once; the sign between
    // them is the true minus (−), not a hyphen.
    QCOMPARE(QString::fromStdString("|" + e.mesure + " − " + e.reference + "| / " + e.u + " = " +
                                    e.valeur_ecrite),
             ecrit);
    // valeur keeps its full precision: 0.23, as written, is 0.00077 away from 0.230769 and would
    // fail this tolerance.
    QVERIFY2(std::abs(e.valeur - z) < 1e-6, qPrintable(QString::number(e.valeur)));
}

// The seed comes from the points: the same points, the same draws and the same u; another point,
// other draws.
void TestBilanIncertitudes::memes_points_memes_resultats() {
    const auto points = dosage_ph();
    QCOMPARE(graine_des_points(points), graine_des_points(dosage_ph()));
    auto autres = points;
    // Moves one reading to the next representable double, the smallest change possible: the seed
    // must depend on the exact values, not on the values as displayed.
    autres[3].ordonnee = std::nextafter(autres[3].ordonnee, 100.0);
    QVERIFY(graine_des_points(autres) != graine_des_points(points));
    const auto premier = calculer_bilan(experience_dosage_ph, points, Echelle::du_ph(),
                                        reglages_classe(), graine_des_points(points));
    const auto second = calculer_bilan(experience_dosage_ph, points, Echelle::du_ph(),
                                       reglages_classe(), graine_des_points(points));
    QCOMPARE(std::get<BilanTitrage>(premier->resultats).equivalence->u,
             std::get<BilanTitrage>(second->resultats).equivalence->u);
}

// The saturated readings left out of the points the results were computed on are named.
void TestBilanIncertitudes::mesures_saturees_signalees() {
    const std::vector<PointMesure> etalons{
        {0.002, 0.28}, {0.004, 0.55}, {0.006, 0.83}, {0.008, 1.1}};
    auto bilan = calculer_bilan(experience_etalonnage, etalons,
                                Echelle::du_calibre(Calibre::calibre_2), reglages_classe(), 1);
    QVERIFY(bilan);
    // The count is set by hand after the calculation, which was given just the points kept;
    // writing the blocks is what turns it into a sentence.
    bilan->mesures_ecartees = 1;
    const auto blocs = blocs_resultats(experience_etalonnage, *bilan);
    QCOMPARE(blocs.front().titre, std::string("Droite d'étalonnage"));
    // The note closes the first block, the one of the calibration line, so a line added after it
    // there would break this check.
    QCOMPARE(blocs.front().lignes.back(), texte_mesures_ecartees(1));
}

// The form's fields as typed: a decimal comma read as the point, an empty optional field none, and
// the first field refused with why.
void TestBilanIncertitudes::champs_lus_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("refus");
    // An empty third column means that the text is accepted.
    QTest::newRow("virgule") << QString::fromUtf8(champs::v_a.data()) << "20,0"
                             << "";
    QTest::newRow("référence vide") << QString::fromUtf8(champs::reference_c_a.data()) << ""
                                    << "";
    QTest::newRow("pas un nombre") << QString::fromUtf8(champs::v_a.data()) << "vingt"
                                   << "« Prise d'essai V_A (mL) » : ce n'est pas un nombre.";
    // 1500,5 reads well as a number, so the refusal is a different one: a count of draws has to be
    // whole.
    QTest::newRow("tirages non entiers")
        << QString::fromUtf8(champs::tirages.data()) << "1500,5"
        << "« Nombre de tirages (Monte-Carlo) » : un nombre entier de tirages.";
}

void TestBilanIncertitudes::champs_lus() {
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QString, refus);
    const std::string nom = champ.toStdString();
    ReglagesIncertitudes avant = reglages_par_defaut(experience_dosage_ph);
    // A reference is set beforehand so that the empty field has something to erase; without it the
    // check at the end would pass even if the field were ignored.
    avant.reference = 0.1;
    // Gives either the settings read or the text of the refusal, in one variant.
    const auto lus = lire_champs(experience_dosage_ph, avant, {{nom, texte.toStdString()}});
    if (!refus.isEmpty()) {
        QCOMPARE(QString::fromStdString(std::get<std::string>(lus)), refus);
        // Needed after a refusal: the variant then holds a string, and asking it for the settings
        // below would throw.
        return;
    }
    const auto& reglages = std::get<ReglagesIncertitudes>(lus);
    if (nom == champs::v_a) {
        QCOMPARE(reglages.v_a, 20.0);
    } else {
        // Reached for the empty reference row. A new accepted row on another field would land here
        // too and needs a branch of its own.
        QVERIFY(!reglages.reference);
    }
}

QTEST_APPLESS_MAIN(TestBilanIncertitudes)
#include "tst_bilan_incertitudes.moc"
