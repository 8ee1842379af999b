#include "uPortRecords.h"

#include "uComPort.h"
#include "uFileLoader.h"
#include "uUDPPort.h"

namespace {

TFLSet* ComRecord = nullptr;
TFLSet* UDPRecord = nullptr;

void AddFilterEntries() {
    AddBool("filterActive", Bind<bool>(&TPXPort::GetFilterActive, &TPXPort::SetFilterActive));
    AddIntXY("filterBounds", Bind<int>(&TPXPort::GetFilterLow, &TPXPort::SetFilterLow),
             Bind<int>(&TPXPort::GetFilterHigh, &TPXPort::SetFilterHigh));
}

} // namespace

void PortsFLInit() {
    if (ComRecord && UDPRecord)
        return;
    // The first port may be made while another kind builds its record.
    TFLSet* const outer = CurrentSet;
    // A loaded record makes a new port of its kind, behind the others.
    ComRecord = NewSet("PXCOMPORT", []() -> QObject* { return new TComPort; });
    AddString("port", Bind<QString>(&TComPort::GetPortName, &TComPort::SetPortName));
    AddInteger("baudrate", Bind<int>(&TComPort::GetBaudRate, &TComPort::SetBaudRate));
    AddInteger("databit", Bind<int>(&TComPort::GetDataBits, &TComPort::SetDataBits));
    AddString("parity", Bind<QString>(&TComPort::GetParity, &TComPort::SetParity));
    AddInteger("stopbit", Bind<int>(&TComPort::GetStopBits, &TComPort::SetStopBits));
    AddFilterEntries();

    UDPRecord = NewSet("PXUDPPORT", []() -> QObject* { return new TUDPPort; });
    AddString("ip", Bind<QString>(&TUDPPort::GetLocalIP, &TUDPPort::SetLocalIP));
    AddString("port", Bind<QString>(&TUDPPort::GetLocalPort, &TUDPPort::SetLocalPort));
    AddString("clientIp", Bind<QString>(&TUDPPort::GetClientIP, &TUDPPort::SetClientIP));
    AddString("clientPort", Bind<QString>(&TUDPPort::GetClientPort, &TUDPPort::SetClientPort));
    AddFilterEntries();
    CurrentSet = outer;
}

TFLSet* PortRecordOf(const TPXPort* Port) {
    if (dynamic_cast<const TComPort*>(Port))
        return ComRecord;
    if (dynamic_cast<const TUDPPort*>(Port))
        return UDPRecord;
    return nullptr;
}

void WritePortRecords() {
    for (TPXPort* p : PortList)
        if (TFLSet* record = PortRecordOf(p)) {
            TFileLoad::WriteRecord(record, p);
        }
}
