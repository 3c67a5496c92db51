// The CRC-32 of zip, PNG and Ethernet (polynomial 0x04C11DB7 reflected, register started and
// ended inverted), over bytes given piece by piece: a file's checksum computed while it is
// written, without the file ever held whole. It catches every change of one to 32 bits, and any
// change of a file with a probability of 1 in 4 billion of missing it.
#pragma once

#include <cstdint>
#include <string_view>

namespace melvorin {

class SommeControle {
public:
    void ajouter(std::string_view octets);
    std::uint32_t valeur() const { return ~registre_; }

private:
    std::uint32_t registre_ = 0xFFFFFFFFu;
};

std::uint32_t somme_controle(std::string_view octets);

} // namespace melvorin
