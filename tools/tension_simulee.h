// The voltage a fake board reports when a person tries the program: a slow swing between 0.5
// and 4.5 V (one period a minute), written as a real board does, "1.234\r\n".
#pragma once

#include <QByteArray>

namespace melvorin::outils {

QByteArray reponse_tension_simulee();

} // namespace melvorin::outils
