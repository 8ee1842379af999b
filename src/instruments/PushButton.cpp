#include "PushButton.h"

#include "ElementAccessors.h"
#include "SendOutput.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>


namespace {

constexpr TColor PanelColor = 0x707070;

TSendResult SendValue(TElement& E, double V) {
    return SendToOutput(E, [V](int Channel) { return TCommandText::Number(Channel, V); });
}

} // namespace

TPushButton::TPushButton(QWidget* Owner) : TElement(Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXButton");
    SourceKind = SourceOutput;
    CycleRefresh = false;
    resize(100, 50);
    SetBackColor(PanelColor);

    button_ = new QPushButton(QStringLiteral("Start"), this);
    button_->setGeometry(6, 6, width() - 12, height() - 12);
    button_->show();
    connect(button_, &QPushButton::clicked, this, &TPushButton::B1MouseClick);
    // Press and release of any mouse button, and every way a press can end
    // without one, are seen here.
    button_->installEventFilter(this);

    // The toolkit's font until the user chooses one.
    if (const int size = QGuiApplication::font().pointSize(); size > 0)
        font_.Size = size;
    PanelResize();
}

TPushButton::~TPushButton() {
    button_->removeEventFilter(this);
    // Never leave a device with the button held; no indicator on the way out.
    if (press_ == TPress::DownSent && OutputReady(*this) == SendSent)
        SendCommand(*this, TCommandText::Number(OutChannel, 0).View());
}

namespace {

using Self = TPushButton;

} // namespace

TPropertyList TPushButton::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXBUTTON");
    P.Title(QStringLiteral("Taster"));
    P.Line();
    Name(P, {"showDenom", 3}, ElementAcc::ShowDenom<Self>());
    Output(P, {"showSource", 4}, ElementAcc::ShowSource<Self>());
    P.Line();
    Placement(P);
    P.Line();
    P.Check("doubleNotify", QStringLiteral("Ein-Aus-Signal"), QStringLiteral("Aktiv"),
            Bind<bool>(&Self::GetDoubleNotify, &Self::SetDoubleNotify));
    P.Line();
    Font<Self>(P);
    Frame(P);
    P.Line();
    P.Description(
        140, QStringLiteral("Sendet beim Drücken des Tasters den Wert 1 als Zahlenwert (\"F\"). "
                            "Im Modus \"Ein-Aus-Signal\" wird beim Durchdrücken des Tasters der "
                            "Wert 1 und beim Loslassen der Wert 0 gesendet.\n"
                            "Bsp: Mit Ausgang \"#5\" erzeugt ein Drücken den Befehl \"#5F1;\""));
    P.Line();
    return P;
}

void TPushButton::DenomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = Denom + QStringLiteral(" =") + Source;
    else if (showDenom_)
        s = Denom;
    else if (showSource_)
        s = QLatin1Char('=') + Source;
    // "&" would make the next letter a shortcut instead of showing itself.
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    button_->setText(s);
}

void TPushButton::PanelResize() {
    const int f = FrameWidth;
    button_->setGeometry(f - 1, f - 1, std::max(width() - 2 * f + 2, 0),
                         std::max(height() - 2 * f + 2, 0));
}

void TPushButton::RunEnding() { AbortPress(); }

void TPushButton::SetShowDenom(bool V) {
    showDenom_ = V;
    DenomChanged();
    SyncEditComp();
}

void TPushButton::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TPushButton::SetDoubleNotify(bool V) {
    doubleNotify_ = V;
    SyncEditComp();
}

void TPushButton::SetFont(const TElementFont& V) {
    font_ = V;
    button_->setFont(V.ToQFont());
    QPalette pal = button_->palette();
    pal.setColor(QPalette::ButtonText, V.Color == clDefault
                                           ? QGuiApplication::palette().color(QPalette::ButtonText)
                                           : ToQColor(V.Color));
    button_->setPalette(pal);
    SyncEditComp();
}

void TPushButton::B1MouseClick() {
    if (!doubleNotify_)
        SendValue(*this, 1);
}

void TPushButton::B1MouseDown() {
    // A second mouse button pressed meanwhile changes nothing.
    if (!doubleNotify_ || press_ != TPress::Up)
        return;
    press_ = TPress::Down;
    if (SendValue(*this, 1) == SendSent)
        press_ = TPress::DownSent;
}

void TPushButton::B1MouseUp() {
    if (press_ == TPress::Up)
        return;
    press_ = TPress::Up;
    SendValue(*this, 0);
}

void TPushButton::AbortPress() {
    const bool sent = press_ == TPress::DownSent;
    press_ = TPress::Up;
    if (sent)
        SendValue(*this, 0);
}

bool TPushButton::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != button_)
        return TElement::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        B1MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        // The press ends when the last mouse button is let go.
        if (static_cast<QMouseEvent*>(Event)->buttons() == Qt::NoButton)
            B1MouseUp();
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        AbortPress();
        break;
    default:
        break;
    }
    return false;
}
