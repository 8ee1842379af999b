// Arbitrary formula text: compiled for every kind of source and, where it
// compiles, evaluated against the channel store.
#include "Interpreter.h"
#include "CompiledSource.h"
#include "ChannelStore.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int kind : {SourceFormula, SourceText, SourceOutput}) {
        CompiledSource compiled;
        compileSource(text, kind, compiled);
        if (compiled.ok && kind == SourceFormula)
            (void)interpret(compiled.rpnList);
        (void)sourceMessage(text, kind);
    }
    return 0;
}
