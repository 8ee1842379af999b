#include "LedInstrument.h"

#include "ElementAccessors.h"
#include "ValueIndex.h"

#include <QPainter>
#include <QThread>
#include <QTimer>

#include <algorithm>


namespace {

constexpr std::array<TColor, TLedInstrument::MaxColors + 1> DefaultColors = {
    0x001122, 0x07F113, 0x0000FF, 0x00FFFF, 0x0080FF, 0xFF5413,
    0x8000FF, 0xFFFF00, 0x008080, 0x008000, 0xF5F5F5,
};
constexpr TColor CaptionGrey = 0x808080;

} // namespace

TLedInstrument::TLedInstrument(QWidget* Owner)
    : TElement(Owner), colors_(DefaultColors),
      captionLabel_(this, Qt::AlignHCenter | Qt::AlignVCenter), lampColor_(DefaultColors[0]) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXLed");
    SourceKind = SourceFormula;
    CycleRefresh = false;
    font_.Color = CaptionGrey;
    captionLabel_.setFont(font_.ToQFont());
    captionLabel_.setColor(ToQColor(font_.Color));
    resize(50, 50);
    PanelResize();
}

namespace {

using Self = TLedInstrument;

TAccessor<TColor> LitColorAcc(int K) { return BindAt<TColor>(&Self::Color, &Self::SetLitColor, K); }
// Lit colour K is used by lamps with at least K colours.
TInUse LitColorInUse(int K) {
    return [K](const QObject* Obj) { return K <= static_cast<const Self*>(Obj)->ColorQty(); };
}

} // namespace

TPropertyList TLedInstrument::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXLED");
    P.Title(QStringLiteral("LED-Anzeige"));
    P.Line();
    Name(P, {"showDenom", 3}, ElementAcc::ShowDenom<Self>());
    Input(P, {"showSource", 4}, ElementAcc::ShowSource<Self>());
    P.Line();
    Placement(P);
    P.Line();
    P.Int("colorQty", QStringLiteral("Anzahl Farben"),
          Bind<int>(&Self::GetColorQty, &Self::SetColorQty));
    P.Color("ledOff", QStringLiteral("Nachtfarbe (=0)"),
            Bind<TColor>(&Self::GetOffColor, &Self::SetOffColor));
    DeclareArray(
        MaxColors,
        [&](int K) -> TItem& {
            return P.Color("ledColor" + std::to_string(K),
                           QStringLiteral("Leuchtfarbe (=%1)").arg(K), LitColorAcc(K));
        },
        LitColorInUse);
    P.Line();
    Font<Self>(P);
    Frame(P);
    P.Line();
    P.Description(
        200, QStringLiteral(
                 "Einzelne LED. Die Anzahl der Leuchtfarben kann bis maximal 10 Farben "
                 "eingestellt werden. Jeder Farbe ist ein Index zugeordnet (0;1;2;3...) über "
                 "welchen sie über den Eingang angewählt werden kann. Ein Eingangswert von 0 "
                 "zeigt die Nachtfarbe, ein Wert von 1 die Leuchtfarbe 1 usw.. Zwischenwerte "
                 "werden aufgerundet. Die Anzeige wird direkt übernommen und sollte daher nicht "
                 "übertrieben oft aktualisiert werden."));
    P.Line();
    return P;
}

int TLedInstrument::ColorIndex(double Value, int ColorQty) { return ValueIndex(Value, ColorQty); }

void TLedInstrument::SetValue(double V) {
    TElement::SetValue(V);
    lampColor_.store(colors_[ColorIndex(V, colorQty_)], std::memory_order_relaxed);
    RequestRepaint();
}

void TLedInstrument::RequestRepaint() {
    if (QThread::currentThread() == thread()) {
        update();
        return;
    }
    if (repaintPending_.exchange(true, std::memory_order_acq_rel))
        return;
    // Runs on the main thread; dropped with the lamp if it goes first.
    QMetaObject::invokeMethod(this, [this] { ScheduleRepaint(); }, Qt::QueuedConnection);
}

void TLedInstrument::ScheduleRepaint() {
    const qint64 wait = lastUpdate_.isValid() ? MinFrameMs - lastUpdate_.elapsed() : 0;
    if (wait > 0) {
        // Still pending: values meanwhile only change the colour drawn then.
        QTimer::singleShot(static_cast<int>(wait), this, [this] { ScheduleRepaint(); });
        return;
    }
    lastUpdate_.start();
    // Taking the mark (not just clearing it) makes every colour stored
    // before the last request visible to the paint that follows.
    repaintPending_.exchange(false, std::memory_order_acq_rel);
    update();
}

void TLedInstrument::DenomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = Denom + QLatin1Char('=') + Source;
    else if (showDenom_)
        s = Denom;
    else if (showSource_)
        s = QLatin1Char('=') + Source;
    captionLabel_.setText(s);
}

void TLedInstrument::PanelResize() {
    const int f = FrameWidth;
    captionLabel_.setGeometry(f, f, width() - 2 * f, height() - 2 * f);
}

void TLedInstrument::SetColorQty(int V) {
    colorQty_ = std::clamp(V, 1, MaxColors);
    SyncEditComp();
}

void TLedInstrument::SetOffColor(TColor V) {
    colors_[0] = V;
    SetValue(Value());
    SyncEditComp();
}

void TLedInstrument::SetLitColor(int K, TColor V) {
    if (K < 1 || K > MaxColors)
        return;
    colors_[static_cast<std::size_t>(K)] = V;
    SetValue(Value());
    SyncEditComp();
}

void TLedInstrument::SetShowDenom(bool V) {
    showDenom_ = V;
    DenomChanged();
    SyncEditComp();
}

void TLedInstrument::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TLedInstrument::SetFont(const TElementFont& V) {
    font_ = V;
    captionLabel_.setFont(font_.ToQFont());
    captionLabel_.setColor(ToQColor(font_.Color));
    SyncEditComp();
}

void TLedInstrument::paintEvent(QPaintEvent* Event) {
    ++paintCount_;
    TElement::paintEvent(Event);
}

void TLedInstrument::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    const int f = std::max(FrameWidth, 0);
    P.fillRect(QRect(f, f, width() - 2 * f, height() - 2 * f), ToQColor(LampColor()));
    captionLabel_.Paint(P);
}
