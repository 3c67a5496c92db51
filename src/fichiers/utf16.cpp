#include "fichiers/utf16.h"

#include <cstdint>

namespace melvorin {
namespace {

void ajouter_utf8(std::string& texte, std::uint32_t point) {
    if (point < 0x80) {
        texte += char(point);
    } else if (point < 0x800) {
        texte += char(0xC0 | (point >> 6));
        texte += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        texte += char(0xE0 | (point >> 12));
        texte += char(0x80 | ((point >> 6) & 0x3F));
        texte += char(0x80 | (point & 0x3F));
    } else {
        texte += char(0xF0 | (point >> 18));
        texte += char(0x80 | ((point >> 12) & 0x3F));
        texte += char(0x80 | ((point >> 6) & 0x3F));
        texte += char(0x80 | (point & 0x3F));
    }
}

} // namespace

std::optional<std::string> utf16_vers_utf8(std::string_view octets, bool gros_boutiste) {
    if (octets.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unite = [&](std::size_t i) {
        const auto a = std::uint32_t(static_cast<unsigned char>(octets[i]));
        const auto b = std::uint32_t(static_cast<unsigned char>(octets[i + 1]));
        return gros_boutiste ? (a << 8) | b : (b << 8) | a;
    };
    std::string texte;
    texte.reserve(octets.size() / 2);
    for (std::size_t i = 0; i < octets.size(); i += 2) {
        const std::uint32_t premiere = unite(i);
        if (premiere >= 0xDC00 && premiere <= 0xDFFF) {
            return std::nullopt; // a second half without its first
        }
        if (premiere >= 0xD800 && premiere <= 0xDBFF) {
            if (i + 3 >= octets.size()) {
                return std::nullopt;
            }
            const std::uint32_t seconde = unite(i + 2);
            if (seconde < 0xDC00 || seconde > 0xDFFF) {
                return std::nullopt;
            }
            ajouter_utf8(texte, 0x10000 + ((premiere - 0xD800) << 10) + (seconde - 0xDC00));
            i += 2;
            continue;
        }
        ajouter_utf8(texte, premiere);
    }
    return texte;
}

} // namespace melvorin
