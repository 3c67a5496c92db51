// The practical's report as the user gets it from the plot's menu: a PDF file chosen in the save
// dialog, or the print dialog with Qt's PDF output standing in for a printer. The pages are read
// back with poppler's tools: every point's value and every result is in their text, the table
// goes on over the pages under its headings, and the plot is vectors, not a picture.
#include "app/traductions.h"
#include "stockage/export_points.h"
#include "support/banc_fenetre.h"
#include "support/disque_limite.h"
#include "ui/texte_qt.h"
#include "windows/dialogue_incertitudes.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace melvorin;
using namespace melvorin::test;

namespace {

QString sortie_de(const QString& programme, const QStringList& arguments) {
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(30000) || processus.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(processus.readAllStandardOutput());
}

// The text of a page range, as pdftotext lays it out; the whole document by default.
QString texte_pdf(const QString& chemin, int premiere = 0, int derniere = 0) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    if (premiere > 0) {
        arguments << QStringLiteral("-f") << QString::number(premiere) << QStringLiteral("-l")
                  << QString::number(derniere);
    }
    return sortie_de(QStringLiteral("pdftotext"), arguments << chemin << QStringLiteral("-"));
}

QString info_pdf(const QString& chemin, const QString& champ) {
    const QRegularExpression ligne(QStringLiteral("^%1:\\s*(.*)$").arg(champ),
                                   QRegularExpression::MultilineOption);
    return ligne.match(sortie_de(QStringLiteral("pdfinfo"), {chemin})).captured(1).trimmed();
}

// The pictures a PDF holds: none when everything is drawn as vectors and text.
int images_pdf(const QString& chemin) {
    const QStringList lignes =
        sortie_de(QStringLiteral("pdfimages"), {QStringLiteral("-list"), chemin})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(lignes.size()) - 2; // its two heading lines
}

// The same number as the window's table writes it, with a decimal comma.
QString en_virgule(double valeur) {
    QString texte = QString::number(valeur, 'g', 6);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

// The window of the tests of the plot's tools, with a scratch folder for the files.
struct BancCompteRendu : Banc {
    const Experience* variante;
    QTemporaryDir temporaire;

    explicit BancCompteRendu(const Experience& choisie)
        : Banc(choisie)
        , variante(&choisie) {}
    QString chemin(const QString& nom) const { return temporaire.filePath(nom); }

    // `nombre` readings across the experiment's range, each with digits of its own.
    void mesurer(int nombre) {
        for (int i = 0; i < nombre; ++i) {
            const double x =
                variante == &experience_etalonnage ? 0.0005 * (i + 1) : 20.0 * i / nombre;
            const double y = variante == &experience_etalonnage ? 137.5 * x + 0.0001 * (i % 7)
                             : variante == &experience_dosage_conductimetrique
                                 ? (x < 10 ? 2.5 - 0.12 * x : 1.3 + 0.21 * (x - 10)) + 0.00013 * i
                                 : 3 + 8 / (1 + std::exp(-2.0 * (x - 10))) + 0.000017 * i;
            fenetre->enregistrer_point({x, y});
        }
    }

    // The window's own analysis, as the student runs it; the first line of its box. The
    // calibration line is read at once for an unknown solution.
    QString analyser() {
        QString resultat;
        {
            RepondeurBoite boite(QMessageBox::Ok);
            if (variante == &experience_etalonnage) {
                fenetre->regression_lineaire();
            } else {
                fenetre->rechercher_equivalence();
            }
            resultat = boite.boite().texte.section(QLatin1Char('\n'), 0, 0);
        }
        if (variante == &experience_etalonnage) {
            auto saisie = test::repondre_saisie(QStringLiteral("0.55"));
            RepondeurBoite boite(QMessageBox::Ok);
            fenetre->interpolation();
        }
        return resultat;
    }
};

// Every point's two values are words of the text.
void verifier_points(const QString& texte, const std::vector<PointMesure>& points) {
    const QStringList mots =
        texte.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QSet<QString> presents(mots.begin(), mots.end());
    for (const PointMesure& point : points) {
        QVERIFY2(presents.contains(en_virgule(point.abscisse)),
                 qPrintable(en_virgule(point.abscisse)));
        QVERIFY2(presents.contains(en_virgule(point.ordonnee)),
                 qPrintable(en_virgule(point.ordonnee)));
    }
}

// A word of a PDF page and its box, in points from the page's top left, as pdftotext -bbox gives
// them.
struct MotPdf {
    QString texte;
    QRectF cadre;
};

std::vector<MotPdf> mots_pdf(const QString& chemin) {
    const QString html =
        sortie_de(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), chemin, QStringLiteral("-")});
    const QRegularExpression mot(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)"
                                                "</word>"));
    std::vector<MotPdf> mots;
    for (auto trouve = mot.globalMatch(html); trouve.hasNext();) {
        const auto m = trouve.next();
        mots.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return mots;
}

// The files of `nombre` other pairs, "ZZ01.csv" and on, each a titration of its own.
QStringList fichiers_de_la_classe(const QTemporaryDir& dossier, int nombre) {
    QStringList chemins;
    for (int i = 1; i <= nombre; ++i) {
        const QString chemin =
            dossier.filePath(QStringLiteral("ZZ%1.csv").arg(i, 2, 10, QLatin1Char('0')));
        if (!exporter_points(chemin, experience_dosage_ph.xlabel, experience_dosage_ph.ylabel,
                             titrage_ph(4.76, unsigned(100 + i)), "UTF-8")) {
            chemins.append(chemin);
        }
    }
    return chemins;
}

} // namespace

Q_DECLARE_METATYPE(const melvorin::Experience*)

class TestCompteRenduFenetre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void compte_rendu_en_pdf_data();
    void compte_rendu_en_pdf();
    void impression();
    void rien_a_mettre_dans_le_compte_rendu();
    void echec_d_ecriture_laisse_le_fichier();
    void figures_des_incertitudes();
    void legende_des_series_comparees_data();
    void legende_des_series_comparees();
};

void TestCompteRenduFenetre::initTestCase() {
    installer_traductions_qt(*QCoreApplication::instance());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) est nécessaire : bash scripts/install-deps");
}

void TestCompteRenduFenetre::compte_rendu_en_pdf_data() {
    QTest::addColumn<const Experience*>("variante");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("pages");
    QTest::newRow("étalonnage, 10 points") << &experience_etalonnage << 10 << 1;
    QTest::newRow("conductimétrie, 40 points") << &experience_dosage_conductimetrique << 40 << 2;
    QTest::newRow("pH, 40 points") << &experience_dosage_ph << 40 << 2;
    QTest::newRow("pH, 150 points") << &experience_dosage_ph << 150 << 2;
}

void TestCompteRenduFenetre::compte_rendu_en_pdf() {
    QFETCH(const Experience*, variante);
    QFETCH(int, nombre);
    QFETCH(int, pages);
    BancCompteRendu banc(*variante);
    banc.mesurer(nombre);
    const QString resultat = banc.analyser();
    QVERIFY(!resultat.isEmpty());
    const QString chemin = banc.chemin(QStringLiteral("compte rendu.pdf"));
    QString propose;
    {
        auto dialogue = repondre_fichier(QStringLiteral("dialogue_compte_rendu"), chemin, &propose);
        RepondeurBoite aucune_erreur(QMessageBox::Ok, 2000);
        QVERIFY(banc.choisir(QStringLiteral("Enregistrer le compte rendu (PDF)…")));
        QVERIFY(dialogue.vu());
        QVERIFY2(!aucune_erreur.boite().vue, qPrintable(aucune_erreur.boite().texte));
    }
    QCOMPARE(propose, QStringLiteral("Compte rendu - ") +
                          melvorin::texte(banc.fenetre->experience().titre_fenetre) +
                          QStringLiteral(".pdf"));

    QCOMPARE(info_pdf(chemin, QStringLiteral("Pages")).toInt(), pages);
    QVERIFY2(info_pdf(chemin, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")),
             qPrintable(info_pdf(chemin, QStringLiteral("Page size"))));
    QCOMPARE(images_pdf(chemin), 0);

    const QString texte = texte_pdf(chemin);
    QVERIFY(texte.contains(melvorin::texte(banc.fenetre->experience().titre_fenetre)));
    QVERIFY(texte.contains(QStringLiteral("Date : ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    QVERIFY(texte.contains(QStringLiteral("Nom(s) :")));
    QVERIFY(texte.contains(QStringLiteral("Tableau des mesures (%1 points)").arg(nombre)));
    verifier_points(texte, banc.fenetre->donnees());
    // The box's result, with a decimal comma.
    QString attendu = resultat;
    attendu.replace(QRegularExpression(QStringLiteral("(\\d)\\.(\\d)")), QStringLiteral("\\1,\\2"));
    QVERIFY2(texte.contains(attendu), qPrintable(attendu));
    // Every line of every result the window holds, wrapped as the page needs.
    const ContenuCompteRendu contenu = banc.fenetre->compte_rendu({1, 1, 2027, 0, 0});
    QCOMPARE(contenu.resultats.size(), std::size_t(variante == &experience_etalonnage ? 2 : 1));
    const QString suivi = texte.simplified();
    for (const ResultatCompteRendu& bloc : contenu.resultats) {
        QVERIFY(suivi.contains(QString::fromStdString(bloc.titre)));
        for (const std::string& ligne : bloc.lignes) {
            QVERIFY2(suivi.contains(QString::fromStdString(ligne).simplified()), ligne.c_str());
        }
    }
    // The plot's texts are text too: its axis titles. Every number of the report, the plot's
    // ticks and V_E's label included, takes a decimal comma (the screen keeps its points).
    QVERIFY(texte.contains(melvorin::texte(banc.fenetre->experience().xlabel)));
    const QRegularExpression point_decimal(QStringLiteral("\\d\\.\\d"));
    QVERIFY2(!texte.contains(point_decimal),
             qPrintable(
                 point_decimal.match(texte).captured(0) + QStringLiteral(" dans ") +
                 texte.mid(std::max<qsizetype>(0, point_decimal.match(texte).capturedStart() - 40),
                           80)));
    if (variante != &experience_etalonnage) {
        QVERIFY(banc.fenetre->graphe()->texte_etiquette_equivalence().contains(
            QRegularExpression(QStringLiteral("\\d\\.\\d"))));
    }
    // Every page after the first opens on the table's headings, and ends with its number.
    for (int page = 1; page <= pages; ++page) {
        const QString texte_page = texte_pdf(chemin, page, page);
        QVERIFY(texte_page.contains(QStringLiteral("page %1 / %2").arg(page).arg(pages)));
        if (page > 1) {
            const QString premiere_ligne =
                texte_page.trimmed().section(QLatin1Char('\n'), 0, 0).simplified();
            QVERIFY2(premiere_ligne.startsWith(melvorin::texte(banc.fenetre->experience().xlabel) +
                                               QLatin1Char(' ') +
                                               melvorin::texte(banc.fenetre->experience().ylabel)),
                     qPrintable(premiere_ligne));
        }
    }
}

// Ctrl+P opens the system's print dialog over the window, titled in French; the pages it prints
// are the report's (here into a PDF file, Qt's output standing in for a printer).
void TestCompteRenduFenetre::impression() {
    BancCompteRendu banc(experience_dosage_conductimetrique);
    banc.mesurer(40);
    const QString resultat = banc.analyser();
    const QString chemin = banc.chemin(QStringLiteral("imprimé.pdf"));
    QString titre;
    QStringList boutons;
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_impression"), [&](QWidget* widget) {
            auto* impression = qobject_cast<QPrintDialog*>(widget);
            QVERIFY(impression);
            titre = impression->windowTitle();
            for (const QAbstractButton* bouton : impression->findChildren<QAbstractButton*>()) {
                boutons.append(bouton->text().remove(QLatin1Char('&')));
            }
            impression->printer()->setOutputFormat(QPrinter::PdfFormat);
            impression->printer()->setOutputFileName(chemin);
            // Accepted as set here, without the dialog's own choice of printer.
            impression->done(QDialog::Accepted);
        });
        RepondeurBoite aucune_erreur(QMessageBox::Ok, 2000);
        banc.taper(Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(dialogue.vu());
        QVERIFY2(!aucune_erreur.boite().vue, qPrintable(aucune_erreur.boite().texte));
    }
    QCOMPARE(titre, QStringLiteral("Imprimer le compte rendu"));
    // Qt's own texts in French, as the program loads them.
    QVERIFY2(boutons.contains(QStringLiteral("Imprimer")) &&
                 boutons.contains(QStringLiteral("Annuler")),
             qPrintable(boutons.join(QStringLiteral(", "))));
    QCOMPARE(info_pdf(chemin, QStringLiteral("Pages")).toInt(), 2);
    QVERIFY(info_pdf(chemin, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    const QString texte = texte_pdf(chemin);
    verifier_points(texte, banc.fenetre->donnees());
    QVERIFY(texte.contains(QString(resultat).replace(QLatin1Char('.'), QLatin1Char(','))));
    QVERIFY(texte.contains(QStringLiteral("Nom(s) :")));

    // The menu's entry names its shortcut.
    const auto menu = banc.fenetre->menu_graphe(std::nullopt);
    bool trouve = false;
    for (const QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Imprimer…")) {
            trouve = action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P);
        }
    }
    QVERIFY(trouve);
}

// With no point, neither dialog opens: a box says there is nothing to report.
void TestCompteRenduFenetre::rien_a_mettre_dans_le_compte_rendu() {
    BancCompteRendu banc(experience_dosage_ph);
    RepondeurDialogue aucun_fichier(
        QStringLiteral("dialogue_compte_rendu"),
        [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }, 500);
    RepondeurDialogue aucune_impression(
        QStringLiteral("dialogue_impression"),
        [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }, 500);
    {
        RepondeurBoite boite(QMessageBox::Ok);
        banc.fenetre->enregistrer_compte_rendu();
        QCOMPARE(boite.boite().texte, QStringLiteral("Aucune donnée pour le compte rendu."));
    }
    {
        RepondeurBoite boite(QMessageBox::Ok);
        banc.fenetre->imprimer();
        QCOMPARE(boite.boite().texte, QStringLiteral("Aucune donnée à imprimer."));
    }
    QVERIFY(!aucun_fichier.vu());
    QVERIFY(!aucune_impression.vu());
}

// The disk fills up while the report is written (a file size limit stands in for it): the box says
// why, and the file chosen keeps its previous content.
void TestCompteRenduFenetre::echec_d_ecriture_laisse_le_fichier() {
    BancCompteRendu banc(experience_dosage_ph);
    banc.mesurer(10);
    const QString chemin = banc.chemin(QStringLiteral("ancien.pdf"));
    {
        QFile ancien(chemin);
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.write("ancien contenu");
    }
    QList<BoiteVue> boites;
    {
        const DisqueLimite disque_plein(4096);
        auto dialogue = repondre_fichier(QStringLiteral("dialogue_compte_rendu"), chemin);
        // The dialog's own question about replacing the file, then the error box.
        RepondeurBoites reponses({QMessageBox::Yes, QMessageBox::Ok});
        banc.fenetre->enregistrer_compte_rendu();
        boites = reponses.vues();
    }
    QCOMPARE(boites.size(), 2);
    QVERIFY2(
        boites[1].texte.startsWith(QStringLiteral("Impossible d'enregistrer le compte rendu :\n")),
        qPrintable(boites[1].texte));
    QFile relu(chemin);
    QVERIFY(relu.open(QIODevice::ReadOnly));
    QCOMPARE(relu.readAll(), QByteArray("ancien contenu"));
    QCOMPARE(QDir(banc.temporaire.path()).entryList(QDir::Files), QStringList{"ancien.pdf"});
}

// The uncertainties computed in the dialog: the report gives the draws' histograms and the
// residuals that the dialog showed, with their numbers in commas too.
void TestCompteRenduFenetre::figures_des_incertitudes() {
    BancCompteRendu banc(experience_etalonnage);
    banc.mesurer(6);
    banc.analyser();
    remplacer_graine_incertitudes(7);
    {
        RepondeurDialogue dialogue(QStringLiteral("dialogue_incertitudes"), [](QWidget* modale) {
            auto* incertitudes = qobject_cast<DialogueIncertitudes*>(modale);
            incertitudes->champ(champs::sigma)->setText(QStringLiteral("0.55"));
            QSignalSpy fini(incertitudes, &DialogueIncertitudes::calcul_fini);
            incertitudes->calculer();
            QVERIFY(fini.wait(20000));
            incertitudes->accept();
        });
        banc.fenetre->ouvrir_incertitudes();
        QVERIFY(dialogue.vu());
    }
    remplacer_graine_incertitudes(std::nullopt);
    const ContenuCompteRendu contenu = banc.fenetre->compte_rendu({1, 1, 2027, 0, 0});
    const auto avec_residus = std::count_if(contenu.resultats.begin(), contenu.resultats.end(),
                                            [](const auto& r) { return !r.residus.empty(); });
    const auto avec_tirages = std::count_if(contenu.resultats.begin(), contenu.resultats.end(),
                                            [](const auto& r) { return r.tirages.has_value(); });
    QCOMPARE(avec_residus, 1);
    QCOMPARE(avec_tirages, 1); // c by Monte-Carlo
    const QString chemin = banc.chemin(QStringLiteral("avec figures.pdf"));
    {
        auto choix = repondre_fichier(QStringLiteral("dialogue_compte_rendu"), chemin, nullptr);
        QVERIFY(banc.choisir(QStringLiteral("Enregistrer le compte rendu (PDF)…")));
    }
    const QString texte = texte_pdf(chemin);
    QVERIFY(texte.contains(QStringLiteral("moyenne (rouge) et 95 % des tirages")));
    QVERIFY(texte.contains(QStringLiteral("résidus σ − K·c (de ")));
    QVERIFY(!texte.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))));
}

void TestCompteRenduFenetre::legende_des_series_comparees_data() {
    QTest::addColumn<int>("nombre");
    QTest::addColumn<bool>("compte_rendu");
    for (const int nombre : {3, 32}) {
        QTest::addRow("%d fichiers, compte rendu", nombre) << nombre << true;
        QTest::addRow("%d fichiers, graphique en PDF", nombre) << nombre << false;
    }
}

// The other pairs' legend in a PDF (the report, or the plot saved as PDF) is the screen's, at the
// page's scale: read back from the page, its names stand where the window's layout puts them, in
// letters of the same size beside the spacing of its lines; its box covers no measured point, and
// at most a quarter of the plot area.
void TestCompteRenduFenetre::legende_des_series_comparees() {
    QFETCH(int, nombre);
    QFETCH(bool, compte_rendu);
    BancCompteRendu banc(experience_dosage_ph);
    banc.enregistrer(titrage_ph(4.76, 3));
    {
        RepondeurBoite boite;
        QVERIFY(banc.choisir(QStringLiteral("Méthode des tangentes")));
    }
    {
        RepondeurDialogue tableau(QStringLiteral("dialogue_classe"), [](QWidget* dialogue) {
            qobject_cast<QDialog*>(dialogue)->accept();
        });
        banc.fenetre->comparer_avec(fichiers_de_la_classe(banc.temporaire, nombre));
    }
    const QString chemin = banc.chemin(QStringLiteral("sortie.pdf"));
    {
        auto dialogue = repondre_fichier(compte_rendu ? QStringLiteral("dialogue_compte_rendu")
                                                      : QStringLiteral("dialogue_graphique"),
                                         chemin);
        QVERIFY(banc.choisir(compte_rendu ? QStringLiteral("Enregistrer le compte rendu (PDF)…")
                                          : QStringLiteral("Enregistrer le graphique…")));
        QVERIFY(dialogue.vu());
    }
    GrapheMesures* graphe = banc.fenetre->graphe();
    const DispositionLegendeAutres legende = graphe->legende_autres();
    QCOMPARE(int(legende.entrees.size()), std::min(nombre, series_max_legende));
    // Each entry's first word, on the page: the first and the last give the page's scale and
    // where the layout's origin went.
    std::vector<QRectF> sur_la_page;
    const std::vector<MotPdf> mots = mots_pdf(chemin);
    for (const auto& entree : legende.entrees) {
        const QString premier = entree.texte.section(QLatin1Char(' '), 0, 0);
        const auto trouve = std::find_if(mots.begin(), mots.end(), [&](const MotPdf& mot) {
            return mot.texte == premier && (premier != QStringLiteral("et") || mot.cadre.top() > 0);
        });
        QVERIFY2(trouve != mots.end(), qPrintable(premier));
        sur_la_page.push_back(trouve->cadre);
    }
    const QPointF premier_ecran = legende.entrees.front().position;
    const auto derniere = std::max_element(
        legende.entrees.begin(), legende.entrees.end(),
        [](const auto& a, const auto& b) { return a.position.y() < b.position.y(); });
    const std::size_t rang_dernier = std::size_t(derniere - legende.entrees.begin());
    const double echelle = (sur_la_page[rang_dernier].top() - sur_la_page[0].top()) /
                           (derniere->position.y() - premier_ecran.y());
    QVERIFY2(echelle > 0.1 && echelle < 2, qPrintable(QString::number(echelle)));
    const auto vers_la_page = [&](QPointF ecran) {
        return sur_la_page[0].topLeft() + (ecran - premier_ecran) * echelle;
    };
    // Letters of the screen's size at that scale: a word's box is about one line high.
    for (std::size_t i = 0; i < sur_la_page.size(); ++i) {
        const double hauteur = sur_la_page[i].height() / echelle;
        QVERIFY2(hauteur > 0.6 * legende.hauteur_ligne && hauteur < 1.2 * legende.hauteur_ligne,
                 qPrintable(QStringLiteral("%1: %2 px for lines of %3 px")
                                .arg(legende.entrees[i].texte)
                                .arg(hauteur)
                                .arg(legende.hauteur_ligne)));
        const QPointF attendu = vers_la_page(legende.entrees[i].position);
        QVERIFY(std::abs(sur_la_page[i].left() - attendu.x()) <
                0.5 * legende.largeur_colonne * echelle);
    }
    // The box, on the page, over no point of the window's and within the share of the plot.
    const QRectF cadre(vers_la_page(legende.cadre.topLeft()),
                       vers_la_page(legende.cadre.bottomRight()));
    for (const QRectF& mot : sur_la_page) {
        QVERIFY(cadre.adjusted(-2, -2, 2, 2).contains(mot));
    }
    for (const PointMesure& point : banc.fenetre->donnees()) {
        const QPointF ecran = graphe->chart()->mapFromScene(
            graphe->mapToScene(graphe->position_vue({point.abscisse, point.ordonnee})));
        QVERIFY2(!cadre.contains(vers_la_page(ecran)),
                 qPrintable(QStringLiteral("(%1 ; %2)").arg(point.abscisse).arg(point.ordonnee)));
    }
    const QRectF zone = graphe->chart()->plotArea();
    const double part =
        legende.cadre.width() * legende.cadre.height() / (zone.width() * zone.height());
    QVERIFY2(part <= 0.25, qPrintable(QString::number(part)));
}

QTEST_MAIN(TestCompteRenduFenetre)
#include "tst_compte_rendu_fenetre.moc"
