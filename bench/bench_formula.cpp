// Formula speed: compiling a typical instrument formula (done for every
// instrument at each recompile) and evaluating it (done on the receive
// thread for every number that reaches one of its channels).
#include "Interpreter.h"
#include "Lexer.h"
#include "Parser.h"
#include "ChannelStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* formula = "max(#1;#2;#3)*2+if(#4>5;1;0)-#007/3";

void BM_Compile(benchmark::State& state) {
    TokenList tokens;
    IntList channels;
    RpnList upn;
    for (auto _ : state) {
        clearTokens(tokens);
        channels.clear();
        upn.clear();
        bool ok = false, empty = false;
        tokenise(formula, tokens, channels, ok, empty);
        const bool parsed = ok && parse(tokens, upn);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(upn.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compile);

void BM_Evaluate(benchmark::State& state) {
    TokenList tokens;
    IntList channels;
    RpnList upn;
    bool ok = false, empty = false;
    tokenise(formula, tokens, channels, ok, empty);
    if (!ok || !parse(tokens, upn)) {
        state.SkipWithError("formula does not compile");
        return;
    }
    ChannelStore& store = channelStore();
    store.channels[1].value = 1.5;
    store.channels[2].value = 7;
    store.channels[3].value = -2;
    store.channels[4].value = 6;
    store.channels[7].value = 9;
    unsigned step = 0;
    for (auto _ : state) {
        // Vary one input so the work cannot be hoisted out of the loop.
        store.channels[1].value = static_cast<double>(step++ & 15u);
        double v = interpret(upn);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate);

} // namespace
