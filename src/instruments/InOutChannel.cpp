/*
 * Forwards each computed input value as a number command to an output channel, on the thread that
 * calls setValue. The input is this element's own source, while the output lives in a hidden child
 * Element that holds its own source, compile result and channel number. The property setters
 * change those sources and then refresh the labels through denomChanged. Layout depends on one
 * switch, showDenom_, which shifts the input line, output line and arrow and sets the height.
 */
#include "InOutChannel.h"

#include "Convert.h"
#include "ElementAccessors.h"
#include "NumberRows.h"
#include "NumberRows.h"
#include "ChannelStore.h"

#include <QLineEdit>
#include <QPainter>



namespace {

constexpr Color boxColor = clSilver;
// Same as the outline set in the constructor, so a box with neither input nor output looks as it
// did.
constexpr Color stateEmpty = clSilver;
constexpr Color stateGood = 0xAFD2AE;
constexpr Color stateBad = 0xADADD3;

constexpr int labelHeight = 20;
constexpr int nameLeft = 3;
constexpr int lineLeft = 28;
constexpr int arrowLeft = 6;

// With the name line the input sits at 20 and the output at 40, filling heightWithName (60).
// Without it they sit at 0 and 20, filling heightWithoutName (40). The arrow starts 7 pixels below
// the input line in both cases.
int inTop(bool withName) { return withName ? 20 : 0; }
int arrowTop(bool withName) { return withName ? 27 : 7; }

} // namespace

InOutChannel::InOutChannel(QWidget* owner)
    : Element(owner), nameLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      inLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      outLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    kind = kindNumber;
    typeName = QStringLiteral("PXInOut");
    sourceKind = SourceFormula;
    denom = tr("E/A-Kanal");
    frameWidth = 4;
    setFrameColor(boxColor);
    setBackColor(boxColor);

    // The output part joins the sheet's element list, so the dependency
    // build compiles it like any output instrument.
    lineOut_ = new Element(this);
    lineOut_->typeName = QStringLiteral("PXInOutLineOut");
    lineOut_->isSubElement = true;
    lineOut_->cycleRefresh = false;
    lineOut_->sourceKind = SourceOutput;
    // Never drawn as a widget: this box paints the output's text itself through outLabel_.
    lineOut_->hide();

    resize(120, heightWithName);
    const int w = width() - 3;
    nameLabel_.setGeometry(nameLeft, 0, w, labelHeight);
    inLabel_.setGeometry(lineLeft, inTop(true), w, labelHeight);
    outLabel_.setGeometry(lineLeft, inTop(true) + labelHeight, w, labelHeight);
    arrowRect_ = QRect(arrowLeft, arrowTop(true), 20, 28);

    cycleRefresh = false;
    hideInRun = true;
    wantsStream = true;
    denomChanged();
}

// Deleting a QObject takes it off its parent's list, so the base destructor will not delete it
// again.
InOutChannel::~InOutChannel() {
    delete lineOut_;
    lineOut_ = nullptr;
}

namespace {

using Self = InOutChannel;

} // namespace

PropertyList InOutChannel::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXINOUT");
    P.title(tr("Eingabe/Ausgabe"));
    P.line();
    name(P, {"showDenom", 4}, ElementAcc::showDenom<Self>());
    // The input row edits this element's own source, the output row that of lineOut_.
    P.input({"inSource", sourceRank}, ElementAcc::source());
    P.output({"outSource", thirdRank}, bind<QString>(&Self::getOutSource, &Self::setOutSource));
    P.line();
    // The height follows the name line.
    placement(P).finish = [](PropertyRow* row) {
        // The cast relies on placement() supplying an IntPair row. Its second field is locked
        // because setShowDenom decides the height.
        auto* size = static_cast<IntPair*>(row);
        size->setReadOnly(false, true);
        size->edit(1)->setEnabled(false);
    };
    P.line();
    P.check("hideInRun", tr("Beim Ausführen"), tr("ausblenden"),
            bind<bool>(&Self::getHideInRun, &Self::setHideInRun));
    P.line();
    P.description(160, tr("Eingehende Werte werden berechnet und sofort an den Ausgang "
                          "geleitet. Auf diese Weise können von der Gegenstelle ausgelöste "
                          "Berechungen durchgeführt werden oder auch Werte von einer "
                          "Schnittstelle an die nächste weitergeleitet werden.\n"
                          "Wenn kein Ausgang angegeben ist, wird der Eingang dennoch "
                          "berechnet."));
    P.line();
    return P;
}

// The base call comes first, so the value is stored even when one of the checks below stops the
// sending.
void InOutChannel::setValue(double V) {
    Element::setValue(V);
    // Only while a run is on: Send would drop it anyway, this saves the text.
    ChannelStore& t = channelStore();
    if (!t.connected.load(std::memory_order_acquire) || !lineOut_->compileOK)
        return;
    const int channel = lineOut_->outChannel;
    // Valid channels are 0 to channelCount - 1; for anything else nothing is sent.
    if (channel < 0 || channel >= channelCount)
        return;
    bool sent = false; // nobody is told: the channel has no indicator
    // The text's temporary lasts until the end of this statement, so the view is valid during the
    // call and no longer.
    t.send(channel, CommandText::number(channel, V).view(), sent);
}

// Refreshes all three texts, because sourceChanged also ends up here. lineOut_ is tested since it
// is null until the constructor has made it and again after the destructor has deleted it.
void InOutChannel::denomChanged() {
    nameLabel_.setText(showDenom_ ? denom : QStringLiteral(" "));
    inLabel_.setText(source);
    outLabel_.setText(lineOut_ ? lineOut_->source : QString());
}

void InOutChannel::panelResize() {
    // The labels run on past the right edge and are cut there.
    const int w = width() - 3;
    // Each label keeps its x and y, so the layout chosen by setShowDenom survives a resize; just
    // the width follows the box.
    for (TextLabel* l : {&nameLabel_, &inLabel_, &outLabel_}) {
        const QRect r = l->geometry();
        l->setGeometry(r.x(), r.y(), w, labelHeight);
    }
}

void InOutChannel::showCompileState() {
    if (isSubElement)
        return;
    Color c = stateBad;
    // An empty output does not count as an error: a compiled input alone gives stateGood. An
    // output that is filled in but not compiled gives stateBad even if the input compiled.
    if (sourceEmpty && lineOut_->sourceEmpty)
        c = stateEmpty;
    else if (compileOK && (lineOut_->compileOK || lineOut_->sourceEmpty))
        c = stateGood;
    // Paint the outline in the state colour; frameColor stays what it is
    // so that hideCompileState brings it back.
    const Color frame = frameColor;
    // The earlier setting is saved and put back, not simply cleared, so a caller that had already
    // suspended the sync finds it still suspended.
    const bool suspended = editSyncSuspended;
    editSyncSuspended = true;
    setFrameColor(c);
    editSyncSuspended = suspended;
    frameColor = frame;
}

QString InOutChannel::getOutSource() const { return lineOut_->source; }

void InOutChannel::setOutSource(const QString& V) {
    // The text is cut to maxSource characters and written straight into the child's field, so
    // sourceChanged must be called here for outLabel_ to show it.
    lineOut_->source = V.left(maxSource);
    sourceChanged();
    syncEditComp();
}

// Switching the name off moves the input from 20 to 0, the output from 40 to 20, the arrow from 27
// to 7 and the height from 60 to 40.
void InOutChannel::setShowDenom(bool V) {
    if (V == showDenom_)
        return;
    showDenom_ = V;
    const int w = width() - 3;
    inLabel_.setGeometry(lineLeft, inTop(V), w, labelHeight);
    outLabel_.setGeometry(lineLeft, inTop(V) + labelHeight, w, labelHeight);
    update(arrowRect_);
    arrowRect_.moveTop(arrowTop(V));
    update();
    // Also moves the edit handle and the selection marks.
    setSizeH(V ? heightWithName : heightWithoutName);
    denomChanged();
    syncEditComp();
    // Sent last, so that listeners already find the new height and layout.
    emit propertiesChanged();
}

const QImage& InOutChannel::forwardPicture() {
    static const QImage picture = [] {
        QImage img(20, 28, QImage::Format_RGB888);
        // The format has no transparency, so the background is filled with the silver of the box.
        img.fill(QColor(0xC0, 0xC0, 0xC0));
        QPainter p(&img);
        const QColor grey(125, 125, 125);
        // From the upper right to the left, down, then right into the head.
        p.fillRect(QRect(5, 2, 13, 3), grey);
        p.fillRect(QRect(2, 2, 3, 21), grey);
        p.fillRect(QRect(2, 20, 12, 3), grey);
        // Smoothing starts only now: the bars lie on whole pixels, the head has slanted edges. Its
        // tip at y 21.5 is the middle of the lower bar, which covers 20 to 23.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        const QPointF head[] = {{12.0, 15.5}, {19.0, 21.5}, {12.0, 27.5}};
        p.drawPolygon(head, 3);
        return img;
    }();
    return picture;
}

void InOutChannel::paintFace(QPainter& P) {
    Element::paintFace(P);
    // Without the name line the input label lies at the same height as nameLabel_, so painting
    // both would overlap them.
    if (showDenom_)
        nameLabel_.paint(P);
    inLabel_.paint(P);
    outLabel_.paint(P);
    P.drawImage(arrowRect_.topLeft(), forwardPicture());
}
