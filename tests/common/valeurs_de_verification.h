// The doubles the plain number text is checked on against its reference: random bit patterns
// (every exponent, subnormals), values as typed and as read (a few decimals), values spread over
// all magnitudes, and the neighbours of the layout's thresholds (10⁻⁴, 10¹⁵, 10¹⁶, 2⁵³, powers of
// ten), a quarter each. The same seed gives the same values on every run.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace melvorin::test {

class ValeursDeVerification {
public:
    explicit ValeursDeVerification(std::uint64_t graine)
        : generateur_(graine) {}

    double suivante() {
        switch (rang_++ % 4) {
        case 0:
            return std::bit_cast<double>(generateur_());
        case 1: {
            const double decimales[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6};
            const auto entier = double(generateur_() % 100'000'000);
            return entier / decimales[generateur_() % 7] * (generateur_() % 2 ? 1 : -1);
        }
        case 2:
            return std::pow(10.0, std::uniform_real_distribution<double>(-320, 308)(generateur_));
        default: {
            const double seuils[] = {1e-4, 1e15, 1e16, 0x1p53, 1e-5, 1, 10, 1e-3, 1e5, 1e22};
            double valeur = seuils[generateur_() % 10];
            for (auto pas = generateur_() % 8; pas > 0; --pas) {
                valeur = std::nextafter(valeur, generateur_() % 2 ? 0.0 : HUGE_VAL);
            }
            return valeur;
        }
        }
    }

private:
    std::mt19937_64 generateur_;
    std::uint64_t rang_ = 0;
};

} // namespace melvorin::test
