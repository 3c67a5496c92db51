// The list of serial ports offered in the main window.
#pragma once

#include <QStringList>

#include <functional>

namespace melvorin {

// The device names of all serial ports (COM3 on Windows, ttyUSB0 on Linux), in the order the
// system gives them: no sorting and no filtering by kind of device.
QStringList detecter_ports();

// The serial number the port's USB device tells (a genuine board's; many copies tell none), or
// the empty text: it names the board a calibration of the chain belongs to. Opens nothing.
QString numero_serie_carte(const QString& port);

// Replaces the system's enumeration, for tests only: the machines the tests run on list ports
// (such as their own console) that a test must never open. An empty function restores the
// system's enumeration.
using EnumerationPorts = std::function<QStringList()>;
void remplacer_enumeration_ports(EnumerationPorts enumeration);

} // namespace melvorin
