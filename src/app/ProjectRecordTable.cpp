/*
 * Fills one record table from four sources and sets what is written at the head of a project file.
 * One record factory is collected for each port type, and the PortRecords built from them is
 * handed to the caller.
 */
#include "ProjectRecordTable.h"

#include "SheetSet.h"

#include "PortTypes.h"
#include "ProjectReader.h"
#include "InstrumentKinds.h"
#include "PortRecords.h"
#include "Settings.h"
#include "Sheets.h"

#include <vector>

std::unique_ptr<PortRecords> buildProjectRecords(ProjectRecords& records, SheetSet& sheets,
                                                  Settings& settings, PortManager& ports) {
    records.setSheetRecord(records.add(buildSheetRecord(sheets)));
    const FileRecord& general = records.add(settings.buildRecord());
    std::vector<PortRecordFactory> factories;
    for (const PortType& t : portTypes())
        factories.push_back(t.makeRecord);
    auto owned = std::make_unique<PortRecords>(ports, factories, records);
    // The writer refers to settings and to the returned port records without owning them, so
    // neither may go before the last write.
    records.setHeadWriter([&general, &settings, portRecords = owned.get()](RecordWriter& out) {
        out.writeRecord(general, &settings);
        portRecords->writeAll(out);
    });
    addKindRecords(records);
    return owned;
}
