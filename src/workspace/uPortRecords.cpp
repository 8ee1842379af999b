/*
 * Adds one record per port type to the project's records and writes each port with the record
 * whose key equals its type key. The pointers kept in sets_ let the destructor remove just those
 * records.
 */
#include "uPortRecords.h"

#include <string_view>

void AddPortFilterEntries(TFLSet& Record) {
    Record.AddBool("filterActive",
                   Bind<bool>(&TPXPort::GetFilterActive, &TPXPort::SetFilterActive));
    // Low and high bound share one entry, as its two values.
    Record.AddIntXY("filterBounds", Bind<int>(&TPXPort::GetFilterLow, &TPXPort::SetFilterLow),
                    Bind<int>(&TPXPort::GetFilterHigh, &TPXPort::SetFilterHigh));
}

TPortRecords::TPortRecords(TPortManager& Ports, const std::vector<TPortRecordFactory>& Types,
                           TProjectRecords& Records)
    : ports_(Ports), records_(Records) {
    for (TPortRecordFactory build : Types)
        sets_.push_back(&Records.Add(build(Ports)));
}

TPortRecords::~TPortRecords() {
    // The records' factories reach the manager, which may go before them.
    for (const TFLSet* set : sets_)
        records_.Remove(set);
}

// Keys are compared by content; the first match in the order of Types wins.
const TFLSet* TPortRecords::RecordOf(const TPXPort* Port) const {
    const std::string_view key = Port->TypeKey();
    for (const TFLSet* set : sets_)
        if (set->Key == key)
            return set;
    return nullptr;
}

// A port whose type has no record is skipped without an error.
void TPortRecords::WriteAll(TRecordWriter& Out) const {
    for (TPXPort* p : ports_.Ports())
        if (const TFLSet* record = RecordOf(p))
            Out.WriteRecord(*record, p);
}
