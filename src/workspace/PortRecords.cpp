#include "PortRecords.h"

#include <string_view>

void addPortCommonEntries(FileRecord& record) {
    record.addBool("filterActive",
                   bind<bool>(&Port::getFilterActive, &Port::setFilterActive));
    record.addIntXY("filterBounds", bind<int>(&Port::getFilterLow, &Port::setFilterLow),
                    bind<int>(&Port::getFilterHigh, &Port::setFilterHigh));
    // Later additions, behind everything older readers know, and written
    // only when used: a project that does not use them stays as it was.
    record.addBool("reconnect", bind<bool>(&Port::getReconnect, &Port::setReconnect)).inUse =
        [](const QObject* obj) { return static_cast<const Port*>(obj)->getReconnect(); };
    record.addInteger("silenceWarn",
                      bind<int>(&Port::getSilenceSeconds, &Port::setSilenceSeconds))
        .inUse = [](const QObject* obj) { return static_cast<const Port*>(obj)->getSilenceSeconds() > 0; };
}

PortRecords::PortRecords(PortManager& ports, const std::vector<PortRecordFactory>& types,
                           ProjectRecords& records)
    : ports_(ports), records_(records) {
    for (PortRecordFactory build : types)
        sets_.push_back(&records.add(build(ports)));
}

PortRecords::~PortRecords() {
    // The records' factories reach the manager, which may go before them.
    for (const FileRecord* set : sets_)
        records_.remove(set);
}

const FileRecord* PortRecords::recordOf(const Port* port) const {
    const std::string_view key = port->typeKey();
    for (const FileRecord* set : sets_)
        if (set->key == key)
            return set;
    return nullptr;
}

void PortRecords::writeAll(RecordWriter& out) const {
    for (Port* p : ports_.ports())
        if (const FileRecord* record = recordOf(p))
            out.writeRecord(*record, p);
}
