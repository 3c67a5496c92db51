// The main window: its port selector fed by a replaced port enumeration, its launcher buttons,
// missing pictures, the About box and the two ways out, both with exit status 0.
#include "app/fenetre_principale.h"
#include "app/preparation_application.h"
#include "instrument/ports_serie.h"
#include "support/boites_modales.h"
#include "support/capture_sortie.h"
#include "support/dossier_assets.h"
#include "ui/tooltip.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace melvorin;
using melvorin::test::CaptureSortie;
using melvorin::test::DossierAssets;
using melvorin::test::RepondeurBoite;

namespace {

// The ports the tests pretend the system lists; no test ever opens a port of the machine.
QStringList ports_simules;

QStringList entrees(const QComboBox* liste) {
    QStringList resultat;
    for (int i = 0; i < liste->count(); ++i) {
        resultat.append(liste->itemText(i));
    }
    return resultat;
}

QLabel* bulle_affichee() {
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre->objectName() == QStringLiteral("bulle_aide") && fenetre->isVisible()) {
            return qobject_cast<QLabel*>(fenetre);
        }
    }
    return nullptr;
}

} // namespace

class TestFenetrePrincipale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        remplacer_enumeration_ports([] { return ports_simules; });
    }
    void init() { ports_simules.clear(); }

    void titre_taille_et_visibilite();
    void liste_des_ports_data();
    void liste_des_ports();
    void liste_des_ports_sans_place_d_icone();
    void rafraichir_revient_au_premier_port();
    void boutons_lanceurs();
    void icone_ph_absente();
    void icone_rafraichir_absente();
    void sans_dossier_assets();
    void a_propos();
    void mesures_directes_desactive_les_lanceurs();
    void fenetres_de_mesure_ouvertes_par_les_lanceurs_data();
    void fenetres_de_mesure_ouvertes_par_les_lanceurs();
    void traductions_de_qt_en_francais();
    void quitter_et_fermer_terminent_avec_zero_data();
    void quitter_et_fermer_terminent_avec_zero();
};

void TestFenetrePrincipale::titre_taille_et_visibilite() {
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    QCOMPARE(
        fenetre.windowTitle(),
        QStringLiteral("Melvorin - Pilotage du conductimètre et du pHmètre Initio 2 de Jeulin"));
    QCOMPARE(fenetre.minimumSize(), QSize(800, 400));
    QCOMPARE(fenetre.maximumSize(), QSize(800, 400));
    QVERIFY(!fenetre.isVisible());
    QVERIFY(fenetre.btn_refs().isEmpty());
    fenetre.ouvrir_application();
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.size(), QSize(800, 400));
    QVERIFY(!fenetre.windowIcon().availableSizes().isEmpty());
}

void TestFenetrePrincipale::liste_des_ports_data() {
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("selection");
    QTest::newRow("aucun port") << QStringList() << QString();
    QTest::newRow("un port") << QStringList{QStringLiteral("COM3")} << QStringLiteral("COM3");
    QTest::newRow("ordre du systeme garde")
        << QStringList{QStringLiteral("COM4"), QStringLiteral("COM3")} << QStringLiteral("COM4");
}

void TestFenetrePrincipale::liste_des_ports() {
    QFETCH(QStringList, ports);
    QFETCH(QString, selection);
    DossierAssets dossier;
    ports_simules = ports;
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    auto* liste = fenetre.findChild<QComboBox*>(QStringLiteral("combo_ports"));
    QVERIFY(liste);
    QVERIFY(!liste->isEditable());
    QCOMPARE(entrees(liste), ports);
    QCOMPARE(liste->currentText(), selection);
    QCOMPARE(fenetre.port_var(), selection);
}

// 25 characters wide, with no room kept for an icon that the port names never have.
void TestFenetrePrincipale::liste_des_ports_sans_place_d_icone() {
    DossierAssets dossier;
    ports_simules = {QStringLiteral("COM3")};
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    auto* liste = fenetre.findChild<QComboBox*>(QStringLiteral("combo_ports"));
    QCOMPARE(liste->minimumContentsLength(), 25);
    QComboBox avec_icone;
    avec_icone.setFont(liste->font());
    avec_icone.setMinimumContentsLength(25);
    avec_icone.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QComboBox sans_icone;
    sans_icone.setFont(liste->font());
    sans_icone.setMinimumContentsLength(25);
    sans_icone.setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    QVERIFY(sans_icone.sizeHint().width() < avec_icone.sizeHint().width());
    QCOMPARE(liste->sizeHint().width(), sans_icone.sizeHint().width());
}

void TestFenetrePrincipale::rafraichir_revient_au_premier_port() {
    DossierAssets dossier;
    ports_simules = {QStringLiteral("COM4"), QStringLiteral("COM3")};
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    auto* liste = fenetre.findChild<QComboBox*>(QStringLiteral("combo_ports"));
    auto* rafraichir = fenetre.findChild<QToolButton*>(QStringLiteral("btn_refresh"));

    // The user picks COM3 with the keyboard.
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(fenetre.port_var(), QStringLiteral("COM3"));

    QTest::mouseClick(rafraichir, Qt::LeftButton);
    QCOMPARE(fenetre.port_var(), QStringLiteral("COM4"));
    QCOMPARE(liste->currentText(), QStringLiteral("COM4"));

    ports_simules = {QStringLiteral("COM7")};
    QTest::mouseClick(rafraichir, Qt::LeftButton);
    QCOMPARE(entrees(liste), QStringList{QStringLiteral("COM7")});
    QCOMPARE(fenetre.port_var(), QStringLiteral("COM7"));

    // The only port has gone.
    ports_simules.clear();
    QTest::mouseClick(rafraichir, Qt::LeftButton);
    QCOMPARE(liste->count(), 0);
    QCOMPARE(liste->currentText(), QString());
    QCOMPARE(fenetre.port_var(), QString());
}

void TestFenetrePrincipale::boutons_lanceurs() {
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    const QStringList textes = {
        QStringLiteral("Dosage conductimétrique\npar étalonnage"),
        QStringLiteral("Dosage conductimétrique"),
        QStringLiteral("Dosage pHmétrique"),
        QStringLiteral("Mesures directes"),
        QStringLiteral("À propos"),
        QStringLiteral("Quitter"),
    };
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QApplication::sendPostedEvents(); // the layout, as the event loop would
    const auto& boutons = fenetre.btn_refs();
    QCOMPARE(boutons.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(boutons[i]->texte(), textes[i]);
        QVERIFY(boutons[i]->a_une_image());
        QVERIFY(boutons[i]->isEnabled());
    }
    // Two rows of three, in list order, sharing the window's width and height equally.
    const QRect premier = boutons[0]->geometry();
    for (int i = 0; i < 6; ++i) {
        const QRect zone = boutons[i]->geometry();
        // Spare space is shared equally, give or take the last pixel.
        QVERIFY(qAbs(zone.width() - premier.width()) <= 1);
        QVERIFY(qAbs(zone.height() - premier.height()) <= 1);
        QCOMPARE(boutons[i]->mapTo(&fenetre, QPoint(0, 0)).y() >
                     boutons[0]->mapTo(&fenetre, QPoint(0, 0)).y(),
                 i >= 3);
        QCOMPARE(boutons[i]->mapTo(&fenetre, QPoint(0, 0)).x(),
                 boutons[i % 3]->mapTo(&fenetre, QPoint(0, 0)).x());
    }
    QVERIFY(boutons[1]->mapTo(&fenetre, QPoint(0, 0)).x() >
            boutons[0]->mapTo(&fenetre, QPoint(0, 0)).x());
    // The two-line text takes two lines.
    auto* texte = boutons[0]->findChild<QLabel*>(QStringLiteral("texte"));
    QVERIFY(texte->sizeHint().height() >= 2 * texte->fontMetrics().height());
}

void TestFenetrePrincipale::icone_ph_absente() {
    DossierAssets dossier;
    dossier.retirer(QStringLiteral("icone_ph.png"));
    FenetrePrincipale fenetre;
    CaptureSortie sortie;
    fenetre.ouvrir_application();
    const QStringList lignes = sortie.lignes();
    QCOMPARE(lignes.size(), 1);
    QVERIFY(lignes[0].startsWith(QStringLiteral("\u26A0\uFE0F Erreur chargement icone_ph.png : ")));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(fenetre.btn_refs()[i]->a_une_image(), i != 2);
    }
    QCOMPARE(fenetre.btn_refs()[2]->texte(), QStringLiteral("Dosage pHmétrique"));
}

void TestFenetrePrincipale::icone_rafraichir_absente() {
    DossierAssets dossier;
    dossier.retirer(QStringLiteral("refresh.png"));
    ports_simules = {QStringLiteral("COM1")};
    FenetrePrincipale fenetre;
    CaptureSortie sortie;
    fenetre.ouvrir_application();
    QCOMPARE(sortie.lignes().size(), 1);
    auto* rafraichir = fenetre.findChild<QToolButton*>(QStringLiteral("btn_refresh"));
    QVERIFY(rafraichir->icon().isNull());
    QVERIFY(rafraichir->text().isEmpty());

    ports_simules = {QStringLiteral("COM2")};
    QTest::mouseClick(rafraichir, Qt::LeftButton);
    QCOMPARE(fenetre.port_var(), QStringLiteral("COM2"));

    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), rafraichir->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(rafraichir, &entree);
    QVERIFY(bulle_affichee());
    QCOMPARE(bulle_affichee()->text(), QStringLiteral("Rafraîchir la liste des ports COM"));
    QEvent sortie_pointeur(QEvent::Leave);
    QCoreApplication::sendEvent(rafraichir, &sortie_pointeur);
    QVERIFY(!bulle_affichee());
}

void TestFenetrePrincipale::sans_dossier_assets() {
    DossierAssets dossier(DossierAssets::Contenu::sans_dossier_assets);
    ports_simules = {QStringLiteral("COM3")};
    FenetrePrincipale fenetre;
    CaptureSortie sortie;
    fenetre.ouvrir_application();
    const QStringList lignes = sortie.lignes();
    // One line per picture of the main window; the missing window icon is silent.
    QCOMPARE(lignes.size(), 7);
    for (const QString& ligne : lignes) {
        QVERIFY(ligne.startsWith(QStringLiteral("\u26A0\uFE0F Erreur chargement ")));
    }
    for (const auto* bouton : fenetre.btn_refs()) {
        QVERIFY(!bouton->a_une_image());
        QVERIFY(!bouton->texte().isEmpty());
    }
    QCOMPARE(fenetre.port_var(), QStringLiteral("COM3"));
    RepondeurBoite repondeur;
    QTest::mouseClick(fenetre.btn_refs()[4], Qt::LeftButton);
    QVERIFY(repondeur.boite().vue);
}

void TestFenetrePrincipale::a_propos() {
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    RepondeurBoite repondeur(QMessageBox::Ok);
    QTest::mouseClick(fenetre.btn_refs()[4], Qt::LeftButton);
    const auto& boite = repondeur.boite();
    QVERIFY(boite.vue);
    QCOMPARE(boite.titre, QStringLiteral("À propos"));
    QCOMPARE(boite.icone, QMessageBox::Information);
    const QStringList lignes = boite.texte.split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 5);
    QCOMPARE(lignes[0], QStringLiteral("Melvorin v1.0"));
    QCOMPARE(lignes[1], QString());
    QVERIFY(lignes[2].contains(QStringLiteral("Melvorin")));
    QVERIFY(!lignes[3].isEmpty());
    QCOMPARE(lignes[4], QStringLiteral("Août 2025"));
    // The box leaves the launcher buttons as they were.
    for (const auto* bouton : fenetre.btn_refs()) {
        QVERIFY(bouton->isEnabled());
    }
}

void TestFenetrePrincipale::mesures_directes_desactive_les_lanceurs() {
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    QCOMPARE(fenetre.port_var(), QString());
    {
        // No port is selected: the window's first reading says so at once.
        RepondeurBoite repondeur;
        QTest::mouseClick(fenetre.btn_refs()[3], Qt::LeftButton);
        QCOMPARE(repondeur.boite().texte, QStringLiteral("Aucun port COM sélectionné."));
    }
    auto* mesures = fenetre.findChild<QWidget*>(QStringLiteral("fenetre_mesures_directes"));
    QVERIFY(mesures);
    QVERIFY(mesures->isVisible());
    for (const auto* bouton : fenetre.btn_refs()) {
        QVERIFY(!bouton->isEnabled());
    }
    // The port selector and its refresh button are not launcher buttons.
    QVERIFY(fenetre.findChild<QComboBox*>(QStringLiteral("combo_ports"))->isEnabled());
    mesures->close();
    for (const auto* bouton : fenetre.btn_refs()) {
        QVERIFY(bouton->isEnabled());
    }
}

void TestFenetrePrincipale::fenetres_de_mesure_ouvertes_par_les_lanceurs_data() {
    QTest::addColumn<int>("lanceur");
    QTest::addColumn<QString>("titre");
    QTest::newRow("etalonnage") << 0 << QStringLiteral("Dosage conductimétrique par étalonnage");
    QTest::newRow("conductimetrique") << 1 << QStringLiteral("Dosage conductimétrique");
    QTest::newRow("pH") << 2 << QStringLiteral("Dosage pHmétrique");
}

void TestFenetrePrincipale::fenetres_de_mesure_ouvertes_par_les_lanceurs() {
    QFETCH(int, lanceur);
    QFETCH(QString, titre);
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    QTest::mouseClick(fenetre.btn_refs()[lanceur], Qt::LeftButton);
    auto* mesures = fenetre.findChild<QWidget*>(QStringLiteral("fenetre_mesures"));
    QVERIFY(mesures);
    QCOMPARE(mesures->windowTitle(), titre);
    for (const auto* bouton : fenetre.btn_refs()) {
        QVERIFY(!bouton->isEnabled());
    }
    mesures->close();
    for (const auto* bouton : fenetre.btn_refs()) {
        QVERIFY(bouton->isEnabled());
    }
}

// The program and its test tool prepare themselves alike: Qt's texts in French, and the
// program's name, under which the system keeps its data (the recovery files).
void TestFenetrePrincipale::traductions_de_qt_en_francais() {
    preparer_application(*qApp);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Melvorin"));
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                .endsWith(QStringLiteral("/Melvorin")));
    QMessageBox question(QMessageBox::Question, QStringLiteral("Confirmation"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
             QStringLiteral("Oui"));
    QCOMPARE(question.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
             QStringLiteral("Non"));
}

void TestFenetrePrincipale::quitter_et_fermer_terminent_avec_zero_data() {
    QTest::addColumn<bool>("par_le_bouton");
    QTest::newRow("bouton Quitter") << true;
    QTest::newRow("barre de titre") << false;
}

void TestFenetrePrincipale::quitter_et_fermer_terminent_avec_zero() {
    QFETCH(bool, par_le_bouton);
    DossierAssets dossier;
    FenetrePrincipale fenetre;
    fenetre.ouvrir_application();
    bool question_posee = false;
    QTimer::singleShot(0, &fenetre, [&] {
        if (par_le_bouton) {
            QTest::mouseClick(fenetre.btn_refs()[5], Qt::LeftButton);
        } else {
            fenetre.close();
        }
        question_posee = QApplication::activeModalWidget() != nullptr;
    });
    // The same event loop that main() runs and whose result it returns as the exit status.
    QTimer garde_fou;
    garde_fou.setSingleShot(true);
    connect(&garde_fou, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    garde_fou.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!question_posee);
    QVERIFY(!fenetre.isVisible());
}

QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
