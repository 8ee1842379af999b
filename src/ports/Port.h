#pragma once

#include "Backoff.h"
#include "PortFault.h"
#include "ChannelFilter.h"
#include "ChannelStore.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

// The port's box on the interface page: it shows the settings summary and
// the connect indicator. Made by the interface page for every new port
// (PortManager::portAdded) and destroyed with the port.
class PortIndicator {
public:
    virtual ~PortIndicator() = default;
    // Green when Connected, red otherwise, and shown.
    virtual void showIndicator(bool connected) = 0;
    virtual void hideIndicator() = 0;
    // The port opened but was closed again because another port of the same
    // "Verbinden" failed: no bar, and the box says it is not connected.
    virtual void showClosed() = 0;
    // The settings summary changed.
    virtual void showSettings() = 0;
};

class PortSender;
class SerialFramer;

// Where a gateway takes what the program's other ports receive, to pass it
// on (see PortManager::startAll). Called on their receive threads, within
// a decode; must not wait.
class CommandRelay {
public:
    virtual ~CommandRelay() = default;
    virtual void relayCommand(std::string_view command) = 0;
};

// The base of the serial, UDP, TCP and MQTT ports. A port belongs to a PortManager
// from its creation to its destruction (created and removed through it).
// The filter fields come from ChannelFilter, so a port is what the decoder
// judges a command by.
class Port : public QObject, public ChannelFilter {
    Q_OBJECT
public:
    Port() = default;
    // Deletes the box. Subclasses disconnect first.
    ~Port() override;

    std::atomic<bool> connected{false};
    // Owned by the port.
    PortIndicator* portBox = nullptr;

    // The record key of the port's kind ("PXCOMPORT"), which also names the
    // kind in the list of port types.
    virtual const char* typeKey() const = 0;
    // The settings in one line for the box, e.g. "COM5 | 115200 |".
    virtual QString settingsSummary() const = 0;

    // Why the last Connect failed (no error after success). Main thread.
    const PortFault& lastFault() const { return fault_; }
    // The system's error number of the last Connect (0 after success).
    int lastError() const { return fault_.sysCode; }

    // What the port did since its last Connect, for its box: commands
    // received and sent, and when the last one arrived (steady clock, ms;
    // -1 before the first). Counted on any thread.
    struct Traffic {
        uint64_t received = 0;
        uint64_t sent = 0;
        int64_t lastReceivedMs = -1;
        uint64_t dropped = 0; // messages that held no command or value
    };
    Traffic traffic() const;
    static int64_t nowMs();
    // Counts a command that went out through this port.
    void countSent() { sent_.fetch_add(1, std::memory_order_relaxed); }
    std::atomic<bool> showInTerminal{false};

    // The device as users name it, for the run's status: "/dev/ttyUSB0",
    // "TCP 192.168.2.7:15005".
    virtual QString deviceName() const = 0;

    // "Automatisch wieder verbinden": a port whose line fails during a run
    // tries to get it back by itself and the run goes on. Only for kinds
    // that can (canReconnect); off, a failure ends the run as it always did.
    bool getReconnect() const { return reconnect_.load(); }
    void setReconnect(bool V) { reconnect_.store(V); }
    virtual bool canReconnect() const { return false; }
    bool reconnects() const { return canReconnect() && reconnect_.load(); }
    // "Warnen nach N s ohne Daten": 0 is off; values outside 0..3600 are
    // not taken.
    static constexpr int silenceMax = 3600;
    int getSilenceSeconds() const { return silenceSeconds_.load(); }
    void setSilenceSeconds(int V);

    // The line during a run, as the receive thread last saw it.
    enum class LinkState {
        Up,      // open (or not connected at all)
        Waiting, // a server listening for its device
        Lost,    // failed; the next attempt at retryAtMs
    };
    struct Link {
        LinkState state = LinkState::Up;
        int64_t sinceMs = -1;   // steady clock, when it came to this state
        int64_t retryAtMs = -1; // Lost
        PortFault fault;        // Lost: why it went, or why the last attempt failed
        uint64_t losses = 0;    // since the run's connect
        int64_t lostAtMs = -1;  // the last loss
    };
    Link link() const;
    // How long nothing came while the line is up, once that is longer than
    // the watch allows; 0 otherwise (watch off, data flowing, line not up).
    int64_t silentMs(int64_t nowMs) const;
    // What is wrong with a connected port, for its box and the run's status.
    // A server waiting for its first device is not in trouble.
    enum class Trouble { None, Lost, WaitingAgain, Silent };
    Trouble trouble(int64_t nowMs) const;

    // Opens the line and paints the indicator; a failure is signalled.
    virtual void connectDevice() = 0;
    // Set around a connection test's connect: the question is whether the
    // line opens now, so a port does not wait for it to come.
    void setConnectionTest(bool on) { connectionTest_ = on; }
    bool inConnectionTest() const { return connectionTest_; }
    virtual void disconnectDevice() = 0;
    virtual void startReceiving() = 0;
    virtual bool connectionLost() { return false; }
    // Transmits Command unchanged, whole, only while connected. Any thread.
    virtual void send(std::string_view command) = 0;

    // Whether the panel's own commands go out through this port; a gateway's
    // do not (they go to its devices, whose answers it passes on).
    virtual bool takesCommands() const { return true; }
    // A port that passes on what the other ports receive (a gateway) says
    // where, and takes Devices to send on what it gets for them; others
    // return null. Main thread, between connect and start.
    virtual CommandRelay* becomeGateway(PortSender& devices) {
        (void)devices;
        return nullptr;
    }
    // What this port receives goes to Relay too (null: nowhere). Set while
    // its receive thread does not run.
    void setRelay(CommandRelay* relay) { relay_.store(relay, std::memory_order_release); }
    CommandRelay* relay() const { return relay_.load(std::memory_order_acquire); }

    // Accessors of the file records and the interface page.
    bool getFilterActive() const { return filterActive.load(); }
    void setFilterActive(bool V);
    int getFilterLow() const { return filterLow.load(); }
    void setFilterLow(int V);
    int getFilterHigh() const { return filterHigh.load(); }
    void setFilterHigh(int V);

signals:
    // A Connect failed (main thread), or a running port failed: then it is
    // emitted on the main thread while the receive thread waits (see
    // reportFromReceiver).
    void errorOccurred(const PortFault& fault);

protected:
    // The end of every Connect: the outcome kept (Fault empty: success) and
    // signalled, the counts reset, the indicator green or red.
    void connectDone(const PortFault& fault);

    // From a receive thread: emits errorOccurred on the main thread and
    // waits until its receivers returned (the user closed the message), or
    // until stopping() says so (a Disconnect must still be able to end the
    // thread). Without an application object it is emitted on the calling
    // thread.
    void reportFromReceiver(const PortFault& fault, const std::function<bool()>& stopping);

    // From a receive thread, the line failed during a run. A port that
    // reconnects becomes Lost with its next attempt the backoff's wait away
    // (logged, no message) and true is returned: the caller closes the line
    // and tries again (PortThread::retryUntilBack). Otherwise it is reported
    // as always (reportFromReceiver) and false is returned.
    bool lineFailed(const PortFault& fault, const std::function<bool()>& stopping);
    // An attempt to get the line back failed: still Lost, the next attempt
    // later; returns when.
    int64_t retryFailed(const PortFault& fault);
    // The line is (back) up: silence counts from now, and the next loss
    // waits the shortest time again.
    void linkUp();
    // A server waits for its device.
    void linkWaiting();

    // Receive side, shared by the port kinds: the terminal view when this
    // port feeds it, and one decode of a framed command under decodeLock.
    TermSink* termFeed() const {
        return showInTerminal.load(std::memory_order_relaxed) ? channelStore().termSink() : nullptr;
    }
    void decodeFrame(std::string_view frame);
    // A block read from a byte stream: framed, fed to the terminal view when
    // this port feeds it, and decoded (the commands lying whole in it
    // without a copy, under one hold of decodeLock).
    // Returns how many commands it held.
    std::size_t takeBlock(SerialFramer& framer, std::string_view data);
    // Commands received and handled otherwise than by decoding them.
    void countReceived(uint64_t n);
    // A message that held no command or value, for the box.
    void countDropped() { dropped_.fetch_add(1, std::memory_order_relaxed); }

    // The commands of one block read from the line, decoded under one hold
    // of decodeLock and counted as decodeFrame counts them; for a thread
    // that reads many at once and feeds no terminal view.
    class DecodeBatch {
    public:
        explicit DecodeBatch(Port& P);
        ~DecodeBatch();
        DecodeBatch(const DecodeBatch&) = delete;
        DecodeBatch& operator=(const DecodeBatch&) = delete;
        void decode(std::string_view frame);
        uint64_t count() const { return count_; }

    private:
        Port& port_;
        std::unique_lock<std::mutex> lock_;
        uint64_t count_ = 0;
    };

private:
    friend class PortThread;
    void setLink(LinkState state, const PortFault& fault, int64_t retryAtMs, bool lost);

    // The waits between attempts; the receive thread's, reset by connectDone
    // before it starts.
    Backoff backoff_;
    std::atomic<bool> reconnect_{false};
    std::atomic<int> silenceSeconds_{0};
    mutable std::mutex linkLock_;
    Link link_; // under linkLock_
    PortFault fault_;
    std::atomic<uint64_t> received_{0};
    std::atomic<uint64_t> sent_{0};
    std::atomic<int64_t> lastReceivedMs_{-1};
    std::atomic<uint64_t> dropped_{0};
    std::atomic<CommandRelay*> relay_{nullptr};
    bool connectionTest_ = false; // main thread
};
