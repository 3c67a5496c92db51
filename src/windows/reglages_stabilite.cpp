#include "windows/reglages_stabilite.h"

#include "experience/pratique_mesures.h"

#include <QSettings>
#include <QString>

#include <cmath>

namespace melvorin {
namespace {

QString groupe(const Experience& experience) {
    return critere_par_defaut(experience).bande_relative > 0
               ? QStringLiteral("stabilite/conductivite")
               : QStringLiteral("stabilite/ph");
}

QSettings reglages() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Melvorin"),
                     QStringLiteral("Melvorin"));
}

// A stored number, or the default when it is missing, not a number or out of its range.
double lire(QSettings& s, const QString& cle, double defaut, double min, double max) {
    bool ok = false;
    const double valeur = s.value(cle).toDouble(&ok);
    return ok && std::isfinite(valeur) && valeur >= min && valeur <= max ? valeur : defaut;
}

} // namespace

CritereStabilite lire_critere(const Experience& experience) {
    const CritereStabilite defaut = critere_par_defaut(experience);
    QSettings s = reglages();
    s.beginGroup(groupe(experience));
    CritereStabilite critere = defaut;
    critere.fenetre_s = lire(s, QStringLiteral("fenetre_s"), defaut.fenetre_s, 1, 120);
    critere.bande_absolue = lire(s, QStringLiteral("bande_absolue"), defaut.bande_absolue, 0, 1);
    critere.bande_relative =
        lire(s, QStringLiteral("bande_relative"), defaut.bande_relative, 0, 0.2);
    critere.attente_min_s = lire(s, QStringLiteral("attente_min_s"), defaut.attente_min_s, 0, 600);
    critere.attente_max_s =
        lire(s, QStringLiteral("attente_max_s"), defaut.attente_max_s, critere.attente_min_s, 3600);
    return critere;
}

void garder_critere(const Experience& experience, const CritereStabilite& critere) {
    QSettings s = reglages();
    s.beginGroup(groupe(experience));
    s.setValue(QStringLiteral("fenetre_s"), critere.fenetre_s);
    s.setValue(QStringLiteral("bande_absolue"), critere.bande_absolue);
    s.setValue(QStringLiteral("bande_relative"), critere.bande_relative);
    s.setValue(QStringLiteral("attente_min_s"), critere.attente_min_s);
    s.setValue(QStringLiteral("attente_max_s"), critere.attente_max_s);
}

} // namespace melvorin
