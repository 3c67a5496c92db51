/*
 * Writes in French what a chain's calibration gave, or why it was refused. A refusal becomes one
 * sentence, worded for buffers or for conductivity solutions. A result becomes its slope, its
 * offset and, when there is one, its linearity, followed by advice chosen from the same verdicts.
 * No state is kept: the texts depend only on the calibration and the chain passed in.
 */
#include "experience/textes_etalonnage.h"

#include "common/texte_nombre.h"

#include <cmath>

namespace melvorin {
namespace {

std::string nombre(double valeur, int decimales) {
    return avec_virgules_decimales(formater_fixe(valeur, decimales));
}

// The slope takes the feminine and the offset the masculine, to agree with "pente" and "décalage".
// A refusal leaves the switch for the last return.
std::string verdict(Verdict v, bool feminin) {
    switch (v) {
    case Verdict::bon:
        return feminin ? "bonne" : "bon";
    case Verdict::acceptable:
        return "acceptable";
    case Verdict::refuse:
        break;
    }
    return feminin ? "hors des limites (refusée)" : "hors des limites (refusé)";
}

// The tests are independent, so several pieces of advice can add up. Each starts with its own line
// break, which lets the heading be put in front only when there is something to say, and the whole
// be appended as it is.
std::string conseils(const EtalonnageChaine& e, bool ph) {
    std::string texte;
    if (e.verdict_pente != Verdict::bon) {
        texte +=
            "\n• La pente dépend de la tension d'alimentation de la carte : vérifiez son câble "
            "USB, branchez-la directement sur un port de l'ordinateur (sans rallonge ni "
            "concentrateur).";
    }
    if (e.verdict_decalage != Verdict::bon) {
        texte += ph ? "\n• Étalonnez d'abord le pH-mètre lui-même avec ses boutons (tampon 7), "
                      "puis recommencez."
                    : "\n• Réglez le zéro du conductimètre lui-même (cellule sèche, dans l'air), "
                      "puis recommencez.";
    }
    // The deviation counts in both directions and the limit itself passes: −0.06 pH brings the
    // advice, 0.05 does not. Without a linearity the test is skipped before the value is read.
    if (e.linearite && std::abs(*e.linearite) > linearite_max_ph) {
        texte += "\n• Le tampon du milieu s'écarte de la droite : un tampon est peut-être usé ou "
                 "pollué, renouvelez-le.";
    }
    if (!e.applicable()) {
        texte += "\n• Cet étalonnage n'est pas appliqué : les mesures gardent la conversion "
                 "habituelle.";
    }
    return texte.empty() ? texte : "\nConseils :" + texte;
}

} // namespace

std::string texte_refus_etalonnage(RefusEtalonnage refus, ChaineMesure chaine) {
    const bool ph = chaine == ChaineMesure::ph;
    switch (refus) {
    case RefusEtalonnage::trop_peu_d_etalons:
        return ph ? "Il faut lire au moins deux tampons." : "Il faut lire au moins deux solutions.";
    case RefusEtalonnage::valeurs_trop_proches:
        return ph ? "Deux tampons ont des valeurs trop proches (moins de 1 pH d'écart) : "
                    "choisissez des tampons différents, par exemple 4 et 7."
                  : "Les deux solutions ont des conductivités trop proches (moins de 5 % du "
                    "calibre d'écart) : prenez le zéro et une solution étalon.";
    case RefusEtalonnage::lecture_saturee:
        return ph ? "Une lecture est en dehors de l'échelle de l'appareil : vérifiez la sonde "
                    "et son branchement."
                  : "Une lecture est saturée : la solution est trop conductrice pour ce calibre, "
                    "choisissez le calibre 20 mS/cm.";
    // The inverted order is answered by the return after the switch, so a new refusal without its
    // own case would get that text.
    case RefusEtalonnage::ordre_inverse:
        break;
    }
    return ph ? "Le tampon le plus basique a donné la lecture la plus basse : les flacons ont-ils "
                "été inversés ?"
              : "La solution la plus conductrice a donné la lecture la plus basse : les solutions "
                "ont-elles été inversées ?";
}

std::string texte_resultat_etalonnage(const EtalonnageChaine& e, ChaineMesure chaine) {
    const bool ph = chaine == ChaineMesure::ph;
    // The finer conductivity calibre needs the third decimal: an offset of 0.012 mS/cm would read
    // 0.01 with two. The pH lines fix their own two decimals.
    const int decimales = chaine == ChaineMesure::calibre_2 ? 3 : 2;
    std::string texte = "Pente : " + nombre(e.pente_pourcent, 1) + " % de la pente nominale — " +
                        verdict(e.verdict_pente, true) + "\n";
    texte +=
        ph ? "Décalage à pH 7 : " + avec_virgules_decimales(formater_signe(e.decalage, 2)) +
                 " pH — "
           : "Décalage à zéro : " + avec_virgules_decimales(formater_signe(e.decalage, decimales)) +
                 " mS/cm — ";
    texte += verdict(e.verdict_decalage, false);
    if (e.linearite) {
        texte += "\nLinéarité (écart du tampon du milieu) : " +
                 avec_virgules_decimales(formater_signe(*e.linearite, 2)) + " pH";
    }
    return texte + conseils(e, ph);
}

} // namespace melvorin
