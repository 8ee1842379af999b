#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QWidget;
class TFileRecord;
class TPort;
class TPortBox;
class TPortManager;
class TPortSettingsRows;

// One kind of port as the program offers it: the add button on the
// "Schnittstelle" page, the project record, and the makers of the port, of
// its settings page and of its box.
struct TPortType {
    QString Caption;       // of the add button
    std::string RecordKey; // = the port's TypeKey()
    std::unique_ptr<TPort> (*MakePort)();
    std::unique_ptr<TFileRecord> (*MakeRecord)(TPortManager& Ports);
    TPortSettingsRows* (*MakeRows)(QWidget* Parent);
    TPortBox* (*MakeBox)(TPort* Port, QWidget* Parent);
};

// Every port type in the order of the add buttons and the settings pages;
// the first is the port a new window starts with.
std::vector<TPortType> PortTypes();
// The index of Port's type in Types; -1 for none.
int PortTypeIndex(const std::vector<TPortType>& Types, const TPort* Port);
