#include "SendAnimation.h"

#include "Color.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

TColor StateColour(int State) {
    switch (State) {
    case 1:
        return clGreen;
    case 2:
        return clYellow;
    case 3:
        return clRed;
    default:
        return clWhite;
    }
}

} // namespace

TSendAnimation::TSendAnimation(QWidget* Host, int HostWidth, int BarHeight, int State) : QObject(Host) {
    if (!Host) {
        // Nowhere to show it; a bar without a host would become a window.
        deleteLater();
        return;
    }
    auto* B = new QWidget(Host);
    B->setObjectName(QStringLiteral("SendAnimBar"));
    B->setAttribute(Qt::WA_TransparentForMouseEvents);
    B->setAutoFillBackground(true);
    QPalette Pal = B->palette();
    Pal.setColor(QPalette::Window, ToQColor(StateColour(State)));
    B->setPalette(Pal);
    B->setGeometry(HostWidth - 80, 0, BarWidth, BarHeight);
    B->raise();
    B->show();
    Bar_ = B;

    Timer_ = new QTimer(this);
    Timer_->setInterval(Interval);
    connect(Timer_, &QTimer::timeout, this, &TSendAnimation::Tick);
    Timer_->start();
}

TSendAnimation::~TSendAnimation() {
    // Gone already when the host is being destroyed; otherwise ours to free.
    delete Bar_.data();
}

TSendAnimation* TSendAnimation::Create(QWidget* Host, int HostWidth, int BarHeight, int State) {
    return new TSendAnimation(Host, HostWidth, BarHeight, State);
}

void TSendAnimation::Tick() {
    if (Bar_)
        Bar_->move(Bar_->x() + Step_, Bar_->y());
    if (++Count_ < Ticks)
        return;
    Timer_->stop();
    delete Bar_.data();
    deleteLater();
}
