// The Qt-free code as it runs on Windows, built with MinGW-w64 and run under Wine: the export's
// encoding through the system's code pages (the Windows-only branch), the number texts read and
// written by another compiler's C++ library, and the CSV records of the three windows.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest.h>

#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"
#include "fichiers/encodage_texte.h"
#include "fichiers/enregistrements_csv.h"
#include "fichiers/lecture_csv.h"
#include "fichiers/page_de_code.h"
#include "tables_nombres.h"

#include <windows.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <variant>

using namespace melvorin;

namespace {

// Compares exact bytes and exact bits, not approximate values. Two helpers unwrap the encoder's
// result, one demanding text and the other a refusal, and either ends the test case when it finds
// the opposite. The cases follow the export's path, from points to CSV records to encoded bytes,
// then back through the file decoder and the CSV reader, before turning to number texts alone.
// Doubles are compared through their bits because == takes 0.0 and -0.0 for equal. The cases share
// no changing state, but some expect the system's ANSI code page to be 1252.
bool memes_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string octets_de(const std::variant<std::string, EchecEncodage>& resultat) {
    // The description is fetched only when the requirement fails, since doctest builds the message
    // lazily; on success the variant holds no EchecEncodage to read.
    REQUIRE_MESSAGE(std::holds_alternative<std::string>(resultat),
                    std::get<EchecEncodage>(resultat).description);
    return std::get<std::string>(resultat);
}

// The mirror of octets_de: an encoding that succeeds fails the test, and the description comes
// back so that a case can look for the character it names.
std::string refus_de(const std::variant<std::string, EchecEncodage>& resultat) {
    REQUIRE(std::holds_alternative<EchecEncodage>(resultat));
    return std::get<EchecEncodage>(resultat).description;
}

bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

const std::string en_tete_conduct = "Volume (en mL);Conductivit\xC3\xA9 (mS/cm)\r\n";

} // namespace

TEST_CASE("l'exemple de 60 octets en Windows-1252") {
    const std::string texte = ecrire_enregistrements("Volume (en mL)", "Conductivité (mS/cm)",
                                                     {{12.5, 0.484}, {15.0, 0.52}});
    // Header 35 + 2 bytes, then 10 + 2 and 9 + 2: 60 in all. In UTF-8 the é takes two bytes, which
    // would make 61.
    const std::string attendu = "Volume (en mL);Conductivit\xE9 (mS/cm)\r\n"
                                "12,5;0,484\r\n"
                                "15,0;0,52\r\n";
    CHECK(attendu.size() == 60);
    CHECK(octets_de(encoder_page_de_code(texte, 1252)) == attendu);
    // As the export calls it, with the name that encodage_fichiers() gives.
    CHECK(octets_de(encoder_texte(texte, "CP1252")) == attendu);
}

TEST_CASE("Windows-1251 refuse é et le nomme") {
    const std::string texte =
        ecrire_enregistrements("Volume (en mL)", "Conductivité (mS/cm)", {{1, 2}});
    // Windows-1251 has no é. The refusal also rules out a silent replacement by a plain e, which
    // the system's best-fit mapping could make.
    CHECK(contient(refus_de(encoder_page_de_code(texte, 1251)), "« é »"));
    CHECK(contient(refus_de(encoder_texte(texte, "CP1251")), "« é »"));
    // The pH window's labels are ASCII and pass on any code page.
    const std::string ph = ecrire_enregistrements("Volume (mL)", "pH", {{1, 7}});
    CHECK(octets_de(encoder_page_de_code(ph, 1251)) == ph);
}

TEST_CASE("un caractère absent de Windows-1252 est nommé, pas le premier non ASCII") {
    // The é comes first but exists in Windows-1252, so a search for the first non-ASCII character
    // would name the wrong one.
    const std::string texte = "Conductivité (mS⋅cm⁻¹);x\r\n";
    const std::string refus = refus_de(encoder_page_de_code(texte, 1252));
    CHECK_MESSAGE(contient(refus, "« ⋅ »"), refus);
    // The superscript three exists in Windows-1252, the superscript minus does not.
    CHECK(contient(refus_de(encoder_page_de_code("10⁻³", 1252)), "« ⁻ »"));
    CHECK(contient(refus_de(encoder_page_de_code("Ω", 1252)), "« Ω »"));
    // Characters outside the basic plane are named whole.
    CHECK(contient(refus_de(encoder_page_de_code("a\xF0\x9F\xA7\xAA", 1252)),
                   "« \xF0\x9F\xA7\xAA »"));
}

TEST_CASE("la page 65001 écrit l'UTF-8") {
    const std::string texte =
        ecrire_enregistrements("Concentration (mol/L)", "Conductivité (mS/cm)", {{0.002, 0.28}});
    // The records are already UTF-8, so the round trip through UTF-16 must return the same bytes,
    // with no byte order mark added.
    CHECK(octets_de(encoder_page_de_code(texte, 65001)) == texte);
    CHECK(octets_de(encoder_texte(texte, "CP65001")) == texte);
    CHECK(octets_de(encoder_texte(texte, "CP65001")).size() == texte.size());
}

TEST_CASE("une conversion impossible est un refus, jamais un texte vide") {
    const std::string texte = ecrire_enregistrements("Volume (mL)", "pH", {{1, 7}});
    // No such code page: the system's call fails.
    CHECK(!refus_de(encoder_page_de_code(texte, 12345)).empty());
    CHECK(!refus_de(encoder_texte(texte, "CP12345")).empty());
    // A name with no page number in it must also end in a refusal.
    CHECK(!refus_de(encoder_texte(texte, "PAS-UN-ENCODAGE")).empty());
    // Text that is not UTF-8 cannot be read in the first place.
    CHECK(!refus_de(encoder_page_de_code("pH \xFF", 1252)).empty());
}

// Wine accepts flags that Windows refuses (WC_NO_BEST_FIT_CHARS with code page 65001 works under
// Wine and fails on Windows), so what the code passes is checked, not only the result.
TEST_CASE("les réglages passés à WideCharToMultiByte") {
    // With these pages Windows rejects WC_NO_BEST_FIT_CHARS and the whole conversion fails, so the
    // flags must be zero.
    for (unsigned page : {65001u, 65000u, 54936u, 50220u, 50221u, 50222u, 50225u, 50227u, 50229u,
                          57002u, 57011u, 42u}) {
        CAPTURE(page);
        const ReglagesConversion reglages = reglages_conversion(page);
        CHECK(reglages.drapeaux == 0);
        CHECK(!reglages.signaler_substitution);
    }
    for (unsigned page : {1252u, 1251u, 1250u, 932u, 936u, 437u}) {
        CAPTURE(page);
        const ReglagesConversion reglages = reglages_conversion(page);
        // Without this flag a character absent from the page could become a lookalike and go
        // unreported; with it, the substitution is signalled and the export can refuse.
        CHECK(reglages.drapeaux == WC_NO_BEST_FIT_CHARS);
        CHECK(reglages.signaler_substitution);
    }
}

TEST_CASE("l'encodage des fichiers est la page de code ANSI du système") {
    // The expected bytes of the next case are Windows-1252 but are encoded with
    // encodage_fichiers(), so they hold only where this check does.
    CHECK(GetACP() == 1252); // Wine's default prefix
    CHECK(encodage_fichiers() == "CP" + std::to_string(GetACP()));
}

TEST_CASE("les enregistrements CSV des trois fenêtres") {
    struct Fenetre {
        const char* xlabel;
        const char* ylabel;
        std::vector<PointMesure> points;
        std::string attendu; // Windows-1252
    };
    // The values sit where the number format changes: 0.0005 stays decimal but 0.00005 becomes
    // 5e-05, whole numbers keep ",0" until 1e16 turns into 1e+16, -0.0 keeps its sign,
    // 0.052000000000000005 keeps all its digits, and infinities and NaN are written as words.
    const Fenetre fenetres[] = {
        {"Concentration (mol/L)",
         "Conductivité (mS/cm)",
         {{0.0005, 0.07}, {0.00005, 0.052000000000000005}, {0.000025, 0.0}},
         "Concentration (mol/L);Conductivit\xE9 (mS/cm)\r\n"
         "0,0005;0,07\r\n5e-05;0,052000000000000005\r\n2,5e-05;0,0\r\n"},
        {"Volume (en mL)",
         "Conductivité (mS/cm)",
         {{12.5, 0.484}, {15.0, -0.0}, {1e16, 1.21 * 20 / 5}},
         "Volume (en mL);Conductivit\xE9 (mS/cm)\r\n"
         "12,5;0,484\r\n15,0;-0,0\r\n1e+16;4,84\r\n"},
        {"Volume (mL)",
         "pH",
         {{0.0, 7.0}, {10.5, test::valeurs::inf}, {-test::valeurs::inf, test::valeurs::nan_}},
         "Volume (mL);pH\r\n0,0;7,0\r\n10,5;inf\r\n-inf;nan\r\n"},
    };
    for (const Fenetre& fenetre : fenetres) {
        CAPTURE(fenetre.xlabel);
        const std::string texte =
            ecrire_enregistrements(fenetre.xlabel, fenetre.ylabel, fenetre.points);
        CHECK(octets_de(encoder_texte(texte, encodage_fichiers())) == fenetre.attendu);
    }
}

TEST_CASE("un fichier exporté relu dans la page de code du système") {
    const std::vector<PointMesure> points = {{12.5, 0.484}, {15.0, 0.52}};
    const std::string octets = octets_de(encoder_texte(
        ecrire_enregistrements("Volume (en mL)", "Conductivité (mS/cm)", points), "CP1252"));
    // The byte 0xE9 followed by a space is not valid UTF-8, so the code page decides how the file
    // is read. The labels then match the UTF-8 ones given to lire_points_csv.
    const auto texte = texte_du_fichier(octets, encodage_fichiers());
    REQUIRE(std::holds_alternative<std::string>(texte));
    const auto relus =
        lire_points_csv(std::get<std::string>(texte), "Volume (en mL)", "Conductivité (mS/cm)");
    REQUIRE(std::holds_alternative<std::vector<PointMesure>>(relus));
    CHECK(std::get<std::vector<PointMesure>>(relus).size() == 2);
    // Exact equality is meant: "0,52" must read back as the very double that was written.
    CHECK(std::get<std::vector<PointMesure>>(relus)[1].ordonnee == 0.52);
    // Not UTF-8: read as the system's code page (é is 0xE9 in Windows-1252).
    const auto latin = texte_du_fichier("Conductivit\xE9", "CP1252");
    REQUIRE(std::holds_alternative<std::string>(latin));
    CHECK(std::get<std::string>(latin) == "Conductivité");
}

TEST_CASE("la lecture des nombres") {
    for (const test::CasLecture& cas : test::cas_lectures_acceptees()) {
        CAPTURE(cas.nom);
        const auto valeur = lire_nombre(cas.texte);
        // Must stop the case here, as the lines below dereference the value.
        REQUIRE(valeur.has_value());
        // NaN differs from itself and has many bit patterns, so it is tested by kind; the other
        // values must match bit for bit, the sign of zero included.
        if (std::isnan(cas.attendu)) {
            CHECK(std::isnan(*valeur));
        } else {
            CHECK(memes_bits(*valeur, cas.attendu));
        }
    }
    for (const test::CasRefus& cas : test::cas_lectures_refusees()) {
        CAPTURE(cas.nom);
        CHECK(!lire_nombre(cas.texte).has_value());
    }
}

TEST_CASE("les cinq textes des nombres") {
    for (const test::CasTexte& cas : test::cas_textes_simples()) {
        CAPTURE(cas.nom);
        CHECK(texte_nombre(cas.valeur) == cas.attendu);
    }
    for (const test::CasFixe& cas : test::cas_formats_fixes()) {
        CAPTURE(cas.nom);
        CHECK(formater_fixe(cas.valeur, cas.decimales) == cas.attendu);
        // The shortcuts for 2, 4 and 6 decimals must agree with the general function; other counts
        // go through formater_fixe alone.
        if (cas.decimales == 2) {
            CHECK(formater_2f(cas.valeur) == cas.attendu);
        } else if (cas.decimales == 4) {
            CHECK(formater_4f(cas.valeur) == cas.attendu);
        } else if (cas.decimales == 6) {
            CHECK(formater_6f(cas.valeur) == cas.attendu);
        }
    }
    for (const test::CasTexte& cas : test::cas_formats_g()) {
        CAPTURE(cas.nom);
        CHECK(formater_g(cas.valeur) == cas.attendu);
    }
}

// Every finite double, written as its plain text, reads back to the same bits with this
// compiler's library too, and so does its CSV text once the comma is a point again.
TEST_CASE("des doubles au hasard relus au bit près") {
    // The fixed seed gives the same values on every run, and the standard defines this generator's
    // output, so another compiler gets them too.
    std::mt19937_64 generateur(20261215);
    int verifies = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bits rather than a random range: this reaches very large and very small
        // exponents, subnormals and both signs.
        const double valeur = std::bit_cast<double>(generateur());
        // Infinities and NaN have all exponent bits set, about one pattern in 2048, so some 98 of
        // the 200000 are skipped.
        if (!std::isfinite(valeur)) {
            continue;
        }
        const std::string texte = texte_nombre(valeur);
        const auto relu = lire_nombre(texte);
        // A text that cannot be read counts as a failure before its value is touched. FAIL_CHECK
        // records the text and lets the loop go on.
        if (!relu || !memes_bits(*relu, valeur)) {
            FAIL_CHECK(texte);
        }
        std::string csv = nombre_csv(valeur);
        // Undoes the decimal comma, 12,5 to 12.5; the result must then equal the plain text
        // character for character.
        for (char& c : csv) {
            c = c == ',' ? '.' : c;
        }
        if (csv != texte) {
            FAIL_CHECK(csv);
        }
        ++verifies;
    }
    // Keeps the case from passing on skipped values: about 199900 should have been compared.
    CHECK(verifies > 190000);
}
