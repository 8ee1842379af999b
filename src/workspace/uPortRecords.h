#pragma once

#include "PortManager.h"
#include "uFileLoader.h"

#include <string>
#include <vector>

// The project file records of the ports ("PXCOMPORT", "PXUDPPORT", …).
// They live above the ports so that the ports know nothing of project
// files; each port type's settings class names its record and entries
// (Describe), and a loaded record adds a new port of its type, behind the
// others, to the manager.

// The entries of a port type P (with P::TSettings, P::Settings() and
// P::SetSettings()) as Describe lists them; a loaded value goes through the
// settings' own setter, which keeps what it cannot take.
template <class P>
class TPortRecordBuilder {
public:
    using S = typename P::TSettings;

    void String(std::string Key, QString (S::*Get)() const, void (S::*Set)(const QString&)) {
        AddString(std::move(Key), Access<QString>(Get, Set));
    }
    void Integer(std::string Key, int (S::*Get)() const, void (S::*Set)(int)) {
        AddInteger(std::move(Key), Access<int>(Get, Set));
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
};

// The filter entries every port's record ends with.
void AddPortFilterEntries();

// Builds the record of port type P; a loaded record adds its port to Ports.
template <class P>
TFLSet* BuildPortRecord(TPortManager& Ports) {
    TFLSet* set = NewSet(P::TSettings::RecordKey, [&Ports]() -> QObject* { return Ports.Add<P>(); });
    TPortRecordBuilder<P> builder;
    P::TSettings::Describe(builder);
    AddPortFilterEntries();
    return set;
}
using TPortRecordFactory = TFLSet* (*)(TPortManager& Ports);

// The records of the given port types for one manager, from construction
// to destruction.
class TPortRecords {
public:
    TPortRecords(TPortManager& Ports, const std::vector<TPortRecordFactory>& Types);
    ~TPortRecords();
    TPortRecords(const TPortRecords&) = delete;
    TPortRecords& operator=(const TPortRecords&) = delete;

    // The record a port is written with; nullptr for a type without one.
    TFLSet* RecordOf(const TPXPort* Port) const;
    // Every port of the manager, in list order.
    void WriteAll() const;

private:
    TPortManager& ports_;
    std::vector<TFLSet*> sets_;
};
