#include "ProjectRecords.h"

#include "Element.h"
#include "Sheet.h"
#include "Trace.h"

void WriteProject(TRecordWriter& Out, const TProjectRecords& Records) {
    Records.WriteHead(Out);
    for (TSheet* sheet : SheetList) {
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

QByteArray ProjectText(const TProjectRecords& Records) {
    return TFileLoad::ProjectText([&Records](TRecordWriter& Out) { WriteProject(Out, Records); });
}

TSaveResult SaveProjectFile(const QString& Name, const TProjectRecords& Records) {
    return TFileLoad::SaveProject(Name,
                                  [&Records](TRecordWriter& Out) { WriteProject(Out, Records); });
}
