#include "uDependencies.h"

#include "UInterpreter.h"
#include "ULexer.h"
#include "UParser.h"
#include "uConvert.h"
#include "uPXControls.h"
#include "uTerminal.h"

#include <mutex>

namespace {

class TDependencyRecalc final : public TRecalcTarget {
public:
    void RecalcNumber(TPXElement* Instrument) override { ::RecalcNumber(Instrument); }
    void RecalcText(TPXElement* Instrument) override { ::RecalcText(Instrument); }
};

TDependencyRecalc dependencyRecalc;

} // namespace

void InstallRecalcTarget() { Terminal().SetRecalcTarget(&dependencyRecalc); }

std::string CompileElement(TPXElement* e) {
    e->OutChannel = 0;
    e->UPNList.clear();
    ClearTokens(e->Tokens);
    e->Channels.Clear();
    bool ok = false, empty = false;
    const QByteArray source = e->Source.toUtf8();
    Tokenise(std::string_view(source.constData(), static_cast<std::size_t>(source.size())),
             e->Tokens, e->Channels, ok, empty);
    e->CompileOK = ok;
    e->SourceEmpty = empty;
    std::string message = ok || empty ? std::string() : LexerError();

    switch (e->SourceKind) {
    case SourceFormula:
        if (e->CompileOK) {
            e->CompileOK = Parse(e->Tokens, e->UPNList);
            if (!e->CompileOK)
                message = ParserError();
        }
        break;
    case SourceText:
    case SourceOutput:
        // Exactly one channel reference, such as "#25".
        if (e->CompileOK && (e->Tokens.size() != 1 || e->Channels.Count() != 1)) {
            e->CompileOK = false;
            message = "Genau ein Kanal erwartet, z. B. #25";
        }
        if (e->SourceKind == SourceOutput) {
            if (e->CompileOK)
                e->OutChannel = e->Channels[0];
            e->Channels.Clear(); // an output instrument is never a reader
        }
        break;
    default:
        break;
    }
    return message;
}

void BuildChannelDependencies() {
    InstallRecalcTarget();
    TTerminal& t = Terminal();
    std::lock_guard<std::mutex> lock(t.DecodeLock);
    t.ClearReaders();
    t.ClearWriters();
    ForAllElements([&t](TPXElement* e) {
        CompileElement(e);
        if (!e->CompileOK)
            return;
        switch (e->SourceKind) {
        case SourceFormula:
            for (int32_t ch : e->Channels)
                t.AddReader(ch, e);
            break;
        case SourceText:
            t.AddReader(e->Channels[0], e);
            break;
        case SourceOutput:
            t.AddWriter(e->OutChannel, e);
            break;
        default:
            break;
        }
    });
    BuildRefreshList();
}

void RecalcNumber(TPXElement* e) {
    if (!e->CompileOK || e->SourceKind != SourceFormula)
        return;
    e->SetValue(Interpret(e->UPNList));
}

void RecalcText(TPXElement* e) {
    if (!e->CompileOK || e->SourceKind != SourceText)
        return;
    e->SetText(DeviceText(Terminal().Kanal[e->Channels[0]].Text));
}
