/*
 * Walks a whole project in file order and hands each object, together with its record description,
 * to a RecordWriter. The undo text, the edited text and the file save all run this one walk, so
 * they visit the same objects in the same order.
 */
#include "ProjectRecords.h"

#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Trace.h"

void writeProject(RecordWriter& out, const SheetSet& sheets, const ProjectRecords& records) {
    records.writeHead(out);
    for (Sheet* sheet : sheets.list()) {
        if (const FileRecord* record = records.sheetRecord())
            out.writeRecord(*record, sheet->canvas());
        for (Element* e : sheet->elementList) {
            if (e->isSubElement)
                continue;
            // The lookup goes by the object's dynamic type. An instrument without a record is
            // traced and left out, and the rest of the project is still written.
            const FileRecord* record = records.kindRecord(*e);
            if (!record) {
                trace("PXFileLoadSet not assigned");
                continue;
            }
            out.writeRecord(*record, e);
        }
    }
}

QByteArray projectText(const SheetSet& sheets, const ProjectRecords& records) {
    return FileLoad::projectText(
        [&sheets, &records](RecordWriter& out) { writeProject(out, sheets, records); });
}

QByteArray editedText(const SheetSet& sheets, const ProjectRecords& records) {
    return FileLoad::editedText(
        [&sheets, &records](RecordWriter& out) { writeProject(out, sheets, records); });
}

SaveResult saveProjectFile(const QString& name, const SheetSet& sheets,
                            const ProjectRecords& records) {
    return FileLoad::saveProject(
        name, [&sheets, &records](RecordWriter& out) { writeProject(out, sheets, records); });
}
