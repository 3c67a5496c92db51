#include "windows/reglages_etalonnage.h"

#include "instrument/ports_serie.h"
#include "ui/texte_qt.h"

#include <QSettings>

#include <cmath>

namespace melvorin {
namespace {

QSettings parametres_programme() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
                     QStringLiteral("Melvorin"));
}

// The board's group: its serial number kept to letters, digits, "-" and "_" (a "/" would open
// a group of its own), or one group for the boards that tell none.
QString groupe_carte(const QString& port) {
    QString numero = numero_serie_carte(port);
    for (QChar& c : numero) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-')) {
            c = QLatin1Char('_');
        }
    }
    return QStringLiteral("etalonnage/") + (numero.isEmpty() ? QStringLiteral("carte_sans_numero")
                                                             : QStringLiteral("carte_") + numero);
}

QString cle_chaine(ChaineMesure chaine) {
    return texte(nom_chaine(chaine));
}

std::optional<EtalonnageApplique> lire_chaine(QSettings& s, ChaineMesure chaine) {
    s.beginGroup(cle_chaine(chaine));
    ValeursNommees valeurs;
    for (const QString& cle : s.childKeys()) {
        if (cle == QStringLiteral("etalonnage_chaine")) {
            valeurs.textes.emplace_back(cle.toStdString(), s.value(cle).toString().toStdString());
            continue;
        }
        bool ok = false;
        const double nombre = s.value(cle).toDouble(&ok);
        if (ok) {
            valeurs.nombres.emplace_back(cle.toStdString(), nombre);
        }
    }
    s.endGroup();
    auto etalonnage = lire_etalonnage(valeurs);
    // One kept under another chain's name is not this chain's.
    return etalonnage && etalonnage->chaine == chaine ? etalonnage : std::nullopt;
}

double lire_positif(QSettings& s, const QString& cle, double defaut, double max) {
    bool ok = false;
    const double valeur = s.value(cle).toDouble(&ok);
    return ok && std::isfinite(valeur) && valeur > 0 && valeur <= max ? valeur : defaut;
}

} // namespace

EtalonnagesPoste lire_etalonnages(const QString& port) {
    QSettings s = parametres_programme();
    s.beginGroup(groupe_carte(port));
    EtalonnagesPoste poste;
    for (ChaineMesure c : {ChaineMesure::ph, ChaineMesure::calibre_2, ChaineMesure::calibre_20}) {
        poste.de(c) = lire_chaine(s, c);
    }
    return poste;
}

void garder_etalonnage(const QString& port, const EtalonnageApplique& etalonnage) {
    QSettings s = parametres_programme();
    s.beginGroup(groupe_carte(port) + QLatin1Char('/') + cle_chaine(etalonnage.chaine));
    s.remove(QString());
    ValeursNommees valeurs;
    ecrire_etalonnage(etalonnage, valeurs);
    for (const auto& [nom, valeur] : valeurs.textes) {
        s.setValue(QString::fromStdString(nom), QString::fromStdString(valeur));
    }
    // Every digit of each double: what is read back converts exactly as what was computed.
    for (const auto& [nom, valeur] : valeurs.nombres) {
        s.setValue(QString::fromStdString(nom), QString::number(valeur, 'g', 17));
    }
}

void oublier_etalonnage(const QString& port, ChaineMesure chaine) {
    QSettings s = parametres_programme();
    s.remove(groupe_carte(port) + QLatin1Char('/') + cle_chaine(chaine));
}

double lire_validite_jours() {
    QSettings s = parametres_programme();
    return lire_positif(s, QStringLiteral("etalonnage/validite_jours"), validite_par_defaut_jours,
                        365);
}

void garder_validite_jours(double jours) {
    parametres_programme().setValue(QStringLiteral("etalonnage/validite_jours"), jours);
}

ReglagesEtalons lire_reglages_etalons() {
    QSettings s = parametres_programme();
    const ReglagesEtalons defaut;
    return {lire_positif(s, QStringLiteral("etalonnage/tolerance_ph"), defaut.tolerance_ph, 1),
            lire_positif(s, QStringLiteral("etalonnage/tolerance_conductivite_pourcent"),
                         defaut.tolerance_conductivite_pourcent, 20),
            lire_positif(s, QStringLiteral("etalonnage/temperature_c"), defaut.temperature_c, 100)};
}

void garder_reglages_etalons(const ReglagesEtalons& r) {
    QSettings s = parametres_programme();
    s.setValue(QStringLiteral("etalonnage/tolerance_ph"), r.tolerance_ph);
    s.setValue(QStringLiteral("etalonnage/tolerance_conductivite_pourcent"),
               r.tolerance_conductivite_pourcent);
    s.setValue(QStringLiteral("etalonnage/temperature_c"), r.temperature_c);
}

} // namespace melvorin
