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

// Fills the record of a port type P (with P::TSettings, P::Settings() and
// P::SetSettings()) with the entries Describe lists; a loaded value goes
// through the settings' own setter, which keeps what it cannot take.
template <class P>
class TPortRecordBuilder {
public:
    using S = typename P::TSettings;

    explicit TPortRecordBuilder(TFileRecord& Record) : record_(Record) {}

    void String(std::string Key, QString (S::*Get)() const, void (S::*Set)(const QString&)) {
        record_.AddString(std::move(Key), Access<QString>(Get, Set));
    }
    void Integer(std::string Key, int (S::*Get)() const, void (S::*Set)(int)) {
        record_.AddInteger(std::move(Key), Access<int>(Get, Set));
    }

private:
    template <class V, class G, class T>
    static TAccessor<V> Access(G Get, T Set) {
        return TAccessor<V>{
            [Get](QObject* Obj, V& Value) { Value = (static_cast<P*>(Obj)->Settings().*Get)(); },
            [Set](QObject* Obj, const V& Value) {
                auto* port = static_cast<P*>(Obj);
                S s = port->Settings();
                (s.*Set)(Value);
                port->SetSettings(s);
            },
        };
    }

    TFileRecord& record_;
};

// The filter entries every port's record ends with.
void AddPortFilterEntries(TFileRecord& Record);

// The record of port type P; a loaded record adds its port to Ports.
template <class P>
std::unique_ptr<TFileRecord> BuildPortRecord(TPortManager& Ports) {
    auto record = std::make_unique<TFileRecord>(
        P::TSettings::RecordKey, [&Ports](QObject*) -> QObject* { return Ports.Add<P>(); });
    TPortRecordBuilder<P> builder(*record);
    P::TSettings::Describe(builder);
    AddPortFilterEntries(*record);
    return record;
}
using TPortRecordFactory = std::unique_ptr<TFileRecord> (*)(TPortManager& Ports);

// The records of the given port types for one manager, in a project's
// records from construction to destruction.
class TPortRecords {
public:
    TPortRecords(TPortManager& Ports, const std::vector<TPortRecordFactory>& Types,
                 TProjectRecords& Records);
    ~TPortRecords();
    TPortRecords(const TPortRecords&) = delete;
    TPortRecords& operator=(const TPortRecords&) = delete;

    // The record a port is written with; nullptr for a type without one.
    const TFileRecord* RecordOf(const TPort* Port) const;
    // Every port of the manager, in list order.
    void WriteAll(TRecordWriter& Out) const;

private:
    TPortManager& ports_;
    TProjectRecords& records_;
    std::vector<const TFileRecord*> sets_;
};
