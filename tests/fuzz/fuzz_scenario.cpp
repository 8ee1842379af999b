// Arbitrary scenario text for the simulator: read, and where it reads, played
// for a simulated second with the same text offered as the panel's commands.
#include "SimEngine.h"
#include "SimScenario.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SimScenario scenario;
    SimScenarioError error;
    if (!parseScenario(text, scenario, error)) {
        // A refusal always says where and what.
        if (error.message.empty() || error.line < 0)
            __builtin_trap();
        return 0;
    }
    if (scenario.rules.size() > 16)
        return 0;  // reading is what is fuzzed here; playing many rules only costs time
    SimEngine engine(scenario, 1);
    std::size_t sent = 0;
    const SimEngine::Out count = [&](std::string_view C) {
        if (C.empty() || C.front() != '#' || C.back() != ';')
            __builtin_trap();
        ++sent;
    };
    for (double t = 0; t <= 1.0; t += 0.05)
        engine.run(t, count);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ';') {
            engine.received(text.substr(start, i + 1 - start), count);
            start = i + 1;
        }
    return 0;
}
