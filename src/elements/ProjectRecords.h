#pragma once

#include "ProjectReader.h"

#include <QByteArray>
#include <QString>

class TSheetSet;

// The whole project in file order: the records before the sheets (general
// settings, then the ports), then each sheet's record followed by its
// instruments in stacking order, sub-elements left to their parents.
// Without a sheet record the sheets' instruments are written one after the
// other.

// Writes every object of the project to Out with the records of Records.
void WriteProject(TRecordWriter& Out, const TSheetSet& Sheets, const TProjectRecords& Records);
// The project as a save would write it (undo, "modified").
QByteArray ProjectText(const TSheetSet& Sheets, const TProjectRecords& Records);
// Saves to Name through a temporary file; a failure leaves the old file.
TSaveResult SaveProjectFile(const QString& Name, const TSheetSet& Sheets,
                            const TProjectRecords& Records);
