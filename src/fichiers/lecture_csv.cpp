#include "fichiers/lecture_csv.h"

#include "common/lecture_nombre.h"
#include "common/utf8.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/utf16.h"

#include <algorithm>
#include <optional>

namespace melvorin {
namespace {

constexpr std::string_view marque_utf8 = "\xEF\xBB\xBF";

EchecLecturePoints echec_ligne(std::size_t ligne, const std::string& probleme) {
    return {"Ligne " + std::to_string(ligne) + " : " + probleme};
}

// One record: its fields and the number of the line it starts on.
struct Enregistrement {
    std::vector<std::string> champs;
    std::size_t ligne;
};

// Splits the text into records of fields: ";" between fields, CR LF or LF between records, and
// double quotes around a field that holds either (a doubled quote inside stands for one).
std::variant<std::vector<Enregistrement>, EchecLecturePoints> decouper(std::string_view texte) {
    std::vector<Enregistrement> enregistrements;
    Enregistrement courant{{std::string()}, 1};
    std::size_t ligne = 1;
    bool entre_guillemets = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        std::string& champ = courant.champs.back();
        if (entre_guillemets) {
            if (c == '"' && i + 1 < texte.size() && texte[i + 1] == '"') {
                champ += '"';
                ++i;
            } else if (c == '"') {
                entre_guillemets = false;
            } else {
                ligne += c == '\n' ? 1 : 0;
                champ += c;
            }
        } else if (c == '"' && champ.empty()) {
            entre_guillemets = true;
        } else if (c == ';') {
            courant.champs.emplace_back();
        } else if (c == '\n' || (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')) {
            i += c == '\r' ? 1 : 0;
            enregistrements.push_back(std::move(courant));
            ++ligne;
            courant = Enregistrement{{std::string()}, ligne};
        } else {
            champ += c;
        }
    }
    if (entre_guillemets) {
        return echec_ligne(courant.ligne, "un guillemet ouvert n'est jamais refermé.");
    }
    if (courant.champs.size() > 1 || !courant.champs.front().empty()) {
        enregistrements.push_back(std::move(courant)); // a last record without a line end
    }
    // Blank lines at the end, as a spreadsheet may leave them (";" for a row of empty cells).
    const auto vide = [](const Enregistrement& enregistrement) {
        return std::all_of(enregistrement.champs.begin(), enregistrement.champs.end(),
                           [](const std::string& champ) { return retirer_blancs(champ).empty(); });
    };
    while (!enregistrements.empty() && vide(enregistrements.back())) {
        enregistrements.pop_back();
    }
    return enregistrements;
}

// A spreadsheet writes empty fields after the last column when a column further right once held
// something ("Volume (mL);pH;", "12,5;4,2;"): they are dropped, down to the two columns.
void retirer_champs_vides_finaux(std::vector<Enregistrement>& enregistrements) {
    for (Enregistrement& enregistrement : enregistrements) {
        while (enregistrement.champs.size() > 2 &&
               retirer_blancs(enregistrement.champs.back()).empty()) {
            enregistrement.champs.pop_back();
        }
    }
}

std::optional<double> lire_champ_nombre(std::string champ) {
    std::replace(champ.begin(), champ.end(), ',', '.');
    return lire_nombre(champ);
}

std::string guillemets(std::string_view texte) {
    return "« " + std::string(texte) + " »";
}

} // namespace

std::variant<std::string, EchecLecturePoints> texte_du_fichier(std::string_view octets,
                                                               const std::string& encodage) {
    // "Unicode text", as a spreadsheet saves it: UTF-16 behind its byte-order mark.
    for (const bool gros_boutiste : {false, true}) {
        const std::string_view marque =
            gros_boutiste ? marque_utf16_gros_boutiste : marque_utf16_petit_boutiste;
        if (octets.substr(0, marque.size()) == marque) {
            auto texte = utf16_vers_utf8(octets.substr(marque.size()), gros_boutiste);
            if (!texte) {
                return EchecLecturePoints{"le fichier se dit en UTF-16 (texte Unicode) mais ne "
                                          "l'est pas."};
            }
            return std::move(*texte);
        }
    }
    if (octets.substr(0, marque_utf8.size()) == marque_utf8) {
        octets.remove_prefix(marque_utf8.size());
        if (!est_utf8_valide(octets)) {
            return EchecLecturePoints{"le fichier se dit en UTF-8 mais ne l'est pas."};
        }
        return std::string(octets);
    }
    if (est_utf8_valide(octets)) {
        return std::string(octets);
    }
    auto texte = decoder_texte(octets, encodage);
    if (const auto* echec = std::get_if<EchecEncodage>(&texte)) {
        return EchecLecturePoints{echec->description};
    }
    return std::get<std::string>(std::move(texte));
}

std::variant<std::vector<PointMesure>, EchecLecturePoints>
lire_points_csv(std::string_view texte, std::string_view xlabel, std::string_view ylabel) {
    auto decoupage = decouper(texte);
    if (const auto* echec = std::get_if<EchecLecturePoints>(&decoupage)) {
        return *echec;
    }
    auto& enregistrements = std::get<std::vector<Enregistrement>>(decoupage);
    retirer_champs_vides_finaux(enregistrements);
    const std::string en_tete_attendu = std::string(xlabel) + ";" + std::string(ylabel);
    if (enregistrements.empty()) {
        return EchecLecturePoints{"Le fichier est vide."};
    }
    const Enregistrement& en_tete = enregistrements.front();
    if (en_tete.champs.size() != 2 || en_tete.champs[0] != xlabel || en_tete.champs[1] != ylabel) {
        std::string lu;
        for (std::size_t i = 0; i < en_tete.champs.size(); ++i) {
            lu += (i > 0 ? ";" : "") + en_tete.champs[i];
        }
        return echec_ligne(en_tete.ligne, "l'en-tête " + guillemets(lu) +
                                              " n'est pas celui de cette fenêtre (" +
                                              guillemets(en_tete_attendu) + ").");
    }
    if (enregistrements.size() == 1) {
        return EchecLecturePoints{"Le fichier ne contient aucun point."};
    }
    std::vector<PointMesure> points;
    points.reserve(enregistrements.size() - 1);
    for (std::size_t i = 1; i < enregistrements.size(); ++i) {
        const Enregistrement& enregistrement = enregistrements[i];
        if (enregistrement.champs.size() != 2) {
            return echec_ligne(enregistrement.ligne,
                               std::to_string(enregistrement.champs.size()) +
                                   (enregistrement.champs.size() > 1 ? " champs" : " champ") +
                                   " au lieu de 2 (abscisse ; ordonnée).");
        }
        PointMesure point{0, 0};
        for (std::size_t k = 0; k < 2; ++k) {
            if (retirer_blancs(enregistrement.champs[k]).empty()) {
                return echec_ligne(enregistrement.ligne, k == 0 ? "l'abscisse est manquante."
                                                                : "l'ordonnée est manquante.");
            }
            const auto valeur = lire_champ_nombre(enregistrement.champs[k]);
            if (!valeur) {
                return echec_ligne(enregistrement.ligne,
                                   guillemets(enregistrement.champs[k]) + " n'est pas un nombre.");
            }
            (k == 0 ? point.abscisse : point.ordonnee) = *valeur;
        }
        inserer_point(points, point);
    }
    return points;
}

} // namespace melvorin
