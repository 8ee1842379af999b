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
class TElement {
public:
    explicit TElement(const char* Source) {
        bool ok = false, empty = false;
        Tokenise(Source, tokens, channels, ok, empty);
        compiled = ok && Parse(tokens, upn);
    }
    TTokenList tokens;
    TRpnList upn;
    TIntList channels;
    bool compiled = false;
    double value = 0.0;
    bool changed = false;
};

// Values observed in the loops go through std::as_const: the writable
// form of DoNotOptimize in this benchmark release miscompiles doubles
// with g++ 12 and writes garbage back into the variable.

namespace {

class EvalRecalc : public TRecalcTarget {
public:
    void RecalcNumber(TElement* e) override {
        if (!e->compiled)
            return;
        e->value = Interpret(e->upn);
        e->changed = true;
    }
    void RecalcText(TElement*) override {}
};

void BM_DecodeNoReader(benchmark::State& state) {
    TChannelStore t;
    bool forwarded = false;
    for (auto _ : state) {
        t.Decoder("#5F12,3;", nullptr, forwarded);
        benchmark::DoNotOptimize(std::as_const(t.Channels[5].Value));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeNoReader);

void BM_DecodeWithReader(benchmark::State& state) {
    TChannelStore& t = ChannelStore();
    EvalRecalc recalc;
    TElement reader("#5*2+1");
    if (!reader.compiled)
        state.SkipWithError("formula did not compile");
    t.SetRecalcTarget(&recalc);
    t.AddReader(5, &reader);
    bool forwarded = false;
    for (auto _ : state) {
        t.Decoder("#5F12,3;", nullptr, forwarded);
        benchmark::DoNotOptimize(std::as_const(reader.value));
    }
    if (reader.value != 12.3 * 2 + 1)
        state.SkipWithError(("wrong result " + std::to_string(reader.value)).c_str());
    t.ClearReaders();
    t.SetRecalcTarget(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeWithReader);

// As on a receive thread: the lock around each decode, and a port filter.
void BM_DecodeWithReaderLocked(benchmark::State& state) {
    TChannelStore& t = ChannelStore();
    EvalRecalc recalc;
    TElement reader("#5*2+1");
    TChannelFilter port;
    t.SetRecalcTarget(&recalc);
    t.AddReader(5, &reader);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.DecodeLocked("#5F12,3;", &port));
    }
    t.ClearReaders();
    t.SetRecalcTarget(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeWithReaderLocked);

void BM_DecodeText(benchmark::State& state) {
    TChannelStore t;
    bool forwarded = false;
    for (auto _ : state) {
        t.Decoder("#25STemperatur Kessel 2;", nullptr, forwarded);
        benchmark::DoNotOptimize(t.Channels[25].Text.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeText);

} // namespace
