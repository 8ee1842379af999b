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
// SendToPorts.
//
// Lock discipline: a decode walks the list under TChannelStore::DecodeLock (an
// in/out channel sends from within it on a receive thread), so adding and
// removing a port take that lock; the main thread, the only one to change
// the list, reads it without.
class TPortManager final : public QObject, public TPortOps, public TPortSender {
    Q_OBJECT
public:
    explicit TPortManager(QObject* Parent = nullptr);
    // Removes every port, last first.
    ~TPortManager() override;
    TPortManager(const TPortManager&) = delete;
    TPortManager& operator=(const TPortManager&) = delete;

    // Takes the port in behind the others and announces it (PortAdded); its
    // box, if one was given, shows the settings right after.
    TPort* Add(std::unique_ptr<TPort> Port);
    template <class P>
    P* Add() {
        return static_cast<P*>(Add(std::make_unique<P>()));
    }
    // Disconnects the port, takes it out, announces it (PortRemoved) and
    // destroys it. A port not in the list is left alone.
    void Remove(TPort* Port);
    // Every port, last first (a new project).
    void RemoveAll();

    std::vector<TPort*> Ports() const;
    TPort* At(int I) const { return ports_.at(static_cast<std::size_t>(I)).get(); }
    int IndexOf(const TPort* Port) const;

    // TPortOps
    bool ConnectAll() override;
    void DisconnectAll() override;
    void StartAll() override;
    bool AnyConnectionLost() override;
    void HideIndicators() override;
    int PortCount() const override { return static_cast<int>(ports_.size()); }
    // TPortSender: the main thread, or a receive thread within a decode.
    bool SendToPorts(int Channel, std::string_view Command) override;

    // Result of the last ConnectAll.
    bool AllConnected() const { return allConnected_; }
    // Connects and disconnects every port once to show which can be opened;
    // nothing during a run.
    void ConnectionTest();
    bool TestRunning() const { return testRunning_; }
    // N-th port (from 1) feeds the terminal view, all others not; 0: none.
    void SetTerminalPort(int N);

signals:
    // A new port is complete: whoever shows ports gives it its box
    // (PortBox) now.
    void PortAdded(TPort* Port);
    // The port is out of the list and about to be destroyed.
    void PortRemoved(TPort* Port);
    // RemoveAll is about to delete every port (the interface page hides its
    // settings and forgets the selected box).
    void RemovingAll();
    // The list is empty now (the page lays out its box column again).
    void AllRemoved();
    // A connection test painted an indicator: the window may show it now.
    void TestProgress();
    // A port's ErrorOccurred, with the port.
    void PortError(TPort* Port, const TPortFault& Fault);

private:
    std::vector<std::unique_ptr<TPort>> ports_;
    bool allConnected_ = false;
    bool testRunning_ = false;
};
