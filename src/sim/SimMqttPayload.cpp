/*
 * Turns a device command into the plain value for a topic and such a value back into a command,
 * without shared state; what does not read as a number is carried as text rather than refused.
 */
#include "SimMqttPayload.h"

#include "ChannelStore.h"
#include "Convert.h"
#include "SerialFramer.h"

#include <algorithm>
#include <charconv>

std::string plainValue(std::string_view command) {
    CommandParts parts;
    if (!splitCommand(command, parts))
        return std::string(command);
    if (parts.type == 'S')
        return std::string(parts.payload);
    bool ok = false;
    const double v = textToReal(parts.payload, ok);
    if (!ok) {
        // "naN", "+Inf": no number to write shorter, only the point to mend.
        std::string text(parts.payload);
        std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }
    char buf[realTextMax];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

std::string commandFromValue(int channel, std::string_view value) {
    if (value.empty())
        return {};
    bool ok = false;
    const double v = textToReal(value, ok);
    if (ok)
        return std::string(CommandText::number(channel, v).view());
    // What "#7S;" leaves of the longest command.
    std::size_t room = maxCommandLength - CommandText::text(channel, {}).view().size();
    // room is also the index of the first byte cut off. With room 10 and a two-byte character at 9
    // and 10, value[10] is a continuation byte, so room drops to 9 and the character goes as a
    // whole.
    if (value.size() > room) {
        // Never inside a UTF-8 sequence.
        while (room > 0 && (static_cast<unsigned char>(value[room]) & 0xC0) == 0x80)
            --room;
        value = value.substr(0, room);
    }
    std::string text;
    text.reserve(value.size());
    for (const char c : value)
        text.push_back(blanked(c));
    return std::string(CommandText::text(channel, text).view());
}
