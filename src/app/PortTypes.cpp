// The list of port types. A new type is one line here: its port class
// (with TSettings, Settings(), SetSettings()), its settings class (with
// RecordKey and Describe) and its rows class (with BoxTitle() and BoxIcon()).
#include "PortTypes.h"

#include "ComPortRows.h"
#include "UdpPortRows.h"
#include "ComPort.h"
#include "PortBox.h"
#include "PortRecords.h"
#include "UdpPort.h"

#include <string_view>

namespace {

template <class P, class Rows>
TPortType PortType(const char* Caption) {
    return {
        QString::fromUtf8(Caption),
        P::TSettings::RecordKey,
        []() -> std::unique_ptr<TPort> { return std::make_unique<P>(); },
        &BuildPortRecord<P>,
        [](QWidget* Parent) -> TPortSettingsRows* { return new Rows(Parent); },
        [](TPort* Port, QWidget* Parent) {
            return new TPortBox(Port, Rows::BoxTitle(), Rows::BoxIcon(), Parent);
        },
    };
}

} // namespace

std::vector<TPortType> PortTypes() {
    return {
        PortType<TComPort, TComPortRows>("Serielle"),
        PortType<TUdpPort, TUdpPortRows>("UDP-Verbindung"),
    };
}

int PortTypeIndex(const std::vector<TPortType>& Types, const TPort* Port) {
    const std::string_view key = Port->TypeKey();
    for (std::size_t i = 0; i < Types.size(); ++i)
        if (Types[i].RecordKey == key)
            return static_cast<int>(i);
    return -1;
}
