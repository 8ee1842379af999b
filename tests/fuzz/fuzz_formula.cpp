// Arbitrary formula text: compiled for every kind of source and, where it
// compiles, evaluated against the channel store.
#include "Interpreter.h"
#include "CompiledSource.h"
#include "ChannelStore.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    for (int kind : {SourceFormula, SourceText, SourceOutput}) {
        TCompiledSource compiled;
        CompileSource(text, kind, compiled);
        if (compiled.Ok && kind == SourceFormula)
            (void)Interpret(compiled.RpnList);
        (void)SourceMessage(text, kind);
    }
    return 0;
}
