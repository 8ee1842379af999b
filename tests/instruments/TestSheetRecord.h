#pragma once

// A sheet record just rich enough to give every sheet of a file its own
// sheet, as the workspace's record does; and the records of a test of
// single kinds around it.

#include "ProjectReader.h"
#include "Element.h"
#include "ProjectRecords.h"
#include "Sheet.h"

#include <memory>
#include <string>

inline QObject* CreateSheetForRecord(QObject*) {
    if (FirstSheetPending) {
        FirstSheetPending = false;
        return CurrentSheet->Canvas();
    }
    CurrentSheet = new TSheet();
    return CurrentSheet->Canvas();
}

// The sheet record and the records of the kinds K.
template <class... K>
std::unique_ptr<TProjectRecords> TestRecords() {
    auto records = std::make_unique<TProjectRecords>();
    records->SetSheetRecord(
        records->Add(std::make_unique<TFileRecord>("PXSHEET", &CreateSheetForRecord)));
    (AddKindRecord<K>(*records), ...);
    return records;
}

// The key of the record Obj is written with; empty for none.
inline std::string RecordKeyOf(const TProjectRecords& Records, const QObject& Obj) {
    const TFileRecord* record = Records.KindRecord(Obj);
    return record ? record->Key : std::string();
}

inline bool LoadProjectFile(const QString& Name, const TProjectRecords& Records) {
    QString reason;
    return TFileLoad::LoadProject(Name, Records, CurrentSheet->Canvas(), reason);
}
