#include "fichiers/encodage_texte.h"

#ifdef _WIN32
#include "fichiers/page_de_code.h"

// Without the min and max macros, which would break std::min and std::max with Visual C++.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <charconv>
#else
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#endif

#include <algorithm>
#include <cctype>

namespace melvorin {
namespace {

std::optional<std::string>& encodage_remplacant() {
    static std::optional<std::string> encodage;
    return encodage;
}

bool meme_nom(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// UTF-8 under any of its names, Windows' code page 65001 included: the text is already in it.
bool est_utf8(std::string_view encodage) {
    return meme_nom(encodage, "UTF-8") || meme_nom(encodage, "UTF8") ||
           meme_nom(encodage, "CP65001");
}

std::variant<std::string, EchecEncodage> convertir(std::string_view texte_utf8,
                                                   const std::string& encodage);

// The length of the text up to its last byte outside ASCII: in an encoding that keeps ASCII as it
// is, only that much needs converting either way, and the rest is copied. The records of a file
// are digits and signs; only its header holds accented letters, so a million points stay fast.
std::size_t longueur_jusqu_au_dernier_non_ascii(std::string_view texte) {
    const auto dernier = std::find_if(texte.rbegin(), texte.rend(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return std::size_t(texte.rend() - dernier);
}

std::variant<std::string, EchecEncodage> decoder(std::string_view octets,
                                                 const std::string& encodage);

} // namespace

// Checked on a probe rather than assumed.
bool garde_l_ascii(const std::string& encodage) {
    if (est_utf8(encodage)) {
        return true;
    }
    constexpr std::string_view sonde = "AZaz09;,.+-\r\n \"";
    const auto resultat = convertir(sonde, encodage);
    const auto* octets = std::get_if<std::string>(&resultat);
    return octets && *octets == sonde;
}

std::variant<std::string, EchecEncodage> encoder_texte(std::string_view texte_utf8,
                                                       const std::string& encodage) {
    if (est_utf8(encodage)) {
        return std::string(texte_utf8);
    }
    const std::size_t longueur_a_convertir = longueur_jusqu_au_dernier_non_ascii(texte_utf8);
    if (longueur_a_convertir == texte_utf8.size() || !garde_l_ascii(encodage)) {
        return convertir(texte_utf8, encodage);
    }
    auto resultat = convertir(texte_utf8.substr(0, longueur_a_convertir), encodage);
    if (auto* octets = std::get_if<std::string>(&resultat)) {
        octets->append(texte_utf8.substr(longueur_a_convertir));
    }
    return resultat;
}

std::optional<EchecEncodage> decoder_texte_sur_place(std::string& octets,
                                                     const std::string& encodage) {
    if (est_utf8(encodage)) {
        return std::nullopt;
    }
    // In an encoding that keeps ASCII as it is, what follows the last byte outside ASCII is
    // already its own text.
    const std::size_t longueur =
        garde_l_ascii(encodage) ? longueur_jusqu_au_dernier_non_ascii(octets) : octets.size();
    if (longueur == 0) {
        return std::nullopt;
    }
    auto resultat = decoder(std::string_view(octets).substr(0, longueur), encodage);
    if (auto* echec = std::get_if<EchecEncodage>(&resultat)) {
        return std::move(*echec);
    }
    octets.replace(0, longueur, std::get<std::string>(resultat));
    return std::nullopt;
}

std::variant<std::string, EchecEncodage> decoder_texte(std::string_view octets,
                                                       const std::string& encodage) {
    std::string texte(octets);
    if (auto echec = decoder_texte_sur_place(texte, encodage)) {
        return std::move(*echec);
    }
    return texte;
}

void remplacer_encodage_fichiers(std::optional<std::string> encodage) {
    encodage_remplacant() = std::move(encodage);
}

#ifdef _WIN32

namespace {

// The code page of a name such as "CP1252".
std::optional<unsigned> page_de_code(const std::string& encodage) {
    if (encodage.size() <= 2 || !meme_nom(std::string_view(encodage).substr(0, 2), "CP")) {
        return std::nullopt;
    }
    unsigned page = 0;
    const char* const fin = encodage.data() + encodage.size();
    const auto [position, erreur] = std::from_chars(encodage.data() + 2, fin, page);
    if (erreur != std::errc() || position != fin) {
        return std::nullopt;
    }
    return page;
}

std::variant<std::string, EchecEncodage> convertir(std::string_view texte_utf8,
                                                   const std::string& encodage) {
    const auto page = page_de_code(encodage);
    if (!page) {
        return EchecEncodage{"l'encodage des fichiers de ce système (" + encodage +
                             ") est inconnu."};
    }
    return encoder_page_de_code(texte_utf8, *page);
}

std::variant<std::string, EchecEncodage> decoder(std::string_view octets,
                                                 const std::string& encodage) {
    const auto page = page_de_code(encodage);
    if (!page) {
        return EchecEncodage{"l'encodage des fichiers de ce système (" + encodage +
                             ") est inconnu."};
    }
    return decoder_page_de_code(octets, *page);
}

} // namespace

std::string encodage_fichiers() {
    if (encodage_remplacant()) {
        return *encodage_remplacant();
    }
    return "CP" + std::to_string(GetACP());
}

#else

namespace {

std::variant<std::string, EchecEncodage> iconv_entre(std::string_view texte, const std::string& de,
                                                     const std::string& vers);

std::variant<std::string, EchecEncodage> convertir(std::string_view texte_utf8,
                                                   const std::string& encodage) {
    return iconv_entre(texte_utf8, "UTF-8", encodage);
}

std::variant<std::string, EchecEncodage>
iconv_entre(std::string_view texte_utf8, const std::string& de, const std::string& vers) {
    const std::string& encodage = de == "UTF-8" ? vers : de;
    iconv_t conversion = iconv_open(vers.c_str(), de.c_str());
    if (conversion == iconv_t(-1)) {
        return EchecEncodage{"l'encodage des fichiers de ce système (" + encodage +
                             ") est inconnu."};
    }
    std::string sortie(texte_utf8.size() * 4 + 16, '\0');
    char* entree = const_cast<char*>(texte_utf8.data());
    std::size_t reste_entree = texte_utf8.size();
    char* ecriture = sortie.data();
    std::size_t reste_sortie = sortie.size();
    const std::size_t resultat =
        iconv(conversion, &entree, &reste_entree, &ecriture, &reste_sortie);
    const int erreur = errno;
    iconv_close(conversion);
    if (resultat == std::size_t(-1)) {
        const std::string_view reste(entree, reste_entree);
        if (erreur == EILSEQ) {
            return echec_caractere_impossible(reste, encodage);
        }
        return EchecEncodage{"le texte n'a pas pu être converti dans l'encodage " + encodage + "."};
    }
    // glibc's iconv counts characters it could only approximate; none are allowed here.
    if (resultat > 0) {
        return EchecEncodage{"certains caractères ne peuvent pas être écrits dans l'encodage des "
                             "fichiers de ce système (" +
                             encodage + ")."};
    }
    sortie.resize(sortie.size() - reste_sortie);
    return sortie;
}

std::variant<std::string, EchecEncodage> decoder(std::string_view octets,
                                                 const std::string& encodage) {
    auto texte = iconv_entre(octets, encodage, "UTF-8");
    if (std::holds_alternative<EchecEncodage>(texte)) {
        return EchecEncodage{"le fichier n'est ni en UTF-8 ni dans l'encodage des fichiers de ce "
                             "système (" +
                             encodage + ")."};
    }
    return texte;
}

} // namespace

std::string encodage_fichiers() {
    if (encodage_remplacant()) {
        return *encodage_remplacant();
    }
    const std::string encodage = nl_langinfo(CODESET);
    // The plain C/POSIX locale names ASCII; files are written as UTF-8 there.
    if (encodage.empty() || encodage == "ANSI_X3.4-1968" || encodage == "ASCII") {
        return "UTF-8";
    }
    return encodage;
}

#endif

} // namespace melvorin
