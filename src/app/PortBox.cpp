#include "PortBox.h"

#include "PortErrorWords.h"
#include "Color.h"
#include "Convert.h"
#include "Pictures.h"
#include "WidgetColor.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

constexpr TColor BoxColour = 0xDEDEDE;
constexpr TColor SelectedColour = 0xE1DEC4;
constexpr TColor IndicatorGreen = 0x008000;
constexpr TColor IndicatorRed = 0x0000FF;

} // namespace

TPortBox::TPortBox(TPort* APort, const QString& Title, const QString& IconName, QWidget* Parent)
    : QWidget(Parent), Port(APort) {
    setFocusPolicy(Qt::ClickFocus);
    FillWidget(this, BoxColour);
    TitleLabel = new QLabel(Title, this);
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
    Icon->setPixmap(Picture(IconName));
    Icon->setGeometry(5, 20, 44, 12);
    Indicator = new QWidget(this);
    Indicator->hide();
    StateLabel = new QLabel(this);
    // Below the icon, the whole width, two lines for a long system reason.
    StateLabel->setGeometry(8, 50, 338, 34);
    StateLabel->setWordWrap(true);
    StateLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A line of its own, smaller, so that large counts still fit.
    QFont small = StateLabel->font();
    small.setPixelSize(12);
    StateLabel->setFont(small);
    // Clicks on any part of the box select the box.
    for (QWidget* w : {static_cast<QWidget*>(TitleLabel), static_cast<QWidget*>(SettingsLabel),
                       static_cast<QWidget*>(FilterLabel), static_cast<QWidget*>(Icon), Indicator,
                       static_cast<QWidget*>(StateLabel)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(352, BoxHeight);
    ShowSettings();
}

TPortBox::~TPortBox() { emit Destroyed(this); }

void TPortBox::SetSelected(bool Selected) {
    selected_ = Selected;
    FillWidget(this, Selected ? SelectedColour : BoxColour);
    if (Selected)
        setFocus();
}

void TPortBox::ShowIndicator(bool Connected) {
    FillWidget(Indicator, Connected ? IndicatorGreen : IndicatorRed);
    Indicator->show();
    Indicator->raise();
    ShowState(TPort::NowMs());
}

void TPortBox::HideIndicator() { Indicator->hide(); }

QString TPortBox::TrafficText(const TPort::TTraffic& T, int64_t NowMs) {
    QString last = QStringLiteral("noch nichts empfangen");
    if (T.LastReceivedMs >= 0) {
        const double seconds = static_cast<double>(std::max<int64_t>(NowMs - T.LastReceivedMs, 0)) / 1000.0;
        last = QStringLiteral("zuletzt vor %1 s")
                   .arg(QString::fromLatin1(CutDecimals(RealToText(seconds), 1, true)));
    }
    return QStringLiteral("Empfangen %1 · Gesendet %2 · %3").arg(T.Received).arg(T.Sent).arg(last);
}

void TPortBox::ShowState(int64_t NowMs) {
    QPalette pal = StateLabel->palette();
    QString full;
    if (Port->Connected.load()) {
        pal.setColor(QPalette::WindowText, Qt::black);
        full = TrafficText(Port->Traffic(), NowMs);
    } else {
        pal.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
        full = PortErrorText(Port->LastFault());
    }
    StateLabel->setPalette(pal);
    StateLabel->setText(full);
    StateLabel->setToolTip(full);
}

void TPortBox::ShowSettings() {
    SettingsLabel->setText(Port->SettingsSummary());
    FilterLabel->setText(Port->FilterActive.load()
                             ? QStringLiteral("%1 - %2").arg(Port->FilterLow.load()).arg(
                                   Port->FilterHigh.load())
                             : QString());
}

void TPortBox::mousePressEvent(QMouseEvent*) { emit Clicked(this); }

void TPortBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Delete) {
        emit DeletePressed(this);
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TPortBox::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Indicator->setGeometry(width() - 6, 0, 6, height());
}
