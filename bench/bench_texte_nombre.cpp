// The number text rules against the standard library's conversions they are built on: reading
// (lire_nombre against std::from_chars) and writing (texte_nombre, formater_2f and formater_g
// against std::to_chars), on a fixed set of typical and awkward values.
#include "common/lecture_nombre.h"
#include "common/texte_nombre.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> valeurs_melangees() {
    std::mt19937_64 generateur(42);
    std::uniform_real_distribution<double> tension(0.0, 5.0);
    std::uniform_real_distribution<double> exposant(-30, 30);
    std::vector<double> valeurs;
    for (int i = 0; i < 1024; ++i) {
        // Half readings as the board gives them, half spread over many magnitudes.
        valeurs.push_back(i % 2 ? tension(generateur) : std::pow(10.0, exposant(generateur)));
    }
    return valeurs;
}

std::vector<std::string> textes_melanges() {
    std::vector<std::string> textes;
    for (double valeur : valeurs_melangees()) {
        std::array<char, 64> tampon;
        const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur).ptr;
        textes.emplace_back(tampon.data(), fin);
    }
    return textes;
}

void lecture_melvorin(benchmark::State& etat) {
    const auto textes = textes_melanges();
    std::size_t i = 0;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(melvorin::lire_nombre(textes[i++ % textes.size()]));
    }
}
BENCHMARK(lecture_melvorin);

void lecture_from_chars(benchmark::State& etat) {
    const auto textes = textes_melanges();
    std::size_t i = 0;
    for (auto _ : etat) {
        const std::string& texte = textes[i++ % textes.size()];
        double valeur = 0;
        std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
        benchmark::DoNotOptimize(valeur);
    }
}
BENCHMARK(lecture_from_chars);

void ecriture_texte_nombre(benchmark::State& etat) {
    const auto valeurs = valeurs_melangees();
    std::size_t i = 0;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(melvorin::texte_nombre(valeurs[i++ % valeurs.size()]));
    }
}
BENCHMARK(ecriture_texte_nombre);

void ecriture_to_chars_plus_court(benchmark::State& etat) {
    const auto valeurs = valeurs_melangees();
    std::size_t i = 0;
    for (auto _ : etat) {
        std::array<char, 64> tampon;
        const auto fin =
            std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeurs[i++ % 1024]).ptr;
        // Into a std::string, as the program's texts are.
        benchmark::DoNotOptimize(std::string(tampon.data(), fin));
    }
}
BENCHMARK(ecriture_to_chars_plus_court);

void ecriture_formater_2f(benchmark::State& etat) {
    const auto valeurs = valeurs_melangees();
    std::size_t i = 0;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(melvorin::formater_2f(valeurs[i++ % valeurs.size()]));
    }
}
BENCHMARK(ecriture_formater_2f);

void ecriture_to_chars_2f(benchmark::State& etat) {
    const auto valeurs = valeurs_melangees();
    std::size_t i = 0;
    for (auto _ : etat) {
        std::array<char, 400> tampon;
        const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(),
                                       valeurs[i++ % 1024], std::chars_format::fixed, 2)
                             .ptr;
        benchmark::DoNotOptimize(std::string(tampon.data(), fin));
    }
}
BENCHMARK(ecriture_to_chars_2f);

void ecriture_formater_g(benchmark::State& etat) {
    const auto valeurs = valeurs_melangees();
    std::size_t i = 0;
    for (auto _ : etat) {
        benchmark::DoNotOptimize(melvorin::formater_g(valeurs[i++ % valeurs.size()]));
    }
}
BENCHMARK(ecriture_formater_g);

void ecriture_to_chars_g(benchmark::State& etat) {
    const auto valeurs = valeurs_melangees();
    std::size_t i = 0;
    for (auto _ : etat) {
        std::array<char, 64> tampon;
        const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(),
                                       valeurs[i++ % 1024], std::chars_format::general, 6)
                             .ptr;
        benchmark::DoNotOptimize(std::string(tampon.data(), fin));
    }
}
BENCHMARK(ecriture_to_chars_g);

} // namespace

BENCHMARK_MAIN();
