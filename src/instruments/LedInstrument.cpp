/*
 * Shows a value as one of several lamp colours. setValue may run on another thread: it picks the
 * colour, stores it atomically and asks for a repaint, and paintFace later reads whatever colour
 * is current. Requests from other threads are merged into one pending mark and spaced by
 * minFrameMs, so a burst of values costs few paints. Widget work itself stays on the main thread.
 */
#include "LedInstrument.h"

#include "ElementAccessors.h"
#include "ValueIndex.h"

#include <QPainter>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <limits>


namespace {

// Entry 0 is the off colour and entry K is lit colour K, hence one more entry than maxColors.
constexpr std::array<Color, LedInstrument::maxColors + 1> defaultColors = {
    0x001122, 0x07F113, 0x0000FF, 0x00FFFF, 0x0080FF, 0xFF5413,
    0x8000FF, 0xFFFF00, 0x008080, 0x008000, 0xF5F5F5,
};
constexpr Color captionGrey = 0x808080;

} // namespace

LedInstrument::LedInstrument(QWidget* owner)
    : Element(owner), colors_(defaultColors),
      captionLabel_(this, Qt::AlignHCenter | Qt::AlignVCenter), lampColor_(defaultColors[0]) {
    kind = kindNumber;
    typeName = QStringLiteral("PXLed");
    sourceKind = SourceFormula;
    cycleRefresh = false;
    font_.color = captionGrey;
    captionLabel_.setFont(font_.toQFont());
    captionLabel_.setColor(toQColor(font_.color));
    resize(50, 50);
    // Qt holds back the resize event of a widget that is not shown yet, so the caption is laid out
    // here directly.
    panelResize();
}

namespace {

using Self = LedInstrument;

Accessor<Color> litColorAcc(int K) { return bindAt<Color>(&Self::color, &Self::setLitColor, K); }
// Lit colour K is used by lamps with at least K colours.
InUse litColorInUse(int K) {
    // With colorQty 3, rows 1 to 3 are in use and those from 4 on are not.
    return [K](const QObject* obj) { return K <= static_cast<const Self*>(obj)->colorQty(); };
}

} // namespace

PropertyList LedInstrument::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXLED");
    P.title(tr("LED-Anzeige"));
    P.line();
    name(P, {"showDenom", 3}, ElementAcc::showDenom<Self>());
    input(P, {"showSource", 4}, ElementAcc::showSource<Self>());
    P.line();
    placement(P);
    P.line();
    P.integer("colorQty", tr("Anzahl Farben"), bind<int>(&Self::getColorQty, &Self::setColorQty));
    P.color("ledOff", tr("Nachtfarbe (=0)"), bind<Color>(&Self::getOffColor, &Self::setOffColor));
    declareArray(
        maxColors,
        [&](int K) -> Item& {
            return P.color("ledColor" + std::to_string(K), tr("Leuchtfarbe (=%1)").arg(K),
                           litColorAcc(K));
        },
        litColorInUse);
    P.line();
    ElementProps::font<Self>(P);
    frame(P);
    P.line();
    P.description(
        200, tr("Einzelne LED. Die Anzahl der Leuchtfarben kann bis maximal 10 Farben "
                "eingestellt werden. Jeder Farbe ist ein Index zugeordnet (0;1;2;3...) über "
                "welchen sie über den Eingang angewählt werden kann. Ein Eingangswert von 0 "
                "zeigt die Nachtfarbe, ein Wert von 1 die Leuchtfarbe 1 usw.. Zwischenwerte "
                "werden aufgerundet. Die Anzeige wird direkt übernommen und sollte daher nicht "
                "übertrieben oft aktualisiert werden."));
    P.line();
    return P;
}

// The result indexes colors_ without a further check, so it has to stay within the table for every
// double, including the NaN that showNoValue stores.
int LedInstrument::colorIndex(double value, int colorQty) { return valueIndex(value, colorQty); }

void LedInstrument::setValue(double V) {
    Element::setValue(V);
    // A relaxed store is enough, because for other threads the exchange in requestRepaint follows
    // it and publishes the colour.
    lampColor_.store(colors_[colorIndex(V, colorQty_)], std::memory_order_relaxed);
    requestRepaint();
}

// Goes round setValue, so NaN is stored without choosing a colour by it. As it calls update()
// directly, it belongs on the main thread.
void LedInstrument::showNoValue() {
    Element::setValue(std::numeric_limits<double>::quiet_NaN());
    lampColor_.store(colors_[0], std::memory_order_relaxed);
    update();
}

void LedInstrument::requestRepaint() {
    // On the widget's own thread no queued call is needed, and neither the mark nor the minFrameMs
    // spacing applies.
    if (QThread::currentThread() == thread()) {
        updateSoon();
        return;
    }
    // If the mark was already set, a queued call or timer is still to come and will show this
    // colour too. The exchange writes even then, so its release part covers the new colour.
    if (repaintPending_.exchange(true, std::memory_order_acq_rel))
        return;
    // Runs on the main thread; dropped with the lamp if it goes first.
    QMetaObject::invokeMethod(this, [this] { scheduleRepaint(); }, Qt::QueuedConnection);
}

void LedInstrument::scheduleRepaint() {
    // The first request has no earlier repaint to keep away from and runs at once. If minFrameMs
    // were 40 and 15 ms had passed, the wait would be 25.
    const qint64 wait = lastUpdate_.isValid() ? minFrameMs - lastUpdate_.elapsed() : 0;
    if (wait > 0) {
        // Still pending: values meanwhile only change the colour drawn then.
        QTimer::singleShot(static_cast<int>(wait), this, [this] { scheduleRepaint(); });
        return;
    }
    lastUpdate_.start();
    // Taking the mark (not just clearing it) makes every colour stored
    // before the last request visible to the paint that follows.
    repaintPending_.exchange(false, std::memory_order_acq_rel);
    // The mark is down before the paint, so a value that arrives from now on queues a new request
    // instead of being missed.
    updateSoon();
}

// For denom "T" and source "#1" the caption is "T=#1" with both parts shown, "T" or "=#1" with
// one, and empty with none.
void LedInstrument::denomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = denom + QLatin1Char('=') + source;
    else if (showDenom_)
        s = denom;
    else if (showSource_)
        s = QLatin1Char('=') + source;
    captionLabel_.setText(s);
}

void LedInstrument::panelResize() {
    const int f = frameWidth;
    // The frame is taken off on both sides: a width of 50 with frameWidth 4 leaves 42.
    captionLabel_.setGeometry(f, f, width() - 2 * f, height() - 2 * f);
}

void LedInstrument::setColorQty(int V) {
    // At least one lit colour remains: 0 becomes 1, and values above maxColors become maxColors.
    colorQty_ = std::clamp(V, 1, maxColors);
    syncEditComp();
}

void LedInstrument::setOffColor(Color V) {
    colors_[0] = V;
    // Setting the same value again picks the colour anew, so a lamp now showing the changed entry
    // follows at once.
    setValue(value());
    syncEditComp();
}

void LedInstrument::setLitColor(int K, Color V) {
    // Index 0 is refused here because the off colour has its own setter.
    if (K < 1 || K > maxColors)
        return;
    colors_[static_cast<std::size_t>(K)] = V;
    setValue(value());
    syncEditComp();
}

void LedInstrument::setShowDenom(bool V) {
    showDenom_ = V;
    denomChanged();
    syncEditComp();
}

void LedInstrument::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

void LedInstrument::setElementFont(const ElementFont& V) {
    font_ = V;
    captionLabel_.setFont(font_.toQFont());
    // A QFont carries no colour, so the label needs it separately.
    captionLabel_.setColor(toQColor(font_.color));
    syncEditComp();
}

void LedInstrument::paintEvent(QPaintEvent* event) {
    // Counts paints, not values; merged requests add one between them.
    ++paintCount_;
    Element::paintEvent(event);
}

void LedInstrument::paintFace(QPainter& P) {
    Element::paintFace(P);
    // A negative frame width would push the fill beyond the widget's edges.
    const int f = std::max(frameWidth, 0);
    P.fillRect(QRect(f, f, width() - 2 * f, height() - 2 * f), toQColor(lampColor()));
    captionLabel_.paint(P);
}
