// Decode speed: one command into one channel, with and without a reader
// whose formula is recalculated, the way a receive thread does it.
#include "Interpreter.h"
#include "Lexer.h"
#include "Parser.h"
#include "ChannelStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

// A reader as the decoder sees it: a compiled formula and a value slot.
class Element {
public:
    explicit Element(const char* source) {
        bool ok = false, empty = false;
        tokenise(source, tokens, channels, ok, empty);
        compiled = ok && parse(tokens, upn);
    }
    TokenList tokens;
    RpnList upn;
    IntList channels;
    bool compiled = false;
    double value = 0.0;
    bool changed = false;
};

// Values observed in the loops go through std::as_const: the writable
// form of doNotOptimize in this benchmark release miscompiles doubles
// with g++ 12 and writes garbage back into the variable.

namespace {

class EvalRecalc : public RecalcTarget {
public:
    void recalcNumber(Element* e) override {
        if (!e->compiled)
            return;
        e->value = interpret(e->upn);
        e->changed = true;
    }
    void recalcText(Element*) override {}
};

void BM_DecodeNoReader(benchmark::State& state) {
    ChannelStore t;
    bool forwarded = false;
    for (auto _ : state) {
        t.decoder("#5F12,3;", nullptr, forwarded);
        benchmark::DoNotOptimize(std::as_const(t.channels[5].value));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeNoReader);

void BM_DecodeWithReader(benchmark::State& state) {
    ChannelStore& t = channelStore();
    EvalRecalc recalc;
    Element reader("#5*2+1");
    if (!reader.compiled)
        state.SkipWithError("formula did not compile");
    t.setRecalcTarget(&recalc);
    t.addReader(5, &reader);
    bool forwarded = false;
    for (auto _ : state) {
        t.decoder("#5F12,3;", nullptr, forwarded);
        benchmark::DoNotOptimize(std::as_const(reader.value));
    }
    if (reader.value != 12.3 * 2 + 1)
        state.SkipWithError(("wrong result " + std::to_string(reader.value)).c_str());
    t.clearReaders();
    t.setRecalcTarget(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeWithReader);

// As on a receive thread: the lock around each decode, and a port filter.
void BM_DecodeWithReaderLocked(benchmark::State& state) {
    ChannelStore& t = channelStore();
    EvalRecalc recalc;
    Element reader("#5*2+1");
    ChannelFilter port;
    t.setRecalcTarget(&recalc);
    t.addReader(5, &reader);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.decodeLocked("#5F12,3;", &port));
    }
    t.clearReaders();
    t.setRecalcTarget(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeWithReaderLocked);

void BM_DecodeText(benchmark::State& state) {
    ChannelStore t;
    bool forwarded = false;
    for (auto _ : state) {
        t.decoder("#25STemperatur Kessel 2;", nullptr, forwarded);
        benchmark::DoNotOptimize(t.channels[25].text.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeText);

} // namespace
