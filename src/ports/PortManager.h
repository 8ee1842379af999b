#pragma once

#include "PortFault.h"
#include "PortOps.h"
#include "Port.h"
#include "ChannelStore.h"

#include <QObject>

#include <memory>
#include <string_view>
#include <vector>

// Owns the ports, in creation order (the first feeds the terminal view),
// and does what the run cycle, the interface page and Send need of all of
// them. One per program, owned by the main window; main thread, except
// sendToPorts.
//
// Lock discipline: a decode walks the list under ChannelStore::decodeLock (an
// in/out channel sends from within it on a receive thread), so adding and
// removing a port take that lock; the main thread, the only one to change
// the list, reads it without.
class PortManager final : public QObject, public PortOps, public PortSender {
    Q_OBJECT
public:
    explicit PortManager(QObject* parent = nullptr);
    // Removes every port, last first.
    ~PortManager() override;
    PortManager(const PortManager&) = delete;
    PortManager& operator=(const PortManager&) = delete;

    // Takes the port in behind the others and announces it (portAdded); its
    // box, if one was given, shows the settings right after.
    Port* add(std::unique_ptr<Port> port);
    template <class P>
    P* add() {
        return static_cast<P*>(add(std::make_unique<P>()));
    }
    // Disconnects the port, takes it out, announces it (portRemoved) and
    // destroys it. A port not in the list is left alone.
    void remove(Port* port);
    // Every port, last first (a new project).
    void removeAll();

    std::vector<Port*> ports() const;
    Port* at(int I) const { return ports_.at(static_cast<std::size_t>(I)).get(); }
    int indexOf(const Port* port) const;

    // PortOps
    bool connectAll() override;
    void disconnectAll() override;
    void startAll() override;
    bool anyConnectionLost() override;
    void hideIndicators() override;
    int portCount() const override { return static_cast<int>(ports_.size()); }
    // PortSender: the main thread, or a receive thread within a decode.
    bool sendToPorts(int channel, std::string_view command) override;

    // Result of the last connectAll.
    bool allConnected() const { return allConnected_; }
    // Connects and disconnects every port once to show which can be opened;
    // nothing during a run.
    void connectionTest();
    bool testRunning() const { return testRunning_; }
    // N-th port (from 1) feeds the terminal view, all others not; 0: none.
    void setTerminalPort(int N);

signals:
    // A new port is complete: whoever shows ports gives it its box
    // (PortBox) now.
    void portAdded(Port* port);
    // The port is out of the list and about to be destroyed.
    void portRemoved(Port* port);
    // removeAll is about to delete every port (the interface page hides its
    // settings and forgets the selected box).
    void removingAll();
    // The list is empty now (the page lays out its box column again).
    void allRemoved();
    // A connection test painted an indicator: the window may show it now.
    void testProgress();
    // A port's errorOccurred, with the port.
    void portError(Port* port, const PortFault& fault);

private:
    std::vector<std::unique_ptr<Port>> ports_;
    bool allConnected_ = false;
    bool testRunning_ = false;
};
