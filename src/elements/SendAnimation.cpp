/*
 * Shows a coloured bar near the right end of a host widget, shifts it on each timer tick and then
 * removes both the bar and itself. Bar and animation are both children of the host. The guarded
 * pointer to the bar turns null if the host deletes it first, and a later delete then does
 * nothing.
 */
#include "SendAnimation.h"

#include "Color.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

Color stateColour(int state) {
    switch (state) {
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

SendAnimation::SendAnimation(QWidget* host, int hostWidth, int barHeight, int state) : QObject(host) {
    if (!host) {
        // Nowhere to show it; a bar without a host would become a window.
        deleteLater();
        return;
    }
    auto* B = new QWidget(host);
    B->setObjectName(QStringLiteral("SendAnimBar"));
    B->setAttribute(Qt::WA_TransparentForMouseEvents);
    B->setAutoFillBackground(true);
    QPalette pal = B->palette();
    pal.setColor(QPalette::Window, toQColor(stateColour(state)));
    B->setPalette(pal);
    // On a host 200 wide the bar starts at 120; six steps of 40 / 3 = 13 take it to 198 within
    // about 150 ms.
    B->setGeometry(hostWidth - 80, 0, barWidth, barHeight);
    B->raise();
    B->show();
    Bar_ = B;

    Timer_ = new QTimer(this);
    Timer_->setInterval(interval);
    connect(Timer_, &QTimer::timeout, this, &SendAnimation::tick);
    Timer_->start();
}

SendAnimation::~SendAnimation() {
    // Gone already when the host is being destroyed; otherwise ours to free.
    delete Bar_.data();
}

SendAnimation* SendAnimation::create(QWidget* host, int hostWidth, int barHeight, int state) {
    return new SendAnimation(host, hostWidth, barHeight, state);
}

void SendAnimation::tick() {
    if (Bar_)
        Bar_->move(Bar_->x() + Step_, Bar_->y());
    if (++Count_ < ticks)
        return;
    Timer_->stop();
    delete Bar_.data();
    // Deferred because this runs inside the timeout signal of a timer that the object owns.
    deleteLater();
}
