// The class's shared folder without a disk: the names the pairs' files take, what a listing asks to
// read, what the teacher's window shows and says of it, and the compared series that follow it.
#include "experience/depot_classe.h"
#include "experience/dossier_classe.h"
#include "experience/pratique_mesures.h"

#include <QTest>

using namespace melvorin;

namespace {

using I = LectureFichierClasse::Issue;

// Written as a 64-bit constant, so products built on it, such as 10 * heure_ms = 36,000,000, are
// computed in 64 bits.
constexpr std::int64_t minute_ms = 60 * 1000;
constexpr std::int64_t heure_ms = 60 * minute_ms;

// The moments of these tests are counted from midnight.
std::string heure_test(std::int64_t moment_ms) {
    // Integer division drops the seconds: 10 h 42 is 38,520,000 ms, hence 642 minutes, then 642 /
    // 60 = 10 and 642 % 60 = 42.
    const std::int64_t minutes = moment_ms / minute_ms;
    const std::string mm = std::to_string(minutes % 60);
    // Minutes below ten take a leading zero, so 9 h 5 min reads "9 h 05". The parentheses keep the
    // choice of padding apart from the concatenation before it.
    return std::to_string(minutes / 60) + " h " + (mm.size() == 1 ? "0" + mm : mm);
}

// Both moments of the entry start equal. A test that wants a file touched without a new drop, or
// dropped again, moves change_ms and modifie_ms itself afterwards.
EntreeDossier entree(const std::string& nom, std::int64_t modifie_ms, std::int64_t taille = 300) {
    return {nom, taille, modifie_ms, modifie_ms};
}

// A successful reading: the points are moved in, and the message that goes with a failed reading
// keeps its default.
LectureFichierClasse points(std::vector<PointMesure> lus) {
    return {I::points, std::move(lus)};
}

// Keeps the order of the entries, so comparing its result with a list also checks the order in
// which files are to be read.
std::vector<std::string> noms(const std::vector<EntreeDossier>& entrees) {
    std::vector<std::string> liste;
    for (const EntreeDossier& e : entrees) {
        liste.push_back(e.nom);
    }
    return liste;
}

// The variant holds either the points read or the sentence saying why there are none. Callers pass
// a real std::string for the second case, so the alternative chosen is plain at the call.
FichierSuivi suivi(const std::string& nom, std::int64_t modifie_ms,
                   std::variant<std::vector<PointMesure>, std::string> lecture) {
    return {nom, modifie_ms, std::move(lecture)};
}

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data fills the table of rows for
// the slot of the same name. Each test builds its own objects, so none relies on what an earlier
// one left behind.
class TestDossierClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nom_du_fichier_depose_data();
    void nom_du_fichier_depose();
    void jeton_en_base_32();
    void sorte_des_fichiers_data();
    void sorte_des_fichiers();
    void pratique_d_une_seance_data();
    void pratique_d_une_seance();
    void fichiers_a_lire_et_releve();
    void fichier_verrouille_relu_a_chaque_passage();
    void dossier_parti_puis_revenu();
    void ligne_du_releve_data();
    void ligne_du_releve();
    void series_qui_suivent_le_dossier();
};

// Typed names as a Windows share accepts them, and the pair's names read back from the file name.
void TestDossierClasse::nom_du_fichier_depose_data() {
    // The column names and types must match the QFETCH calls of the test that reads the rows,
    // since Qt looks them up by name while running.
    QTest::addColumn<QString>("noms");
    QTest::addColumn<QString>("attendu"); // empty: refused
    QTest::addColumn<QString>("binome");
    QTest::newRow("simples") << "Dupont et Martin"
                             << "Dupont et Martin - Dosage pHmétrique - K7Q2"
                             << "Dupont et Martin";
    // Blanks at both ends go and a run of blanks inside becomes a single one, while accented
    // letters stay as typed.
    QTest::newRow("accents et blancs") << "  Léa  Müller   et Zoé  "
                                       << "Léa Müller et Zoé - Dosage pHmétrique - K7Q2"
                                       << "Léa Müller et Zoé";
    // Each refused character counts as a blank, and the runs this makes are then reduced: the
    // slash parts the two names instead of gluing them, and the trailing group leaves nothing
    // behind.
    QTest::newRow("refusés par Windows") << "Dupont/Martin: \"B2\" <3>|?*\\"
                                         << "Dupont Martin B2 3 - Dosage pHmétrique - K7Q2"
                                         << "Dupont Martin B2 3";
    // The dot goes although it would not end the file name, because " - Dosage pHmétrique - K7Q2"
    // follows it. The cleaning applies to the typed part before the rest is added.
    QTest::newRow("point final") << "Martin et al."
                                 << "Martin et al - Dosage pHmétrique - K7Q2"
                                 << "Martin et al";
    // The separator may occur inside the typed names. Reading back therefore has to take the
    // practical and the token off the end; cutting at the first " - " would give "Dupont".
    QTest::newRow("tiret dans les noms") << "Dupont - Martin"
                                         << "Dupont - Martin - Dosage pHmétrique - K7Q2"
                                         << "Dupont - Martin";
    // Control characters such as a tab or a line break are treated as blanks.
    QTest::newRow("tabulation et retour") << "Ana\tBo\nCy"
                                          << "Ana Bo Cy - Dosage pHmétrique - K7Q2"
                                          << "Ana Bo Cy";
    // Typed names never lead out of the class's folder.
    QTest::newRow("chemin") << "../../Documents/Martin"
                            << "Documents Martin - Dosage pHmétrique - K7Q2"
                            << "Documents Martin";
    // From here, input of which nothing remains once cleaned gives no name at all, rather than a
    // file name that would begin with " - Dosage".
    QTest::newRow("vide") << ""
                          << ""
                          << "";
    QTest::newRow("blancs seuls") << "   "
                                  << ""
                                  << "";
    QTest::newRow("points seuls") << " ... "
                                  << ""
                                  << "";
    QTest::newRow("refusés seuls") << "??"
                                   << ""
                                   << "";
    // 70 letters of two bytes each: 60 characters kept, whole.
    QTest::newRow("trop long") << QString(70, QChar(0xE9))
                               << QString(60, QChar(0xE9)) + " - Dosage pHmétrique - K7Q2"
                               << QString(60, QChar(0xE9));
}

void TestDossierClasse::nom_du_fichier_depose() {
    QFETCH(QString, noms);
    QFETCH(QString, attendu);
    QFETCH(QString, binome);
    // The practical and the token are the same for all rows, so the typed names alone decide the
    // result.
    const auto nom = nom_depot(noms.toStdString(), "Dosage pHmétrique", "K7Q2");
    // A refused row ends here: there is no name to read back, and the optional must not be
    // dereferenced when it is empty.
    if (attendu.isEmpty()) {
        QVERIFY(!nom);
        return;
    }
    // QVERIFY leaves the test when it fails, which keeps the dereferences below from touching an
    // empty optional.
    QVERIFY(nom);
    QCOMPARE(QString::fromStdString(*nom), attendu);
    // The points file and the session file of one drop share a name up to the ending, so both must
    // give back the same pair.
    QCOMPARE(QString::fromStdString(nom_binome_du_fichier(*nom + ".csv")), binome);
    QCOMPARE(QString::fromStdString(nom_binome_du_fichier(*nom + ".melvorin")), binome);
}

// Base 32, the lowest digit first, on the alphabet without 0, O, 1 and I.
void TestDossierClasse::jeton_en_base_32() {
    QCOMPARE(jeton_depot(0), std::string("AAAA"));
    QCOMPARE(jeton_depot(1), std::string("BAAA"));
    // 31 is the highest single digit: 24 letters without O and I, then the figures 2 to 9, make 32
    // signs, and the last of them is 9.
    QCOMPARE(jeton_depot(31), std::string("9AAA"));
    // 32 is 0 + 1 × 32; with the lowest digit first, the A of the zero comes before the B of the
    // one.
    QCOMPARE(jeton_depot(32), std::string("ABAA"));
    // The token has four signs whatever the number: 32⁴ + 2 = 1,048,578 wraps round to 2, which is
    // C.
    QCOMPARE(jeton_depot(32 * 32 * 32 * 32 + 2), std::string("CAAA"));
    // A name not made by the drop is the file's name without its ending.
    QCOMPARE(nom_binome_du_fichier("binome 3.csv"), std::string("binome 3"));
    // One separator is not enough to make a dropped file's name, so B is not mistaken for a token
    // and the whole name stays.
    QCOMPARE(nom_binome_du_fichier("A - B.csv"), std::string("A - B"));
    // Three parts, but 0, O and 1 are outside the alphabet, so the last part cannot be a token and
    // nothing is taken off.
    QCOMPARE(nom_binome_du_fichier("A - B - C0O1.csv"), std::string("A - B - C0O1"));
    // Taking off the practical and the token would leave an empty pair's name, so the file's own
    // name is kept and the list has something to show.
    QCOMPARE(nom_binome_du_fichier(" - Dosage - K7Q2.csv"), std::string(" - Dosage - K7Q2"));
}

void TestDossierClasse::sorte_des_fichiers_data() {
    QTest::addColumn<QString>("nom");
    // The kind travels as an int, so the enumeration needs no declaration to Qt's meta-type
    // system.
    QTest::addColumn<int>("sorte");
    const int points = int(SorteFichierClasse::points);
    const int seance = int(SorteFichierClasse::seance);
    const int autre = int(SorteFichierClasse::autre);
    QTest::newRow("csv") << "Dupont et Martin - Dosage pHmétrique - K7Q2.csv" << points;
    // The ending is compared without regard to case.
    QTest::newRow("CSV") << "BINOME.CSV" << points;
    QTest::newRow("séance") << "Dupont - Dosage - K7Q2.melvorin" << seance;
    // The last ending decides, not a .csv in the middle of the name; a file still being written
    // under such a name is not taken for a pair's.
    QTest::newRow("temporaire d'une écriture") << "binome.csv.Xk32aB" << autre;
    // The beginning of the name outweighs its ending: this file and the next one end in .csv and
    // are still left aside.
    QTest::newRow("caché") << ".binome.csv" << autre;
    QTest::newRow("verrou d'un tableur") << "~$binome.csv" << autre;
    QTest::newRow("texte") << "consignes.txt" << autre;
    // The letters alone are not an ending; the dot is needed.
    QTest::newRow("sans extension") << "csv" << autre;
}

void TestDossierClasse::sorte_des_fichiers() {
    QFETCH(QString, nom);
    QFETCH(int, sorte);
    QCOMPARE(int(sorte_fichier_classe(nom.toStdString())), sorte);
}

void TestDossierClasse::pratique_d_une_seance_data() {
    // Bytes rather than a QString, so that line ends and bytes that are not valid text reach the
    // function exactly as a file would hold them.
    QTest::addColumn<QByteArray>("debut");
    QTest::addColumn<QString>("experience"); // empty: not a session
    QTest::newRow("séance") << QByteArray("melvorin-seance 5\nexperience dosage_ph\nhorodatage 1")
                            << "dosage_ph";
    QTest::newRow("fins Windows") << QByteArray(
                                         "melvorin-seance 5\r\nexperience suivi_temporel\r\n")
                                  << "suivi_temporel";
    // The text may stop right after the key: the end of the input closes the line as well as a
    // line break does.
    QTest::newRow("coupée après la clé")
        << QByteArray("melvorin-seance 1\nexperience etalon") << "etalon";
    // The second line is the same as a session's, but the first word differs, and that is enough
    // to refuse it.
    QTest::newRow("récupération") << QByteArray("melvorin-recuperation 5\nexperience dosage_ph\n")
                                  << "";
    QTest::newRow("autre ligne") << QByteArray("melvorin-seance 5\nhorodatage 1\n") << "";
    // The word is there with nothing after it, which is answered like a missing line and not with
    // an empty key.
    QTest::newRow("clé vide") << QByteArray("melvorin-seance 5\nexperience \n") << "";
    QTest::newRow("une ligne") << QByteArray("melvorin-seance 5") << "";
    QTest::newRow("binaire") << QByteArray("\x89PNG\r\n\x1a\n", 8) << "";
}

void TestDossierClasse::pratique_d_une_seance() {
    QFETCH(QByteArray, debut);
    QFETCH(QString, experience);
    // The view covers the bytes of debut without copying them, with their length given explicitly;
    // debut lives to the end of the test, so the view stays valid.
    const auto lue = experience_de_seance(std::string_view(debut.constData(), debut.size()));
    QCOMPARE(lue.has_value(), !experience.isEmpty());
    if (lue) {
        QCOMPARE(QString::fromStdString(*lue), experience);
    }
}

// New files read, unchanged ones not; a file replaced by a rename is read again; a file gone goes;
// a session of this practical is not a pair, another practical's file is counted apart.
void TestDossierClasse::fichiers_a_lire_et_releve() {
    DossierClasse dossier;
    // b.csv is listed before a.csv on purpose: the files to read must come back sorted by name,
    // not in the listing's order. The indexes used below are those of this list, 0 being b.csv and
    // 1 a.csv.
    const auto premiere =
        std::vector{entree("b.csv", 10 * heure_ms), entree("a.csv", 9 * heure_ms),
                    entree("a.melvorin", 9 * heure_ms), entree("cinetique.melvorin", 9 * heure_ms),
                    entree("etalon.csv", 8 * heure_ms)};
    QCOMPARE(noms(dossier.a_lire(premiere)),
             (std::vector<std::string>{"a.csv", "a.melvorin", "b.csv", "cinetique.melvorin",
                                       "etalon.csv"}));
    // Each file that a_lire gave gets its outcome, passed with the same entry. Points and
    // illisible make a line in the list, compagnon shows nothing, and autre_pratique adds to a
    // count.
    dossier.noter(premiere[1], points({{0, 3.1}, {10, 8.7}}));
    dossier.noter(premiere[2], {I::compagnon});
    dossier.noter(premiere[0], {I::illisible, {}, "Ligne 3 : « x » n'est pas un nombre."});
    dossier.noter(premiere[3], {I::autre_pratique});
    dossier.noter(premiere[4], {I::autre_pratique});
    // Asking for the changes also clears them, so the second call in a row answers no.
    QVERIFY(dossier.prendre_changements());
    QVERIFY(!dossier.prendre_changements());
    ReleveDossierClasse releve = dossier.releve();
    QVERIFY(releve.accessible);
    // a.csv and b.csv: a file that cannot be understood is still shown, with its message in place
    // of points.
    QCOMPARE(releve.fichiers.size(), std::size_t(2));
    QCOMPARE(releve.fichiers[0].nom, std::string("a.csv"));
    QCOMPARE(std::get<std::vector<PointMesure>>(releve.fichiers[0].lecture)[1].ordonnee, 8.7);
    QCOMPARE(std::get<std::string>(releve.fichiers[1].lecture),
             std::string("Ligne 3 : « x » n'est pas un nombre."));
    QCOMPARE(releve.autres_pratiques, std::size_t(2));
    // b.csv, dropped at 10 h, is the latest, although its content could not be understood.
    QCOMPARE(*releve.dernier_depot_ms, 10 * heure_ms);

    // Nothing changed: nothing read.
    QVERIFY(dossier.a_lire(premiere).empty());
    QVERIFY(!dossier.prendre_changements());

    // a.csv dropped again with the same points, renamed into place in the same second: its
    // metadata change time tells it; the moment of the last drop moves.
    auto seconde = premiere;
    seconde[1].change_ms += 1;
    seconde[1].modifie_ms = 11 * heure_ms;
    QCOMPARE(noms(dossier.a_lire(seconde)), std::vector<std::string>{"a.csv"});
    dossier.noter(seconde[1], points({{0, 3.1}, {10, 8.7}}));
    // The points are the same as before; what counts as a change here is the last drop going from
    // 10 h to 11 h.
    QVERIFY(dossier.prendre_changements());
    QCOMPARE(*dossier.releve().dernier_depot_ms, 11 * heure_ms);

    // The same again, only its metadata touched: nothing shown changes.
    seconde[1].change_ms += 1;
    QCOMPARE(noms(dossier.a_lire(seconde)), std::vector<std::string>{"a.csv"});
    dossier.noter(seconde[1], points({{0, 3.1}, {10, 8.7}}));
    // The file was read again because its change time moved, but the points and modifie_ms are
    // equal to those kept, so there is nothing to redraw.
    QVERIFY(!dossier.prendre_changements());

    // b.csv removed, then the other practical's file.
    seconde.erase(seconde.begin());
    QVERIFY(dossier.a_lire(seconde).empty());
    QVERIFY(dossier.prendre_changements());
    QCOMPARE(dossier.releve().fichiers.size(), std::size_t(1));
    // The last entry is etalon.csv; cinetique.melvorin remains, so the count falls from 2 to 1.
    seconde.pop_back();
    QVERIFY(dossier.a_lire(seconde).empty());
    QVERIFY(dossier.prendre_changements());
    QCOMPARE(dossier.releve().autres_pratiques, std::size_t(1));
    // A companion session removed changes nothing shown.
    seconde.erase(seconde.begin() + 1);
    // The list was a.csv, a.melvorin, cinetique.melvorin, and the entry just erased is a.melvorin,
    // which had been noted as compagnon.
    QVERIFY(dossier.a_lire(seconde).empty());
    QVERIFY(!dossier.prendre_changements());
}

// A file another program holds open cannot be read; its freeing changes nothing of it, so it is
// tried at each listing, and shown once read.
void TestDossierClasse::fichier_verrouille_relu_a_chaque_passage() {
    DossierClasse dossier;
    const std::vector liste{entree("dupont.csv", heure_ms)};
    QCOMPARE(dossier.a_lire(liste).size(), std::size_t(1));
    dossier.noter(liste[0], {I::inaccessible, {}, "le fichier ne peut pas être lu."});
    QVERIFY(dossier.prendre_changements());
    // The entry is the same as before, yet it is asked for again: inaccessible does not settle a
    // file, whereas illisible does, as b.csv shows in the test above.
    QCOMPARE(dossier.a_lire(liste).size(), std::size_t(1));
    dossier.noter(liste[0], {I::inaccessible, {}, "le fichier ne peut pas être lu."});
    // The same failure with the same message is no change, so repeated attempts do not redraw the
    // window each time.
    QVERIFY(!dossier.prendre_changements());
    QCOMPARE(dossier.a_lire(liste).size(), std::size_t(1));
    dossier.noter(liste[0], points({{1, 2}}));
    QVERIFY(dossier.prendre_changements());
    // With its points noted, the file is settled and an identical listing no longer asks for it.
    QVERIFY(dossier.a_lire(liste).empty());
    QVERIFY(std::holds_alternative<std::vector<PointMesure>>(dossier.releve().fichiers[0].lecture));
}

// The share gone: what was read stays, since when is said; back, the listing goes on.
void TestDossierClasse::dossier_parti_puis_revenu() {
    DossierClasse dossier;
    const std::vector liste{entree("a.csv", heure_ms), entree("b.csv", 2 * heure_ms)};
    for (const EntreeDossier& e : dossier.a_lire(liste)) {
        dossier.noter(e, points({{1, 2}}));
    }
    QVERIFY(dossier.prendre_changements());
    dossier.noter_inaccessible(10 * heure_ms);
    // A second failure in a row must not move the moment: the teacher reads since when the folder
    // has been gone, so 10 h stays and 11 h is ignored.
    dossier.noter_inaccessible(11 * heure_ms);
    QVERIFY(dossier.prendre_changements());
    ReleveDossierClasse releve = dossier.releve();
    QVERIFY(!releve.accessible);
    QCOMPARE(*releve.inaccessible_depuis_ms, 10 * heure_ms);
    // Losing the folder is not the same as listing it empty: the two files stay in view, whereas
    // an empty listing would remove them.
    QCOMPARE(releve.fichiers.size(), std::size_t(2));
    QVERIFY(!dossier.prendre_changements());
    // Back with one file fewer.
    QVERIFY(dossier.a_lire({liste[1]}).empty());
    // One successful listing both makes the folder accessible again and drops a.csv. b.csv was not
    // asked for, because its entry is unchanged and its points were kept during the absence.
    QVERIFY(dossier.prendre_changements());
    releve = dossier.releve();
    QVERIFY(releve.accessible);
    QVERIFY(!releve.inaccessible_depuis_ms);
    QCOMPARE(releve.fichiers.size(), std::size_t(1));
    QCOMPARE(releve.fichiers[0].nom, std::string("b.csv"));
}

void TestDossierClasse::ligne_du_releve_data() {
    QTest::addColumn<int>("lus");
    QTest::addColumn<int>("illisibles");
    QTest::addColumn<int>("autres");
    QTest::addColumn<bool>("accessible");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("vide") << 0 << 0 << 0 << true << "Aucun dépôt pour l'instant";
    QTest::newRow("un") << 1 << 0 << 0 << true << "1 binôme, dernier dépôt à 10 h 42";
    // Files of other practicals are told apart from the pairs: they do not add to the 12.
    QTest::newRow("douze") << 12 << 0 << 3 << true
                           << "12 binômes, dernier dépôt à 10 h 42 ; 3 fichiers d'autres "
                              "pratiques ignorés";
    // An unreadable file still counts as a pair, 1 + 1 = 2, and is then mentioned again on its
    // own. Each count of one takes the singular.
    QTest::newRow("illisible") << 1 << 1 << 1 << true
                               << "2 binômes, dernier dépôt à 10 h 42 ; 1 fichier illisible ; 1 "
                                  "fichier d'une autre pratique ignoré";
    QTest::newRow("parti") << 12 << 0 << 0 << false
                           << "Dossier de la classe inaccessible depuis 10 h 45 ; 12 binômes, "
                              "dernier dépôt à 10 h 42";
    // The sentence about drops loses its capital when it follows the one about the folder.
    QTest::newRow("parti vide") << 0 << 0 << 0 << false
                                << "Dossier de la classe inaccessible depuis 10 h 45 ; aucun dépôt "
                                   "pour l'instant";
}

// The statement is filled in by hand, without a DossierClasse, so that each row can set its counts
// directly and the wording alone is tested.
void TestDossierClasse::ligne_du_releve() {
    QFETCH(int, lus);
    QFETCH(int, illisibles);
    QFETCH(int, autres);
    QFETCH(bool, accessible);
    QFETCH(QString, attendu);
    ReleveDossierClasse releve;
    // The pairs dropped from 9 h 30 to 10 h 42, in no order.
    const std::int64_t dernier = 10 * heure_ms + 42 * minute_ms;
    for (int i = 0; i < lus + illisibles; ++i) {
        // The latest moment sits in the middle of the list: with 12 files, number 6 has 10 h 42
        // and the others 9 h 30 plus their rank in milliseconds.
        const std::int64_t moment = i == lus / 2 ? dernier : 9 * heure_ms + 30 * minute_ms + i;
        // Files up to lus carry a point and the rest a message. The first branch is written as the
        // variant itself because both branches of the choice need a common type.
        releve.fichiers.push_back(suivi("f" + std::to_string(i) + ".csv", moment,
                                        i < lus
                                            ? std::variant<std::vector<PointMesure>, std::string>(
                                                  std::vector<PointMesure>{{1, 2}})
                                            : std::string("vide")));
    }
    // With no file there is no last drop, and the moment stays unset, as in the rows that announce
    // no drop.
    if (!releve.fichiers.empty()) {
        releve.dernier_depot_ms = dernier;
    }
    releve.autres_pratiques = std::size_t(autres);
    releve.accessible = accessible;
    if (!accessible) {
        releve.inaccessible_depuis_ms = 10 * heure_ms + 45 * minute_ms;
    }
    // The function that words the hours is passed in, so the expected text does not depend on the
    // computer's time zone.
    QCOMPARE(QString::fromStdString(texte_releve_classe(releve, heure_test)), attendu);
}

// The followed files join the series compared by hand, under their pair's names; one gone goes,
// and one that could not be read is listed until it is read or gone. A file chosen by hand
// elsewhere, or in a folder below, stays.
void TestDossierClasse::series_qui_suivent_le_dossier() {
    PratiqueMesures pratique(experience_dosage_ph);
    // This path also begins with /classe but lies one folder lower. It shows that a series belongs
    // to the followed folder by its direct parent, not by the beginning of its path.
    pratique.comparer("/classe/anciens/x.csv", "x.csv", std::vector<PointMesure>{{1, 1}});
    pratique.comparer("/eleve/y.csv", "y.csv", std::vector<PointMesure>{{1, 2}});
    ReleveDossierClasse releve;
    releve.fichiers = {
        suivi("Dupont et Martin - Dosage pHmétrique - K7Q2.csv", 1,
              std::vector<PointMesure>{{0, 3}, {10, 9}}),
        suivi("Léa et Zoé - Dosage pHmétrique - ABCD.csv", 2, std::string("vide")),
        suivi("Paul et Jan - Dosage pHmétrique - WXYZ.csv", 3, std::vector<PointMesure>{{0, 2.9}})};
    pratique.suivre("/classe", releve);
    // Captures by reference, so each call reads the series as they stand at that moment.
    const auto noms_series = [&] {
        std::vector<std::string> liste;
        for (const SerieEnregistree& serie : pratique.autres_series()) {
            liste.push_back(serie.nom);
        }
        return liste;
    };
    // Series chosen by hand keep their places and the followed ones come after, in the statement's
    // order. Léa et Zoé is missing here because its file gave a message instead of points.
    QCOMPARE(noms_series(),
             (std::vector<std::string>{"x.csv", "y.csv", "Dupont et Martin", "Paul et Jan"}));
    // The path keeps the full file name under the folder, while the series shows just the pair's
    // name.
    QCOMPARE(pratique.autres_series()[2].chemin,
             std::string("/classe/Dupont et Martin - Dosage pHmétrique - K7Q2.csv"));
    QCOMPARE(pratique.fichiers_illisibles().size(), std::size_t(1));
    QCOMPARE(pratique.fichiers_illisibles()[0].nom, std::string("Léa et Zoé"));

    // Dupont's file replaced, Paul's gone, Léa's read at last: places kept, nothing twice.
    releve.fichiers = {
        suivi("Dupont et Martin - Dosage pHmétrique - K7Q2.csv", 4,
              std::vector<PointMesure>{{0, 3.2}}),
        suivi("Léa et Zoé - Dosage pHmétrique - ABCD.csv", 5, std::vector<PointMesure>{{0, 3.3}})};
    pratique.suivre("/classe", releve);
    // Dupont et Martin keeps index 2 with its new points, Paul et Jan is absent from the statement
    // and leaves, and Léa et Zoé passes from the unreadable files to the series.
    QCOMPARE(noms_series(),
             (std::vector<std::string>{"x.csv", "y.csv", "Dupont et Martin", "Léa et Zoé"}));
    // The new reading replaces the old one: two points become one, where adding them would give
    // three.
    QCOMPARE(pratique.autres_series()[2].points.size(), std::size_t(1));
    QCOMPARE(pratique.autres_series()[2].points[0].ordonnee, 3.2);
    QVERIFY(pratique.fichiers_illisibles().empty());

    // The folder emptied: the files chosen by hand stay.
    pratique.suivre("/classe", {});
    // An empty statement takes away both followed series, and x.csv stays even though its path
    // lies under /classe.
    QCOMPARE(noms_series(), (std::vector<std::string>{"x.csv", "y.csv"}));
}

// This main creates no application object, which is enough here as nothing uses an event loop or a
// window. The .moc file is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_APPLESS_MAIN(TestDossierClasse)
#include "tst_dossier_classe.moc"
