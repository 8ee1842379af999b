#include "DependencyRecalc.h"

#include "Interpreter.h"
#include "Convert.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <QStringList>

#include <mutex>

namespace {

// Called under DecodeLock, one decode at a time: one interpreter serves
// every reader, and costs nothing to make per formula.
class TDependencyRecalc final : public TRecalcTarget {
public:
    void RecalcNumber(TElement* Instrument) override { ::RecalcNumber(Instrument, interpreter_); }
    void RecalcText(TElement* Instrument) override { ::RecalcText(Instrument); }

private:
    TInterpreter interpreter_;
};

TDependencyRecalc dependencyRecalc;

} // namespace

void InstallRecalcTarget() { ChannelStore().SetRecalcTarget(&dependencyRecalc); }

std::string CompileElement(TElement* e) {
    TCompiledSource r;
    const QByteArray source = e->Source.toUtf8();
    CompileSource(std::string_view(source.constData(), static_cast<std::size_t>(source.size())),
                  e->SourceKind, r);
    // The reverse Polish list points into the tokens; both move together.
    ClearTokens(e->Tokens);
    e->Tokens = std::move(r.Tokens);
    e->RpnList = std::move(r.RpnList);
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
void ShowCompileMessages(const TSheetSet& Sheets) {
    Sheets.ForAllElements([](TElement* e) {
        if (e->IsSubElement)
            return;
        QStringList why;
        if (!e->CompileMessage.isEmpty())
            why << e->CompileMessage;
        for (QObject* child : e->children())
            if (auto* part = qobject_cast<TElement*>(child); part && part->IsSubElement)
                if (!part->CompileMessage.isEmpty())
                    why << part->CompileMessage;
        e->setToolTip(why.join(QLatin1Char('\n')));
    });
}

} // namespace

void BuildChannelDependencies(TSheetSet& Sheets) {
    InstallRecalcTarget();
    TChannelStore& t = ChannelStore();
    std::lock_guard<std::mutex> lock(t.DecodeLock);
    t.ClearReaders();
    t.ClearWriters();
    Sheets.ForAllElements([&t](TElement* e) {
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
    Sheets.BuildRefreshList();
    ShowCompileMessages(Sheets);
}

void RecalcNumber(TElement* e, TInterpreter& Interpreter) {
    if (!e->CompileOK || e->SourceKind != SourceFormula)
        return;
    e->SetValue(Interpreter.Interpret(e->RpnList));
}

void RecalcText(TElement* e) {
    if (!e->CompileOK || e->SourceKind != SourceText)
        return;
    e->SetText(DeviceText(ChannelStore().Channels[e->Channels[0]].Text));
}
