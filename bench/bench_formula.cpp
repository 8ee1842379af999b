// Formula speed: compiling a typical instrument formula (done for every
// instrument at each recompile) and evaluating it (done on the receive
// thread for every number that reaches one of its channels).
#include "Interpreter.h"
#include "Lexer.h"
#include "Parser.h"
#include "ChannelStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* Formula = "max(#1;#2;#3)*2+if(#4>5;1;0)-#007/3";

void BM_Compile(benchmark::State& state) {
    TTokenList tokens;
    TIntList channels;
    TRpnList upn;
    for (auto _ : state) {
        ClearTokens(tokens);
        channels.Clear();
        upn.clear();
        bool ok = false, empty = false;
        Tokenise(Formula, tokens, channels, ok, empty);
        const bool parsed = ok && Parse(tokens, upn);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(upn.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compile);

void BM_Evaluate(benchmark::State& state) {
    TTokenList tokens;
    TIntList channels;
    TRpnList upn;
    bool ok = false, empty = false;
    Tokenise(Formula, tokens, channels, ok, empty);
    if (!ok || !Parse(tokens, upn)) {
        state.SkipWithError("formula does not compile");
        return;
    }
    TChannelStore& store = ChannelStore();
    store.Channels[1].Value = 1.5;
    store.Channels[2].Value = 7;
    store.Channels[3].Value = -2;
    store.Channels[4].Value = 6;
    store.Channels[7].Value = 9;
    unsigned step = 0;
    for (auto _ : state) {
        // Vary one input so the work cannot be hoisted out of the loop.
        store.Channels[1].Value = static_cast<double>(step++ & 15u);
        double v = Interpret(upn);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate);

} // namespace
