// The number text tables, shared by the Qt tests and by the Windows test program (which runs the
// same code built by another compiler and library): texts read as numbers, texts refused, and the
// plain text and the fixed and g formats of chosen doubles. No Qt here.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace melvorin::test {

// Pairs one accepted text with the double it must read as. `attendu` is usually a literal
// converted by the compiler, so the tables hold the reader to the same nearest-double rounding.
struct CasLecture {
    const char* nom;
    // Raw bytes, usually ASCII, but some rows put UTF-8 spaces around the number.
    std::string texte;
    double attendu; // compared bit for bit, or any NaN
};

struct CasRefus {
    const char* nom;
    // Must be a `std::string`, because two rows contain a nul. A `const char*` would end there,
    // turning "1\0" "2" into plain "1", a valid number, and the refusal would no longer be tested.
    std::string texte;
};

// Serves two tables with different rules: `cas_textes_simples` writes 12.5 and 2.0 as "12.5" and
// "2.0", while `cas_formats_g` writes 10.0 as "10". A row can't be moved between them without
// checking its text.
struct CasTexte {
    const char* nom;
    double valeur;
    const char* attendu;
};

struct CasFixe {
    const char* nom;
    double valeur;
    // Digits wanted after the point. Rows with 2 are also run through `formater_2f` by the Qt
    // test.
    int decimales;
    const char* attendu;
};

namespace valeurs {
inline constexpr double inf = std::numeric_limits<double>::infinity();
// Not equal even to itself, so a test expecting it has to use `std::isnan` or compare texts.
inline constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
// The smallest positive double, 2^-1074 or about 4.94e-324. Its shortest text that reads back is
// "5e-324", while six significant digits give "4.94066e-324".
inline constexpr double denormal_min = std::numeric_limits<double>::denorm_min();
inline constexpr double double_max = std::numeric_limits<double>::max();
// The NaN that 0.0 / 0.0 gives on x86: its sign bit is set, and printf writes it "-nan".
inline const double nan_negatif = std::copysign(nan_, -1.0);
} // namespace valeurs

// Texts that must yield a value. A number out of range is not a refusal: too large gives an
// infinity and too small gives a zero, both with the sign of the text. Blanks are dropped at both
// ends only, Unicode ones included; a blank inside is in the table of refusals.
inline std::vector<CasLecture> cas_lectures_acceptees() {
    using namespace valeurs;
    // Several rows sit on a rounding edge. 9007199254740993 is 2^53 + 1, midway between two
    // doubles, and goes to the even one, 2^53. 1.7976931348623159e308 lies just past the midpoint
    // above the largest double, so it becomes infinite. The immense exponents don't fit in a
    // 64-bit integer, so a reader must bound them while it accumulates digits. Literals are cut
    // after a hexadecimal escape because such an escape takes every hexadecimal digit that
    // follows: "\xA012" would be one escape.
    return {
        {"decimal", "12.5", 12.5},
        {"entier", "15", 15.0},
        {"signe plus", "+5", 5.0},
        {"signe moins", "-3.25", -3.25},
        {"point final", "5.", 5.0},
        {"point initial", ".5", 0.5},
        {"moins point initial", "-.5", -0.5},
        {"exposant", "1e5", 1e5},
        {"exposant E signe", "2.5E-3", 2.5e-3},
        {"exposant plus", "1e+2", 100.0},
        {"point et exposant", "5.e1", 50.0},
        {"zeros en tete", "007.50", 7.5},
        {"blancs autour", "  \t1.21\r\n", 1.21},
        {"blancs ascii rares", "\v\f1.21\x1c", 1.21},
        {"espace insecable",
         "\xC2\xA0"
         "12.5\xE2\x80\xAF",
         12.5},
        {"espace ideographique",
         "\xE3\x80\x80"
         "3",
         3.0},
        {"zero negatif", "-0", -0.0},
        {"inf", "inf", inf},
        {"Infinity", "Infinity", inf},
        {"-Infinity", "-Infinity", -inf},
        {"+iNf", "+iNf", inf},
        {"nan", "nan", nan_},
        {"NaN", "NaN", nan_},
        {"-nan", "-nan", -nan_},
        {"arrondi au plus proche", "0.1", 0.1},
        {"1.21 au bit pres", "1.21", 1.21},
        {"plus grand double", "1.7976931348623157e308", double_max},
        {"depassement", "1e999", inf},
        {"depassement negatif", "-1e999", -inf},
        {"juste au-dessus du max", "1.7976931348623159e308", inf},
        {"exposant immense", "1e99999999999999999999999", inf},
        {"sous-depassement", "1e-999", 0.0},
        {"sous-depassement negatif", "-1e-999", -0.0},
        {"exposant immense negatif", "7e-99999999999999999999", 0.0},
        {"plus petit normal", "2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"plus petit denormal", "4.9e-324", denormal_min},
        // Exactly half the smallest subnormal goes to the even neighbour, zero; a hair above it
        // goes to the subnormal.
        {"moitie du denormal",
         "2.4703282292062327208828439643411068618252990130716238221279284125033775"
         "3635104375932649918180817996189898282347722858865463328355177969898199387"
         "3980053909390631503565951557022639229085839244910518443593180284993653615"
         "2500319370457678249219365623669863658480757001585769269903706311928279558"
         "5513329278343384093519780155312465972635795746227664652728272200563740064"
         "8549997709659947045402082816622623785739345073633900796776193057750674017"
         "6324673600968951340535537458516661134223766678604162159680461914467291840"
         "3005300575308490487653917113865916462395249126236538818796362393732804238"
         "9101867234849766823508986338858792562830275599565752445550725518931369083"
         "6254779186948667994968324049705821028513185451396213837722826145437693412"
         "532098591327667236328125e-324",
         0.0},
        {"un peu plus que la moitie", "2.4703282292062328e-324", denormal_min},
        {"egalite vers le pair", "9007199254740993", 9007199254740992.0},
        // 134 zeros after the point, then a digit: 1e-135, brought back by the exponent.
        {"longue suite de chiffres", "0." + std::string(134, '0') + "1e100", 1e-35},
    };
}

inline std::vector<CasRefus> cas_lectures_refusees() {
    using namespace std::string_literals;
    // The whole text has to be a number: "1.21 V" and "infinityy" start with a valid one and are
    // still refused. The `s` suffix keeps the full length, so "1.21\0"s has five characters, the
    // last a nul. "1\0" and "2" are separate literals because "\02" would be a single octal
    // escape. The full-width digit and the Unicode minus show that only ASCII digits and signs
    // count.
    return {
        {"vide", ""},
        {"blancs seuls", "   "},
        {"virgule decimale", "12,5"},
        {"blanc interieur", "1 000"},
        {"hexadecimal", "0x10"},
        {"unite", "1.21 V"},
        {"separateur souligne", "1_000"},
        {"nan avec charge", "nan(123)"},
        {"point seul", "."},
        {"signe seul", "-"},
        {"deux signes", "+-1"},
        {"signe puis blanc", "- 1"},
        {"deux points", "1.2.3"},
        {"exposant sans chiffre", "1e"},
        {"exposant signe sans chiffre", "1e+"},
        {"exposant sans mantisse", "e5"},
        {"point et exposant seuls", ".e5"},
        {"exposant decimal", "1e2.5"},
        {"mot incomplet", "infinit"},
        {"mot prolonge", "infinityy"},
        {"mot inconnu", "abc"},
        {"nul au milieu", "1\0"
                          "2"s},
        {"nul a la fin", "1.21\0"s},
        {"chiffres pleine chasse", "\xEF\xBC\x91"},
        {"signe moins unicode", "\xE2\x88\x92"
                                "1"},
        {"octet invalide", "\xFF"
                           "1"},
    };
}

inline std::vector<CasTexte> cas_textes_simples() {
    using namespace valeurs;
    // The text has the fewest digits that read back to the same double, so rounding errors of a
    // calculation show: 0.11 * 20 / 5 gives "0.44000000000000006". Whole values in fixed notation
    // end in ".0", and exponents have at least two digits. 1e15 still has its 16 digits written
    // out, while 1e16 becomes "1e+16". Zero keeps its sign, but a NaN loses it.
    return {
        {"0.5", 0.5, "0.5"},
        {"0.0001", 0.0001, "0.0001"},
        {"123.456", 123.456, "123.456"},
        {"entier 2", 2.0, "2.0"},
        {"entier 15", 15.0, "15.0"},
        {"zero", 0.0, "0.0"},
        {"zero negatif", -0.0, "-0.0"},
        {"12.5", 12.5, "12.5"},
        {"0.484", 1.21 * 2 / 5, "0.484"},
        {"0.0005", 0.0005, "0.0005"},
        {"5e-05", 0.00005, "5e-05"},
        {"2.5e-05", 0.000025, "2.5e-05"},
        {"1e-05", 1e-5, "1e-05"},
        {"1.5e-07", 1.5e-7, "1.5e-07"},
        {"negatif scientifique", -1.5e-7, "-1.5e-07"},
        {"chiffres complets", 0.052000000000000005, "0.052000000000000005"},
        {"0.11 V calibre 20", 0.11 * 20 / 5, "0.44000000000000006"},
        {"0.01 V pH", 0.01 * 14 / 5, "0.028000000000000004"},
        {"0.1+0.2", 0.1 + 0.2, "0.30000000000000004"},
        // Boundaries of the fixed notation: decimal exponents -5, -4, 15 and 16.
        {"exposant -5", 1.234e-5, "1.234e-05"},
        {"exposant -5 haut", 9.9999e-5, "9.9999e-05"},
        {"exposant -4", 1.234e-4, "0.0001234"},
        {"exposant 15", 1e15, "1000000000000000.0"},
        {"exposant 15 demi", 1.5e15, "1500000000000000.0"},
        {"exposant 15 haut", 9999999999999998.0, "9999999999999998.0"},
        {"exposant 16", 1e16, "1e+16"},
        {"exposant 16 demi", 1.5e16, "1.5e+16"},
        {"exposant 17", 123456789012345678.0, "1.2345678901234568e+17"},
        {"exposant 22", 1e22, "1e+22"},
        {"exposant 100", 1e100, "1e+100"},
        {"plus grand double", double_max, "1.7976931348623157e+308"},
        {"plus petit normal", std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {"plus petit denormal", denormal_min, "5e-324"},
        {"denormal negatif", -3 * denormal_min, "-1.5e-323"},
        {"inf", inf, "inf"},
        {"-inf", -inf, "-inf"},
        {"nan", nan_, "nan"},
        {"nan signe", nan_negatif, "nan"},
    };
}

inline std::vector<CasFixe> cas_formats_fixes() {
    using namespace valeurs;
    // Rounding works on the exact binary value, not on the decimal literal. 0.125 and 0.375 are
    // stored exactly, so they are true ties and go to the even digit: "0.12" and "0.38". 2.675 is
    // stored slightly below itself and gives "2.67". A negative value that rounds to zero keeps
    // its minus. The largest double takes 309 digits before the point, 312 characters with ".00",
    // which any fixed-size buffer must hold.
    return {
        {"egalite vers le pair bas", 0.125, 2, "0.12"},
        {"egalite vers le pair haut", 0.375, 2, "0.38"},
        {"2.675 sous la moitie", 2.675, 2, "2.67"},
        {"1.005 sous la moitie", 1.005, 2, "1.00"},
        {"tension", 1.21, 2, "1.21"},
        {"calibre 2", 1.21 * 2 / 5, 2, "0.48"},
        {"calibre 20", 1.21 * 20 / 5, 2, "4.84"},
        {"pH", 1.21 * 14 / 5, 2, "3.39"},
        {"negatif arrondi a zero", -0.004, 2, "-0.00"},
        {"zero negatif", -0.0, 2, "-0.00"},
        {"zero", 0.0, 4, "0.0000"},
        {"pente", 137.83333333333334, 4, "137.8333"},
        {"r2", 0.9999018, 4, "0.9999"},
        {"6 decimales", 0.005079, 6, "0.005079"},
        {"5e-7 sous la moitie", 5e-7, 6, "0.000000"},
        {"1.5e-6 au-dessus", 1.5e-6, 6, "0.000002"},
        {"denormal", denormal_min, 6, "0.000000"},
        {"denormal negatif", -denormal_min, 6, "-0.000000"},
        {"grand entier", 1e22, 2, "10000000000000000000000.00"},
        {"plus grand double", double_max, 2,
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760"
         "589558632766878171540458953514382464234321326889464182768467546703537516986049910576"
         "551282076245490090389328944075868508455133942304583236903222948165808559332123348274"
         "797826204144723168738177180919299881250404026184124858368.00"},
        {"inf", inf, 2, "inf"},
        {"-inf", -inf, 4, "-inf"},
        {"nan", nan_, 6, "nan"},
        {"nan signe", nan_negatif, 2, "nan"},
    };
}

inline std::vector<CasTexte> cas_formats_g() {
    using namespace valeurs;
    // Six significant digits, trailing zeros removed. The notation depends on the exponent after
    // rounding: 999999.5 rounds up to 1000000, whose exponent 6 is too large for fixed notation,
    // hence "1e+06", while 999999.4 stays "999999". Fixed notation covers exponents -4 to 5.
    return {
        {"zeros retires", 10.0, "10"},
        {"arrondi a 6 chiffres", 123456.7, "123457"},
        {"scientifique", 1234567.0, "1.23457e+06"},
        {"petit scientifique", 1.234e-5, "1.234e-05"},
        {"999999.5 passe a 1e+06", 999999.5, "1e+06"},
        {"999999.4 reste fixe", 999999.4, "999999"},
        {"100000", 100000.0, "100000"},
        {"1e6", 1e6, "1e+06"},
        {"0.0001 fixe", 0.0001, "0.0001"},
        {"1e-05 scientifique", 1e-5, "1e-05"},
        {"0.000123456789", 0.000123456789, "0.000123457"},
        {"zero", 0.0, "0"},
        {"zero negatif", -0.0, "-0"},
        {"12.5", 12.5, "12.5"},
        {"0.484", 1.21 * 2 / 5, "0.484"},
        {"0.44000000000000006", 0.11 * 20 / 5, "0.44"},
        {"0.1+0.2", 0.1 + 0.2, "0.3"},
        {"negatif", -2.5, "-2.5"},
        {"denormal", denormal_min, "4.94066e-324"},
        {"plus grand double", double_max, "1.79769e+308"},
        {"inf", inf, "inf"},
        {"-inf", -inf, "-inf"},
        {"nan", nan_, "nan"},
        {"nan signe", nan_negatif, "nan"},
    };
}

} // namespace melvorin::test
