/*
 * Draws one port as a box and keeps its colours and words in step with the port, which the code
 * here only reads. Connecting goes through showIndicator or showClosed; both end in showState,
 * which can be called again at any time to refresh the text. showState asks the port afresh and
 * leaves its verdict in trouble_. The background follows from selected_ and trouble_ alone, so
 * whatever changes one of them has to call paintBackground. Clicks and the Delete key leave as
 * signals that carry the box itself.
 */
#include "PortBox.h"

#include "PortErrorWords.h"
#include "Color.h"
#include "Convert.h"
#include "Pictures.h"
#include "UiLanguage.h"
#include "WidgetColor.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

// Colours have red in the lowest byte: 0x0000FF is the red, and 0x00D8FF, full red with green at
// D8, the yellow.
constexpr Color boxColour = 0xDEDEDE;
constexpr Color selectedColour = 0xE1DEC4;
constexpr Color indicatorGreen = 0x008000;
constexpr Color indicatorRed = 0x0000FF;
constexpr Color indicatorYellow = 0x00D8FF;
constexpr Color troubleColour = 0xB0F4FF;

} // namespace

PortBox::PortBox(Port* aPort, const QString& title, const QString& iconName, QWidget* parent)
    : QWidget(parent), port(aPort) {
    setFocusPolicy(Qt::ClickFocus);
    fillWidget(this, boxColour);
    titleLabel = new QLabel(title, this);
    titleLabel->setGeometry(55, 5, 230, 20);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    settingsLabel = new QLabel(this);
    settingsLabel->setGeometry(55, 30, 285, 20);
    filterLabel = new QLabel(this);
    filterLabel->setGeometry(200, 5, 140, 20);
    filterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filterLabel->raise(); // over the end of a long title
    icon = new QLabel(this);
    icon->setPixmap(picture(iconName));
    icon->setGeometry(5, 20, 44, 12);
    indicator = new QWidget(this);
    indicator->hide();
    stateLabel = new QLabel(this);
    // Below the icon, the whole width, two lines for a long system reason.
    stateLabel->setGeometry(8, 50, 338, 34);
    stateLabel->setWordWrap(true);
    stateLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A line of its own, smaller, so that large counts still fit.
    QFont small = stateLabel->font();
    small.setPixelSize(12);
    stateLabel->setFont(small);
    // Clicks on any part of the box select the box.
    for (QWidget* w : {static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(settingsLabel),
                       static_cast<QWidget*>(filterLabel), static_cast<QWidget*>(icon), indicator,
                       static_cast<QWidget*>(stateLabel)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(352, boxHeight);
    showSettings();
}

// The child widgets still exist at this point, as QWidget deletes them after this body. A receiver
// must not keep the pointer.
PortBox::~PortBox() { emit boxDestroyed(this); }

void PortBox::paintBackground() {
    // Selection wins over trouble: a selected box with a lost line keeps selectedColour, and the
    // strip and the text tell of the trouble.
    fillWidget(this, selected_ ? selectedColour : trouble_ ? troubleColour : boxColour);
}

void PortBox::setSelected(bool selected) {
    selected_ = selected;
    paintBackground();
    // Keys go to the widget that has the focus; without it Delete would not reach keyPressEvent.
    if (selected)
        setFocus();
}

void PortBox::showIndicator(bool connected) {
    // Both flags are cleared before showState runs. With trouble_ still true from before,
    // showState would see no change and leave the strip green on a line in trouble.
    closedAgain_ = false;
    trouble_ = false;
    paintBackground();
    fillWidget(indicator, connected ? indicatorGreen : indicatorRed);
    indicator->show();
    indicator->raise();
    showState(Port::nowMs());
}

void PortBox::hideIndicator() { indicator->hide(); }

void PortBox::showClosed() {
    // Set before showState, which chooses its words by this flag; a fault recorded by the port
    // still comes first.
    closedAgain_ = true;
    indicator->hide();
    showState(Port::nowMs());
}

QString PortBox::trafficText(const Port::Traffic& T, int64_t nowMs) {
    QString last = tr("noch nichts empfangen");
    if (T.lastReceivedMs >= 0) {
        // A message may arrive after nowMs was taken, so a negative age counts as 0. Received at
        // 10200, asked at 12500: 2.3 s.
        const double seconds = static_cast<double>(std::max<int64_t>(nowMs - T.lastReceivedMs, 0)) / 1000.0;
        last = tr("zuletzt vor %1 s").arg(shownNumber(seconds, 1, true));
    }
    QString text = tr("Empfangen %1 · Gesendet %2 · %3").arg(T.received).arg(T.sent).arg(last);
    // Only where a port drops messages that are no command or value.
    if (T.dropped > 0)
        text += tr(" · verworfen %1").arg(T.dropped);
    return text;
}

QString PortBox::troubleText(const Port& P, int64_t nowMs) {
    const Port::Link link = P.link();
    if (link.state == Port::LinkState::Lost) {
        // Rounded up, so that 0 appears only when the retry is due: 2300 ms left gives (2300 +
        // 999) / 1000 = 3, and 1 ms still gives 1.
        const int64_t left = (std::max<int64_t>(link.retryAtMs - nowMs, 0) + 999) / 1000;
        QString text = left > 0 ? tr("Verbindung verloren – neuer Versuch in %1 s").arg(left)
                                : tr("Verbindung verloren – neuer Versuch läuft");
        // The box shows the address already: the reason alone.
        if (link.fault)
            text += QStringLiteral(": ") + portFaultReason(link.fault);
        return text;
    }
    if (link.state == Port::LinkState::Waiting)
        return link.losses > 0 ? tr("Verbindung verloren – wartet auf das Gerät")
                               : tr("Wartet auf das Gerät");
    return portSilenceText(P, nowMs);
}

void PortBox::showState(int64_t nowMs) {
    QPalette pal = stateLabel->palette();
    QString full;
    bool trouble = false;
    // Each case sets the text colour, because the palette read above may still hold the one of the
    // previous call. The last case also covers a port without any fault: its text is then empty.
    if (port->connected.load()) {
        pal.setColor(QPalette::WindowText, Qt::black);
        full = troubleText(*port, nowMs);
        const Port::Trouble kind = port->trouble(nowMs);
        trouble = kind != Port::Trouble::None;
        // Counts only while they tell something: with the line up.
        if (full.isEmpty())
            full = trafficText(port->traffic(), nowMs);
        else if (kind == Port::Trouble::Silent)
            full += QStringLiteral(" · ") + trafficText(port->traffic(), nowMs);
    } else if (closedAgain_ && !port->lastFault()) {
        pal.setColor(QPalette::WindowText, Qt::black);
        full = tr("Getrennt: geöffnet, aber wieder geschlossen, weil eine andere "
                  "Schnittstelle nicht verbunden werden konnte");
    } else {
        pal.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
        full = portErrorText(port->lastFault());
    }
    stateLabel->setPalette(pal);
    stateLabel->setText(full);
    stateLabel->setToolTip(full);
    // Repaints only when the verdict changes, not on every refresh. A red strip therefore stays
    // red while the verdict stays the same.
    if (trouble != trouble_) {
        trouble_ = trouble;
        paintBackground();
        if (indicator->isVisible())
            fillWidget(indicator, trouble ? indicatorYellow : indicatorGreen);
    }
}

void PortBox::showSettings() {
    settingsLabel->setText(port->settingsSummary());
    filterLabel->setText(port->filterActive.load()
                             ? QStringLiteral("%1 - %2").arg(port->filterLow.load()).arg(
                                   port->filterHigh.load())
                             : QString());
}

void PortBox::mousePressEvent(QMouseEvent*) { emit clicked(this); }

void PortBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PortBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor gives the strip no place, so it gets one here: in a box 352 wide it covers x
    // = 346 to 351.
    indicator->setGeometry(width() - 6, 0, 6, height());
}
