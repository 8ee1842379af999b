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
class TSendAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr int BarWidth = 40;
    static constexpr int Interval = 25; // ms
    static constexpr int Ticks = 6;

    TSendAnimation(QWidget* Host, int HostWidth, int BarHeight, int State);
    ~TSendAnimation() override;
    static TSendAnimation* Create(QWidget* Host, int HostWidth, int BarHeight, int State);

    QWidget* Bar() const { return Bar_; }
    int Count() const { return Count_; }
    int Step() const { return Step_; }

private:
    void Tick();

    QPointer<QWidget> Bar_;
    QTimer* Timer_ = nullptr;
    int Count_ = 0;
    int Step_ = BarWidth / 3;
};
