/*
 * Shows one series' uncertainty results beside the inputs they depend on, and recomputes them in a
 * thread of its own. A run goes from the typed fields to checked settings, which are stored in the
 * series, then to a copy of the usable points that the thread works on; the outcome comes back to
 * the interface thread, goes into the series and is displayed from there. The dialog and the
 * thread share only atomic counters, a stop flag and a result slot that is read once the thread's
 * work has ended. The thread uses the dialog itself, so each way out stops it and waits.
 */
#include "windows/dialogue_incertitudes.h"

#include "experience/champs_incertitudes.h"

#include "common/texte_nombre.h"
#include "experience/textes_incertitudes.h"
#include "trace/graphe_residus.h"
#include "trace/histogramme_tirages.h"
#include "ui/texte_qt.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace melvorin {
namespace {

// Empty means that each run takes its seed from the points.
std::optional<std::uint64_t> graine_fixee;

QString nombre(double valeur) {
    return texte(texte_nombre(valeur));
}

} // namespace

// Acts on the runs started afterwards: one in progress has already copied its seed.
void remplacer_graine_incertitudes(std::optional<std::uint64_t> graine) {
    graine_fixee = graine;
}

// The experiment and the series are kept by reference, so both must outlive the dialog.
DialogueIncertitudes::DialogueIncertitudes(const Experience& experience, SerieMesures& serie,
                                           Echelle echelle,
                                           std::function<std::optional<double>()> mesurer,
                                           QWidget* parent)
    : QDialog(parent)
    , experience_(experience)
    , serie_(serie)
    , echelle_(echelle)
    , mesurer_(std::move(mesurer)) {
    setObjectName(QStringLiteral("dialogue_incertitudes"));
    setWindowTitle(QStringLiteral("Résultats et incertitudes — ") +
                   texte(experience.titre_fenetre));
    setWindowModality(Qt::WindowModal);
    resize(1000, 680);

    auto* donnees = new QGroupBox(QStringLiteral("Données"));
    auto* colonne = new QVBoxLayout(donnees);
    construire_champs(colonne);

    auto* cadre = new QScrollArea;
    cadre->setWidgetResizable(true);
    resultats_ = new QWidget;
    resultats_->setObjectName(QStringLiteral("resultats"));
    colonne_resultats_ = new QVBoxLayout(resultats_);
    cadre->setWidget(resultats_);

    auto* centre = new QHBoxLayout;
    centre->addWidget(donnees, 0);
    centre->addWidget(cadre, 1);

    bouton_copier_ = new QPushButton(QStringLiteral("Copier les résultats"));
    bouton_copier_->setObjectName(QStringLiteral("copier_resultats"));
    connect(bouton_copier_, &QPushButton::clicked, this, &DialogueIncertitudes::copier_resultats);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &DialogueIncertitudes::reject);
    auto* bas = new QHBoxLayout;
    bas->addWidget(bouton_copier_);
    bas->addStretch(1);
    bas->addWidget(fermer);

    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(centre, 1);
    disposition->addLayout(bas);

    minuterie_ = new QTimer(this);
    // The bar is refreshed about 20 times a second from the counters, so the thread never touches
    // a widget.
    minuterie_->setInterval(50);
    connect(minuterie_, &QTimer::timeout, this, [this] {
        // The bar counts in thousandths: 2500 draws done out of 10000 give 250. A total of 0 is
        // taken as 1, which avoids dividing by zero.
        progression_->setValue(
            int(1000.0 * double(faits_) / double(std::max<std::size_t>(total_, 1))));
    });
    // Comes last because it fills the results column and sets the state of the copy button, which
    // must both exist. Results already held by the series show at once.
    montrer_resultats();
}

// The thread's function reads and writes members of the dialog, so it must have returned before
// they are destroyed. Disconnecting first keeps calcul_termine from being called on a dialog being
// torn down; the unfinished result is dropped.
DialogueIncertitudes::~DialogueIncertitudes() {
    if (fil_) {
        disconnect(fil_, nullptr, this, nullptr);
        arreter_ = true;
        fil_->wait();
        delete fil_;
    }
}

void DialogueIncertitudes::construire_champs(QVBoxLayout* colonne) {
    auto* formulaire = new QFormLayout;
    formulaire->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    ReglagesIncertitudes reglages = serie_.reglages_incertitudes();
    for (std::string_view nom : champs_de(experience_)) {
        auto* edition = new QLineEdit;
        edition->setObjectName(texte(nom));
        edition->setFixedWidth(110);
        // A name leads to a required number, to an optional one, left blank when it has no value,
        // or else to the number of draws. A new field that neither lookup knows would therefore
        // show the number of draws.
        if (double* valeur = valeur_de(reglages, nom)) {
            edition->setText(nombre(*valeur));
        } else if (auto* optionnelle = optionnelle_de(reglages, nom)) {
            edition->setText(*optionnelle ? nombre(**optionnelle) : QString());
        } else {
            edition->setText(QString::number(reglages.tirages));
        }
        // The map keeps a view of the name, not a copy: the text behind it must last as long as
        // the dialog.
        champs_[nom] = edition;
        if (nom == champs::sigma) {
            auto* ligne = new QHBoxLayout;
            ligne->addWidget(edition);
            auto* mesurer = new QPushButton(QStringLiteral("Mesurer"));
            mesurer->setObjectName(QStringLiteral("mesurer"));
            connect(mesurer, &QPushButton::clicked, this, &DialogueIncertitudes::mesurer_sigma);
            ligne->addWidget(mesurer);
            formulaire->addRow(texte(nom), ligne);
        } else {
            formulaire->addRow(texte(nom), edition);
        }
    }
    colonne->addLayout(formulaire);
    auto* note = new QLabel(QStringLiteral(
        "Les valeurs par défaut sont celles d'un TP de lycée (verrerie de classe A) : modifiez-les "
        "selon votre matériel. Laissez vide la valeur de référence s'il n'y en a pas."));
    note->setWordWrap(true);
    colonne->addWidget(note);

    bouton_calculer_ = new QPushButton(QStringLiteral("Calculer"));
    bouton_calculer_->setObjectName(QStringLiteral("calculer"));
    bouton_calculer_->setDefault(true);
    connect(bouton_calculer_, &QPushButton::clicked, this, &DialogueIncertitudes::calculer);
    progression_ = new QProgressBar;
    progression_->setRange(0, 1000);
    progression_->setTextVisible(false);
    progression_->hide();
    bouton_annuler_ = new QPushButton(QStringLiteral("Annuler le calcul"));
    bouton_annuler_->setObjectName(QStringLiteral("annuler_calcul"));
    bouton_annuler_->hide();
    connect(bouton_annuler_, &QPushButton::clicked, this, &DialogueIncertitudes::annuler_calcul);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(bouton_calculer_);
    ligne->addWidget(progression_, 1);
    ligne->addWidget(bouton_annuler_);
    colonne->addLayout(ligne);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00020;"));
    colonne->addWidget(message_);
    colonne->addStretch(1);
}

// Null when the experiment has no field of that name.
QLineEdit* DialogueIncertitudes::champ(std::string_view nom) const {
    const auto trouve = champs_.find(nom);
    return trouve == champs_.end() ? nullptr : trouve->second;
}

QString DialogueIncertitudes::message() const {
    return message_->text();
}

void DialogueIncertitudes::signaler(const QString& texte_message) {
    message_->setText(texte_message);
}

// Turns the typed texts into settings, starting from those of the series. A refusal comes back as
// a sentence, which is shown, and the caller gets nothing; the series is not touched here.
std::optional<ReglagesIncertitudes> DialogueIncertitudes::lire_reglages() {
    std::vector<ChampTape> champs;
    for (const auto& [nom, edition] : champs_) {
        champs.push_back({nom, edition->text().trimmed().toStdString()});
    }
    auto lus = lire_champs(experience_, serie_.reglages_incertitudes(), champs);
    if (const auto* refus = std::get_if<std::string>(&lus)) {
        signaler(texte(*refus));
        return std::nullopt;
    }
    return std::get<ReglagesIncertitudes>(lus);
}

// Does nothing while a run is in progress, since there is one thread, one stop flag and one result
// slot.
void DialogueIncertitudes::calculer() {
    if (fil_) {
        return;
    }
    const std::optional<ReglagesIncertitudes> reglages = lire_reglages();
    if (!reglages) {
        return;
    }
    signaler(QString());
    // Stored before the draws begin, so the inputs typed are kept even if the run is cancelled.
    serie_.definir_reglages_incertitudes(*reglages);
    // The draws work on their own copy of the points: the series stays the window's.
    const LecturesSaturees::SansSaturees analysables =
        serie_.points_pour(analyse_du_resultat(experience_));
    const auto mesures = analysables.points;
    const std::size_t ecartees = analysables.ecartees;
    // The same points give the same draws: computed twice, the results read the same.
    const std::uint64_t graine = graine_fixee ? *graine_fixee : graine_des_points(mesures);
    // Reset before the thread starts, or the stop order of a cancelled run would end this one at
    // its first progress call.
    arreter_ = false;
    faits_ = 0;
    // Both the dialog and the thread hold the slot. It stays empty until calculer_bilan returns a
    // result, and an empty slot at the end means an interrupted run.
    bilan_en_cours_ = std::make_shared<std::optional<BilanIncertitudes>>();
    auto bilan = bilan_en_cours_;
    // The thread reads the experiment itself, not a copy, whereas the points, settings, seed and
    // scale are its own.
    const Experience& experience = experience_;
    const Echelle echelle = echelle_;
    fil_ =
        QThread::create([this, bilan, mesures, ecartees, reglages, graine, &experience, echelle] {
            *bilan = calculer_bilan(experience, mesures, echelle, *reglages, graine,
                                    [this](std::size_t faits, std::size_t total) {
                                        // Called as the draws advance: it publishes the progress,
                                        // and its answer tells whether to go on. A stop order is
                                        // thus seen at the next call, not at once.
                                        faits_ = faits;
                                        total_ = total;
                                        return !arreter_.load();
                                    });
            // The number of points set aside is known here only, so it is added to the result
            // afterwards, if there is one.
            if (*bilan) {
                (*bilan)->mesures_ecartees = ecartees;
            }
        });
    // Connected before the start so that a very short run cannot end unnoticed. The signal comes
    // from the other thread and is queued to the dialog's, where calcul_termine may touch widgets
    // and the series.
    connect(fil_, &QThread::finished, this, &DialogueIncertitudes::calcul_termine);
    bouton_calculer_->setEnabled(false);
    bouton_copier_->setEnabled(false);
    progression_->setValue(0);
    progression_->show();
    bouton_annuler_->show();
    minuterie_->start();
    fil_->start();
}

// Only asks for the stop: the run counts as in progress until calcul_termine has been through.
void DialogueIncertitudes::annuler_calcul() {
    arreter_ = true;
}

// Ends a run, whether reached by the thread's signal or directly from reject. If reject came
// first, a signal already queued finds no thread and changes nothing.
void DialogueIncertitudes::calcul_termine() {
    if (!fil_) {
        return;
    }
    minuterie_->stop();
    // The pointer is cleared at once, which allows a new run, while the object itself is deleted
    // later by the event loop.
    fil_->deleteLater();
    fil_ = nullptr;
    progression_->hide();
    bouton_annuler_->hide();
    bouton_calculer_->setEnabled(true);
    // The slot decides, not the stop flag: a cancellation that arrives after the last draw still
    // stores the complete results.
    if (*bilan_en_cours_) {
        serie_.stocker_incertitudes(std::move(**bilan_en_cours_));
    } else {
        signaler(QStringLiteral("Calcul interrompu : les résultats précédents sont inchangés."));
    }
    bilan_en_cours_.reset();
    montrer_resultats();
    // Emitted last, so a listener finds the series and the display up to date and may start
    // another run.
    Q_EMIT calcul_fini();
}

// Rebuilds the whole column from the series' stored results, so it can be called at any time on
// the interface thread.
void DialogueIncertitudes::montrer_resultats() {
    while (QLayoutItem* element = colonne_resultats_->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted; for the final stretch the
        // widget is null, which delete accepts. Deleting at once also keeps old labels out of
        // texte_affiche.
        delete element->widget();
        delete element;
    }
    const auto& bilan = serie_.incertitudes();
    bouton_copier_->setEnabled(bilan.has_value());
    if (!bilan) {
        auto* invite = new QLabel(QStringLiteral(
            "Vérifiez les données à gauche, puis cliquez sur « Calculer ».\n\n"
            "Chaque résultat viendra avec son incertitude-type, la formule qui la donne et, "
            "pour la méthode de Monte-Carlo, l'histogramme des tirages."));
        invite->setWordWrap(true);
        colonne_resultats_->addWidget(invite);
        colonne_resultats_->addStretch(1);
        return;
    }
    for (const BlocResultats& bloc : blocs_resultats(experience_, *bilan)) {
        // The title is rich text because of the bold, so characters such as < must be escaped to
        // appear as themselves.
        auto* titre =
            new QLabel(QStringLiteral("<b>%1</b>").arg(texte(bloc.titre).toHtmlEscaped()));
        titre->setObjectName(QStringLiteral("titre_bloc"));
        colonne_resultats_->addWidget(titre);
        QStringList lignes;
        for (const std::string& ligne : bloc.lignes) {
            lignes.append(texte(ligne));
        }
        auto* corps = new QLabel(lignes.join(QLatin1Char('\n')));
        corps->setObjectName(QStringLiteral("lignes_bloc"));
        corps->setWordWrap(true);
        corps->setTextInteractionFlags(Qt::TextSelectableByMouse);
        colonne_resultats_->addWidget(corps);
        if (bloc.tirages) {
            colonne_resultats_->addWidget(
                new HistogrammeTirages(*bloc.tirages, texte(bloc.grandeur)));
        }
        const auto* etalonnage = std::get_if<BilanEtalonnage>(&bilan->resultats);
        // Residuals are drawn for a calibration only. std::get throws if the line is of another
        // kind, so a block may ask for residuals only with an IncertitudeDroiteOrigine.
        if (bloc.residus && etalonnage) {
            colonne_resultats_->addWidget(
                new GrapheResidus(std::get<IncertitudeDroiteOrigine>(etalonnage->droite).residus));
        }
    }
    colonne_resultats_->addStretch(1);
}

// Gathers the labels under the results widget, so before any run it returns the invitation. Titles
// come with their bold markup and escapes.
QString DialogueIncertitudes::texte_affiche() const {
    QStringList textes;
    for (const QLabel* etiquette : resultats_->findChildren<QLabel*>()) {
        textes.append(etiquette->text());
    }
    return textes.join(QLatin1Char('\n'));
}

// The text is built from the stored results, not from the labels or from fields edited since the
// last run.
void DialogueIncertitudes::copier_resultats() {
    if (const auto& bilan = serie_.incertitudes()) {
        QGuiApplication::clipboard()->setText(texte(texte_pour_compte_rendu(experience_, *bilan)));
    }
}

void DialogueIncertitudes::mesurer_sigma() {
    if (!mesurer_) {
        return;
    }
    if (const std::optional<double> sigma = mesurer_()) {
        // The field exists here, since the button is created only beside it. Only its text
        // changes: the series takes the value at the next calculation.
        champ(champs::sigma)->setText(nombre(*sigma));
    }
}

// Stops the run and waits, which blocks the interface until the next progress call. As the signal
// is disconnected, calcul_termine is called by hand: it puts the buttons back for a later opening
// and keeps the results if the draws had just finished.
void DialogueIncertitudes::reject() {
    if (fil_) {
        disconnect(fil_, nullptr, this, nullptr);
        arreter_ = true;
        fil_->wait();
        calcul_termine();
    }
    QDialog::reject();
}

} // namespace melvorin
