#include "analyse/monte_carlo.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace melvorin {
namespace {

constexpr std::size_t tirages_entre_deux_nouvelles = 256;

// The p-quantile of sorted values, by linear interpolation between order statistics.
double quantile(const std::vector<double>& tries, double p) {
    const double rang = p * double(tries.size() - 1);
    const auto bas = std::size_t(std::floor(rang));
    const std::size_t haut = std::min(bas + 1, tries.size() - 1);
    return tries[bas] + (rang - double(bas)) * (tries[haut] - tries[bas]);
}

} // namespace

std::uint64_t graine_des_points(const std::vector<PointMesure>& points) {
    constexpr std::uint64_t base_fnv = 14695981039346656037ull;
    constexpr std::uint64_t premier_fnv = 1099511628211ull;
    std::uint64_t graine = base_fnv;
    const auto melanger = [&](double valeur) {
        const auto bits = std::bit_cast<std::uint64_t>(valeur);
        for (int octet = 0; octet < 8; ++octet) {
            graine = (graine ^ ((bits >> (8 * octet)) & 0xff)) * premier_fnv;
        }
    };
    for (const PointMesure& point : points) {
        melanger(point.abscisse);
        melanger(point.ordonnee);
    }
    return graine;
}

double tirer_normale(Generateur& generateur, double valeur, double u) {
    if (!(u > 0)) {
        return valeur;
    }
    return std::normal_distribution<double>(valeur, u)(generateur);
}

ResultatMonteCarlo statistiques(std::vector<double> valeurs, std::size_t refuses,
                                std::size_t classes) {
    std::sort(valeurs.begin(), valeurs.end());
    ResultatMonteCarlo resultat;
    resultat.acceptes = valeurs.size();
    resultat.refuses = refuses;
    // Two passes: the mean, then the squares about it, which stay exact where Σx² − n·m² would
    // cancel (a V_E of 10 mL spread by 0.05 mL).
    const double n = double(valeurs.size());
    double somme = 0;
    for (double v : valeurs) {
        somme += v;
    }
    resultat.moyenne = somme / n;
    if (!std::isfinite(resultat.moyenne)) { // values near the largest double: sum the shares
        resultat.moyenne = 0;
        for (double v : valeurs) {
            resultat.moyenne += v / n;
        }
    }
    double carres = 0;
    for (double v : valeurs) {
        carres += (v - resultat.moyenne) * (v - resultat.moyenne);
    }
    resultat.ecart_type = std::sqrt(carres / (n - 1));
    if (!std::isfinite(resultat.ecart_type)) {
        // The squares overflowed: the same sum, in units of the largest gap to the mean.
        const double echelle =
            std::max(resultat.moyenne - valeurs.front(), valeurs.back() - resultat.moyenne);
        carres = 0;
        for (double v : valeurs) {
            const double ecart = (v - resultat.moyenne) / echelle;
            carres += ecart * ecart;
        }
        resultat.ecart_type = echelle * std::sqrt(carres / (n - 1));
    }
    resultat.quantile_2_5 = quantile(valeurs, 0.025);
    resultat.quantile_97_5 = quantile(valeurs, 0.975);

    Histogramme& histogramme = resultat.histogramme;
    histogramme.debut = valeurs.front();
    const double etendue = valeurs.back() - valeurs.front();
    histogramme.largeur_classe = etendue > 0 ? etendue / double(classes) : 1.0;
    histogramme.effectifs.assign(etendue > 0 ? classes : 1, 0);
    for (double v : valeurs) {
        const auto classe =
            std::min(histogramme.effectifs.size() - 1,
                     std::size_t((v - histogramme.debut) / histogramme.largeur_classe));
        ++histogramme.effectifs[classe];
    }
    return resultat;
}

std::optional<ResultatMonteCarlo> monte_carlo(std::size_t nombre, std::uint64_t graine,
                                              const Tirage& tirage, const Avancement& avancement) {
    Generateur generateur(graine);
    std::vector<double> valeurs;
    valeurs.reserve(nombre);
    std::size_t refuses = 0;
    for (std::size_t i = 0; i < nombre; ++i) {
        if (avancement && i % tirages_entre_deux_nouvelles == 0 && !avancement(i, nombre)) {
            return std::nullopt;
        }
        const std::optional<double> valeur = tirage(generateur);
        if (valeur && std::isfinite(*valeur)) {
            valeurs.push_back(*valeur);
        } else {
            ++refuses;
        }
    }
    if (avancement && !avancement(nombre, nombre)) {
        return std::nullopt;
    }
    if (valeurs.size() < 2) {
        return std::nullopt;
    }
    return statistiques(std::move(valeurs), refuses);
}

} // namespace melvorin
