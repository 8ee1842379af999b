/*
 * Shows one port on the interface page and reports clicks and the Delete key as signals, leaving
 * the reaction to the receiver. The constructor picks title and icon by the port's class, and
 * ShowSettings copies the port's settings into the labels. Nothing here watches the port, so
 * ShowSettings has to be called again after a change.
 */
#include "uPortBox.h"

#include "uWidgetColor.h"
#include "uColor.h"
#include "uComPort.h"
#include "uPictures.h"
#include "uUDPPort.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr TColor BoxColour = 0xDEDEDE;
constexpr TColor SelectedColour = 0xE1DEC4;
constexpr TColor IndicatorGreen = 0x008000;
constexpr TColor IndicatorRed = 0x0000FF;

} // namespace

// APort must not be null, because ShowSettings reads its filter at the end. Whatever is not a
// TUDPPort counts as KindCom.
TPortBox::TPortBox(TPXPort* APort, QWidget* Parent)
    : QWidget(Parent), Kind(dynamic_cast<TUDPPort*>(APort) ? KindUDP : KindCom), Port(APort) {
    setFocusPolicy(Qt::ClickFocus);
    FillWidget(this, BoxColour);
    TitleLabel = new QLabel(Kind == KindCom ? QStringLiteral("Serielle Schnittstelle")
                                            : QStringLiteral("IP/UDP Socket"),
                            this);
    TitleLabel->setGeometry(55, 5, 230, 20);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    SettingsLabel = new QLabel(this);
    SettingsLabel->setGeometry(55, 30, 285, 20);
    FilterLabel = new QLabel(this);
    FilterLabel->setGeometry(200, 5, 140, 20);
    FilterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FilterLabel->raise(); // over the end of a long title
    Icon = new QLabel(this);
    Icon->setPixmap(Picture(Kind == KindCom ? QStringLiteral("44x12_COM")
                                            : QStringLiteral("44x12_UDP")));
    Icon->setGeometry(5, 20, 44, 12);
    // Its place comes from resizeEvent, so it has to exist before the first resize event arrives.
    Indicator = new QWidget(this);
    Indicator->hide();
    // Clicks on any part of the box select the box.
    for (QWidget* w : {static_cast<QWidget*>(TitleLabel), static_cast<QWidget*>(SettingsLabel),
                       static_cast<QWidget*>(FilterLabel), static_cast<QWidget*>(Icon), Indicator})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(352, BoxHeight);
    ShowSettings();
}

// Receivers still get a whole TPortBox here; QObject's own destroyed signal comes after this part
// is gone.
TPortBox::~TPortBox() { emit Destroyed(this); }

void TPortBox::SetSelected(bool Selected) {
    selected_ = Selected;
    FillWidget(this, Selected ? SelectedColour : BoxColour);
    // With the focus here the Delete key reaches keyPressEvent.
    if (Selected)
        setFocus();
}

void TPortBox::ShowIndicator(bool Connected) {
    FillWidget(Indicator, Connected ? IndicatorGreen : IndicatorRed);
    Indicator->show();
    Indicator->raise();
}

void TPortBox::HideIndicator() { Indicator->hide(); }

// A null port or one of another class fails both casts and gives an empty text.
QString TPortBox::SettingsText(TPXPort* Port) {
    if (auto* com = dynamic_cast<TComPort*>(Port)) {
        QString name;
        int baud = 0;
        com->GetPortName(name);
        com->GetBaudRate(baud);
        return name + QStringLiteral(" | ") + QString::number(baud) + QStringLiteral(" |");
    }
    if (auto* udp = dynamic_cast<TUDPPort*>(Port)) {
        QString ip, port, clientIp, clientPort;
        udp->GetLocalIP(ip);
        udp->GetLocalPort(port);
        udp->GetClientIP(clientIp);
        udp->GetClientPort(clientPort);
        return ip + QStringLiteral(" /") + port + QStringLiteral(" | ") + clientIp +
               QStringLiteral(" /") + clientPort + QStringLiteral(" |");
    }
    return QString();
}

void TPortBox::ShowSettings() {
    SettingsLabel->setText(SettingsText(Port));
    // With the bounds 50 and 999 the label reads "50 - 999"; an inactive filter empties it.
    FilterLabel->setText(Port->FilterActive.load()
                             ? QStringLiteral("%1 - %2").arg(Port->FilterLow.load()).arg(
                                   Port->FilterHigh.load())
                             : QString());
}

// The base is not called, so the press stays accepted and does not go on to the parent.
void TPortBox::mousePressEvent(QMouseEvent*) { emit Clicked(this); }

void TPortBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Delete) {
        emit DeletePressed(this);
        return;
    }
    // The base ignores the key, which lets the parents have it.
    QWidget::keyPressEvent(Event);
}

void TPortBox::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // In a box 352 wide the bar starts at 346, clear of the labels, which end at 340.
    Indicator->setGeometry(width() - 6, 0, 6, height());
}
