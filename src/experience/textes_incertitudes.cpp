/*
 * Builds the blocks of text that show an uncertainty assessment, for a calibration line or for a
 * titration. The kind of result held in the assessment picks the first blocks; the comparison with
 * a reference follows when there is one, and the type B uncertainties close the list. The report's
 * text is made from the same blocks, so both say the same thing. The `virgule` flag is passed down
 * to each number written. Blocks with draws keep a pointer into the assessment, which must
 * therefore outlive them unchanged.
 */
#include "experience/textes_incertitudes.h"

#include "analyse/ecriture_resultat.h"
#include "analyse/lectures_saturees.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace melvorin {
namespace {

// The unit of K = σ / c, with σ in mS/cm and c in mol/L.
constexpr const char* unite_k = "mS⋅cm⁻¹⋅L⋅mol⁻¹";

// Replaces each point in the text, so it must be given a number alone: a whole sentence would lose
// its full stops.
std::string avec_virgule(std::string texte, bool virgule) {
    if (virgule) {
        std::replace(texte.begin(), texte.end(), '.', ',');
    }
    return texte;
}

// Four significant digits, for a value quoted beside a formula.
std::string quatre_chiffres(double valeur, bool virgule) {
    // The g format counts significant digits and drops trailing zeros: 12.3456 gives 12.35 and
    // 0.1000 gives 0.1.
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.4g", valeur);
    return avec_virgule(tampon, virgule);
}

// A value of the draws, one decimal finer than their standard deviation's last digit: enough to
// tell the mean and the bounds apart, whatever the spread (10.0031 and 10.0052 mL).
std::string au_pas_des_tirages(double valeur, double ecart_type, bool virgule) {
    // Written as a negation so that NaN is caught along with zero and negative values: no decimal
    // place can be drawn from such a spread.
    if (!(ecart_type > 0) || !std::isfinite(ecart_type)) {
        return quatre_chiffres(valeur, virgule);
    }
    // If the deviation is rounded to 2 decimals, the value gets 3. A wide spread can give a
    // negative count, which is held at 0 because printf takes a negative precision as none given
    // and would write six decimals.
    const int decimales = std::max(0, arrondir_incertitude(ecart_type).decimales + 1);
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", decimales, valeur);
    return avec_virgule(tampon, virgule);
}

// The draws behind a block's result: their lines, "Monte-Carlo (10000 tirages) : moyenne
// 10.031 mL, écart-type 0.021 mL", "95 % des tirages entre 9.990 et 10.072 mL." and the draws the
// method refused, and their histogram beside the block.
void ajouter_monte_carlo(BlocResultats& bloc, const ResultatMonteCarlo& tirages,
                         std::string_view unite, bool virgule) {
    // The unit carries its own leading space, so a quantity without one, such as the pKa, leaves
    // no gap before the punctuation.
    const std::string u = unite.empty() ? std::string() : " " + std::string(unite);
    const auto nombre = [&](double valeur) {
        return au_pas_des_tirages(valeur, tirages.ecart_type, virgule);
    };
    // The number announced is that of the draws made, accepted and refused together: 9990 and 10
    // give 10000. The mean and the bounds share the decimals set by the deviation, so they can be
    // compared digit by digit.
    bloc.lignes.push_back("Monte-Carlo (" + std::to_string(tirages.acceptes + tirages.refuses) +
                          " tirages) : moyenne " + nombre(tirages.moyenne) + u + ", écart-type " +
                          deux_chiffres(tirages.ecart_type, virgule) + u);
    bloc.lignes.push_back("95 % des tirages entre " + nombre(tirages.quantile_2_5) + " et " +
                          nombre(tirages.quantile_97_5) + u + ".");
    if (tirages.refuses > 0) {
        bloc.lignes.push_back(std::to_string(tirages.refuses) +
                              " tirages refusés par la méthode (non comptés).");
    }
    // The address is kept, not a copy: `tirages` must belong to the assessment, never to a local
    // variable of the caller.
    bloc.tirages = &tirages;
}

// The line through the origin, u(K) by type A, and the affine fit beside it that says whether
// the origin is justified.
BlocResultats bloc_droite(const IncertitudeDroiteOrigine& droite, bool virgule) {
    BlocResultats bloc{"Droite d'étalonnage", {}, nullptr, {}};
    bloc.lignes = {
        "Modèle utilisé : σ = K × c, la droite passant par l'origine (celle de la régression "
        "linéaire).",
        texte_resultat("K", droite.K, droite.u_K, unite_k, virgule),
        "u(K) = s / √(Σc²), avec s = √(Σ(σ − K·c)² / (n − 1)) = " +
            deux_chiffres(droite.s, virgule) + " mS/cm sur n = " + std::to_string(droite.n) +
            " étalons (type A).",
    };
    // The affine fit is only a check on the model: whatever its verdict, K stays that of the line
    // through the origin.
    if (droite.affine) {
        const AjustementAffine& affine = *droite.affine;
        bloc.lignes.push_back("Pour comparaison, l'ajustement affine σ = a × c + b donne " +
                              texte_resultat("b", affine.b, affine.u_b, "mS/cm", virgule) + ".");
        bloc.lignes.push_back(
            affine.passe_par_origine()
                ? "|b| ≤ 2 u(b) : b est compatible avec 0, la droite passant par l'origine est "
                  "justifiée."
                : "|b| > 2 u(b) : les points ne passent pas par l'origine. Vérifiez les étalons "
                  "et le zéro de l'appareil avant d'utiliser la droite.");
    }
    bloc.residus = true;
    return bloc;
}

// The unknown's concentration read on the line, by propagation and by Monte-Carlo.
BlocResultats bloc_inconnue(const BilanEtalonnage& etalonnage, double sigma, bool virgule) {
    // The caller has checked that the unknown is there; dereferencing it when empty would be
    // undefined.
    const ConcentrationInconnue& c = *etalonnage.inconnue;
    BlocResultats inconnue{"Concentration de la solution inconnue", {}, nullptr, "c (mol/L)"};
    inconnue.lignes = {
        texte_resultat("σ", sigma, etalonnage.u_sigma, "mS/cm", virgule) +
            " (u(σ) = pas/√12 ⊕ précision/√3)",
        "Par propagation : c = σ / K, u(c) = c × √((u(σ)/σ)² + (u(K)/K)²)",
        texte_resultat("c", c.c, c.u_propagation, "mol/L", virgule),
    };
    // The draws change only the uncertainty of the final line: its value stays the c computed from
    // σ / K, not the mean of the draws, so the two results differ by their u alone.
    if (c.monte_carlo) {
        ajouter_monte_carlo(inconnue, *c.monte_carlo, "mol/L", virgule);
        inconnue.lignes.push_back(
            "Par Monte-Carlo (σ et K tirés selon des lois normales) : " +
            texte_resultat("c", c.c, c.monte_carlo->ecart_type, "mol/L", virgule));
    }
    // An extrapolated concentration is still given; the warning comes after it.
    if (c.hors_domaine) {
        inconnue.lignes.push_back(
            "Attention : σ est hors du domaine d'étalonnage. La concentration est extrapolée, "
            "et la loi de Kohlrausch ne vaut que pour les solutions diluées.");
    }
    return inconnue;
}

void ajouter_blocs_etalonnage(const BilanEtalonnage& etalonnage, const BilanIncertitudes& bilan,
                              bool virgule, std::vector<BlocResultats>& blocs) {
    // The variant holds either a refusal or the line. Without a line there is no K to read a
    // concentration with, so the refusal ends the blocks here, before the unknown is looked at.
    if (const auto* refus = std::get_if<RefusIncertitudeK>(&etalonnage.droite)) {
        blocs.push_back({"Droite d'étalonnage",
                         {*refus == RefusIncertitudeK::trop_peu_de_points
                              ? "Il faut au moins 3 étalons pour évaluer u(K)."
                              : "Les concentrations des étalons sont toutes nulles : pas de "
                                "droite."},
                         nullptr,
                         {}});
        return;
    }
    blocs.push_back(bloc_droite(std::get<IncertitudeDroiteOrigine>(etalonnage.droite), virgule));
    if (!etalonnage.inconnue) {
        blocs.push_back({"Solution inconnue",
                         {"Entrez ou mesurez sa conductivité σ pour obtenir sa concentration."},
                         nullptr,
                         {}});
        return;
    }
    // An unknown's result must go with a σ in the settings, since that optional is dereferenced
    // here.
    blocs.push_back(bloc_inconnue(etalonnage, *bilan.reglages.sigma_inconnue, virgule));
}

void ajouter_blocs_titrage(const BilanTitrage& titrage, const BilanIncertitudes& bilan,
                           bool virgule, std::vector<BlocResultats>& blocs) {
    BlocResultats ve{"Volume à l'équivalence", {}, nullptr, "V_E (mL)"};
    ve.lignes.push_back("Méthode : " + nom_methode(titrage.methode) + ".");
    // C_A and the pKa both rest on V_E, so without an equivalence the block gives the refusal and
    // the two others are left out.
    if (!titrage.equivalence) {
        ve.lignes.push_back(titrage.refus);
        blocs.push_back(std::move(ve));
        return;
    }
    const IncertitudeEquivalence& e = *titrage.equivalence;
    ve.lignes.push_back(texte_resultat("V_E", e.v_e, e.u, "mL", virgule));
    ve.lignes.push_back("u(V_E) = √(u₁² + u₂² + u₃²), avec :");
    ve.lignes.push_back("u₁ = " + deux_chiffres(e.u_tirages, virgule) +
                        " mL, écart-type des tirages (chaque lecture tirée selon u(lecture)" +
                        (e.volumes_tires ? ", chaque volume selon u(V)" : "") + ") ;");
    // A zero u₂ stands for the method of the two lines, which has no grid term. For the
    // derivative, a step of 0.5 mL gives 0.5 / (2√3), about 0.144 mL before rounding.
    ve.lignes.push_back(e.u_grille > 0
                            ? "u₂ = pas / (2√3) = " + deux_chiffres(e.u_grille, virgule) +
                                  " mL, la dérivée ne situe V_E qu'entre deux mesures (pas de " +
                                  quatre_chiffres(e.pas_local, virgule) + " mL) ;"
                            : "u₂ = 0, les deux droites passent entre de nombreux points ;");
    // Each of the two burette readings brings u(V), and they add in quadrature: u(V) = 0.03 mL
    // gives about 0.042 mL.
    ve.lignes.push_back("u₃ = √2 × u(V) = " + deux_chiffres(e.u_burette, virgule) +
                        " mL, V_E est la différence de deux lectures de la burette.");
    ajouter_monte_carlo(ve, *e.tirages, "mL", virgule);
    // Moving the block leaves its draws pointer valid, since it points into the assessment and not
    // into the block.
    blocs.push_back(std::move(ve));

    if (titrage.titre) {
        const ConcentrationTitree& t = *titrage.titre;
        const ReglagesIncertitudes& r = bilan.reglages;
        BlocResultats ca{"Concentration titrée", {}, nullptr, "C_A (mol/L)"};
        ca.lignes = {
            "C_A = (a/b) × C_B × V_E / V_A, avec a = " + quatre_chiffres(r.a, virgule) + ", b = " +
                quatre_chiffres(r.b, virgule) + ", C_B = " + quatre_chiffres(r.c_b, virgule) +
                " mol/L, V_A = " + quatre_chiffres(r.v_a, virgule) + " mL",
            "Par propagation : u(C_A) = C_A × √((u(C_B)/C_B)² + (u(V_E)/V_E)² + (u(V_A)/V_A)²)",
            texte_resultat("C_A", t.c_a, t.u_propagation, "mol/L", virgule),
        };
        // As for the unknown solution, the draws give a second u(C_A) around the same C_A, not a
        // second value.
        if (t.monte_carlo) {
            ajouter_monte_carlo(ca, *t.monte_carlo, "mol/L", virgule);
            ca.lignes.push_back(
                "Par Monte-Carlo (V_A, C_B et V_E tirés) : " +
                texte_resultat("C_A", t.c_a, t.monte_carlo->ecart_type, "mol/L", virgule));
        }
        blocs.push_back(std::move(ca));
    }
    if (titrage.pka) {
        BlocResultats pka{"pKa (pH à la demi-équivalence)", {}, nullptr, "pKa"};
        // The pKa has no uncertainty by propagation: its u is the deviation of the draws, or 0
        // when there are none.
        const double u = titrage.pka->tirages ? titrage.pka->tirages->ecart_type : 0;
        pka.lignes = {"pKa = pH lu sur la courbe à V_E / 2 (acide faible seulement).",
                      texte_resultat("pKa", titrage.pka->pka, u, "", virgule)};
        if (titrage.pka->tirages) {
            ajouter_monte_carlo(pka, *titrage.pka->tirages, "", virgule);
        }
        blocs.push_back(std::move(pka));
    }
}

BlocResultats bloc_type_b(const Experience& experience, const BilanIncertitudes& bilan,
                          bool virgule) {
    const IncertitudesTypeB& u = bilan.type_b;
    const ReglagesIncertitudes& r = bilan.reglages;
    const std::string unite =
        experience.ordonnee.unite.empty() ? "" : " " + std::string(experience.ordonnee.unite);
    BlocResultats bloc{"Incertitudes de type B utilisées", {}, nullptr, {}};
    std::string lecture =
        "Lecture : pas du convertisseur / √12 = " + deux_chiffres(u.u_convertisseur, virgule) +
        unite;
    // The absolute and the percentage precision can each bring a term. The percentage one is also
    // written when both are zero, so that the line always states a precision: 0.02 and 0 % give
    // the absolute term alone, 0 and 0 % give "0 % de la lecture".
    if (r.precision_appareil_absolue > 0) {
        lecture += " ⊕ précision / √3 = " + deux_chiffres(u.u_precision, virgule) + unite;
    }
    if (r.precision_appareil_pourcent > 0 || r.precision_appareil_absolue == 0) {
        lecture += " ⊕ précision / √3 = " +
                   deux_chiffres(r.precision_appareil_pourcent / std::sqrt(3.0), virgule) +
                   " % de la lecture";
    }
    // The calibration of the chain, while one applies: its term and where it comes from.
    if (u.u_etalonnage_absolue > 0) {
        lecture +=
            " ⊕ étalonnage de la chaîne = " + deux_chiffres(u.u_etalonnage_absolue, virgule) +
            unite;
    }
    // The relative term is held as a fraction and written in percent: 0.004 becomes 0.4 %. The
    // absolute term above is already in the quantity's unit.
    if (u.u_etalonnage_relative > 0) {
        lecture += " ⊕ étalonnage de la chaîne = " +
                   deux_chiffres(100 * u.u_etalonnage_relative, virgule) + " % de la lecture";
    }
    bloc.lignes.push_back(lecture + ".");
    if (u.u_etalonnage_absolue > 0 || u.u_etalonnage_relative > 0) {
        bloc.lignes.push_back("Étalonnage de la chaîne : tolérance des étalons / √3 et dispersion "
                              "de leurs lectures stabilisées, reportées le long de la droite "
                              "d'étalonnage.");
    }
    // The burette, the pipette and the titrant belong to titrations only. With a graduation of 0.1
    // mL and a tolerance of 0.05 mL, the formula written gives u(V) of about 0.041 mL.
    if (!experience.analyses.droite_origine) {
        bloc.lignes.push_back("Lecture de la burette : u(V) = √((graduation/2)²/3 + "
                              "tolérance²/3) = " +
                              deux_chiffres(u.u_volume, virgule) + " mL.");
        bloc.lignes.push_back(
            "Pipette : u(V_A) = tolérance / √3 = " + deux_chiffres(u.u_v_a, virgule) + " mL.");
        bloc.lignes.push_back(
            "Titrant : u(C_B) = " + quatre_chiffres(r.u_relative_c_b_pourcent, virgule) +
            " % de C_B = " + deux_chiffres(u.u_c_b, virgule) + " mol/L.");
    }
    return bloc;
}

} // namespace

// No method gives an empty name. The switch has no default, which lets a compiler warn when a
// method is added without its text.
std::string nom_methode(MethodeEquivalence methode) {
    switch (methode) {
    case MethodeEquivalence::deux_droites:
        return "intersection des deux droites";
    case MethodeEquivalence::derivee:
        return "maximum de la dérivée dpH/dV";
    case MethodeEquivalence::aucune:
        break;
    }
    return {};
}

std::string deux_chiffres(double valeur, bool virgule) {
    // Zero, negative, infinite and NaN values have no leading digit to round to, so they are
    // written as they are: 0 gives "0".
    if (!(valeur > 0) || !std::isfinite(valeur)) {
        return avec_virgule(quatre_chiffres(valeur, false), virgule);
    }
    // Rounded up, as every u is written: the same u reads the same on every line.
    const IncertitudeArrondie arrondie = arrondir_incertitude(valeur);
    char tampon[64];
    // The rounded value is printed, not the original, or printf would round to nearest and could
    // undo the rounding up. The decimals are held at 0 for a large u, as a negative precision
    // would be ignored.
    std::snprintf(tampon, sizeof tampon, "%.*f", std::max(0, arrondie.decimales), arrondie.valeur);
    return avec_virgule(tampon, virgule);
}

std::vector<BlocResultats> blocs_resultats(const Experience& experience,
                                           const BilanIncertitudes& bilan, bool virgule) {
    std::vector<BlocResultats> blocs;
    // Both branches add at least one block, even on a refusal. The front() below relies on it, and
    // the note on the readings set aside thus lands under the main result.
    if (const auto* etalonnage = std::get_if<BilanEtalonnage>(&bilan.resultats)) {
        ajouter_blocs_etalonnage(*etalonnage, bilan, virgule, blocs);
    } else {
        ajouter_blocs_titrage(std::get<BilanTitrage>(bilan.resultats), bilan, virgule, blocs);
    }
    if (bilan.mesures_ecartees > 0) {
        blocs.front().lignes.push_back(texte_mesures_ecartees(bilan.mesures_ecartees));
    }
    // The main result is a pair, the value then its u. Without one, or without a reference in the
    // settings, there is no comparison.
    const auto principal = bilan.resultat_principal();
    if (bilan.reglages.reference && principal) {
        // z from the numbers written, so that a student finds it again by hand: the result as
        // its line writes it (to the decimal place of its u rounded up), and that u.
        const EcartNormaliseEcrit z =
            ecart_normalise_ecrit(principal->first, *bilan.reglages.reference, principal->second);
        const std::string nom = experience.analyses.droite_origine ? "c" : "C_A";
        // The verdict tests `z.valeur`, while the line shows its written form. A z equal to the
        // limit is compatible. The texts spell out the 2, so they must change along with
        // `ecart_normalise_max`.
        blocs.push_back(
            {"Comparaison à la valeur de référence",
             {"z = |" + nom + " − " + nom + "_réf| / u(" + nom + ") = |" +
                  avec_virgule(z.mesure, virgule) + " − " + avec_virgule(z.reference, virgule) +
                  "| / " + avec_virgule(z.u, virgule) + " = " +
                  avec_virgule(z.valeur_ecrite, virgule),
              z.valeur <= ecart_normalise_max
                  ? "z ≤ 2 : le résultat est compatible avec la valeur de référence."
                  : "z > 2 : le résultat n'est pas compatible avec la valeur de référence."},
             nullptr,
             {}});
    }
    blocs.push_back(bloc_type_b(experience, bilan, virgule));
    return blocs;
}

std::string texte_pour_compte_rendu(const Experience& experience, const BilanIncertitudes& bilan) {
    std::string texte(experience.titre_fenetre);
    texte += "\n";
    // The report is always written with decimal commas. Only titles and lines are taken, so the
    // histograms are not in it, and a blank line comes before each block.
    for (const BlocResultats& bloc : blocs_resultats(experience, bilan, true)) {
        texte += "\n" + bloc.titre + "\n";
        for (const std::string& ligne : bloc.lignes) {
            texte += ligne + "\n";
        }
    }
    return texte;
}

} // namespace melvorin
