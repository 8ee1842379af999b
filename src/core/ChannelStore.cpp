/*
 * Builds outgoing commands, decodes received ones into the channels and passes outgoing ones to
 * the port list. A decoded command goes through the port's filter, is stored with its source, and
 * then has each reader of the channel recalculated. Decoding runs under decodeLock, which decoder
 * expects to be held and decodeLocked takes itself.
 */
#include "ChannelStore.h"

#include "Convert.h"

#include <algorithm>
#include <charconv>

namespace {

bool validChannel(int channel) noexcept { return channel >= 0 && channel < channelCount; }

} // namespace

CommandText CommandText::number(int channel, double value) noexcept {
    // Room for "#", ten digits, "F", the longest number text and ";", so number needs no length
    // check.
    static_assert(sizeof buf_ >= 1 + 10 + 1 + realTextMax + 1);
    CommandText c;
    char* p = c.buf_;
    *p++ = '#';
    p = std::to_chars(p, p + 11, channel).ptr;
    *p++ = 'F';
    p += realToChars(value, p);
    *p++ = ';';
    c.size_ = static_cast<std::size_t>(p - c.buf_);
    return c;
}

CommandText CommandText::numberText(int channel, std::string_view digits) noexcept {
    CommandText c;
    char* p = c.buf_;
    *p++ = '#';
    p = std::to_chars(p, p + 11, channel).ptr;
    *p++ = 'F';
    // One byte is held back for ";". For channel 7 the head "#7F" takes 3 of 48 bytes, which
    // leaves 44 for the digits.
    const std::size_t room = static_cast<std::size_t>(c.buf_ + sizeof c.buf_ - 1 - p);
    const std::size_t n = std::min(digits.size(), room);
    digits.copy(p, n);
    p += n;
    *p++ = ';';
    c.size_ = static_cast<std::size_t>(p - c.buf_);
    return c;
}

CommandText CommandText::text(int channel, std::string_view text) {
    CommandText c;
    char head[16];
    char* p = head;
    *p++ = '#';
    p = std::to_chars(p, p + 11, channel).ptr;
    *p++ = 'S';
    // The text may be of any length, so it goes into long_, which view prefers when it is not
    // empty.
    c.long_.reserve(static_cast<std::size_t>(p - head) + text.size() + 1);
    c.long_.append(head, p);
    c.long_.append(text);
    c.long_.push_back(';');
    return c;
}

ChannelStore& channelStore() {
    // Created on the first call; the language makes that safe between threads.
    static ChannelStore store;
    return store;
}

void ChannelStore::decoder(std::string_view command, const ChannelFilter* port, bool& forwarded) {
    forwarded = false;
    CommandParts parts;
    if (!splitCommand(command, parts))
        return;
    const int channel = parts.channel;

    if (port && !port->admits(channel))
        return;

    const std::string_view payload = parts.payload;
    const char type = parts.type;

    if (channel == 0) {
        if (console_ && console_->active()) {
            console_->addText(payload);
            forwarded = true;
        }
        return;
    }

    // No range check is needed: splitCommand takes at most three digits, so the index ends at 999.
    // "#50F12.5;" stores 12.5 in channel 50.
    Channel& k = channels[channel];
    if (type == 'F') {
        bool ok = false;
        const double v = textToReal(payload, ok);
        // An unreadable number leaves the old value and its source in place.
        if (!ok)
            return;
        k.value = v;
        k.source = port;
        if (recalc_)
            for (int i = 0; i < k.readers.count(); ++i)
                recalc_->recalcNumber(k.readers[i]);
    } else {
        k.text.assign(payload);
        k.source = port;
        if (recalc_)
            for (int i = 0; i < k.readers.count(); ++i)
                recalc_->recalcText(k.readers[i]);
    }
    // True when the channel has a reader, even if no recalculation target is set.
    forwarded = k.readers.count() > 0;
}

void ChannelStore::clearSources(const ChannelFilter* only) noexcept {
    for (Channel& k : channels)
        if (!only || k.source == only)
            k.source = nullptr;
}

bool ChannelStore::decodeLocked(std::string_view command, const ChannelFilter* port) {
    bool forwarded = false;
    // Held through the recalculations too, so these must not call decodeLocked on the same thread:
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(decodeLock);
    decoder(command, port, forwarded);
    return forwarded;
}

void ChannelStore::send(int channel, std::string_view command, bool& sent) {
    sent = false;
    if (!connected.load(std::memory_order_acquire) || !sender_)
        return;
    sent = sender_->sendToPorts(channel, command);
}

void ChannelStore::addReader(int channel, Element* instrument) {
    if (!validChannel(channel) || !instrument)
        return;
    PtrList& r = channels[channel].readers;
    // Listed once per channel, an instrument is recalculated once per command.
    if (!r.contains(instrument))
        r.add(instrument);
}

void ChannelStore::addWriter(int channel, Element* instrument) {
    if (!validChannel(channel) || !instrument)
        return;
    PtrList& w = channels[channel].writers;
    if (!w.contains(instrument))
        w.add(instrument);
}

// Does not lock by itself; the caller has to keep decodes out while the lists change.
void ChannelStore::clearReaders() {
    for (Channel& k : channels)
        k.readers.clear();
}

void ChannelStore::clearWriters() {
    for (Channel& k : channels)
        k.writers.clear();
}

void ChannelStore::removeInstrument(const Element* instrument) {
    for (Channel& k : channels) {
        k.readers.remove(instrument);
        k.writers.remove(instrument);
    }
}
