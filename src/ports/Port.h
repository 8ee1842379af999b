#pragma once

#include "PortFault.h"
#include "ChannelFilter.h"
#include "ChannelStore.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

// The port's box on the interface page: it shows the settings summary and
// the connect indicator. Made by the interface page for every new port
// (TPortManager::PortAdded) and destroyed with the port.
class TPortIndicator {
public:
    virtual ~TPortIndicator() = default;
    // Green when Connected, red otherwise, and shown.
    virtual void ShowIndicator(bool Connected) = 0;
    virtual void HideIndicator() = 0;
    // The settings summary changed.
    virtual void ShowSettings() = 0;
};

// The base of the serial and UDP ports. A port belongs to a TPortManager
// from its creation to its destruction (created and removed through it).
// The filter fields come from TChannelFilter, so a port is what the decoder
// judges a command by.
class TPort : public QObject, public TChannelFilter {
    Q_OBJECT
public:
    TPort() = default;
    // Deletes the box. Subclasses disconnect first.
    ~TPort() override;

    std::atomic<bool> Connected{false};
    // Owned by the port.
    TPortIndicator* PortBox = nullptr;

    // The record key of the port's kind ("PXCOMPORT"), which also names the
    // kind in the list of port types.
    virtual const char* TypeKey() const = 0;
    // The settings in one line for the box, e.g. "COM5 | 115200 |".
    virtual QString SettingsSummary() const = 0;

    // Why the last Connect failed (no error after success). Main thread.
    const TPortFault& LastFault() const { return fault_; }
    // The system's error number of the last Connect (0 after success).
    int LastError() const { return fault_.SysCode; }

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

    // Opens the line and paints the indicator; a failure is signalled.
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void StartReceiving() = 0;
    virtual bool ConnectionLost() { return false; }
    // Transmits Command unchanged, whole, only while connected. Any thread.
    virtual void Send(std::string_view Command) = 0;

    // Accessors of the file records and the interface page.
    bool GetFilterActive() const { return FilterActive.load(); }
    void SetFilterActive(bool V);
    int GetFilterLow() const { return FilterLow.load(); }
    void SetFilterLow(int V);
    int GetFilterHigh() const { return FilterHigh.load(); }
    void SetFilterHigh(int V);

signals:
    // A Connect failed (main thread), or a running port failed: then it is
    // emitted on the main thread while the receive thread waits (see
    // ReportFromReceiver).
    void ErrorOccurred(const TPortFault& Fault);

protected:
    // The end of every Connect: the outcome kept (Fault empty: success) and
    // signalled, the counts reset, the indicator green or red.
    void ConnectDone(const TPortFault& Fault);

    // From a receive thread: emits ErrorOccurred on the main thread and
    // waits until its receivers returned (the user closed the message), or
    // until Stopping() says so (a Disconnect must still be able to end the
    // thread). Without an application object it is emitted on the calling
    // thread.
    void ReportFromReceiver(const TPortFault& Fault, const std::function<bool()>& Stopping);

    // Receive side, shared by the port kinds: the terminal view when this
    // port feeds it, and one decode of a framed command under DecodeLock.
    TTermSink* TermFeed() const {
        return ShowInTerminal.load(std::memory_order_relaxed) ? ChannelStore().TermSink() : nullptr;
    }
    void DecodeFrame(std::string_view Frame);

private:
    TPortFault fault_;
    std::atomic<uint64_t> received_{0};
    std::atomic<uint64_t> sent_{0};
    std::atomic<int64_t> lastReceivedMs_{-1};
};
