#pragma once

#include "Port.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class Element;
class PortManager;
class SheetSet;
class StaleMark;

// Watches the ports during a run, on the refresh tick: which one is getting
// its line back or waits for its device, which one has been silent longer
// than its watch allows. It tells the recorders where a port was lost and
// where it came back, and marks every instrument whose values came only
// through such a port (StaleMark) until values come again.
class PortWatch : public QObject {
    Q_OBJECT
public:
    PortWatch(PortManager& ports, SheetSet& sheets, QObject* parent = nullptr);
    ~PortWatch() override;

    // The run started (ports connected) or ended.
    void runStarted();
    void runEnded();
    // One look at every port; returns what is wrong, one text a port (none
    // when all is well), e.g. "TCP 192.168.2.7:15005 verbindet neu".
    QStringList check(int64_t nowMs);
    // Tells the recorders of every loss and return not told yet (check does
    // it too); the last look before a run ends.
    void noteGaps();

    // The instruments marked now.
    std::vector<Element*> staleInstruments() const;

private:
    // What the status says of a port in trouble; empty when it is not.
    static QString troubleText(const Port& port, int64_t nowMs);
    void markGaps(Port* port);
    void markStale(const std::vector<const Port*>& dead);
    void clearMarks();

    PortManager& ports_;
    SheetSet& sheets_;
    struct Seen {
        uint64_t losses = 0;
        bool down = false;
    };
    std::map<const Port*, Seen> seen_;
    struct Mark {
        QPointer<Element> instrument; // the key may name a new one after it went
        QPointer<StaleMark> mark;
    };
    std::map<const Element*, Mark> marks_;
};
