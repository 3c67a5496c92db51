/*
 * Puts a chosen port ahead of those the system lists.
 */
#include "port_en_tete.h"

#include "instrument/ports_serie.h"

#include <QSerialPortInfo>

namespace melvorin::outils {

void lister_en_tete(const QString& port) {
    // The lambda keeps its own copy of the name, outliving this call.
    remplacer_enumeration_ports([port] {
        QStringList ports{port};
        for (const QSerialPortInfo& autre : QSerialPortInfo::availablePorts()) {
            ports.append(autre.portName());
        }
        return ports;
    });
}

} // namespace melvorin::outils
