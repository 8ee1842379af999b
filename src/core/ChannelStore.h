#pragma once

#include "ChannelFilter.h"
#include "Lists.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

class TElement;

inline constexpr std::size_t MaxCommandLength = 255;

// A framed command taken apart: "#", one to three digits, "F" or "S", the
// payload, ";". Payload points into the command.
struct TCommandParts {
    int Channel = 0;
    char Type = 0;
    std::string_view Payload;
};

// False when Command is not a command of that form (it is then ignored).
// Inline: it sits on the decode path of every received command.
inline bool SplitCommand(std::string_view Command, TCommandParts& Parts) noexcept {
    const std::size_t n = Command.size();
    if (n < 2 || n > MaxCommandLength || Command.front() != '#' || Command.back() != ';')
        return false;

    // The type letter stands at position 3, 4 or 5 (1-based), behind one to
    // three digits.
    std::size_t p = 0;
    for (std::size_t pos = 3; pos <= 5 && pos <= n; ++pos) {
        const char c = Command[pos - 1];
        if (c == 'F' || c == 'S') {
            p = pos;
            break;
        }
    }
    if (p == 0)
        return false;

    int channel = 0;
    for (std::size_t i = 1; i < p - 1; ++i) {
        const char c = Command[i];
        if (c < '0' || c > '9')
            return false;
        channel = channel * 10 + (c - '0');
    }
    Parts.Channel = channel;
    Parts.Type = Command[p - 1];
    Parts.Payload = Command.substr(p, n - p - 1);
    return true;
}

// One channel: the last number and the last text received, and the
// instruments that read or write it.
struct TChannel {
    double Value = 0.0;
    std::string Text;
    TPtrList Readers;
    TPtrList Writers;
};

// The console view's side of channel 0. Active() is read on receive threads.
class TConsoleSink {
public:
    virtual ~TConsoleSink() = default;
    virtual bool Active() const noexcept = 0;
    virtual void AddText(std::string_view Text) = 0;
};

// The terminal view's side of the receive path: raw characters and framed
// commands of the port that feeds it. Called on receive threads.
class TTermSink {
public:
    virtual ~TTermSink() = default;
    virtual void AddChar(char C) = 0;
    virtual void AddCommand(std::string_view Text, bool Forwarded) = 0;
};

// The port list's side of Send: hands the text to every connected port whose
// filter admits Channel; true when at least one port took it.
class TPortSender {
public:
    virtual ~TPortSender() = default;
    virtual bool SendToPorts(int Channel, std::string_view Command) = 0;
};

// Recalculation of one reader after its channel changed; filled in by the
// dependency manager, which knows the instruments.
class TRecalcTarget {
public:
    virtual ~TRecalcTarget() = default;
    virtual void RecalcNumber(TElement* Instrument) = 0;
    virtual void RecalcText(TElement* Instrument) = 0;
};

// The store of all channels with the decoder. One instance for the program
// (ChannelStore()); tests may make their own.
// An outgoing command: "#", the channel without leading zeros, "F" and the
// number's text (or "S" and the text), ";". A number command fits the
// object itself, so forwarding from a receive thread allocates nothing.
class TCommandText {
public:
    static TCommandText Number(int Channel, double Value) noexcept;
    static TCommandText Text(int Channel, std::string_view Text);
    // A number command whose value text is given as it is to go out (the
    // switch bar's "01"); a text longer than the object holds is cut.
    static TCommandText NumberText(int Channel, std::string_view Digits) noexcept;
    std::string_view View() const noexcept { return long_.empty() ? std::string_view(buf_, size_) : long_; }

private:
    char buf_[48];
    std::size_t size_ = 0;
    std::string long_;
};

class TChannelStore {
public:
    TChannelStore() = default;
    TChannelStore(const TChannelStore&) = delete;
    TChannelStore& operator=(const TChannelStore&) = delete;

    std::array<TChannel, ChannelCount> Channels;

    // Set and cleared by the run cycle only; read by senders on any thread.
    std::atomic<bool> Connected{false};

    // One decode at a time, and no decode while the reader lists are rebuilt.
    std::mutex DecodeLock;

    // Decodes one framed command. Port is the receiving port's filter, or
    // null for a command typed into the main window (never filtered). The
    // caller holds DecodeLock.
    void Decoder(std::string_view Command, const TChannelFilter* Port, bool& Forwarded);

    // Takes DecodeLock around one Decoder call (simulated receive).
    bool DecodeLocked(std::string_view Command, const TChannelFilter* Port = nullptr);

    // Hands a complete command to the port list. Sent is false while not
    // connected or when no port took it.
    void Send(int Channel, std::string_view Command, bool& Sent);

    void AddReader(int Channel, TElement* Instrument);
    void AddWriter(int Channel, TElement* Instrument);
    void ClearReaders();
    void ClearWriters();
    // Takes a destroyed instrument out of every reader and writer list.
    void RemoveInstrument(const TElement* Instrument);

    void SetConsole(TConsoleSink* Console) noexcept { console_ = Console; }
    void SetPortSender(TPortSender* Sender) noexcept { sender_ = Sender; }
    void SetRecalcTarget(TRecalcTarget* Target) noexcept { recalc_ = Target; }
    void SetTermSink(TTermSink* Sink) noexcept { term_.store(Sink); }
    TTermSink* TermSink() const noexcept { return term_.load(); }
    TRecalcTarget* RecalcTarget() const noexcept { return recalc_; }

private:
    TConsoleSink* console_ = nullptr;
    TPortSender* sender_ = nullptr;
    TRecalcTarget* recalc_ = nullptr;
    std::atomic<TTermSink*> term_{nullptr};
};

// The program's channel store.
TChannelStore& ChannelStore();
