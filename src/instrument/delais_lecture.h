// The board's waits for one exchange, apart from the serial session that uses them: a window's
// context carries them without its headers needing the serial port's.
#pragma once

#include <chrono>

namespace melvorin {

// The waits of the exchange. The defaults are the board's needs: it restarts when the port opens
// (DTR) and takes up to 2 s to be ready; each byte of its reply may take up to 2 s.
//
// The whole reply is also bounded, from the reading command on: a board that trickles a byte
// every 1.5 s never trips the per-byte limit and would otherwise keep the program frozen for up
// to 256 × 2 s. A sound board sends its first byte within 2 s of the command, and its whole line
// (a few bytes at 115200 baud) in well under a millisecond after that; 5 s leaves 3 s beyond the
// first byte's allowance for a slow USB adapter or a board that averages longer.
struct DelaisLecture {
    std::chrono::milliseconds attente_reveil{2000};
    std::chrono::milliseconds delai_octet{2000};
    std::chrono::milliseconds delai_reponse{5000};
};

} // namespace melvorin
