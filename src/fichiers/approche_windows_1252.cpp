#include "fichiers/approche_windows_1252.h"

#include "common/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace melvorin {
namespace {

// The characters of Windows-1252's 0x80–0x9F row: with ASCII and Latin-1 (U+00A0–U+00FF), what
// the page holds.
constexpr std::array<char32_t, 27> rangee_80_9f{
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool dans_la_page(char32_t point) {
    return point < 0x80 || (point >= 0xA0 && point <= 0xFF) ||
           std::find(rangee_80_9f.begin(), rangee_80_9f.end(), point) != rangee_80_9f.end();
}

// Latin Extended-A (U+0100–U+017F), each as its base letter ('?' where two letters stand).
constexpr std::string_view latin_etendu_a =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo??RrRrRrSsS"
    "sSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Greek (U+0391–U+03C9) as the Latin letters a French text would write for them.
std::optional<std::string_view> lettre_grecque(char32_t point) {
    constexpr std::array<std::string_view, 25> capitales{
        "A", "B", "G", "D", "E", "Z", "E", "Th", "I",  "K",  "L",  "M", "N",
        "X", "O", "P", "R", "",  "S", "T", "U",  "Ph", "Kh", "Ps", "O"};
    constexpr std::array<std::string_view, 25> minuscules{
        "a", "b", "g", "d", "e", "z", "e", "th", "i",  "k",  "l",  "\u00b5", "n",
        "x", "o", "p", "r", "s", "s", "t", "u",  "ph", "kh", "ps", "o"};
    if (point >= 0x0391 && point <= 0x03A9 && point != 0x03A2) {
        return capitales[point - 0x0391];
    }
    if (point >= 0x03B1 && point <= 0x03C9) {
        return minuscules[point - 0x03B1];
    }
    return std::nullopt;
}

std::optional<std::string> equivalent(char32_t point) {
    if (point >= 0x2080 && point <= 0x2089) { // ₀ … ₉
        return std::string(1, char('0' + (point - 0x2080)));
    }
    if (point == 0x2070 || (point >= 0x2074 && point <= 0x2079)) { // ⁰, ⁴ … ⁹
        return std::string(1, char('0' + (point - 0x2070)));
    }
    switch (point) {
    case 0x00B9: // ¹ ² ³, which the page holds, written plain with the others
        return "1";
    case 0x00B2:
        return "2";
    case 0x00B3:
        return "3";
    case 0x207A:
    case 0x208A:
        return "+";
    case 0x207B:
    case 0x208B:
    case 0x2212: // −
    case 0x2010:
    case 0x2011:
        return "-";
    case 0x207D:
    case 0x208D:
        return "(";
    case 0x207E:
    case 0x208E:
        return ")";
    case 0x2032:
        return "'";
    case 0x2192:
        return "->";
    case 0x2264:
        return "<=";
    case 0x2265:
        return ">=";
    case 0x2248:
        return "~";
    case 0x221E:
        return "inf";
    case 0x0132:
        return "IJ";
    case 0x0133:
        return "ij";
    default:
        break;
    }
    if (point >= 0x0100 && point <= 0x017F && latin_etendu_a[point - 0x0100] != '?') {
        return std::string(1, latin_etendu_a[point - 0x0100]);
    }
    if (const auto grecque = lettre_grecque(point); grecque && !grecque->empty()) {
        return std::string(*grecque);
    }
    return std::nullopt;
}

char32_t point_de_code(std::string_view sequence) {
    const auto octet = [&](std::size_t i) { return char32_t(std::uint8_t(sequence[i])); };
    switch (sequence.size()) {
    case 1:
        return octet(0);
    case 2:
        return (octet(0) & 0x1F) << 6 | (octet(1) & 0x3F);
    case 3:
        return (octet(0) & 0x0F) << 12 | (octet(1) & 0x3F) << 6 | (octet(2) & 0x3F);
    default:
        return (octet(0) & 0x07) << 18 | (octet(1) & 0x3F) << 12 | (octet(2) & 0x3F) << 6 |
               (octet(3) & 0x3F);
    }
}

} // namespace

std::variant<std::string, CaractereSansEquivalent> approcher_windows_1252(std::string_view utf8) {
    std::string approche;
    approche.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t longueur = std::max<std::size_t>(1, longueur_sequence_utf8(utf8));
        const std::string_view sequence = utf8.substr(0, longueur);
        utf8.remove_prefix(std::min(longueur, utf8.size()));
        const char32_t point = point_de_code(sequence);
        // ¹ ² ³ are in the page, but written plain like the other superscripts.
        if (dans_la_page(point) && point != 0x00B9 && point != 0x00B2 && point != 0x00B3) {
            approche += sequence;
            continue;
        }
        const std::optional<std::string> remplacant = equivalent(point);
        if (!remplacant) {
            return CaractereSansEquivalent{std::string(sequence)};
        }
        approche += *remplacant;
    }
    return approche;
}

} // namespace melvorin
