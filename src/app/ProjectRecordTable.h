#pragma once

#include <memory>

class PortManager;
class PortRecords;
class ProjectRecords;
class Settings;
class SheetSet;

// Fills Records with every record the program reads and writes: the sheet
// (loaded into and written from Sheets),
// the general settings, the ports of every port type and every instrument
// kind. The file starts with Settings, then the ports of Ports. The port
// records returned take theirs away again when they go; they must live as
// long as Records is used.
std::unique_ptr<PortRecords> buildProjectRecords(ProjectRecords& records, SheetSet& sheets,
                                                  Settings& settings, PortManager& ports);
