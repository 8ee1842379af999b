#pragma once

// A sheet record just rich enough to give every sheet of a file its own
// sheet, as the workspace's record does; and the records of a test of
// single kinds around it.

#include "ProjectReader.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "Sheet.h"
#include "SheetSet.h"

#include <memory>
#include <string>

inline QObject* createSheetForRecord(SheetSet& sheets) {
    if (sheets.firstPending) {
        sheets.firstPending = false;
        return sheets.current()->canvas();
    }
    sheets.setCurrent(sheets.make());
    return sheets.current()->canvas();
}

// The sheet record, loading into Sheets, and the records of the kinds K.
template <class... K>
std::unique_ptr<ProjectRecords> testRecords(SheetSet& sheets) {
    auto records = std::make_unique<ProjectRecords>();
    records->setSheetRecord(records->add(std::make_unique<FileRecord>(
        "PXSHEET", [&sheets](QObject*) { return createSheetForRecord(sheets); })));
    (addKindRecord<K>(*records), ...);
    return records;
}

// The key of the record Obj is written with; empty for none.
inline std::string recordKeyOf(const ProjectRecords& records, const QObject& obj) {
    const FileRecord* record = records.kindRecord(obj);
    return record ? record->key : std::string();
}

inline bool loadProjectFile(SheetSet& sheets, const QString& name,
                            const ProjectRecords& records) {
    QString reason;
    return FileLoad::loadProject(name, records, sheets.current()->canvas(), reason);
}
