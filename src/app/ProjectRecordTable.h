#pragma once

#include <memory>

class TPortManager;
class TPortRecords;
class TProjectRecords;
class TSettings;
class TSheetSet;

// Fills Records with every record the program reads and writes: the sheet
// (loaded into and written from Sheets),
// the general settings, the ports of every port type and every instrument
// kind. The file starts with Settings, then the ports of Ports. The port
// records returned take theirs away again when they go; they must live as
// long as Records is used.
std::unique_ptr<TPortRecords> BuildProjectRecords(TProjectRecords& Records, TSheetSet& Sheets,
                                                  TSettings& Settings, TPortManager& Ports);
