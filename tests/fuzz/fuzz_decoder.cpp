// Arbitrary bytes from a device: through the serial framer (as a stream)
// and the datagram framer, into the decoder with one reader listening.
#include "SerialFramer.h"
#include "ChannelStore.h"

#include <cstdint>
#include <mutex>
#include <string_view>

namespace {

class TSink : public TRecalcTarget {
public:
    long N = 0;
    void RecalcNumber(TElement*) override { ++N; }
    void RecalcText(TElement*) override { ++N; }
};

TElement* const Reader = reinterpret_cast<TElement*>(static_cast<std::uintptr_t>(0x1000));

void Decode(std::string_view Command) {
    bool forwarded = false;
    std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
    ChannelStore().Decoder(Command, nullptr, forwarded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static TSink sink;
    static bool ready = [] {
        std::lock_guard<std::mutex> lock(ChannelStore().DecodeLock);
        ChannelStore().SetRecalcTarget(&sink);
        for (int ch : {0, 1, 5, 49, 50, 999})
            ChannelStore().AddReader(ch, Reader);
        return true;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    TSerialFramer framer;
    for (char c : bytes)
        if (framer.Feed(Blanked(c)))
            Decode(framer.Frame());
    FrameDatagram(bytes, [](char) {}, [](std::string_view Command) { Decode(Command); });
    return 0;
}
