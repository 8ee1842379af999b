#pragma once

#include "ChannelFilter.h"
#include "Lists.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

class Element;

inline constexpr std::size_t maxCommandLength = 255;

// A framed command taken apart: "#", one to three digits, "F" or "S", the
// payload, ";". Payload points into the command.
struct CommandParts {
    int channel = 0;
    char type = 0;
    std::string_view payload;
};

// False when Command is not a command of that form (it is then ignored).
// Inline: it sits on the decode path of every received command.
inline bool splitCommand(std::string_view command, CommandParts& parts) noexcept {
    const std::size_t n = command.size();
    if (n < 2 || n > maxCommandLength || command.front() != '#' || command.back() != ';')
        return false;

    // The type letter stands at position 3, 4 or 5 (1-based), behind one to
    // three digits.
    std::size_t p = 0;
    for (std::size_t pos = 3; pos <= 5 && pos <= n; ++pos) {
        const char c = command[pos - 1];
        if (c == 'F' || c == 'S') {
            p = pos;
            break;
        }
    }
    if (p == 0)
        return false;

    int channel = 0;
    for (std::size_t i = 1; i < p - 1; ++i) {
        const char c = command[i];
        if (c < '0' || c > '9')
            return false;
        channel = channel * 10 + (c - '0');
    }
    parts.channel = channel;
    parts.type = command[p - 1];
    parts.payload = command.substr(p, n - p - 1);
    return true;
}

// One channel: the last number and the last text received, and the
// instruments that read or write it.
struct Channel {
    double value = 0.0;
    std::string text;
    // The port the last value came through (null: none, or typed in), to
    // tell which instruments go stale when a port falls silent. Under
    // decodeLock; compared, never followed.
    const ChannelFilter* source = nullptr;
    PtrList readers;
    PtrList writers;
};

// The console view's side of channel 0. active() is read on receive threads.
class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual bool active() const noexcept = 0;
    virtual void addText(std::string_view text) = 0;
};

// The terminal view's side of the receive path: raw characters and framed
// commands of the port that feeds it. Called on receive threads.
class TermSink {
public:
    virtual ~TermSink() = default;
    virtual void addChar(char C) = 0;
    virtual void addCommand(std::string_view text, bool forwarded) = 0;
};

// The port list's side of Send: hands the text to every connected port whose
// filter admits Channel; true when at least one port took it.
class PortSender {
public:
    virtual ~PortSender() = default;
    virtual bool sendToPorts(int channel, std::string_view command) = 0;
};

// Recalculation of one reader after its channel changed; filled in by the
// dependency manager, which knows the instruments.
class RecalcTarget {
public:
    virtual ~RecalcTarget() = default;
    virtual void recalcNumber(Element* instrument) = 0;
    virtual void recalcText(Element* instrument) = 0;
};

// The store of all channels with the decoder. One instance for the program
// (ChannelStore()); tests may make their own.
// An outgoing command: "#", the channel without leading zeros, "F" and the
// number's text (or "S" and the text), ";". A number command fits the
// object itself, so forwarding from a receive thread allocates nothing.
class CommandText {
public:
    static CommandText number(int channel, double value) noexcept;
    static CommandText text(int channel, std::string_view text);
    // A number command whose value text is given as it is to go out (the
    // switch bar's "01"); a text longer than the object holds is cut.
    static CommandText numberText(int channel, std::string_view digits) noexcept;
    std::string_view view() const noexcept { return long_.empty() ? std::string_view(buf_, size_) : long_; }

private:
    char buf_[48];
    std::size_t size_ = 0;
    std::string long_;
};

class ChannelStore {
public:
    ChannelStore() = default;
    ChannelStore(const ChannelStore&) = delete;
    ChannelStore& operator=(const ChannelStore&) = delete;

    std::array<Channel, channelCount> channels;

    // Set and cleared by the run cycle only; read by senders on any thread.
    std::atomic<bool> connected{false};

    // One decode at a time, and no decode while the reader lists are rebuilt.
    std::mutex decodeLock;

    // Decodes one framed command. Port is the receiving port's filter, or
    // null for a command typed into the main window (never filtered). The
    // caller holds decodeLock.
    void decoder(std::string_view command, const ChannelFilter* port, bool& forwarded);

    // Takes decodeLock around one Decoder call (simulated receive).
    bool decodeLocked(std::string_view command, const ChannelFilter* port = nullptr);

    // Hands a complete command to the port list. Sent is false while not
    // connected or when no port took it.
    void send(int channel, std::string_view command, bool& sent);

    void addReader(int channel, Element* instrument);
    void addWriter(int channel, Element* instrument);
    void clearReaders();
    void clearWriters();
    // Takes a destroyed instrument out of every reader and writer list.
    void removeInstrument(const Element* instrument);

    // Forgets where the values came from (a run starts, a port goes).
    // The caller holds decodeLock.
    void clearSources(const ChannelFilter* only = nullptr) noexcept;

    void setConsole(ConsoleSink* console) noexcept { console_ = console; }
    void setPortSender(PortSender* sender) noexcept { sender_ = sender; }
    void setRecalcTarget(RecalcTarget* target) noexcept { recalc_ = target; }
    void setTermSink(TermSink* sink) noexcept { term_.store(sink); }
    TermSink* termSink() const noexcept { return term_.load(); }
    RecalcTarget* recalcTarget() const noexcept { return recalc_; }

private:
    ConsoleSink* console_ = nullptr;
    PortSender* sender_ = nullptr;
    RecalcTarget* recalc_ = nullptr;
    std::atomic<TermSink*> term_{nullptr};
};

// The program's channel store.
ChannelStore& channelStore();
