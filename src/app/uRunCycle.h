#pragma once

#include "uColor.h"
#include "uPortOps.h"

#include <QObject>
#include <QTimer>

#include <functional>


// Connecting, the run and disconnecting: while connected a 10 ms pass on
// the main thread watches the ports and feeds the terminal view, and a
// 400 ms tick draws what the receive threads stored.
class TRunCycle : public QObject {
    Q_OBJECT
public:
    explicit TRunCycle(QObject* Parent = nullptr);
    ~TRunCycle() override;

    static constexpr int RefreshInterval = 400;
    static constexpr int LoopInterval = 10;

    TPortOps* Ports = nullptr;

    // The main window's side.
    std::function<void(const QString& Text, TColor Brush)> SetStatus;
    std::function<void(bool Visible)> ShowAlive;
    std::function<void(TColor Brush)> PaintAlive;
    std::function<void()> UpdateStatusFrames;
    std::function<void()> SelectInterfacePage;
    // The terminal view's flush, run by every pass while connected.
    std::function<void()> FlushTerminal;

    bool Connected() const;
    void Connect();
    void Disconnect();
    void RefreshTick();

    QTimer RefreshTimer;
    bool AliveToggle = false;

    // Status shown while a run goes on without any port: nothing can come
    // in or go out but simulated commands.
    static QString NoPortStatus();

signals:
    void RunStarted();
    void RunEnded();
    // After every refresh tick's drawing.
    void Refreshed();

private:
    void RunLoopPass();
    void StartRun();
    void StopRun();

    QTimer loopTimer_;
    bool connecting_ = false;
};
