#include "uPortRecords.h"

#include <string_view>

void AddPortFilterEntries() {
    AddBool("filterActive", Bind<bool>(&TPXPort::GetFilterActive, &TPXPort::SetFilterActive));
    AddIntXY("filterBounds", Bind<int>(&TPXPort::GetFilterLow, &TPXPort::SetFilterLow),
             Bind<int>(&TPXPort::GetFilterHigh, &TPXPort::SetFilterHigh));
}

TPortRecords::TPortRecords(TPortManager& Ports, const std::vector<TPortRecordFactory>& Types)
    : ports_(Ports) {
    // The first port may be made while another kind builds its record.
    TFLSet* const outer = CurrentSet;
    for (TPortRecordFactory build : Types)
        sets_.push_back(build(Ports));
    CurrentSet = outer;
}

TPortRecords::~TPortRecords() {
    for (TFLSet* set : sets_)
        RemoveSet(set);
}

TFLSet* TPortRecords::RecordOf(const TPXPort* Port) const {
    const std::string_view key = Port->TypeKey();
    for (TFLSet* set : sets_)
        if (set->Key == key)
            return set;
    return nullptr;
}

void TPortRecords::WriteAll() const {
    for (TPXPort* p : ports_.Ports())
        if (TFLSet* record = RecordOf(p))
            TFileLoad::WriteRecord(record, p);
}
