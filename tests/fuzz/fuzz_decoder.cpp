// Arbitrary bytes from a device: through the serial framer (as a stream),
// the datagram framer and as a broker's plain value, into the decoder with
// one reader listening.
#include "PlainValue.h"
#include "SerialFramer.h"
#include "ChannelStore.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace {

class Sink : public RecalcTarget {
public:
    long N = 0;
    void recalcNumber(Element*) override { ++N; }
    void recalcText(Element*) override { ++N; }
};

Element* const reader = reinterpret_cast<Element*>(static_cast<std::uintptr_t>(0x1000));

void decode(std::string_view command) {
    bool forwarded = false;
    std::lock_guard<std::mutex> lock(channelStore().decodeLock);
    channelStore().decoder(command, nullptr, forwarded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Sink sink;
    static bool ready = [] {
        std::lock_guard<std::mutex> lock(channelStore().decodeLock);
        channelStore().setRecalcTarget(&sink);
        for (int ch : {0, 1, 5, 49, 50, 999})
            channelStore().addReader(ch, reader);
        return true;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SerialFramer framer;
    for (char c : bytes)
        if (framer.feed(blanked(c)))
            decode(framer.frame());
    frameDatagram(bytes, [](char) {}, [](std::string_view command) { decode(command); });
    // The same bytes as a broker message on a value topic, and as a command
    // whose plain value goes out.
    std::string command;
    if (plainValueCommand(5, bytes, command))
        decode(command);
    int channel = 0;
    std::string value;
    (void)commandPlainValue(bytes, channel, value);
    return 0;
}
