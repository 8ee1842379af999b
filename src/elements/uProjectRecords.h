#pragma once

#include <functional>

class TFLSet;

// The whole project in file order: the records before the sheets (general
// settings, then the ports), then each sheet's record followed by its
// instruments in stacking order, sub-elements left to their parents.

// Writes the records before the sheets; installed by start-up.
extern std::function<void()> WriteHeadRecords;
// The sheet record; installed by the workspace. Without one, the sheets'
// instruments are written one after the other.
extern TFLSet* SheetRecord;

// Calls WriteRecord for every object of the project.
void WriteAllRecords();

// Saves to FileName() through a temporary file; false leaves the old file.
bool SaveProjectFile();
