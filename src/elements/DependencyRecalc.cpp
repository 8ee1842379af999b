/*
 * Turns each element's source into a compiled form, registers the element with the channel store
 * and recalculates it later. buildChannelDependencies drops the old registrations, compiles every
 * element and enters it as reader or writer of its channels. After that the store reaches
 * recalcNumber and recalcText through the RecalcTarget installed here. An element whose compileOK
 * is false is neither registered nor recalculated.
 */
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

// Called under decodeLock, one decode at a time: one interpreter serves
// every reader, and costs nothing to make per formula.
class DependencyRecalc final : public RecalcTarget {
public:
    // The leading :: is needed: inside the class the plain name finds the member, which hides the
    // free function.
    void recalcNumber(Element* instrument) override { ::recalcNumber(instrument, interpreter_); }
    void recalcText(Element* instrument) override { ::recalcText(instrument); }

private:
    Interpreter interpreter_;
};

DependencyRecalc dependencyRecalc;

} // namespace

void installRecalcTarget() { channelStore().setRecalcTarget(&dependencyRecalc); }

std::string compileElement(Element* e) {
    CompiledSource r;
    // The view passed to compileSource points into these bytes, so they need a name that outlives
    // the call.
    const QByteArray source = e->source.toUtf8();
    compileSource(std::string_view(source.constData(), static_cast<std::size_t>(source.size())),
                  e->sourceKind, r);
    // The reverse Polish list points into the tokens; both move together.
    clearTokens(e->tokens);
    // recalcNumber reads these lists under decodeLock, so an element that is already registered
    // may be compiled only while that lock is held.
    e->tokens = std::move(r.tokens);
    e->rpnList = std::move(r.rpnList);
    e->channels = std::move(r.channels);
    e->outChannel = r.outChannel;
    e->compileOK = r.ok;
    e->sourceEmpty = r.empty;
    e->compileMessage = QString::fromStdString(r.message);
    return r.message;
}

namespace {

// An instrument whose source (or a part's) does not compile says why when
// the mouse rests on it.
void showCompileMessages(const SheetSet& sheets) {
    sheets.forAllElements([](Element* e) {
        if (e->isSubElement)
            return;
        // Messages of sub-elements are gathered into their parent's tooltip, one per line, after
        // the parent's own.
        QStringList why;
        if (!e->compileMessage.isEmpty())
            why << e->compileMessage;
        for (QObject* child : e->children())
            if (auto* part = qobject_cast<Element*>(child); part && part->isSubElement)
                if (!part->compileMessage.isEmpty())
                    why << part->compileMessage;
        // With nothing to report the joined text is empty, which also clears the tooltip of an
        // earlier failed compile.
        e->setToolTip(why.join(QLatin1Char('\n')));
    });
}

} // namespace

void buildChannelDependencies(SheetSet& sheets) {
    installRecalcTarget();
    ChannelStore& t = channelStore();
    std::lock_guard<std::mutex> lock(t.decodeLock);
    // Old entries go first; otherwise an element would still be recalculated for a channel its
    // source no longer names.
    t.clearReaders();
    t.clearWriters();
    sheets.forAllElements([&t](Element* e) {
        compileElement(e);
        if (!e->compileOK)
            return;
        switch (e->sourceKind) {
        case SourceFormula:
            // A formula that uses channels 3 and 7 is entered under both, so a change of either
            // recalculates it.
            for (int32_t ch : e->channels)
                t.addReader(ch, e);
            break;
        case SourceText:
            // A text source shows a single channel, and recalcText reads the same first entry, so
            // a successful compile must have delivered one.
            t.addReader(e->channels[0], e);
            break;
        case SourceOutput:
            t.addWriter(e->outChannel, e);
            break;
        default:
            break;
        }
    });
    sheets.buildRefreshList();
    showCompileMessages(sheets);
}

void recalcNumber(Element* e, Interpreter& interpreter) {
    // An element that fails this check keeps the value it had.
    if (!e->compileOK || e->sourceKind != SourceFormula)
        return;
    e->setValue(interpreter.interpret(e->rpnList));
}

void recalcText(Element* e) {
    if (!e->compileOK || e->sourceKind != SourceText)
        return;
    e->setText(deviceText(channelStore().channels[e->channels[0]].text));
}
