#include "instrument/ports_serie.h"

#include <QSerialPortInfo>

namespace melvorin {
namespace {

EnumerationPorts& enumeration_remplacante() {
    static EnumerationPorts enumeration;
    return enumeration;
}

QStringList enumerer_ports_systeme() {
    QStringList noms;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        noms.append(port.portName());
    }
    return noms;
}

} // namespace

QStringList detecter_ports() {
    const EnumerationPorts& remplacante = enumeration_remplacante();
    return remplacante ? remplacante() : enumerer_ports_systeme();
}

QString numero_serie_carte(const QString& port) {
    return port.isEmpty() ? QString() : QSerialPortInfo(port).serialNumber();
}

void remplacer_enumeration_ports(EnumerationPorts enumeration) {
    enumeration_remplacante() = std::move(enumeration);
}

} // namespace melvorin
