#include "PortRecords.h"

#include <string_view>

void AddPortFilterEntries(TFileRecord& Record) {
    Record.AddBool("filterActive",
                   Bind<bool>(&TPort::GetFilterActive, &TPort::SetFilterActive));
    Record.AddIntXY("filterBounds", Bind<int>(&TPort::GetFilterLow, &TPort::SetFilterLow),
                    Bind<int>(&TPort::GetFilterHigh, &TPort::SetFilterHigh));
}

TPortRecords::TPortRecords(TPortManager& Ports, const std::vector<TPortRecordFactory>& Types,
                           TProjectRecords& Records)
    : ports_(Ports), records_(Records) {
    for (TPortRecordFactory build : Types)
        sets_.push_back(&Records.Add(build(Ports)));
}

TPortRecords::~TPortRecords() {
    // The records' factories reach the manager, which may go before them.
    for (const TFileRecord* set : sets_)
        records_.Remove(set);
}

const TFileRecord* TPortRecords::RecordOf(const TPort* Port) const {
    const std::string_view key = Port->TypeKey();
    for (const TFileRecord* set : sets_)
        if (set->Key == key)
            return set;
    return nullptr;
}

void TPortRecords::WriteAll(TRecordWriter& Out) const {
    for (TPort* p : ports_.Ports())
        if (const TFileRecord* record = RecordOf(p))
            Out.WriteRecord(*record, p);
}
