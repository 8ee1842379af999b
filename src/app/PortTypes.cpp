// The list of port types. A new type is one line here: its port class
// (with Settings, Settings(), setSettings()), its settings class (with
// recordKey and Describe) and its rows class (with boxTitle() and boxIcon()).
#include "PortTypes.h"

#include "ComPortRows.h"
#include "MqttPortRows.h"
#include "TcpPortRows.h"
#include "UdpPortRows.h"
#include "ComPort.h"
#include "MqttPort.h"
#include "PortBox.h"
#include "PortRecords.h"
#include "TcpPort.h"
#include "UdpPort.h"

#include <QCoreApplication>

#include <string_view>

namespace {

template <class P, class Rows>
PortType portType(const char* caption) {
    return {
        QCoreApplication::translate("PortTypes", caption),
        P::Settings::recordKey,
        []() -> std::unique_ptr<Port> { return std::make_unique<P>(); },
        &buildPortRecord<P>,
        [](QWidget* parent) -> PortSettingsRows* { return new Rows(parent); },
        [](Port* port, QWidget* parent) {
            return new PortBox(port, Rows::boxTitle(), Rows::boxIcon(), parent);
        },
    };
}

} // namespace

std::vector<PortType> portTypes() {
    return {
        portType<ComPort, ComPortRows>(QT_TRANSLATE_NOOP("PortTypes", "Serielle")),
        portType<UdpPort, UdpPortRows>(QT_TRANSLATE_NOOP("PortTypes", "UDP-Verbindung")),
        portType<TcpPort, TcpPortRows>(QT_TRANSLATE_NOOP("PortTypes", "TCP-Verbindung")),
        portType<MqttPort, MqttPortRows>(QT_TRANSLATE_NOOP("PortTypes", "MQTT-Broker")),
    };
}

int portTypeIndex(const std::vector<PortType>& types, const Port* port) {
    const std::string_view key = port->typeKey();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].recordKey == key)
            return static_cast<int>(i);
    return -1;
}
