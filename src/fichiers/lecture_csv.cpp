#include "fichiers/lecture_csv.h"

#include "common/lecture_nombre.h"
#include "common/utf8.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/utf16.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>

namespace melvorin {
namespace {

constexpr std::string_view marque_utf8 = "\xEF\xBB\xBF";

EchecLecturePoints echec_ligne(std::size_t ligne, const std::string& probleme) {
    return {"Ligne " + std::to_string(ligne) + " : " + probleme};
}

// Blank as the number reading sees it. Most fields begin with a digit or a sign: one byte tells,
// and only the others go through the full rule (Unicode white space included).
bool est_blanc(std::string_view champ) {
    if (!champ.empty()) {
        const auto premier = static_cast<unsigned char>(champ.front());
        if (premier > ' ' && premier < 0x7F) {
            return false;
        }
    }
    return retirer_blancs(champ).empty();
}

std::string guillemets(std::string_view texte) {
    return "« " + std::string(texte) + " »";
}

// One record as read: its fields, the number of the line it starts on, and whether every field
// is blank. Empty fields at its end are dropped down to two: a spreadsheet writes "12,5;4,2;"
// when a column further right once held something.
struct Enregistrement {
    std::vector<std::string_view> champs;
    std::size_t ligne = 1;
    bool vide = true;
};

// Reads the records one at a time without copying the text: ";" between fields, CR LF or LF
// between records, and double quotes around a field that holds either (a doubled quote inside
// stands for one; text after the closing quote belongs to the field). Only a field that had to
// be unescaped is copied, into storage of its own.
class Lecteur {
public:
    // `separateur`: ";" as the export writes, or "," as a spreadsheet set to English may re-save.
    explicit Lecteur(std::string_view texte, char separateur = ';')
        : texte_(texte)
        , separateur_(separateur) {
        peut_finir_[static_cast<unsigned char>(separateur)] = true;
        peut_finir_[std::size_t('\n')] = peut_finir_[std::size_t('\r')] = true;
    }

    bool fini() const { return position_ >= texte_.size(); }

    // The next record into `enregistrement` (its storage reused), or the refusal of a quote
    // never closed.
    std::optional<EchecLecturePoints> suivant(Enregistrement& enregistrement) {
        enregistrement.champs.clear();
        enregistrement.ligne = ligne_;
        enregistrement.vide = true;
        while (true) {
            const auto champ = lire_champ();
            if (!champ) {
                return echec_ligne(enregistrement.ligne,
                                   "un guillemet ouvert n'est jamais refermé.");
            }
            enregistrement.champs.push_back(*champ);
            enregistrement.vide = enregistrement.vide && est_blanc(*champ);
            if (fini()) {
                break;
            }
            const char separateur = texte_[position_++];
            if (separateur != separateur_) {
                position_ += separateur == '\r' ? 1 : 0; // CR LF
                ++ligne_;
                break;
            }
        }
        auto& champs = enregistrement.champs;
        while (champs.size() > 2 && est_blanc(champs.back())) {
            champs.pop_back();
        }
        return std::nullopt;
    }

private:
    bool fin_de_champ(std::size_t position) const {
        const char c = texte_[position];
        return c == separateur_ || c == '\n' ||
               (c == '\r' && position + 1 < texte_.size() && texte_[position + 1] == '\n');
    }

    // The end of an unquoted field from `position`: the first separator, LF or CR LF. The bytes
    // that may end one are few: a table tells them apart without comparing each byte three times.
    std::size_t fin_du_champ(std::size_t position) const {
        while (position < texte_.size()) {
            if (peut_finir_[static_cast<unsigned char>(texte_[position])] &&
                fin_de_champ(position)) {
                break;
            }
            ++position;
        }
        return position;
    }

    // One field, up to the separator or line end after it (not consumed); nothing for a quote
    // never closed.
    std::optional<std::string_view> lire_champ() {
        if (position_ < texte_.size() && texte_[position_] == '"') {
            return lire_champ_entre_guillemets();
        }
        const std::size_t debut = position_;
        position_ = fin_du_champ(position_);
        return texte_.substr(debut, position_ - debut);
    }

    std::optional<std::string_view> lire_champ_entre_guillemets() {
        ++position_; // the opening quote
        std::string champ;
        std::size_t debut = position_;
        while (true) {
            const std::size_t guillemet = texte_.find('"', position_);
            if (guillemet == std::string_view::npos) {
                return std::nullopt;
            }
            ligne_ += std::size_t(std::count(texte_.begin() + std::ptrdiff_t(position_),
                                             texte_.begin() + std::ptrdiff_t(guillemet), '\n'));
            position_ = guillemet + 1;
            if (position_ < texte_.size() && texte_[position_] == '"') {
                champ.append(texte_.substr(debut, position_ - debut)); // with one quote
                ++position_;
                debut = position_;
                continue;
            }
            break;
        }
        const std::size_t fin_guillemets = position_ - 1;
        position_ = fin_du_champ(position_);
        if (champ.empty() && position_ == fin_guillemets + 1) {
            return texte_.substr(debut, fin_guillemets - debut); // nothing to unescape
        }
        champ.append(texte_.substr(debut, fin_guillemets - debut));
        champ.append(texte_.substr(fin_guillemets + 1, position_ - fin_guillemets - 1));
        copies_.push_back(std::move(champ));
        return std::string_view(copies_.back());
    }

    std::string_view texte_;
    char separateur_;
    // The bytes that may end a field: the separator, LF and CR.
    std::array<bool, 256> peut_finir_{};
    std::size_t position_ = 0;
    std::size_t ligne_ = 1;
    std::deque<std::string> copies_; // a deque keeps the addresses of the fields handed out
};

// The number of a field, a decimal comma read as a point. A field longer than any number the
// export writes (24 characters at most) and its blanks is none.
std::optional<double> lire_champ_nombre(std::string_view champ) {
    constexpr std::size_t longueur_max = 128;
    if (champ.size() > longueur_max) {
        return std::nullopt;
    }
    std::array<char, longueur_max> copie;
    std::replace_copy(champ.begin(), champ.end(), copie.begin(), ',', '.');
    return lire_nombre(std::string_view(copie.data(), champ.size()));
}

// The point of a record, or why it is none. With "," between fields, a decimal comma would
// split a number in two: the refusal says so.
std::variant<PointMesure, EchecLecturePoints> point_de(const Enregistrement& enregistrement,
                                                       char separateur = ';') {
    const std::size_t nombre = enregistrement.champs.size();
    if (nombre != 2) {
        return echec_ligne(
            enregistrement.ligne,
            std::to_string(nombre) + (nombre > 1 ? " champs" : " champ") +
                " au lieu de 2 (abscisse ; ordonnée)." +
                (separateur == ','
                     ? " Le fichier sépare ses champs par des virgules « , » : ses nombres "
                       "doivent s'écrire avec un point décimal. Réenregistrez-le avec le "
                       "séparateur « ; »."
                     : ""));
    }
    std::array<double, 2> valeurs{};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string_view champ = enregistrement.champs[k];
        if (retirer_blancs(champ).empty()) {
            return echec_ligne(enregistrement.ligne,
                               k == 0 ? "l'abscisse est manquante." : "l'ordonnée est manquante.");
        }
        const auto valeur = lire_champ_nombre(champ);
        if (!valeur) {
            return echec_ligne(enregistrement.ligne, guillemets(champ) + " n'est pas un nombre.");
        }
        valeurs[k] = *valeur;
    }
    return PointMesure{valeurs[0], valeurs[1]};
}

// The header must be the window's labels, as the export writes them.
std::optional<EchecLecturePoints> refus_en_tete(const Enregistrement& en_tete,
                                                std::string_view xlabel, std::string_view ylabel) {
    if (en_tete.champs.size() == 2 && en_tete.champs[0] == xlabel && en_tete.champs[1] == ylabel) {
        return std::nullopt;
    }
    std::string lu;
    for (std::size_t i = 0; i < en_tete.champs.size(); ++i) {
        lu += (i > 0 ? ";" : "") + std::string(en_tete.champs[i]);
    }
    const std::string attendu = std::string(xlabel) + ";" + std::string(ylabel);
    const bool virgules = en_tete.champs.size() == 1 && lu.find(',') != std::string::npos;
    EchecLecturePoints refus = echec_ligne(
        en_tete.ligne, "l'en-tête " + guillemets(lu) + " n'est pas celui de cette fenêtre (" +
                           guillemets(attendu) + ")." +
                           (virgules ? " Ses champs semblent séparés par « , » "
                                       "au lieu de « ; »."
                                     : ""));
    // Short labels of plain text, two or more: a file of another window, or a table of another
    // program's (the class's results exported). A binary file's first bytes are none.
    constexpr std::size_t longueur_max_libelle = 64;
    refus.en_tete_etranger =
        en_tete.champs.size() >= 2 &&
        std::all_of(en_tete.champs.begin(), en_tete.champs.end(), [](std::string_view champ) {
            return !champ.empty() && champ.size() <= longueur_max_libelle &&
                   std::none_of(champ.begin(), champ.end(), [](char c) {
                       return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                   });
        });
    return refus;
}

// The separator between fields: ";" as the export writes it, unless the header is the window's
// own with "," between its two labels (a spreadsheet set to English re-saved the file): then
// ",", the numbers being written with decimal points.
char separateur_du_fichier(std::string_view texte, std::string_view xlabel,
                           std::string_view ylabel) {
    Enregistrement en_tete;
    Lecteur point_virgule(texte);
    if (point_virgule.fini() || point_virgule.suivant(en_tete) ||
        !refus_en_tete(en_tete, xlabel, ylabel)) {
        return ';';
    }
    Lecteur virgule(texte, ',');
    if (!virgule.suivant(en_tete) && !refus_en_tete(en_tete, xlabel, ylabel)) {
        return ',';
    }
    return ';';
}

} // namespace

std::string tampon_de_lecture(std::size_t taille) {
    // Room for the header to grow when it is decoded in place (é takes one byte in Windows-1252,
    // two in UTF-8), so that the decoding moves the text instead of copying it elsewhere.
    constexpr std::size_t marge_decodage = 4096;
    std::string tampon;
    tampon.reserve(taille + marge_decodage);
    tampon.resize(taille);
    return tampon;
}

std::variant<std::string, EchecLecturePoints> texte_du_fichier(std::string octets,
                                                               const std::string& encodage) {
    const std::string_view debut(octets);
    // "Unicode text", as a spreadsheet saves it: UTF-16 behind its byte-order mark.
    for (const bool gros_boutiste : {false, true}) {
        const std::string_view marque =
            gros_boutiste ? marque_utf16_gros_boutiste : marque_utf16_petit_boutiste;
        if (debut.substr(0, marque.size()) == marque) {
            auto texte = utf16_vers_utf8(debut.substr(marque.size()), gros_boutiste);
            if (!texte) {
                return EchecLecturePoints{"le fichier se dit en UTF-16 (texte Unicode) mais ne "
                                          "l'est pas."};
            }
            return std::move(*texte);
        }
    }
    if (debut.substr(0, marque_utf8.size()) == marque_utf8) {
        if (!est_utf8_valide(debut.substr(marque_utf8.size()))) {
            return EchecLecturePoints{"le fichier se dit en UTF-8 mais ne l'est pas."};
        }
        octets.erase(0, marque_utf8.size());
        return octets;
    }
    if (est_utf8_valide(octets)) {
        return octets;
    }
    if (auto echec = decoder_texte_sur_place(octets, encodage)) {
        return EchecLecturePoints{echec->description};
    }
    return octets;
}

namespace {

// The points read, in data-set order: a stable sort keeps points of equal abscissas in their
// order in the file, as adding them one by one would. None: why.
std::variant<std::vector<PointMesure>, EchecLecturePoints>
conclure_lecture(std::vector<PointMesure> points, bool en_ordre, const Enregistrement& en_tete,
                 std::string_view xlabel, std::string_view ylabel) {
    if (points.empty()) {
        // Nothing but the header, or nothing but blank lines.
        if (en_tete.vide) {
            return EchecLecturePoints{"Le fichier est vide."};
        }
        if (auto refus = refus_en_tete(en_tete, xlabel, ylabel)) {
            return *refus;
        }
        return EchecLecturePoints{"Le fichier ne contient aucun point."};
    }
    if (!en_ordre) {
        std::stable_sort(points.begin(), points.end(),
                         [](const PointMesure& a, const PointMesure& b) {
                             return abscisse_avant(a.abscisse, b.abscisse);
                         });
    }
    return points;
}

} // namespace

// One pass over the text, records read in place; the points sorted once at the end if the file
// did not hold them in order.
std::variant<std::vector<PointMesure>, EchecLecturePoints>
lire_points_csv(std::string_view texte, std::string_view xlabel, std::string_view ylabel) {
    const char separateur = separateur_du_fichier(texte, xlabel, ylabel);
    Lecteur lecteur(texte, separateur);
    Enregistrement enregistrement;
    if (lecteur.fini()) {
        return EchecLecturePoints{"Le fichier est vide."};
    }
    if (auto echec = lecteur.suivant(enregistrement)) {
        return *echec;
    }
    const Enregistrement en_tete = enregistrement;
    std::vector<PointMesure> points;
    // One record a line: the count of line ends bounds the number of points.
    points.reserve(std::size_t(std::count(texte.begin(), texte.end(), '\n')) + 1);
    bool en_ordre = true;
    // Blank lines are fine at the end, as a spreadsheet may leave them (";" for a row of empty
    // cells): a blank record is refused only once a point follows it.
    std::optional<EchecLecturePoints> vide_en_attente;
    bool en_tete_verifie = false;
    while (!lecteur.fini()) {
        if (auto echec = lecteur.suivant(enregistrement)) {
            return *echec;
        }
        if (enregistrement.vide) {
            if (!vide_en_attente) {
                vide_en_attente =
                    std::get<EchecLecturePoints>(point_de(enregistrement, separateur));
            }
            continue;
        }
        if (!en_tete_verifie) {
            if (auto refus = refus_en_tete(en_tete, xlabel, ylabel)) {
                return *refus;
            }
            en_tete_verifie = true;
        }
        if (vide_en_attente) {
            return *vide_en_attente;
        }
        const auto point = point_de(enregistrement, separateur);
        if (const auto* echec = std::get_if<EchecLecturePoints>(&point)) {
            return *echec;
        }
        const PointMesure& nouveau = std::get<PointMesure>(point);
        en_ordre = en_ordre &&
                   (points.empty() || !abscisse_avant(nouveau.abscisse, points.back().abscisse));
        points.push_back(nouveau);
    }
    return conclure_lecture(std::move(points), en_ordre, en_tete, xlabel, ylabel);
}

} // namespace melvorin
