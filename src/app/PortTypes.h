#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QWidget;
class FileRecord;
class Port;
class PortBox;
class PortManager;
class PortSettingsRows;

// One kind of port as the program offers it: the add button on the
// "Schnittstelle" page, the project record, and the makers of the port, of
// its settings page and of its box.
struct PortType {
    QString caption;       // of the add button
    std::string recordKey; // = the port's typeKey()
    std::unique_ptr<Port> (*makePort)();
    std::unique_ptr<FileRecord> (*makeRecord)(PortManager& ports);
    PortSettingsRows* (*makeRows)(QWidget* parent);
    PortBox* (*makeBox)(Port* port, QWidget* parent);
};

// Every port type in the order of the add buttons and the settings pages;
// the first is the port a new window starts with.
std::vector<PortType> portTypes();
// The index of Port's type in Types; -1 for none.
int portTypeIndex(const std::vector<PortType>& types, const Port* port);
