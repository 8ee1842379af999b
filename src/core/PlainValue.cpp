/*
 * Turns a plain value from a message broker into a command for one channel, and a command back
 * into a plain value. Numbers are parsed and written anew in both directions; everything else
 * passes as text.
 */
#include "PlainValue.h"

#include "ChannelStore.h"
#include "Convert.h"

#include <algorithm>
#include <charconv>

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool plainValueCommand(int channel, std::string_view payload, std::string& command) {
    const std::string_view text = trimmed(payload);
    // Room for "#999S" and ";".
    if (text.empty() || text.size() + 6 > maxCommandLength || channel < 0 || channel >= channelCount)
        return false;
    // Runs after trimming, so a line break at the end is dropped but one inside refuses the
    // payload. The cast keeps UTF-8 bytes, negative in a signed char, from counting as control
    // characters.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
        return false;
    bool ok = false;
    const double v = textToReal(text, ok);
    const CommandText c = ok ? CommandText::number(channel, v) : CommandText::text(channel, text);
    command.assign(c.view());
    return true;
}

bool commandPlainValue(std::string_view command, int& channel, std::string& value) {
    CommandParts parts;
    if (!splitCommand(command, parts))
        return false;
    channel = parts.channel;
    value.assign(parts.payload);
    if (parts.type != 'F')
        return true;
    bool ok = false;
    const double v = textToReal(parts.payload, ok);
    if (ok) {
        // The shortest text that reads back as the same number.
        char buf[realTextMax];
        // The longest result, such as "-2.2250738585072014e-308", has 24 characters and fits buf.
        value.assign(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    } else {
        // "naN", "+Inf": only the point to mend.
        std::replace(value.begin(), value.end(), ',', '.');
    }
    return true;
}
