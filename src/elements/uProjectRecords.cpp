/*
 * Writes a project as one sequence of records: the head, then for each sheet its own record and
 * its elements. Text and file output both hand WriteProject to TFileLoad as a callback, so they
 * get the same order.
 */
#include "uProjectRecords.h"

#include "uPXControls.h"
#include "uSheet.h"
#include "uTrace.h"

void WriteProject(TRecordWriter& Out, const TProjectRecords& Records) {
    Records.WriteHead(Out);
    for (TSheet* sheet : SheetList) {
        if (const TFLSet* record = Records.SheetRecord())
            Out.WriteRecord(*record, sheet->Canvas());
        for (TPXElement* e : sheet->ElementList) {
            if (e->IsSubElement)
                continue;
            const TFLSet* record = Records.KindRecord(*e);
            // An element without a record is traced and left out; the ones after it are still
            // written.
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
