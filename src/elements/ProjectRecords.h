#pragma once

#include "ProjectReader.h"

#include <QByteArray>
#include <QString>

class SheetSet;

// The whole project in file order: the records before the sheets (general
// settings, then the ports), then each sheet's record followed by its
// instruments in stacking order, sub-elements left to their parents.
// Without a sheet record the sheets' instruments are written one after the
// other.

// Writes every object of the project to Out with the records of Records.
void writeProject(RecordWriter& out, const SheetSet& sheets, const ProjectRecords& records);
// The project as a save would write it (undo, "modified").
QByteArray projectText(const SheetSet& sheets, const ProjectRecords& records);
// The project without what operating it in a run changes: equal texts mean
// no edit between them.
QByteArray editedText(const SheetSet& sheets, const ProjectRecords& records);
// Saves to Name through a temporary file; a failure leaves the old file.
SaveResult saveProjectFile(const QString& name, const SheetSet& sheets,
                            const ProjectRecords& records);
