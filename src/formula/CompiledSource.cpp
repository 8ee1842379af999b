/*
 * Compiles one source text in stages: the lexer fills tokens and channels, the source kind then
 * decides what else must hold, and the message is derived last from whatever error is left.
 */
#include "CompiledSource.h"

#include "Lexer.h"
#include "Parser.h"

void compileSource(std::string_view source, int sourceKind, CompiledSource& R) {
    R.outChannel = 0;
    R.rpnList.clear();
    clearTokens(R.tokens);
    R.channels.clear();
    R.error = FormulaError::None;
    Lexer lexer;
    lexer.tokenise(source, R.tokens, R.channels, R.ok, R.empty);
    // A blank source is no error: ok stays false, error stays None and the message comes out
    // empty.
    if (!R.ok && !R.empty)
        R.error = lexer.error();

    switch (sourceKind) {
    case SourceFormula:
        if (R.ok) {
            Parser parser;
            R.ok = parser.parse(R.tokens, R.rpnList);
            if (!R.ok)
                R.error = parser.error();
        }
        break;
    case SourceText:
    case SourceOutput:
        // Exactly one channel reference, such as "#25".
        if (R.ok && (R.tokens.size() != 1 || R.channels.count() != 1)) {
            R.ok = false;
            R.error = FormulaError::OneChannelExpected;
        }
        if (sourceKind == SourceOutput) {
            // Taken before the list is cleared below; "#25" gives outChannel 25 and no channels.
            if (R.ok)
                R.outChannel = R.channels[0];
            R.channels.clear(); // an output instrument is never a reader
        }
        break;
    default:
        break;
    }
    R.message = formulaErrorText(R.error);
}

std::string sourceMessage(std::string_view source, int sourceKind) {
    CompiledSource r;
    compileSource(source, sourceKind, r);
    const std::string message = r.message;
    clearTokens(r.tokens);
    return message;
}
