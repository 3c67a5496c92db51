// The process's memory as Linux reports it, for the benchmarks that print it beside their times:
// a line of /proc/self/status in kB (0 elsewhere), and the peak resident size set back to the
// current one.
#pragma once

#include <fstream>
#include <string>

namespace melvorin::bench {

// `ligne_voulue`: "VmRSS:" for the resident size now, "VmHWM:" for its peak.
inline long memoire_ko(const char* ligne_voulue) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.rfind(ligne_voulue, 0) == 0) {
            return std::stol(ligne.substr(ligne.find(':') + 1));
        }
    }
    return 0;
}

inline void remettre_pic_a_zero() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace melvorin::bench
