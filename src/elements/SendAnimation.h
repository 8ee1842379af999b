#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

// A short coloured bar that runs once across the top of a control to show
// how a send or simulated receive went, then frees itself. The caller keeps
// no reference; the host owns it, so a host that goes first takes it along.
//
// States: 1 green (went out / reached something), 2 yellow (not sent),
// 3 red (invalid / reached nothing); other values leave the default white.
class SendAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr int barWidth = 40;
    static constexpr int interval = 25; // ms
    static constexpr int ticks = 6;

    SendAnimation(QWidget* host, int hostWidth, int barHeight, int state);
    ~SendAnimation() override;
    static SendAnimation* create(QWidget* host, int hostWidth, int barHeight, int state);

    QWidget* bar() const { return Bar_; }
    int count() const { return Count_; }
    int step() const { return Step_; }

private:
    void tick();

    QPointer<QWidget> Bar_;
    QTimer* Timer_ = nullptr;
    int Count_ = 0;
    int Step_ = barWidth / 3;
};
