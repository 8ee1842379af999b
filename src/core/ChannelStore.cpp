#include "ChannelStore.h"

#include "Convert.h"

#include <algorithm>
#include <charconv>

namespace {

bool ValidChannel(int Channel) noexcept { return Channel >= 0 && Channel < ChannelCount; }

} // namespace

TCommandText TCommandText::Number(int Channel, double Value) noexcept {
    static_assert(sizeof buf_ >= 1 + 10 + 1 + RealTextMax + 1);
    TCommandText c;
    char* p = c.buf_;
    *p++ = '#';
    p = std::to_chars(p, p + 11, Channel).ptr;
    *p++ = 'F';
    p += RealToChars(Value, p);
    *p++ = ';';
    c.size_ = static_cast<std::size_t>(p - c.buf_);
    return c;
}

TCommandText TCommandText::NumberText(int Channel, std::string_view Digits) noexcept {
    TCommandText c;
    char* p = c.buf_;
    *p++ = '#';
    p = std::to_chars(p, p + 11, Channel).ptr;
    *p++ = 'F';
    const std::size_t room = static_cast<std::size_t>(c.buf_ + sizeof c.buf_ - 1 - p);
    const std::size_t n = std::min(Digits.size(), room);
    Digits.copy(p, n);
    p += n;
    *p++ = ';';
    c.size_ = static_cast<std::size_t>(p - c.buf_);
    return c;
}

TCommandText TCommandText::Text(int Channel, std::string_view Text) {
    TCommandText c;
    char head[16];
    char* p = head;
    *p++ = '#';
    p = std::to_chars(p, p + 11, Channel).ptr;
    *p++ = 'S';
    c.long_.reserve(static_cast<std::size_t>(p - head) + Text.size() + 1);
    c.long_.append(head, p);
    c.long_.append(Text);
    c.long_.push_back(';');
    return c;
}

TChannelStore& ChannelStore() {
    static TChannelStore store;
    return store;
}

void TChannelStore::Decoder(std::string_view Command, const TChannelFilter* Port, bool& Forwarded) {
    Forwarded = false;
    TCommandParts parts;
    if (!SplitCommand(Command, parts))
        return;
    const int channel = parts.Channel;

    if (Port && !Port->Admits(channel))
        return;

    const std::string_view payload = parts.Payload;
    const char type = parts.Type;

    if (channel == 0) {
        if (console_ && console_->Active()) {
            console_->AddText(payload);
            Forwarded = true;
        }
        return;
    }

    TChannel& k = Channels[channel];
    if (type == 'F') {
        bool ok = false;
        const double v = TextToReal(payload, ok);
        if (!ok)
            return;
        k.Value = v;
        if (recalc_)
            for (int i = 0; i < k.Readers.Count(); ++i)
                recalc_->RecalcNumber(k.Readers[i]);
    } else {
        k.Text.assign(payload);
        if (recalc_)
            for (int i = 0; i < k.Readers.Count(); ++i)
                recalc_->RecalcText(k.Readers[i]);
    }
    Forwarded = k.Readers.Count() > 0;
}

bool TChannelStore::DecodeLocked(std::string_view Command, const TChannelFilter* Port) {
    bool forwarded = false;
    std::lock_guard<std::mutex> lock(DecodeLock);
    Decoder(Command, Port, forwarded);
    return forwarded;
}

void TChannelStore::Send(int Channel, std::string_view Command, bool& Sent) {
    Sent = false;
    if (!Connected.load(std::memory_order_acquire) || !sender_)
        return;
    Sent = sender_->SendToPorts(Channel, Command);
}

void TChannelStore::AddReader(int Channel, TElement* Instrument) {
    if (!ValidChannel(Channel) || !Instrument)
        return;
    TPtrList& r = Channels[Channel].Readers;
    if (!r.Contains(Instrument))
        r.Add(Instrument);
}

void TChannelStore::AddWriter(int Channel, TElement* Instrument) {
    if (!ValidChannel(Channel) || !Instrument)
        return;
    TPtrList& w = Channels[Channel].Writers;
    if (!w.Contains(Instrument))
        w.Add(Instrument);
}

void TChannelStore::ClearReaders() {
    for (TChannel& k : Channels)
        k.Readers.Clear();
}

void TChannelStore::ClearWriters() {
    for (TChannel& k : Channels)
        k.Writers.Clear();
}

void TChannelStore::RemoveInstrument(const TElement* Instrument) {
    for (TChannel& k : Channels) {
        k.Readers.Remove(Instrument);
        k.Writers.Remove(Instrument);
    }
}
