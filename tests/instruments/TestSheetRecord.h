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

inline QObject* CreateSheetForRecord(TSheetSet& Sheets) {
    if (Sheets.FirstPending) {
        Sheets.FirstPending = false;
        return Sheets.Current()->Canvas();
    }
    Sheets.SetCurrent(Sheets.Make());
    return Sheets.Current()->Canvas();
}

// The sheet record, loading into Sheets, and the records of the kinds K.
template <class... K>
std::unique_ptr<TProjectRecords> TestRecords(TSheetSet& Sheets) {
    auto records = std::make_unique<TProjectRecords>();
    records->SetSheetRecord(records->Add(std::make_unique<TFileRecord>(
        "PXSHEET", [&Sheets](QObject*) { return CreateSheetForRecord(Sheets); })));
    (AddKindRecord<K>(*records), ...);
    return records;
}

// The key of the record Obj is written with; empty for none.
inline std::string RecordKeyOf(const TProjectRecords& Records, const QObject& Obj) {
    const TFileRecord* record = Records.KindRecord(Obj);
    return record ? record->Key : std::string();
}

inline bool LoadProjectFile(TSheetSet& Sheets, const QString& Name,
                            const TProjectRecords& Records) {
    QString reason;
    return TFileLoad::LoadProject(Name, Records, Sheets.Current()->Canvas(), reason);
}
