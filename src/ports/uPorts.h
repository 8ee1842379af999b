#pragma once

#include "uChannelFilter.h"
#include "uPortOps.h"
#include "uTerminal.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TPXPort;

// The port's box on the interface page: it shows the settings summary and
// the connect indicator. Made by the interface page for every new port
// (TPortListEvents::PortAdded) and destroyed with the port.
class TPortIndicator {
public:
    virtual ~TPortIndicator() = default;
    // Green when Connected, red otherwise, and shown.
    virtual void ShowIndicator(bool Connected) = 0;
    virtual void HideIndicator() = 0;
    // The settings summary changed.
    virtual void ShowSettings() = 0;
};

// The base of the serial and UDP ports. Every port is in PortList from
// its creation to its destruction. The filter fields come from
// TChannelFilter, so a port is what the decoder judges a command by.
class TPXPort : public QObject, public TChannelFilter {
    Q_OBJECT
public:
    TPXPort();
    ~TPXPort() override;

    std::atomic<bool> Connected{false};
    TPortIndicator* PortBox = nullptr;
    // Why the last Connect failed, in German words (empty after success).
    // Main thread.
    QString ErrorText;
    // Sets ErrorText for Err (0: success) and logs a failure with the
    // system's own text beside the number.
    void SetConnectError(int Err, const QString& Text);

    // What the port did since its last Connect, for its box: commands
    // received and sent, and when the last one arrived (steady clock, ms;
    // -1 before the first). Counted on any thread.
    struct TTraffic {
        uint64_t Received = 0;
        uint64_t Sent = 0;
        int64_t LastReceivedMs = -1;
    };
    TTraffic Traffic() const;
    static int64_t NowMs();
    // Counts a command that went out through this port.
    void CountSent() { sent_.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<bool> ShowInTerminal{false};

    // Opens the line; the base part paints the indicator afterwards.
    virtual void Connect();
    virtual void Disconnect() = 0;
    virtual void StartReceiving() = 0;
    virtual bool ConnectionLost() { return false; }
    // Transmits Command unchanged, whole, only while connected. Any thread.
    virtual void Send(std::string_view Command) = 0;

    // Accessors of the file records and the interface page.
    void GetFilterActive(bool& V) const { V = FilterActive.load(); }
    void SetFilterActive(bool V);
    void GetFilterLow(int& V) const { V = FilterLow.load(); }
    void SetFilterLow(int V);
    void GetFilterHigh(int& V) const { V = FilterHigh.load(); }
    void SetFilterHigh(int V);

protected:
    // The base part of Connect: indicator green or red, shown.
    void ConnectBase();
    // Subclass constructors call this once their defaults are set, so the
    // factory sees the finished port.
    void MakeBox();
    // Subclass destructors disconnect, then call this while the object is
    // still whole: out of PortList under DecodeLock, so no decode walks the
    // list meanwhile. Idempotent; the base destructor calls it as well.
    void Unlist();
    void ReleaseBox();

    // Receive side, shared by the port kinds: the terminal view when this
    // port feeds it, and one decode of a framed command under DecodeLock.
    TTermSink* TermFeed() const {
        return ShowInTerminal.load(std::memory_order_relaxed) ? Terminal().TermSink() : nullptr;
    }
    void DecodeFrame(std::string_view Frame);

private:
    std::atomic<uint64_t> received_{0};
    std::atomic<uint64_t> sent_{0};
    std::atomic<int64_t> lastReceivedMs_{-1};
};

// All ports in creation order; the first feeds the terminal view.
extern std::vector<TPXPort*> PortList;
// Result of the last ConnectAll; a connection test is running.
extern bool AllConnected;
extern bool ConnectionTestRunning;

// The operations over all ports, as the run cycle and Send need them.
class TPortListOps final : public TPortOps, public TPortSender {
public:
    bool ConnectAll() override;
    void DisconnectAll() override;
    void StartAll() override;
    bool AnyConnectionLost() override;
    void HideIndicators() override;
    int PortCount() const override { return static_cast<int>(PortList.size()); }
    bool SendToPorts(int Channel, std::string_view Command) override;
};
TPortListOps& PortOps();

// N-th port (from 1) feeds the terminal view, all others not; 0: none.
void SetTerminalPort(int N);
// Destroys every port, last first (a new project).
void RemoveAllPorts();
// Connects and disconnects every port once to show which can be opened.
void ConnectionTest();
// What happens to the port list as a whole.
class TPortListEvents : public QObject {
    Q_OBJECT
signals:
    // RemoveAllPorts is about to delete every port (the interface page hides
    // its settings and forgets the selected box).
    void RemovingAll();
    // The list is empty now (the page lays out its box column again).
    void AllRemoved();
    // A new port is complete: whoever shows ports gives it its box (PortBox)
    // now; it is shown its settings right after.
    void PortAdded(TPXPort* Port);
    // A connection test painted an indicator: the window may show it now.
    void TestProgress();
};
TPortListEvents& PortListEvents();

// Shows a port's message to the user (the app installs a message box). Run
// on the main thread; empty: messages are dropped.
extern std::function<void(const QString&)> PortMessageHook;
// From a receive thread: hands Text to PortMessageHook on the main thread
// and waits until it returns, or until Stopping() says so (a Disconnect
// must still be able to end the thread). Without an application object the
// hook runs on the calling thread.
void ShowPortMessage(const QString& Text, const std::function<bool()>& Stopping);

