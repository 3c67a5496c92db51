#include "fichiers/page_de_code.h"

#ifdef _WIN32

// Without the min and max macros, which would break std::min and std::max with Visual C++.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <optional>

namespace melvorin {
namespace {

std::string nom_page(unsigned page) {
    return "CP" + std::to_string(page);
}

EchecEncodage echec_systeme(const char* etape, unsigned page) {
    return {std::string("la conversion du texte ") + etape + " (" + nom_page(page) +
            ") a échoué (erreur Windows " + std::to_string(GetLastError()) + ")."};
}

// UTF-16 from UTF-8 or from the code page; nothing on a failure of the system's call.
std::optional<std::wstring> vers_utf16(std::string_view texte, unsigned page, DWORD drapeaux) {
    if (texte.empty()) {
        return std::wstring();
    }
    const int taille =
        MultiByteToWideChar(page, drapeaux, texte.data(), int(texte.size()), nullptr, 0);
    if (taille <= 0) {
        return std::nullopt;
    }
    std::wstring large(std::size_t(taille), L'\0');
    if (MultiByteToWideChar(page, drapeaux, texte.data(), int(texte.size()), large.data(),
                            taille) != taille) {
        return std::nullopt;
    }
    return large;
}

struct Conversion {
    std::string octets;
    bool substitution = false;
};

std::optional<Conversion> depuis_utf16(std::wstring_view large, unsigned page) {
    if (large.empty()) {
        return Conversion{};
    }
    const ReglagesConversion reglages = reglages_conversion(page);
    BOOL substitution = FALSE;
    BOOL* const signal = reglages.signaler_substitution ? &substitution : nullptr;
    const int taille = WideCharToMultiByte(page, reglages.drapeaux, large.data(), int(large.size()),
                                           nullptr, 0, nullptr, signal);
    if (taille <= 0) {
        return std::nullopt;
    }
    Conversion conversion{std::string(std::size_t(taille), '\0')};
    if (WideCharToMultiByte(page, reglages.drapeaux, large.data(), int(large.size()),
                            conversion.octets.data(), taille, nullptr, signal) != taille) {
        return std::nullopt;
    }
    conversion.substitution = substitution != FALSE;
    return conversion;
}

// Whether the code page holds the text exactly: converted without a substitute, and read back to
// the same characters (which also catches a best-fit mapping on pages that take no flags).
bool tient_dans_la_page(std::wstring_view large, unsigned page) {
    const auto conversion = depuis_utf16(large, page);
    if (!conversion || conversion->substitution) {
        return false;
    }
    const auto relu = vers_utf16(conversion->octets, page, 0);
    return relu && *relu == large;
}

// The first character of the text that the page cannot hold, in UTF-8; empty when each one
// alone fits (a page whose bytes depend on what precedes them).
std::string premier_caractere_impossible(std::wstring_view large, unsigned page) {
    for (std::size_t i = 0; i < large.size();) {
        const bool paire =
            IS_HIGH_SURROGATE(large[i]) && i + 1 < large.size() && IS_LOW_SURROGATE(large[i + 1]);
        const std::wstring_view caractere = large.substr(i, paire ? 2 : 1);
        i += caractere.size();
        if (caractere[0] < 0x80 || tient_dans_la_page(caractere, page)) {
            continue;
        }
        const int taille = WideCharToMultiByte(CP_UTF8, 0, caractere.data(), int(caractere.size()),
                                               nullptr, 0, nullptr, nullptr);
        std::string utf8(std::size_t(std::max(taille, 0)), '\0');
        WideCharToMultiByte(CP_UTF8, 0, caractere.data(), int(caractere.size()), utf8.data(),
                            taille, nullptr, nullptr);
        return utf8;
    }
    return {};
}

} // namespace

ReglagesConversion reglages_conversion(unsigned page) {
    const bool sans_drapeaux = page == 42 || page == 65000 || page == page_utf8 || page == 54936 ||
                               (page >= 50220 && page <= 50229) || (page >= 57002 && page <= 57011);
    if (sans_drapeaux) {
        return {0, false};
    }
    return {WC_NO_BEST_FIT_CHARS, true};
}

std::variant<std::string, EchecEncodage> encoder_page_de_code(std::string_view texte_utf8,
                                                              unsigned page) {
    if (page == page_utf8) {
        return std::string(texte_utf8);
    }
    const auto large = vers_utf16(texte_utf8, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (!large) {
        return echec_systeme("depuis l'UTF-8", page);
    }
    const auto conversion = depuis_utf16(*large, page);
    if (!conversion) {
        // An unknown page, or one that refuses some character outright.
        const std::string caractere = premier_caractere_impossible(*large, page);
        if (!caractere.empty()) {
            return echec_caractere_impossible(caractere, nom_page(page));
        }
        return echec_systeme("vers l'encodage des fichiers de ce système", page);
    }
    const auto relu = vers_utf16(conversion->octets, page, 0);
    if (conversion->substitution || !relu || *relu != *large) {
        const std::string caractere = premier_caractere_impossible(*large, page);
        if (!caractere.empty()) {
            return echec_caractere_impossible(caractere, nom_page(page));
        }
        return EchecEncodage{"certains caractères ne peuvent pas être écrits dans l'encodage des "
                             "fichiers de ce système (" +
                             nom_page(page) + ")."};
    }
    return conversion->octets;
}

std::variant<std::string, EchecEncodage> decoder_page_de_code(std::string_view octets,
                                                              unsigned page) {
    if (page == page_utf8) {
        return std::string(octets);
    }
    const auto large = vers_utf16(octets, page, MB_ERR_INVALID_CHARS);
    if (!large) {
        return EchecEncodage{"le fichier n'est ni en UTF-8 ni dans l'encodage des fichiers de ce "
                             "système (" +
                             nom_page(page) + ")."};
    }
    if (large->empty()) {
        return std::string();
    }
    const int taille = WideCharToMultiByte(CP_UTF8, 0, large->data(), int(large->size()), nullptr,
                                           0, nullptr, nullptr);
    std::string utf8(std::size_t(std::max(taille, 0)), '\0');
    if (taille <= 0 || WideCharToMultiByte(CP_UTF8, 0, large->data(), int(large->size()),
                                           utf8.data(), taille, nullptr, nullptr) != taille) {
        return echec_systeme("vers l'UTF-8", page);
    }
    return utf8;
}

} // namespace melvorin

#endif
