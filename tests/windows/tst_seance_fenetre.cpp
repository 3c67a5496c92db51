// The session file through the windows: saved, the window closed, a new one opened on the file,
// and everything comes back for each experiment (the window's picture, its table, its export, its
// report and its recovery file); a bad file is refused with its reason and the window unchanged;
// another experiment's session goes to its own window; opening over points asks and is one undo;
// a full disk keeps the previous file; the kinetics window's run and fit come back.
#include "analyse/regression.h"
#include "app/fenetre_principale.h"
#include "experience/seance_mesures.h"
#include "experience/suivi_cinetique.h"
#include "fichiers/enregistrements_csv.h"
#include "stockage/dossier_recent.h"
#include "stockage/export_points.h"
#include "stockage/fichier_recuperation.h"
#include "stockage/fichier_seance.h"
#include "support/banc_fenetre.h"
#include "support/choix_menu.h"
#include "support/disque_limite.h"
#include "support/memes_bits.h"
#include "windows/fenetre_suivi_temporel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>

using namespace melvorin;
using namespace melvorin::test;

namespace {

QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
}

// What a person and the files see of a window.
struct Vu {
    QImage image;
    QStringList tableau;
    std::string export_csv;
    std::string rapport;
    QByteArray recuperation;
};

// What the recovery file of this program's window holds, written whole, without its date: the
// file itself may hold the same as points appended one by one.
QByteArray recuperation_sans_date(const QString& dossier) {
    const QString processus =
        QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
    for (const QString& nom :
         QDir(dossier).entryList({QStringLiteral("*.melvorin-recuperation")}, QDir::Files)) {
        if (nom.contains(processus)) {
            const QByteArray octets = lire(QDir(dossier).filePath(nom));
            auto lu = lire_recuperation(std::string_view(octets.constData(), octets.size()));
            if (auto* etat = std::get_if<EtatRecupere>(&lu)) {
                etat->horodatage = 0;
                return QByteArray::fromStdString(ecrire_recuperation(*etat));
            }
            return QByteArray::fromStdString(std::get<RecuperationIllisible>(lu).raison);
        }
    }
    return {};
}

std::string texte_rapport(const ContenuCompteRendu& contenu) {
    std::string texte = contenu.titre + "\n" + contenu.date + "\n";
    for (const LigneTableau& ligne : contenu.lignes) {
        texte += ligne.abscisse + ";" + ligne.ordonnee + "\n";
    }
    for (const ResultatCompteRendu& resultat : contenu.resultats) {
        texte += "# " + resultat.titre + "\n";
        for (const std::string& ligne : resultat.lignes) {
            texte += ligne + "\n";
        }
    }
    return texte;
}

Vu voir(Banc& banc, const QString& dossier_recuperation) {
    Vu vu;
    // The chart lays its legend out on a later turn of the event loop, as it shows.
    QTest::qWait(200);
    vu.image = banc.fenetre->grab().toImage();
    const QAbstractItemModel* modele =
        banc.fenetre->findChild<QTableView*>(QStringLiteral("tableau"))->model();
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne) {
        vu.tableau.append(modele->index(ligne, 0).data().toString() + QLatin1Char(';') +
                          modele->index(ligne, 1).data().toString());
    }
    vu.export_csv =
        ecrire_enregistrements(banc.fenetre->experience().xlabel, banc.fenetre->experience().ylabel,
                               banc.fenetre->donnees());
    vu.rapport = texte_rapport(banc.fenetre->compte_rendu({16, 12, 2026, 10, 5}));
    vu.recuperation = recuperation_sans_date(dossier_recuperation);
    return vu;
}

enum class Cas { ph_tangentes_classe, ph_seul, conductimetrique_dilue, etalonnage_calibre_20 };

const Experience& experience_du_cas(Cas cas) {
    switch (cas) {
    case Cas::conductimetrique_dilue:
        return experience_dosage_conductimetrique;
    case Cas::etalonnage_calibre_20:
        return experience_etalonnage;
    default:
        return experience_dosage_ph;
    }
}

// The class's files beside the window: one pair's export and a file that is not one.
void comparer_deux_fichiers(Banc& banc, const QTemporaryDir& dossier) {
    const QString binome = dossier.filePath(QStringLiteral("binome 2.csv"));
    const QString faux = dossier.filePath(QStringLiteral("photo.csv"));
    QVERIFY(!exporter_points(binome, experience_dosage_ph.xlabel, experience_dosage_ph.ylabel,
                             titrage_ph(4.76, 8), "UTF-8"));
    ecrire(faux, QByteArray("\x89PNG\r\n", 6));
    RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), [](QWidget* dialogue) {
        qobject_cast<QDialog*>(dialogue)->accept();
    });
    banc.fenetre->comparer_avec({binome, faux});
    QVERIFY(tableau.vu());
}

void preparer(Banc& banc, Cas cas, const QTemporaryDir& dossier) {
    switch (cas) {
    case Cas::ph_tangentes_classe: {
        banc.enregistrer(titrage_ph(4.76, 31));
        RepondeurBoites boites({QMessageBox::Ok, QMessageBox::Ok});
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
        QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
        banc.fenetre->deplacer_tangente(0, 7.0);
        QCOMPARE(banc.fenetre->serie().tangentes()->contact_choisi, std::optional(7.0));
        banc.fenetre->afficher_derivee(true);
        comparer_deux_fichiers(banc, dossier);
        break;
    }
    case Cas::ph_seul:
        banc.enregistrer(titrage_ph(3.0, 5));
        break;
    case Cas::conductimetrique_dilue: {
        banc.enregistrer(titrage_conductimetrique(7));
        {
            const RepondeurDialogue saisie = repondre_saisie(QStringLiteral("20"));
            QVERIFY(banc.choisir(QStringLiteral("Corriger la dilution…")));
        }
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Rechercher l'équivalence")));
        break;
    }
    case Cas::etalonnage_calibre_20:
        // KCl standards at 25 °C, 1 to 10 mmol/L, read on the 20 mS/cm calibre.
        banc.fenetre->findChildren<QRadioButton*>().at(1)->click();
        banc.enregistrer({{0.001, 0.1469}, {0.002, 0.2916}, {0.005, 0.7178}, {0.010, 1.413}});
        banc.fenetre->stocker_regression(regression_origine(banc.fenetre->donnees()));
        break;
    }
}

void enregistrer_sous(Banc& banc, const QString& chemin) {
    RepondeurDialogue dialogue = repondre_fichier(QStringLiteral("dialogue_seance"), chemin);
    QVERIFY(banc.choisir(QStringLiteral("Enregistrer la séance…")));
    QVERIFY(dialogue.vu());
}

void ouvrir(Banc& banc, const QString& chemin) {
    RepondeurDialogue dialogue =
        repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
    banc.fenetre->ouvrir_seance();
    QVERIFY(dialogue.vu());
}

} // namespace

class TestSeanceFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(recuperation_.isValid());
        remplacer_dossier_recuperation(recuperation_.path());
    }
    void aller_et_retour_data();
    void aller_et_retour();
    void fichiers_refuses_data();
    void fichiers_refuses();
    void seance_d_une_autre_experience();
    void ouverture_sur_des_points();
    void annuler_l_ouverture_data();
    void annuler_l_ouverture();
    void disque_plein();
    void suivi_temporel_aller_et_retour();
    void suivi_temporel_annuler_l_ouverture();
    void fenetre_principale_ouvre_la_bonne_fenetre();

private:
    QTemporaryDir recuperation_;
};

void TestSeanceFenetre::aller_et_retour_data() {
    QTest::addColumn<Cas>("cas");
    QTest::newRow("pH, tangentes déplacées, dérivée, classe") << Cas::ph_tangentes_classe;
    QTest::newRow("pH, les points seuls") << Cas::ph_seul;
    QTest::newRow("conductimétrique corrigé de la dilution") << Cas::conductimetrique_dilue;
    QTest::newRow("étalonnage, calibre 20, droite") << Cas::etalonnage_calibre_20;
}

// Saved, closed, opened in a new window: the same picture, table, export, report and recovery.
void TestSeanceFenetre::aller_et_retour() {
    QFETCH(Cas, cas);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tp.melvorin"));
    Vu avant;
    {
        Banc banc(experience_du_cas(cas));
        preparer(banc, cas, dossier);
        enregistrer_sous(banc, chemin);
        avant = voir(banc, recuperation_.path());
    }
    QVERIFY(lire(chemin).startsWith("melvorin-seance 5\n"));
    Banc banc(experience_du_cas(cas));
    ouvrir(banc, chemin);
    const Vu apres = voir(banc, recuperation_.path());
    QCOMPARE(apres.tableau, avant.tableau);
    QCOMPARE(apres.export_csv, avant.export_csv);
    QCOMPARE(apres.rapport, avant.rapport);
    QCOMPARE(apres.recuperation, avant.recuperation);
    QVERIFY(!apres.recuperation.isEmpty());
    if (apres.image != avant.image) {
        avant.image.save(
            QDir::temp().filePath(QStringLiteral("seance-avant-%1.png").arg(int(cas))));
        apres.image.save(
            QDir::temp().filePath(QStringLiteral("seance-apres-%1.png").arg(int(cas))));
    }
    QVERIFY2(apres.image == avant.image, "the window does not look the same");
    // Saved again, the same file but for its date and the checksum that covers it.
    const QString encore = dossier.filePath(QStringLiteral("encore.melvorin"));
    enregistrer_sous(banc, encore);
    QByteArray premier = lire(chemin);
    QByteArray second = lire(encore);
    const auto sans_date = [](QByteArray& octets) {
        for (const char* cle : {"\nhorodatage ", "\ncontrole "}) {
            const qsizetype debut = octets.indexOf(cle);
            octets.remove(debut, octets.indexOf('\n', debut + 1) - debut);
        }
    };
    sans_date(premier);
    sans_date(second);
    QCOMPARE(second, premier);
}

void TestSeanceFenetre::fichiers_refuses_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison");
    SerieMesures serie;
    for (const PointMesure& point : titrage_ph(4.76, 3)) {
        serie.ajouter(point, false);
    }
    const std::string bonne =
        ecrire_recuperation(etat_de_seance(experience_dosage_ph, serie, {}, 1765809120));
    QTest::newRow("coupée au milieu")
        << QByteArray::fromStdString(bonne.substr(0, bonne.size() / 2))
        << "le fichier est endommagé (dernière ligne coupée).";
    QTest::newRow("binaire") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                             << "ce n'est pas une séance enregistrée par Melvorin.";
    std::string point_en_moins = bonne;
    point_en_moins.erase(point_en_moins.find("\npoint ") + 1,
                         point_en_moins.find('\n', point_en_moins.find("\npoint ") + 1) -
                             point_en_moins.find("\npoint "));
    const QString modifie = QStringLiteral("le fichier a été modifié depuis son enregistrement.");
    QTest::newRow("un point en moins") << QByteArray::fromStdString(point_en_moins) << modifie;
    std::string nombre_faux = bonne;
    nombre_faux[nombre_faux.find("\npoint ") + 8] = 'x';
    QTest::newRow("un nombre illisible") << QByteArray::fromStdString(nombre_faux) << modifie;
    // One hexadecimal digit of a pH changed, a number still: only the checksum sees it.
    std::string ph_change = bonne;
    const std::size_t ph = ph_change.find(' ', ph_change.find("\npoint ") + 7) + 4;
    ph_change[ph] = ph_change[ph] == '1' ? '2' : '1';
    QTest::newRow("un pH changé") << QByteArray::fromStdString(ph_change) << modifie;
    std::string windows;
    for (const char c : bonne) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    windows.insert(windows.find("\r\npoint ") + 10, "x");
    QTest::newRow("fins de ligne Windows, un nombre illisible")
        << QByteArray::fromStdString(windows) << modifie;
    EtatRecupere inconnue;
    inconnue.genre = GenreFichier::seance;
    inconnue.experience = "dosage_redox";
    QTest::newRow("expérience inconnue")
        << QByteArray::fromStdString(ecrire_recuperation(inconnue))
        << "elle vient d'une expérience que cette version de Melvorin ne connaît pas "
           "(« dosage_redox »).";
    QTest::newRow("plus de 100 Mo") << QByteArray() << "plus de 100 Mo";
}

// Refused with the reason, and the window keeps its points, its results and its history.
void TestSeanceFenetre::fichiers_refuses() {
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("abime.melvorin"));
    if (contenu.isEmpty()) {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        QVERIFY(fichier.resize(101LL * 1024 * 1024)); // sparse: nothing written
    } else {
        ecrire(chemin, contenu);
    }
    Banc banc(experience_dosage_ph);
    const std::vector<PointMesure> propres = titrage_ph(4.2, 9);
    banc.enregistrer(propres);
    const QStringList menu_avant = banc.menu_complet();
    RepondeurBoite erreur;
    ouvrir(banc, chemin);
    QVERIFY(erreur.boite().vue);
    if (raison == QStringLiteral("plus de 100 Mo")) {
        QVERIFY2(erreur.boite().texte.contains(QStringLiteral("fait 101 Mo, bien plus qu'une "
                                                              "séance (au plus 100 Mo).")),
                 qPrintable(erreur.boite().texte));
    } else {
        QVERIFY2(erreur.boite().texte.endsWith(raison), qPrintable(erreur.boite().texte));
    }
    QVERIFY(erreur.boite().texte.startsWith(QStringLiteral("Impossible d'ouvrir la séance :\n")));
    QVERIFY(memes_donnees(banc.fenetre->donnees(), propres));
    QCOMPARE(banc.menu_complet(), menu_avant);
}

// A pH window given a calibration session: refused with the window's name where no main window
// can open it; otherwise, once the student agrees, this window closes and the session goes to
// the main window to open in its own.
void TestSeanceFenetre::seance_d_une_autre_experience() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("etalonnage.melvorin"));
    SerieMesures serie;
    serie.ajouter({0.001, 0.1469}, false);
    QVERIFY(!ecrire_fichier_seance(chemin, etat_de_seance(experience_etalonnage, serie, {}, 1)));
    {
        Banc banc(experience_dosage_ph);
        RepondeurBoite erreur;
        ouvrir(banc, chemin);
        QCOMPARE(erreur.boite().texte,
                 QStringLiteral("Cette séance est celle de la fenêtre « Dosage conductimétrique "
                                "par étalonnage » : ouvrez-la depuis cette fenêtre-là."));
        QVERIFY(banc.fenetre);
        QVERIFY(banc.fenetre->donnees().empty());
    }
    DossierAssets assets;
    PrincipaleSimulee principale;
    std::optional<std::string> ouverte;
    ContexteFenetre contexte = principale.contexte();
    contexte.ouvrir_seance = [&](const EtatRecupere& etat) { ouverte = etat.experience; };
    QPointer<FenetreMesures> fenetre =
        FenetreMesures::ouvrir_experience(contexte, experience_dosage_ph);
    {
        RepondeurBoite oui(QMessageBox::Yes);
        RepondeurDialogue dialogue =
            repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
        fenetre->ouvrir_seance();
        QVERIFY(oui.boite().texte.startsWith(
            QStringLiteral("Cette séance est celle de la fenêtre « Dosage conductimétrique par "
                           "étalonnage ». Fermer cette fenêtre-ci")));
    }
    QTRY_VERIFY(ouverte.has_value());
    QCOMPARE(*ouverte, std::string("etalonnage"));
    traiter_suppressions();
    QVERIFY(!fenetre);
}

// Over points, the question; declined, nothing changes; accepted, Ctrl+Z brings the points back.
void TestSeanceFenetre::ouverture_sur_des_points() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tp.melvorin"));
    const std::vector<PointMesure> enregistres = titrage_ph(4.76, 31);
    const std::vector<PointMesure> propres = titrage_ph(9.2, 4);
    {
        Banc banc(experience_dosage_ph);
        banc.enregistrer(enregistres);
        enregistrer_sous(banc, chemin);
    }
    Banc banc(experience_dosage_ph);
    banc.enregistrer(propres);
    {
        RepondeurBoite non(QMessageBox::No);
        ouvrir(banc, chemin);
        QCOMPARE(non.boite().texte,
                 QStringLiteral("Remplacer les %1 points de la fenêtre par les %2 points du "
                                "fichier ?")
                     .arg(propres.size())
                     .arg(enregistres.size()));
    }
    QVERIFY(memes_donnees(banc.fenetre->donnees(), propres));
    {
        RepondeurBoite oui(QMessageBox::Yes);
        ouvrir(banc, chemin);
    }
    QVERIFY(memes_donnees(banc.fenetre->donnees(), enregistres));
    banc.taper(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(memes_donnees(banc.fenetre->donnees(), propres));
    // The dialogs start in the folder used last.
    QString dossier_du_dialogue;
    RepondeurDialogue dialogue(QStringLiteral("dialogue_ouverture_seance"), [&](QWidget* widget) {
        dossier_du_dialogue = qobject_cast<QFileDialog*>(widget)->directory().absolutePath();
        qobject_cast<QDialog*>(widget)->reject();
    });
    banc.fenetre->ouvrir_seance();
    QCOMPARE(dossier_du_dialogue, QDir(dossier.path()).absolutePath());
}

void TestSeanceFenetre::annuler_l_ouverture_data() {
    QTest::addColumn<Cas>("fenetre");
    QTest::addColumn<Cas>("seance");
    QTest::newRow("tangentes déplacées, dérivée et classe, sous une séance de points seuls")
        << Cas::ph_tangentes_classe << Cas::ph_seul;
    QTest::newRow("points seuls, sous une séance aux tangentes déplacées")
        << Cas::ph_seul << Cas::ph_tangentes_classe;
    QTest::newRow("conductimétrique corrigé de la dilution, sous une séance sans correction")
        << Cas::conductimetrique_dilue << Cas::ph_seul;
}

// Opened over a window's work, from the plot's menu, a session is one step: Ctrl+Z brings the
// window back as it was (points, tangents and V_E, derivative, the class's files, the dilution
// correction: the same picture, table, report and recovery file), Ctrl+Y the session again.
void TestSeanceFenetre::annuler_l_ouverture() {
    QFETCH(Cas, fenetre);
    QFETCH(Cas, seance);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tp.melvorin"));
    const Experience& experience = experience_du_cas(fenetre);
    {
        Banc banc(experience);
        if (seance == Cas::ph_seul && fenetre == Cas::conductimetrique_dilue) {
            banc.enregistrer(titrage_conductimetrique(5));
        } else {
            preparer(banc, seance, dossier);
        }
        enregistrer_sous(banc, chemin);
    }
    Banc banc(experience);
    preparer(banc, fenetre, dossier);
    const Vu avant = voir(banc, recuperation_.path());
    {
        RepondeurBoite oui(QMessageBox::Yes);
        RepondeurDialogue dialogue =
            repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
        QVERIFY(banc.choisir(QStringLiteral("Ouvrir une séance…")));
        QVERIFY(dialogue.vu());
        QVERIFY(oui.boite().vue);
    }
    const Vu ouverte = voir(banc, recuperation_.path());
    QVERIFY(ouverte.tableau != avant.tableau);

    for (const auto& [touche, attendue] :
         {std::pair(Qt::Key_Z, &avant), std::pair(Qt::Key_Y, &ouverte)}) {
        banc.taper(touche, Qt::ControlModifier);
        const Vu vue = voir(banc, recuperation_.path());
        QCOMPARE(vue.tableau, attendue->tableau);
        QCOMPARE(vue.rapport, attendue->rapport);
        QCOMPARE(vue.recuperation, attendue->recuperation);
        QVERIFY2(vue.image == attendue->image,
                 touche == Qt::Key_Z ? "the window does not look as before the opening"
                                     : "the window does not look as the session opened");
    }
}

// A disk that fills up during the save: a box says so, and the session saved before is whole.
void TestSeanceFenetre::disque_plein() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tp.melvorin"));
    Banc banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 2));
    enregistrer_sous(banc, chemin);
    const QByteArray precedent = lire(chemin);
    banc.enregistrer(titrage_ph(4.76, 3));
    QList<BoiteVue> boites;
    {
        const DisqueLimite disque_plein(1024); // less than either session
        QVERIFY(lire(chemin).size() > 1024);
        RepondeurDialogue dialogue = repondre_fichier(QStringLiteral("dialogue_seance"), chemin);
        // The dialog's own question about replacing the file, then the error box.
        RepondeurBoites reponses({QMessageBox::Yes, QMessageBox::Ok});
        QVERIFY(banc.choisir(QStringLiteral("Enregistrer la séance…")));
        boites = reponses.vues();
    }
    QCOMPARE(boites.size(), 2);
    QVERIFY2(boites[1].texte.startsWith(QStringLiteral("La séance n'a pas été enregistrée :\n")),
             qPrintable(boites[1].texte));
    QVERIFY(boites[1].texte.endsWith(QStringLiteral("est resté tel qu'il était.")));
    QCOMPARE(lire(chemin), precedent);
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("tp.melvorin")});
}

namespace {

// What the kinetics window shows of its settings, its readings and its fit.
QStringList reglages_et_resultats(FenetreSuiviTemporel* fenetre) {
    return {fenetre->findChild<QComboBox*>(QStringLiteral("grandeur"))->currentText(),
            fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("periode"))->text(),
            fenetre->findChild<QSpinBox*>(QStringLiteral("duree"))->text(),
            fenetre->findChild<QLineEdit*>()->text(),
            fenetre->findChild<QCheckBox*>(QStringLiteral("depart_automatique"))->isChecked()
                ? QStringLiteral("départ auto.")
                : QStringLiteral("départ à la main"),
            fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("seuil_depart"))->text(),
            fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("debut_ajustement"))->text(),
            fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("fin_ajustement"))->text(),
            fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))->text()};
}

} // namespace

// The hydrolysis followed on the 20 mS/cm calibre, fitted on 10 s to 150 s, saved and opened in a
// new window: the settings, every reading bit for bit, and the fit done again to the same text,
// u(k) by the draws included.
void TestSeanceFenetre::suivi_temporel_aller_et_retour() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("suivi.melvorin"));
    DossierAssets assets;
    PrincipaleSimulee principale;
    QStringList avant;
    std::vector<PointMesure> lectures;
    {
        // σ = 8.5 − 8.2·e^(−0.015·t) mS/cm, read as a voltage on the 20 mS/cm scale by a run
        // that started by itself, as the board would have given it.
        SuiviCinetique run;
        ReglagesSuiviCinetique reglages;
        reglages.grandeur = GrandeurSuivie::conductivite_20;
        reglages.periode_s = 2.5;
        reglages.duree_min = 45;
        reglages.titre = "Hydrolyse du 2-chloro-2-méthylpropane";
        reglages.depart_automatique = true;
        reglages.seuil_depart = 0.2;
        QVERIFY(run.regler(reglages));
        run.demarrer(1765809120000);
        for (int i = 0; i <= 80; ++i) {
            const double t = 2.5 * i;
            run.recevoir(t, (8.5 - 8.2 * std::exp(-0.015 * t)) * 5 / 20);
        }
        run.fin_du_travailleur(false);
        QPointer<FenetreSuiviTemporel> fenetre =
            FenetreSuiviTemporel::ouvrir(principale.contexte());
        QVERIFY(fenetre->reprendre_seance(run.etat_fichier(GenreFichier::seance, 1765809120)));
        fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("debut_ajustement"))->setValue(10);
        fenetre->findChild<QDoubleSpinBox*>(QStringLiteral("fin_ajustement"))->setValue(150);
        fenetre->ajuster_lois();
        QTRY_VERIFY_WITH_TIMEOUT(fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))
                                     ->text()
                                     .contains(QStringLiteral("Par Monte-Carlo")),
                                 20000);
        avant = reglages_et_resultats(fenetre);
        lectures = fenetre->serie().donnees();
        RepondeurDialogue dialogue = repondre_fichier(QStringLiteral("dialogue_seance"), chemin);
        fenetre->enregistrer_seance();
        QVERIFY(dialogue.vu());
        RepondeurBoite oui(QMessageBox::Yes);
        fenetre->close();
        traiter_suppressions();
    }
    QVERIFY(lire(chemin).contains("\ntexte titre Hydrolyse du 2-chloro-2-méthylpropane\n"));
    QPointer<FenetreSuiviTemporel> fenetre = FenetreSuiviTemporel::ouvrir(principale.contexte());
    {
        RepondeurDialogue dialogue =
            repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
        fenetre->ouvrir_seance();
        QVERIFY(dialogue.vu());
    }
    QCOMPARE(fenetre->serie().donnees().size(), lectures.size());
    for (std::size_t i = 0; i < lectures.size(); ++i) {
        QVERIFY(memes_bits(fenetre->serie().donnees()[i].ordonnee, lectures[i].ordonnee));
    }
    QTRY_COMPARE_WITH_TIMEOUT(reglages_et_resultats(fenetre), avant, 20000);
    RepondeurBoite oui(QMessageBox::Yes);
    fenetre->close();
    traiter_suppressions();
}

namespace {

// A first-order run, `nombre` readings of a voltage every `periode_s`, stopped, as a session.
EtatRecupere run_de_suivi(const std::string& titre, GrandeurSuivie grandeur, double periode_s,
                          int nombre, double tau_s) {
    SuiviCinetique run;
    ReglagesSuiviCinetique reglages;
    reglages.grandeur = grandeur;
    reglages.periode_s = periode_s;
    reglages.titre = titre;
    run.regler(reglages);
    run.demarrer(1765809120000);
    for (int i = 0; i < nombre; ++i) {
        const double t = periode_s * i;
        run.recevoir(t, std::round((1 + 2.5 * std::exp(-t / tau_s)) * 1000) / 1000);
    }
    run.fin_du_travailleur(false);
    run.ajuster();
    return run.etat_fichier(GenreFichier::seance, 1765809120);
}

} // namespace

// A kinetics session opened over a fitted run from the plot's menu: Ctrl+Z brings the run back
// as it was (its readings, quantity, settings, fit window and laws with u(k)), Ctrl+Y the session.
void TestSeanceFenetre::suivi_temporel_annuler_l_ouverture() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("suivi.melvorin"));
    QVERIFY(!ecrire_fichier_seance(
        chemin, run_de_suivi("Décoloration", GrandeurSuivie::tension, 5, 40, 60)));
    DossierAssets assets;
    PrincipaleSimulee principale;
    QPointer<FenetreSuiviTemporel> fenetre = FenetreSuiviTemporel::ouvrir(principale.contexte());
    QVERIFY(fenetre->reprendre_seance(
        run_de_suivi("Hydrolyse", GrandeurSuivie::conductivite_20, 2.5, 81, 70)));
    const auto mc_fini = [&] {
        return fenetre->findChild<QLabel*>(QStringLiteral("resultats_cinetique"))
            ->text()
            .contains(QStringLiteral("Par Monte-Carlo"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(mc_fini(), 20000);
    const QStringList avant = reglages_et_resultats(fenetre);
    const std::vector<PointMesure> lectures_avant = fenetre->serie().donnees();
    {
        RepondeurBoite oui(QMessageBox::Yes);
        RepondeurDialogue dialogue =
            repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
        QVERIFY(choisir_dans_le_menu(*fenetre, QStringLiteral("Ouvrir une séance…")));
        QVERIFY(dialogue.vu());
        QVERIFY(oui.boite().vue);
    }
    QTRY_VERIFY_WITH_TIMEOUT(mc_fini(), 20000);
    const QStringList ouverte = reglages_et_resultats(fenetre);
    const std::vector<PointMesure> lectures_ouvertes = fenetre->serie().donnees();
    QCOMPARE(lectures_ouvertes.size(), std::size_t(40));
    QVERIFY(ouverte != avant);
    for (const auto& [touche, attendue, lectures] :
         {std::tuple(Qt::Key_Z, &avant, &lectures_avant),
          std::tuple(Qt::Key_Y, &ouverte, &lectures_ouvertes)}) {
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QTest::keyClick(fenetre, touche, Qt::ControlModifier);
        QVERIFY(memes_donnees(fenetre->serie().donnees(), *lectures));
        QTRY_COMPARE_WITH_TIMEOUT(reglages_et_resultats(fenetre), *attendue, 20000);
    }
    RepondeurBoite oui(QMessageBox::Yes);
    fenetre->close();
    traiter_suppressions();
}

// The main window's "Ouvrir une séance…" opens the window of the session's experiment, as its
// launcher does (the launchers disabled), with the session in it; an unknown one is refused.
void TestSeanceFenetre::fenetre_principale_ouvre_la_bonne_fenetre() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("conductimetrie.melvorin"));
    SerieMesures serie;
    for (const PointMesure& point : titrage_conductimetrique(4)) {
        serie.ajouter(point, false);
    }
    QVERIFY(!ecrire_fichier_seance(
        chemin, etat_de_seance(experience_dosage_conductimetrique, serie, {}, 1765809120)));
    DossierAssets assets;
    FenetrePrincipale principale;
    principale.ouvrir_application();
    {
        RepondeurDialogue dialogue =
            repondre_fichier(QStringLiteral("dialogue_ouverture_seance"), chemin);
        principale.ouvrir_seance();
        QVERIFY(dialogue.vu());
    }
    auto* mesures = principale.findChild<FenetreMesures*>(QStringLiteral("fenetre_mesures"));
    QVERIFY(mesures);
    QCOMPARE(mesures->windowTitle(), QStringLiteral("Dosage conductimétrique"));
    QVERIFY(memes_donnees(mesures->donnees(), serie.donnees()));
    for (const auto* bouton : principale.btn_refs()) {
        QVERIFY(!bouton->isEnabled());
    }
    {
        RepondeurBoite oui(QMessageBox::Yes);
        mesures->close();
    }
    traiter_suppressions();
    EtatRecupere inconnue;
    inconnue.experience = "dosage_redox";
    RepondeurBoite erreur;
    principale.ouvrir_seance_dans_sa_fenetre(inconnue);
    QVERIFY(erreur.boite().texte.endsWith(QStringLiteral("(« dosage_redox »).")));
    QVERIFY(!principale.findChild<FenetreMesures*>(QStringLiteral("fenetre_mesures")));
}

QTEST_MAIN(TestSeanceFenetre)
#include "tst_seance_fenetre.moc"
