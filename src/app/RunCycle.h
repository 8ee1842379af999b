#pragma once

#include "Color.h"
#include "PortOps.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

class FileHandling;
class PortWatch;
class SheetSet;
class WriteConsent;

// Connecting, the run and disconnecting: while connected a 10 ms pass on
// the main thread watches the ports and feeds the terminal view, and a
// 400 ms tick draws what the receive threads stored.
class RunCycle : public QObject {
    Q_OBJECT
public:
    // Sheets: the instruments a run streams and refreshes, and the sheet
    // selections formulas ask for.
    explicit RunCycle(SheetSet& sheets, QObject* parent = nullptr);
    ~RunCycle() override;

    static constexpr int refreshInterval = 400;
    static constexpr int loopInterval = 10;

    PortOps* ports = nullptr;
    // Asked before a run writes outside the project's folder; none: allowed.
    WriteConsent* consent = nullptr;
    // The project's file, whose folder the consent measures against.
    const FileHandling* files = nullptr;
    // Ports that get their line back or are silent, on every refresh tick;
    // none: not watched.
    PortWatch* watch = nullptr;

    bool connected() const;
    // mayAsk false (connecting at start-up): files that need the user's
    // consent stay untouched and the status says why.
    void connectDevice(bool mayAsk = true);
    void disconnectDevice();
    void refreshTick();

    QTimer refreshTimer;
    bool aliveToggle = false;

    // Status shown while a run goes on without any port: nothing can come
    // in or go out but simulated commands.
    static QString noPortStatus();
    // Instruments and parts of the run whose formula does not compile; 0
    // while disconnected.
    int brokenFormulas() const { return brokenFormulas_; }
    // Every port in trouble during a run, one a line, for the status box's
    // tooltip (its text names only the first); empty when none.
    QString portTroubleDetail() const { return portTrouble_.join(QLatin1Char('\n')); }

signals:
    // The status box's text and colour.
    void statusChanged(const QString& text, Color brush);
    // What the streaming instruments tell (a file that refuses writes), one
    // message a line; empty when there is nothing. Trouble: values are not
    // being written.
    void noticeChanged(const QString& text, bool trouble);
    // The alive lamp shown or hidden, and its colour on every tick.
    void aliveShown(bool visible);
    void aliveBlink(Color brush);
    // The ports' connected or failed states changed (before receiving starts).
    void portStatesChanged();
    // A connect failed: the ports' page says why.
    void connectFailed();
    // Every 10 ms pass while connected (the terminal views take their text).
    void pass();
    void runStarted();
    void runEnded();
    // After every refresh tick's drawing.
    void refreshed();

private:
    SheetSet& sheets_;

    void runLoopPass();
    void startRun();
    void stopRun();
    // Which streaming instruments may write their files; asks first.
    void checkStreamFiles(bool mayAsk);
    // "Verbunden" or "Getrennt" with what the streams have to tell.
    void showStatus(const QString& base, Color brush);
    // Instruments whose formula does not compile show that they have no
    // value and their state colour; returns how many formulas.
    int markBrokenFormulas();
    // What a run that started shows in the status box, and its colour.
    void showRunStatus();

    QTimer loopTimer_;
    bool connecting_ = false;
    int brokenFormulas_ = 0;
    // What the port watch says this tick (empty: all well).
    QStringList portTrouble_;
    // Instruments kept from writing this run, and why.
    std::vector<const void*> barred_;
    QStringList barredWhy_;
    QString baseStatus_;
    Color baseBrush_ = 0;
    QString shownStatus_;
    Color shownBrush_ = 0;
    QString shownNotice_;
};
