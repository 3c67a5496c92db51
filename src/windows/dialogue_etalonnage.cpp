#include "windows/dialogue_etalonnage.h"

#include "acquisition/lecture_stabilisee.h"
#include "analyse/incertitudes_type_b.h"
#include "analyse/tables_etalons.h"
#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"
#include "experience/textes_etalonnage.h"
#include "ui/boites_message.h"
#include "ui/texte_qt.h"
#include "windows/marque_stabilite.h"
#include "windows/reglages_etalonnage.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace melvorin {
namespace {

constexpr int valeurs_max = 3;
constexpr ChaineMesure chaines[] = {ChaineMesure::ph, ChaineMesure::calibre_2,
                                    ChaineMesure::calibre_20};

QString avec_virgule(double valeur, int decimales) {
    return texte(avec_virgules_decimales(formater_fixe(valeur, decimales)));
}

int decimales_affichees(ChaineMesure chaine) {
    return chaine == ChaineMesure::calibre_2 ? 3 : 2;
}

// A settled reading: the pH's usual criterion; for a conductivity, 1 % of the value and two of
// the converter's steps beside it, so that the zero read in air settles too.
CritereStabilite critere_etalonnage(ChaineMesure chaine) {
    if (chaine == ChaineMesure::ph) {
        return critere_ph;
    }
    CritereStabilite critere = critere_conductivite;
    critere.bande_absolue = 2 * echelle_nominale(chaine).pas();
    return critere;
}

// The spread of a settled reading: anywhere within its band (a rectangular law over ± half the
// band), beside the converter's step.
double u_lecture_reglee(ChaineMesure chaine) {
    const CritereStabilite critere = critere_etalonnage(chaine);
    return combiner(
        {u_resolution(echelle_nominale(chaine).pas()), u_tolerance(critere.bande_absolue / 2)});
}

// A solution of the list: its name, the table its value comes from (none: typed, or the zero).
struct ModeleSolution {
    QString nom;
    const TableEtalon* table;
    bool zero = false;
};

std::vector<ModeleSolution> modeles(ChaineMesure chaine, int choix) {
    if (chaine == ChaineMesure::ph) {
        // The buffers of each choice of the list, in its order.
        constexpr std::array<std::array<int, 3>, 4> choix_tampons{
            {{0, 1, -1}, {1, 2, -1}, {0, 2, -1}, {0, 1, 2}}};
        const auto& tampons = tampons_techniques();
        std::vector<ModeleSolution> liste;
        for (const int i : choix_tampons[std::size_t(std::clamp(choix, 0, 3))]) {
            if (i >= 0) {
                liste.push_back({QStringLiteral("tampon ") + texte(tampons[std::size_t(i)].nom),
                                 &tampons[std::size_t(i)]});
            }
        }
        return liste;
    }
    const ModeleSolution kcl{QStringLiteral("solution étalon ") + texte(kcl_0_01().nom),
                             &kcl_0_01()};
    if (choix == 1) {
        return {kcl, {QStringLiteral("deuxième solution étalon"), nullptr}};
    }
    return {{QStringLiteral("zéro (cellule sèche, dans l'air)"), nullptr, true}, kcl};
}

std::optional<double> nombre_saisi(const QLineEdit* champ) {
    return lire_nombre_a_virgule(champ->text().trimmed().toStdString());
}

} // namespace

DialogueEtalonnage::DialogueEtalonnage(QWidget* parent, std::function<QString()> port,
                                       DelaisLecture delais, ChaineMesure chaine)
    : QDialog(parent)
    , port_(std::move(port))
    , delais_(delais) {
    setObjectName(QStringLiteral("dialogue_etalonnage"));
    setWindowTitle(QStringLiteral("Étalonner la chaîne de mesure"));
    auto* disposition = new QVBoxLayout(this);
    etape_ = new QLabel;
    etape_->setObjectName(QStringLiteral("etape"));
    etape_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    disposition->addWidget(etape_);
    pages_ = new QStackedWidget;
    pages_->addWidget(construire_page_solutions());
    pages_->addWidget(construire_page_lecture());
    pages_->addWidget(construire_page_resultat());
    disposition->addWidget(pages_, 1);

    auto* boutons = new QHBoxLayout;
    bouton_recommencer_ = new QPushButton(QStringLiteral("Recommencer"));
    auto* bouton_recommencer = bouton_recommencer_;
    bouton_suivant_ = new QPushButton(QStringLiteral("Suivant"));
    bouton_appliquer_ = new QPushButton(QStringLiteral("Appliquer"));
    auto* bouton_annuler = new QPushButton(QStringLiteral("Annuler"));
    bouton_suivant_->setDefault(true);
    boutons->addWidget(bouton_recommencer);
    boutons->addStretch(1);
    for (QPushButton* bouton : {bouton_suivant_, bouton_appliquer_, bouton_annuler}) {
        boutons->addWidget(bouton);
    }
    disposition->addLayout(boutons);
    connect(bouton_recommencer, &QPushButton::clicked, this, &DialogueEtalonnage::recommencer);
    connect(bouton_suivant_, &QPushButton::clicked, this, &DialogueEtalonnage::commencer_lectures);
    connect(bouton_appliquer_, &QPushButton::clicked, this, &DialogueEtalonnage::appliquer);
    connect(bouton_annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &DialogueEtalonnage::arreter_lectures);

    choix_chaine_->setCurrentIndex(
        int(std::find(std::begin(chaines), std::end(chaines), chaine) - std::begin(chaines)));
    chaine_changee();
    recommencer();
    resize(560, 430);
}

DialogueEtalonnage::~DialogueEtalonnage() {
    arreter_lectures();
}

QWidget* DialogueEtalonnage::construire_page_solutions() {
    auto* page = new QWidget;
    auto* formulaire = new QFormLayout(page);
    choix_chaine_ = new QComboBox;
    choix_chaine_->setObjectName(QStringLiteral("choix_chaine"));
    choix_chaine_->addItems({QStringLiteral("pH-mètre"),
                             QStringLiteral("Conductimètre, calibre 2 mS/cm"),
                             QStringLiteral("Conductimètre, calibre 20 mS/cm")});
    formulaire->addRow(QStringLiteral("Appareil à étalonner :"), choix_chaine_);
    choix_nombre_ = new QComboBox;
    choix_nombre_->setObjectName(QStringLiteral("choix_solutions"));
    libelle_nombre_ = new QLabel;
    formulaire->addRow(libelle_nombre_, choix_nombre_);
    const ReglagesEtalons reglages = lire_reglages_etalons();
    temperature_ = new QLineEdit(avec_virgule(reglages.temperature_c, 1));
    temperature_->setObjectName(QStringLiteral("temperature"));
    formulaire->addRow(QStringLiteral("Température des solutions (°C) :"), temperature_);
    for (int i = 0; i < valeurs_max; ++i) {
        auto* libelle = new QLabel;
        auto* valeur = new QLineEdit;
        valeur->setObjectName(QStringLiteral("valeur_%1").arg(i + 1));
        formulaire->addRow(libelle, valeur);
        libelles_valeurs_.push_back(libelle);
        valeurs_.push_back(valeur);
    }
    libelle_tolerance_ = new QLabel;
    tolerance_ = new QLineEdit;
    tolerance_->setObjectName(QStringLiteral("tolerance"));
    formulaire->addRow(libelle_tolerance_, tolerance_);
    validite_ = new QLineEdit(avec_virgule(lire_validite_jours(), 1));
    validite_->setObjectName(QStringLiteral("validite"));
    formulaire->addRow(QStringLiteral("Validité de l'étalonnage (jours) :"), validite_);
    auto* aide = new QLabel(QStringLiteral(
        "Les valeurs sont celles de l'étiquette des flacons à la température des solutions ; "
        "elles se recalculent quand la température change, et restent modifiables."));
    aide->setWordWrap(true);
    aide->setStyleSheet(QStringLiteral("color: #555;"));
    formulaire->addRow(aide);
    connect(choix_chaine_, &QComboBox::currentIndexChanged, this,
            &DialogueEtalonnage::chaine_changee);
    connect(choix_nombre_, &QComboBox::currentIndexChanged, this,
            &DialogueEtalonnage::remplir_valeurs);
    connect(temperature_, &QLineEdit::editingFinished, this, &DialogueEtalonnage::remplir_valeurs);
    return page;
}

QWidget* DialogueEtalonnage::construire_page_lecture() {
    auto* page = new QWidget;
    auto* colonne = new QVBoxLayout(page);
    consigne_ = new QLabel;
    consigne_->setObjectName(QStringLiteral("consigne"));
    consigne_->setWordWrap(true);
    en_direct_ = new QLabel;
    en_direct_->setObjectName(QStringLiteral("valeur_en_direct"));
    en_direct_->setAlignment(Qt::AlignCenter);
    en_direct_->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold;"));
    bouton_lire_ = new QPushButton(QStringLiteral("Lire cette solution"));
    bouton_lire_->setObjectName(QStringLiteral("bouton_lire"));
    lues_ = new QLabel;
    lues_->setObjectName(QStringLiteral("lectures"));
    lues_->setWordWrap(true);
    colonne->addWidget(consigne_);
    colonne->addWidget(en_direct_, 1);
    colonne->addWidget(bouton_lire_, 0, Qt::AlignCenter);
    colonne->addWidget(lues_);
    connect(bouton_lire_, &QPushButton::clicked, this, &DialogueEtalonnage::lire_solution);
    return page;
}

QWidget* DialogueEtalonnage::construire_page_resultat() {
    auto* page = new QWidget;
    auto* colonne = new QVBoxLayout(page);
    resultat_ = new QLabel;
    resultat_->setObjectName(QStringLiteral("resultat"));
    resultat_->setWordWrap(true);
    resultat_->setTextFormat(Qt::PlainText);
    resultat_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    colonne->addWidget(resultat_, 1);
    return page;
}

ChaineMesure DialogueEtalonnage::chaine() const {
    return chaines[std::max(0, choix_chaine_->currentIndex())];
}

void DialogueEtalonnage::chaine_changee() {
    const bool ph = chaine() == ChaineMesure::ph;
    const QSignalBlocker bloque(choix_nombre_);
    choix_nombre_->clear();
    if (ph) {
        libelle_nombre_->setText(QStringLiteral("Tampons :"));
        choix_nombre_->addItems({QStringLiteral("deux tampons (4 et 7)"),
                                 QStringLiteral("deux tampons (7 et 10)"),
                                 QStringLiteral("deux tampons (4 et 10)"),
                                 QStringLiteral("trois tampons (4, 7 et 10)")});
    } else {
        libelle_nombre_->setText(QStringLiteral("Solutions :"));
        choix_nombre_->addItems({QStringLiteral("le zéro (cellule dans l'air) et une solution "
                                                "étalon"),
                                 QStringLiteral("deux solutions étalons")});
    }
    const ReglagesEtalons reglages = lire_reglages_etalons();
    libelle_tolerance_->setText(ph ? QStringLiteral("Tolérance des tampons (± pH) :")
                                   : QStringLiteral("Tolérance des étalons (± %) :"));
    tolerance_->setText(ph ? avec_virgule(reglages.tolerance_ph, 2)
                           : avec_virgule(reglages.tolerance_conductivite_pourcent, 1));
    remplir_valeurs();
}

void DialogueEtalonnage::remplir_valeurs() {
    const std::vector<ModeleSolution> liste = modeles(chaine(), choix_nombre_->currentIndex());
    const std::optional<double> temperature = nombre_saisi(temperature_);
    const int decimales = chaine() == ChaineMesure::ph ? 2 : 3;
    for (std::size_t i = 0; i < valeurs_.size(); ++i) {
        const bool present = i < liste.size();
        libelles_valeurs_[i]->setVisible(present);
        valeurs_[i]->setVisible(present);
        if (!present) {
            continue;
        }
        const ModeleSolution& modele = liste[i];
        libelles_valeurs_[i]->setText(modele.nom.left(1).toUpper() + modele.nom.mid(1) +
                                      (modele.zero || chaine() == ChaineMesure::ph
                                           ? QStringLiteral(" :")
                                           : QStringLiteral(" (mS/cm) :")));
        valeurs_[i]->setReadOnly(modele.zero);
        if (modele.zero) {
            valeurs_[i]->setText(QStringLiteral("0"));
        } else if (modele.table && temperature) {
            if (const auto valeur = valeur_a(*modele.table, *temperature)) {
                valeurs_[i]->setText(avec_virgule(*valeur, decimales));
            }
        } else if (!modele.table) {
            valeurs_[i]->clear();
        }
    }
}

// The solutions as typed, or nothing when a field is wrong, which a box has then said.
std::optional<std::vector<DialogueEtalonnage::Solution>> DialogueEtalonnage::solutions_saisies() {
    const std::vector<ModeleSolution> liste = modeles(chaine(), choix_nombre_->currentIndex());
    const std::optional<double> temperature = nombre_saisi(temperature_);
    for (const ModeleSolution& modele : liste) {
        const auto& lignes =
            modele.table ? modele.table->valeurs : std::vector<std::pair<double, double>>{};
        if (modele.table && (!temperature || !valeur_a(*modele.table, *temperature))) {
            afficher_erreur(QStringLiteral("La température doit être un nombre dans la table "
                                           "des étalons : de %1 à %2 °C.")
                                .arg(avec_virgule(lignes.front().first, 0),
                                     avec_virgule(lignes.back().first, 0)));
            return std::nullopt;
        }
    }
    const std::optional<double> tolerance = nombre_saisi(tolerance_);
    if (!tolerance || *tolerance < 0 || *tolerance > 20) {
        afficher_erreur(libelle_tolerance_->text().chopped(2) +
                        QStringLiteral(" : un nombre de 0 à 20."));
        return std::nullopt;
    }
    std::vector<Solution> solutions;
    std::vector<LectureEtalon> exactes;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const std::optional<double> valeur = nombre_saisi(valeurs_[i]);
        if (!valeur || *valeur < 0 ||
            *valeur > echelle_nominale(chaine()).valeur_pleine_echelle()) {
            afficher_erreur(libelles_valeurs_[i]->text().chopped(2) +
                            QStringLiteral(" : une valeur dans l'échelle de l'appareil."));
            return std::nullopt;
        }
        solutions.push_back({liste[i].nom, *valeur});
        exactes.push_back({*valeur, *valeur});
    }
    // Values too close give no slope: said before anything is read.
    const auto essai = chaine() == ChaineMesure::ph
                           ? etalonner_ph(exactes)
                           : etalonner_conductivite(exactes, chaine() == ChaineMesure::calibre_2
                                                                 ? Calibre::calibre_2
                                                                 : Calibre::calibre_20);
    if (const auto* refus = std::get_if<RefusEtalonnage>(&essai)) {
        afficher_erreur(texte(texte_refus_etalonnage(*refus, chaine())));
        return std::nullopt;
    }
    garder_reglages_etalons(
        chaine() == ChaineMesure::ph
            ? ReglagesEtalons{*tolerance, lire_reglages_etalons().tolerance_conductivite_pourcent,
                              *temperature}
            : ReglagesEtalons{lire_reglages_etalons().tolerance_ph, *tolerance, *temperature});
    return solutions;
}

bool DialogueEtalonnage::garder_validite() {
    constexpr double validite_max_jours = 365;
    const std::optional<double> jours = nombre_saisi(validite_);
    if (!jours || !(*jours > 0) || *jours > validite_max_jours) {
        afficher_erreur(QStringLiteral("Validité de l'étalonnage : un nombre de jours de plus de 0 "
                                       "à 365."));
        return false;
    }
    garder_validite_jours(*jours);
    return true;
}

void DialogueEtalonnage::commencer_lectures() {
    if (!garder_validite()) {
        return;
    }
    std::optional<std::vector<Solution>> solutions = solutions_saisies();
    if (!solutions) {
        return;
    }
    solutions_ = std::move(*solutions);
    lectures_.clear();
    const Echelle echelle = echelle_nominale(chaine());
    const ChaineMesure c = chaine();
    lecture_ = new LectureStabilisee(
        port_, delais_, [echelle](double tension) { return echelle.convertir(tension); },
        [c] { return critere_etalonnage(c); }, this);
    connect(lecture_, &LectureStabilisee::valeur_lue, this,
            [this](double valeur, JugementStabilite jugement) {
                valeur_recue(valeur, texte_marque(jugement, decimales_affichees(chaine())));
            });
    connect(lecture_, &LectureStabilisee::stable, this, &DialogueEtalonnage::solution_lue);
    connect(lecture_, &LectureStabilisee::attente_depassee, this, [this] {
        lecture_->abandonner();
        bouton_lire_->setEnabled(true);
        afficher_erreur(QStringLiteral("La lecture ne s'est pas stabilisée : vérifiez que la "
                                       "sonde trempe bien, rincez-la, puis relisez cette "
                                       "solution."));
    });
    connect(lecture_, &LectureStabilisee::arret, this, &DialogueEtalonnage::lecture_impossible);
    lecture_->demarrer();
    en_direct_->setText(QStringLiteral("…"));
    pages_->setCurrentIndex(1);
    bouton_suivant_->setVisible(false);
    bouton_recommencer_->setVisible(true);
    montrer_solution_suivante();
}

void DialogueEtalonnage::montrer_solution_suivante() {
    const Solution& solution = solutions_[lectures_.size()];
    const QString unite = chaine() == ChaineMesure::ph ? QString() : QStringLiteral(" mS/cm");
    etape_->setText(QStringLiteral("Étape 2 sur 3 : lecture %1 sur %2")
                        .arg(lectures_.size() + 1)
                        .arg(solutions_.size()));
    consigne_->setText(
        QStringLiteral("Rincez la sonde, plongez-la dans : %1 (%2%3 à cette température), "
                       "puis cliquez sur « Lire cette solution ». La lecture est prise quand "
                       "elle est stable.")
            .arg(solution.nom, avec_virgule(solution.valeur, decimales_affichees(chaine()) + 1),
                 unite));
    bouton_lire_->setEnabled(true);
}

void DialogueEtalonnage::lire_solution() {
    bouton_lire_->setEnabled(false);
    lecture_->attendre();
}

void DialogueEtalonnage::valeur_recue(double valeur, const QString& marque) {
    const QString unite = chaine() == ChaineMesure::ph ? QString() : QStringLiteral(" mS/cm");
    en_direct_->setText(avec_virgule(valeur, decimales_affichees(chaine())) + unite +
                        QStringLiteral("\n") + marque);
}

void DialogueEtalonnage::solution_lue(double tension) {
    const Echelle echelle = echelle_nominale(chaine());
    const Solution& solution = solutions_[lectures_.size()];
    lectures_.push_back(
        {solution.valeur, echelle.convertir(tension), echelle.hors_echelle(tension)});
    lues_->setText(
        lues_->text() + (lues_->text().isEmpty() ? QString() : QStringLiteral("\n")) +
        QStringLiteral("%1 : lu %2")
            .arg(solution.nom, avec_virgule(lectures_.back().lue, decimales_affichees(chaine()))));
    if (lectures_.size() < solutions_.size()) {
        montrer_solution_suivante();
    } else {
        conclure();
    }
}

void DialogueEtalonnage::lecture_impossible(const QString& raison) {
    arreter_lectures();
    recommencer();
    afficher_erreur(
        QStringLiteral("%1\nL'étalonnage est interrompu : rien n'a changé.").arg(raison));
}

void DialogueEtalonnage::conclure() {
    arreter_lectures();
    const auto resultat =
        chaine() == ChaineMesure::ph
            ? etalonner_ph(lectures_)
            : etalonner_conductivite(lectures_, chaine() == ChaineMesure::calibre_2
                                                    ? Calibre::calibre_2
                                                    : Calibre::calibre_20);
    etape_->setText(QStringLiteral("Étape 3 sur 3 : le résultat"));
    pages_->setCurrentIndex(2);
    if (const auto* refus = std::get_if<RefusEtalonnage>(&resultat)) {
        etalonnage_.reset();
        resultat_->setText(QStringLiteral("Étalonnage refusé.\n") +
                           texte(texte_refus_etalonnage(*refus, chaine())) +
                           QStringLiteral("\nRien n'a changé : les mesures gardent leur "
                                          "conversion.\n\nLectures :\n") +
                           lues_->text());
        bouton_appliquer_->setVisible(false);
        return;
    }
    etalonnage_ = std::get<EtalonnageChaine>(resultat);
    QString texte_resultat =
        (etalonnage_->applicable() ? QString() : QStringLiteral("Étalonnage refusé.\n")) +
        texte(texte_resultat_etalonnage(*etalonnage_, chaine()));
    if (etalonnage_->applicable()) {
        texte_resultat += QStringLiteral("\nIncertitude-type qu'il ajoute à chaque lecture : ") +
                          texte(texte_u_etalonnage(etalonnage_pret()));
    }
    resultat_->setText(texte_resultat + QStringLiteral("\n\nLectures :\n") + lues_->text());
    bouton_appliquer_->setVisible(etalonnage_->applicable());
    bouton_appliquer_->setDefault(etalonnage_->applicable());
}

EtalonnageApplique DialogueEtalonnage::etalonnage_pret() const {
    const ReglagesEtalons reglages = lire_reglages_etalons();
    const bool ph = chaine() == ChaineMesure::ph;
    const IncertitudesEtalons incertitudes{ph ? reglages.tolerance_ph : 0,
                                           ph ? 0 : reglages.tolerance_conductivite_pourcent / 100,
                                           u_lecture_reglee(chaine())};
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QDate jour = maintenant.date();
    const QTime heure = maintenant.time();
    return etalonnage_a_appliquer(
        chaine(), *etalonnage_, lectures_, incertitudes, maintenant.toSecsSinceEpoch(),
        {jour.year(), jour.month(), jour.day(), heure.hour(), heure.minute()});
}

void DialogueEtalonnage::appliquer() {
    if (!etalonnage_ || !etalonnage_->applicable()) {
        return;
    }
    applique_ = etalonnage_pret();
    garder_etalonnage(port_(), *applique_);
    accept();
}

void DialogueEtalonnage::recommencer() {
    arreter_lectures();
    lectures_.clear();
    etalonnage_.reset();
    lues_->clear();
    etape_->setText(QStringLiteral("Étape 1 sur 3 : les solutions"));
    pages_->setCurrentIndex(0);
    bouton_suivant_->setVisible(true);
    bouton_recommencer_->setVisible(false);
    bouton_appliquer_->setVisible(false);
}

void DialogueEtalonnage::arreter_lectures() {
    if (lecture_) {
        lecture_->arreter();
        lecture_->deleteLater();
        lecture_ = nullptr;
    }
}

} // namespace melvorin
