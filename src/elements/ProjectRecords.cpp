#include "ProjectRecords.h"

#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Trace.h"

void WriteProject(TRecordWriter& Out, const TSheetSet& Sheets, const TProjectRecords& Records) {
    Records.WriteHead(Out);
    for (TSheet* sheet : Sheets.List()) {
        if (const TFileRecord* record = Records.SheetRecord())
            Out.WriteRecord(*record, sheet->Canvas());
        for (TElement* e : sheet->ElementList) {
            if (e->IsSubElement)
                continue;
            const TFileRecord* record = Records.KindRecord(*e);
            if (!record) {
                Trace("PXFileLoadSet not assigned");
                continue;
            }
            Out.WriteRecord(*record, e);
        }
    }
}

QByteArray ProjectText(const TSheetSet& Sheets, const TProjectRecords& Records) {
    return TFileLoad::ProjectText(
        [&Sheets, &Records](TRecordWriter& Out) { WriteProject(Out, Sheets, Records); });
}

TSaveResult SaveProjectFile(const QString& Name, const TSheetSet& Sheets,
                            const TProjectRecords& Records) {
    return TFileLoad::SaveProject(
        Name, [&Sheets, &Records](TRecordWriter& Out) { WriteProject(Out, Sheets, Records); });
}
