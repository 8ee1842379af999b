#include "CompiledSource.h"

#include "Lexer.h"
#include "Parser.h"

void CompileSource(std::string_view Source, int SourceKind, TCompiledSource& R) {
    R.OutChannel = 0;
    R.RpnList.clear();
    ClearTokens(R.Tokens);
    R.Channels.Clear();
    R.Message.clear();
    TLexer lexer;
    lexer.Tokenise(Source, R.Tokens, R.Channels, R.Ok, R.Empty);
    if (!R.Ok && !R.Empty)
        R.Message = lexer.ErrorMessage();

    switch (SourceKind) {
    case SourceFormula:
        if (R.Ok) {
            TParser parser;
            R.Ok = parser.Parse(R.Tokens, R.RpnList);
            if (!R.Ok)
                R.Message = parser.ErrorMessage();
        }
        break;
    case SourceText:
    case SourceOutput:
        // Exactly one channel reference, such as "#25".
        if (R.Ok && (R.Tokens.size() != 1 || R.Channels.Count() != 1)) {
            R.Ok = false;
            R.Message = "Genau ein Kanal erwartet, z. B. #25";
        }
        if (SourceKind == SourceOutput) {
            if (R.Ok)
                R.OutChannel = R.Channels[0];
            R.Channels.Clear(); // an output instrument is never a reader
        }
        break;
    default:
        break;
    }
}

std::string SourceMessage(std::string_view Source, int SourceKind) {
    TCompiledSource r;
    CompileSource(Source, SourceKind, r);
    const std::string message = r.Message;
    ClearTokens(r.Tokens);
    return message;
}
