/*
 * Places a toolkit button inside the instrument and turns its events into commands on the output
 * channel. In plain mode the button's clicked signal sends 1; in "Ein-Aus-Signal" mode an event
 * filter follows press and release of the mouse instead. press_ records how far a press has got,
 * and whatever may send the 0 looks at it first, so a release and an abort do not both answer the
 * same press.
 */
#include "PushButton.h"

#include "ElementAccessors.h"
#include "SendOutput.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>


namespace {

constexpr Color panelColor = 0x707070;

SendResult sendValue(Element& E, double V) {
    return sendToOutput(E, [V](int channel) { return CommandText::number(channel, V); });
}

} // namespace

PushButton::PushButton(QWidget* owner) : Element(owner) {
    kind = kindNumber;
    typeName = QStringLiteral("PXButton");
    sourceKind = SourceOutput;
    cycleRefresh = false;
    resize(100, 50);
    setBackColor(panelColor);

    button_ = new QPushButton(QStringLiteral("Start"), this);
    button_->setGeometry(6, 6, width() - 12, height() - 12);
    button_->show();
    connect(button_, &QPushButton::clicked, this, &PushButton::b1MouseClick);
    // Press and release of any mouse button, and every way a press can end
    // without one, are seen here.
    button_->installEventFilter(this);

    // The toolkit's font until the user chooses one.
    if (const int size = QGuiApplication::font().pointSize(); size > 0)
        font_.size = size;
    // Replaces the provisional geometry above with the one derived from frameWidth.
    panelResize();
}

PushButton::~PushButton() {
    // The QWidget destructor deletes the button later; without this the button's last events would
    // still go to a partly destroyed object.
    button_->removeEventFilter(this);
    // Never leave a device with the button held; no indicator on the way out.
    if (press_ == Press::DownSent && outputReady(*this) == SendSent)
        sendCommand(*this, CommandText::number(outChannel, 0).view());
}

namespace {

using Self = PushButton;

} // namespace

PropertyList PushButton::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXBUTTON");
    P.title(tr("Taster"));
    P.line();
    name(P, {"showDenom", 3}, ElementAcc::showDenom<Self>());
    output(P, {"showSource", 4}, ElementAcc::showSource<Self>());
    P.line();
    placement(P);
    P.line();
    P.check("doubleNotify", tr("Ein-Aus-Signal"), tr("Aktiv"),
            bind<bool>(&Self::getDoubleNotify, &Self::setDoubleNotify));
    P.line();
    ElementProps::font<Self>(P);
    frame(P);
    P.line();
    P.description(140, tr("Sendet beim Drücken des Tasters den Wert 1 als Zahlenwert (\"F\"). "
                          "Im Modus \"Ein-Aus-Signal\" wird beim Durchdrücken des Tasters der "
                          "Wert 1 und beim Loslassen der Wert 0 gesendet.\n"
                          "Bsp: Mit Ausgang \"#5\" erzeugt ein Drücken den Befehl \"#5F1;\""));
    P.line();
    return P;
}

// With name "Pumpe" and source "#5" the button reads "Pumpe =#5". With both options off it is
// blank, so the first call also removes the "Start" set in the constructor.
void PushButton::denomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = denom + QStringLiteral(" =") + source;
    else if (showDenom_)
        s = denom;
    else if (showSource_)
        s = QLatin1Char('=') + source;
    // "&" would make the next letter a shortcut instead of showing itself.
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    button_->setText(s);
}

// The button overlaps the frame by one pixel on each side: at width 100 and frame 5 it starts at 4
// and is 92 wide. The clamp keeps a tiny element from giving a negative size.
void PushButton::panelResize() {
    const int f = frameWidth;
    button_->setGeometry(f - 1, f - 1, std::max(width() - 2 * f + 2, 0),
                         std::max(height() - 2 * f + 2, 0));
}

void PushButton::runEnding() { abortPress(); }

void PushButton::setShowDenom(bool V) {
    showDenom_ = V;
    denomChanged();
    syncEditComp();
}

void PushButton::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

// A press in progress keeps its state: b1MouseUp and abortPress go by press_, not by this flag.
void PushButton::setDoubleNotify(bool V) {
    doubleNotify_ = V;
    syncEditComp();
}

void PushButton::setElementFont(const ElementFont& V) {
    font_ = V;
    button_->setFont(V.toQFont());
    QPalette pal = button_->palette();
    // The default is read from the application's palette, because the button's own still holds the
    // colour chosen before.
    pal.setColor(QPalette::ButtonText, V.color == clDefault
                                           ? QGuiApplication::palette().color(QPalette::ButtonText)
                                           : toQColor(V.color));
    button_->setPalette(pal);
    syncEditComp();
}

// In "Ein-Aus-Signal" mode the press has already sent the 1, and the click that follows the
// release must not send another.
void PushButton::b1MouseClick() {
    if (!doubleNotify_)
        sendValue(*this, 1);
}

void PushButton::b1MouseDown() {
    // A second mouse button pressed meanwhile changes nothing.
    if (!doubleNotify_ || press_ != Press::Up)
        return;
    // Down means held but not delivered, DownSent that a port took the 1. Only an abort tells them
    // apart; a normal release sends its 0 after either.
    press_ = Press::Down;
    if (sendValue(*this, 1) == SendSent)
        press_ = Press::DownSent;
}

// Does nothing if abortPress has already ended the press, for example when the focus went while
// the mouse button was still held.
void PushButton::b1MouseUp() {
    if (press_ == Press::Up)
        return;
    press_ = Press::Up;
    sendValue(*this, 0);
}

void PushButton::abortPress() {
    const bool sent = press_ == Press::DownSent;
    // Reset whether or not a 0 is due. Losing the window can bring both FocusOut and
    // WindowDeactivate, and the second then finds nothing to end.
    press_ = Press::Up;
    if (sent)
        sendValue(*this, 0);
}

bool PushButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != button_)
        return Element::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a double click as this event in place of a normal press.
    case QEvent::MouseButtonDblClick:
        b1MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        // The press ends when the last mouse button is let go.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            b1MouseUp();
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        abortPress();
        break;
    default:
        break;
    }
    // The button must still handle the event itself, to look pressed and to emit clicked.
    return false;
}
