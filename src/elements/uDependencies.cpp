/*
 * Compiles the source text of the elements and tells the terminal which of them read or write
 * which channel. BuildChannelDependencies starts over each time: under DecodeLock it empties the
 * reader and writer lists, compiles and registers each element by its source kind, then rebuilds
 * the refresh list and the tooltips. The installed recalc target leads back to RecalcNumber and
 * RecalcText, which evaluate what CompileElement stored in the element.
 */
#include "uDependencies.h"

#include "UInterpreter.h"
#include "uConvert.h"
#include "uPXControls.h"
#include "uSheet.h"
#include "uTerminal.h"

#include <QStringList>

#include <mutex>

namespace {

// Called under DecodeLock, one decode at a time: one interpreter serves
// every reader, and costs nothing to make per formula.
class TDependencyRecalc final : public TRecalcTarget {
public:
    // The leading :: is needed because the member of the same name hides the free function.
    void RecalcNumber(TPXElement* Instrument) override { ::RecalcNumber(Instrument, interpreter_); }
    void RecalcText(TPXElement* Instrument) override { ::RecalcText(Instrument); }

private:
    TInterpreter interpreter_;
};

TDependencyRecalc dependencyRecalc;

} // namespace

void InstallRecalcTarget() { Terminal().SetRecalcTarget(&dependencyRecalc); }

std::string CompileElement(TPXElement* e) {
    TCompiledSource r;
    // The bytes need a named variable, since the string_view handed to CompileSource only points
    // into them.
    const QByteArray source = e->Source.toUtf8();
    CompileSource(std::string_view(source.constData(), static_cast<std::size_t>(source.size())),
                  e->SourceKind, r);
    // The reverse Polish list points into the tokens; both move together.
    ClearTokens(e->Tokens);
    e->Tokens = std::move(r.Tokens);
    e->UPNList = std::move(r.UPNList);
    e->Channels = std::move(r.Channels);
    e->OutChannel = r.OutChannel;
    e->CompileOK = r.Ok;
    e->SourceEmpty = r.Empty;
    e->CompileMessage = QString::fromStdString(r.Message);
    return r.Message;
}

namespace {

// An instrument whose source (or a part's) does not compile says why when
// the mouse rests on it.
void ShowCompileMessages() {
    ForAllElements([](TPXElement* e) {
        if (e->IsSubElement)
            return;
        QStringList why;
        if (!e->CompileMessage.isEmpty())
            why << e->CompileMessage;
        for (QObject* child : e->children())
            if (auto* part = qobject_cast<TPXElement*>(child); part && part->IsSubElement)
                if (!part->CompileMessage.isEmpty())
                    why << part->CompileMessage;
        // Also set when the list is empty, which removes the message of an earlier failed compile.
        e->setToolTip(why.join(QLatin1Char('\n')));
    });
}

} // namespace

void BuildChannelDependencies() {
    InstallRecalcTarget();
    TTerminal& t = Terminal();
    // Held to the end of the function, because CompileElement replaces the lists a recalculation
    // evaluates.
    std::lock_guard<std::mutex> lock(t.DecodeLock);
    t.ClearReaders();
    t.ClearWriters();
    ForAllElements([&t](TPXElement* e) {
        CompileElement(e);
        if (!e->CompileOK)
            return;
        switch (e->SourceKind) {
        case SourceFormula:
            // A formula on channels 3 and 7 is entered under both.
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
    ShowCompileMessages();
}

void RecalcNumber(TPXElement* e, TInterpreter& Interpreter) {
    if (!e->CompileOK || e->SourceKind != SourceFormula)
        return;
    e->SetValue(Interpreter.Interpret(e->UPNList));
}

void RecalcText(TPXElement* e) {
    if (!e->CompileOK || e->SourceKind != SourceText)
        return;
    e->SetText(DeviceText(Terminal().Kanal[e->Channels[0]].Text));
}
