#pragma once

#include "PortManager.h"
#include "ProjectReader.h"

#include <memory>
#include <string>
#include <vector>

// The project file records of the ports ("PXCOMPORT", "PXUDPPORT", …).
// They live above the ports so that the ports know nothing of project
// files; each port type's settings class names its record and entries
// (Describe), and a loaded record adds a new port of its type, behind the
// others, to the manager.

// Fills the record of a port type P (with P::Settings, P::Settings() and
// P::setSettings()) with the entries Describe lists; a loaded value goes
// through the settings' own setter, which keeps what it cannot take.
template <class P>
class PortRecordBuilder {
public:
    using S = typename P::Settings;

    explicit PortRecordBuilder(FileRecord& record) : record_(record) {}

    void string(std::string key, QString (S::*get)() const, void (S::*set)(const QString&)) {
        record_.addString(std::move(key), access<QString>(get, set));
    }
    void integer(std::string key, int (S::*get)() const, void (S::*set)(int)) {
        record_.addInteger(std::move(key), access<int>(get, set));
    }
    void boolean(std::string key, bool (S::*get)() const, void (S::*set)(bool)) {
        record_.addBool(std::move(key), access<bool>(get, set));
    }

private:
    template <class V, class G, class T>
    static Accessor<V> access(G get, T set) {
        return Accessor<V>{
            [get](QObject* obj, V& value) { value = (static_cast<P*>(obj)->settings().*get)(); },
            [set](QObject* obj, const V& value) {
                auto* port = static_cast<P*>(obj);
                S s = port->settings();
                (s.*set)(value);
                port->setSettings(s);
            },
        };
    }

    FileRecord& record_;
};

// The entries every port's record ends with: the filter, reconnecting and
// the silence watch.
void addPortCommonEntries(FileRecord& record);

// The record of port type P; a loaded record adds its port to Ports.
template <class P>
std::unique_ptr<FileRecord> buildPortRecord(PortManager& ports) {
    auto record = std::make_unique<FileRecord>(
        P::Settings::recordKey, [&ports](QObject*) -> QObject* { return ports.add<P>(); });
    PortRecordBuilder<P> builder(*record);
    P::Settings::describe(builder);
    addPortCommonEntries(*record);
    return record;
}
using PortRecordFactory = std::unique_ptr<FileRecord> (*)(PortManager& ports);

// The records of the given port types for one manager, in a project's
// records from construction to destruction.
class PortRecords {
public:
    PortRecords(PortManager& ports, const std::vector<PortRecordFactory>& types,
                 ProjectRecords& records);
    ~PortRecords();
    PortRecords(const PortRecords&) = delete;
    PortRecords& operator=(const PortRecords&) = delete;

    // The record a port is written with; nullptr for a type without one.
    const FileRecord* recordOf(const Port* port) const;
    // Every port of the manager, in list order.
    void writeAll(RecordWriter& out) const;

private:
    PortManager& ports_;
    ProjectRecords& records_;
    std::vector<const FileRecord*> sets_;
};
