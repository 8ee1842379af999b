#pragma once

#include "Color.h"
#include "PortOps.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

class TFileHandling;
class TSheetSet;
class TWriteConsent;

// Connecting, the run and disconnecting: while connected a 10 ms pass on
// the main thread watches the ports and feeds the terminal view, and a
// 400 ms tick draws what the receive threads stored.
class TRunCycle : public QObject {
    Q_OBJECT
public:
    // Sheets: the instruments a run streams and refreshes, and the sheet
    // selections formulas ask for.
    explicit TRunCycle(TSheetSet& Sheets, QObject* Parent = nullptr);
    ~TRunCycle() override;

    static constexpr int RefreshInterval = 400;
    static constexpr int LoopInterval = 10;

    TPortOps* Ports = nullptr;
    // Asked before a run writes outside the project's folder; none: allowed.
    TWriteConsent* Consent = nullptr;
    // The project's file, whose folder the consent measures against.
    const TFileHandling* Files = nullptr;

    bool Connected() const;
    // MayAsk false (connecting at start-up): files that need the user's
    // consent stay untouched and the status says why.
    void Connect(bool MayAsk = true);
    void Disconnect();
    void RefreshTick();

    QTimer RefreshTimer;
    bool AliveToggle = false;

    // Status shown while a run goes on without any port: nothing can come
    // in or go out but simulated commands.
    static QString NoPortStatus();

signals:
    // The status box's text and colour.
    void StatusChanged(const QString& Text, TColor Brush);
    // What the streaming instruments tell (a file that refuses writes), one
    // message a line; empty when there is nothing. Trouble: values are not
    // being written.
    void NoticeChanged(const QString& Text, bool Trouble);
    // The alive lamp shown or hidden, and its colour on every tick.
    void AliveShown(bool Visible);
    void AliveBlink(TColor Brush);
    // The ports' connected or failed states changed (before receiving starts).
    void PortStatesChanged();
    // A connect failed: the ports' page says why.
    void ConnectFailed();
    // Every 10 ms pass while connected (the terminal views take their text).
    void Pass();
    void RunStarted();
    void RunEnded();
    // After every refresh tick's drawing.
    void Refreshed();

private:
    TSheetSet& sheets_;

    void RunLoopPass();
    void StartRun();
    void StopRun();
    // Which streaming instruments may write their files; asks first.
    void CheckStreamFiles(bool MayAsk);
    // "Verbunden" or "Getrennt" with what the streams have to tell.
    void ShowStatus(const QString& Base, TColor Brush);

    QTimer loopTimer_;
    bool connecting_ = false;
    // Instruments kept from writing this run, and why.
    std::vector<const void*> barred_;
    QStringList barredWhy_;
    QString baseStatus_;
    TColor baseBrush_ = 0;
    QString shownStatus_;
    TColor shownBrush_ = 0;
    QString shownNotice_;
};
