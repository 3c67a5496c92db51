// The serial exchange for one reading, on a session of its own: open the port, let the board wake
// up, send the reading command "R" and read one reply line.
//
// Every call is a whole exchange, blocking the calling thread: at least the wake-up wait (2 s),
// then up to 2 s per byte of the reply and 5 s for the whole reply. The port stays open until
// fermer() or the destructor, so that the caller can keep it open while it reports a bad reply,
// as the program's boxes require; nothing more is read from it meanwhile.
#pragma once

#include "instrument/session_carte.h"

namespace melvorin {

class LiaisonCarte {
public:
    explicit LiaisonCarte(DelaisLecture delais = {});

    // Runs the exchange on the named port. On a failure the port is already closed when this
    // returns.
    ResultatEchange echanger(const QString& port);
    void fermer() { session_.fermer(); }
    bool est_ouverte() const { return session_.est_ouverte(); }

private:
    SessionCarte session_;
};

} // namespace melvorin
