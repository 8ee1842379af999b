#include "RunCycle.h"

#include "FileHandling.h"
#include "Port.h"
#include "PortWatch.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "ChannelStore.h"
#include "Trace.h"
#include "WriteConsent.h"

#include <algorithm>

namespace {

constexpr Color statusYellow = 0x00FFFF;
constexpr Color statusGreen = 0x00FF00;
constexpr Color statusSilver = 0xC0C0C0;
constexpr Color statusOrange = 0x0080FF;

template <class F>
void forStreaming(const SheetSet& sheets, F&& fn) {
    sheets.forAllElements([&fn](Element* e) {
        if (e->wantsStream)
            fn(e);
    });
}

} // namespace

RunCycle::RunCycle(SheetSet& sheets, QObject* parent) : QObject(parent), sheets_(sheets) {
    refreshTimer.setInterval(refreshInterval);
    connect(&refreshTimer, &QTimer::timeout, this, &RunCycle::refreshTick);
    loopTimer_.setInterval(loopInterval);
    connect(&loopTimer_, &QTimer::timeout, this, &RunCycle::runLoopPass);
}

RunCycle::~RunCycle() { disconnectDevice(); }

bool RunCycle::connected() const { return channelStore().connected.load(); }

void RunCycle::connectDevice(bool mayAsk) {
    if (connected() || connecting_)
        return;
    connecting_ = true;
    sheets_.hideAllCompileStates();
    // Before any port opens: a question must not hold up a running line.
    checkStreamFiles(mayAsk);
    shownStatus_ = tr("Verbinden...");
    shownBrush_ = statusYellow;
    emit statusChanged(shownStatus_, shownBrush_);
    const bool ok = ports ? ports->connectAll() : true;
    channelStore().connected.store(ok);
    if (ok) {
        if (ports)
            ports->hideIndicators();
        emit portStatesChanged();
        // Before values arrive or charts sample: the old values go first.
        brokenFormulas_ = markBrokenFormulas();
        portTrouble_.clear();
        if (watch)
            watch->runStarted();
        if (ports)
            ports->startAll();
        startRun();
        showRunStatus();
        emit aliveShown(true);
        loopTimer_.start();
        emit runStarted();
    } else {
        emit portStatesChanged();
        stopRun();
        showStatus(tr("Getrennt"), statusSilver);
        emit aliveShown(false);
        emit connectFailed();
    }
    connecting_ = false;
}

void RunCycle::disconnectDevice() {
    if (!connected())
        return;
    loopTimer_.stop();
    // A line back since the last tick is in the recorders' files before they close.
    if (watch)
        watch->noteGaps();
    sheets_.forAllElements([](Element* e) { e->runEnding(); });
    // Receive threads end here, so no decode runs after the run.
    if (ports)
        ports->disconnectAll();
    channelStore().connected.store(false);
    if (watch)
        watch->runEnded();
    stopRun();
    refreshTick(); // the last values received are drawn
    barred_.clear();
    barredWhy_.clear();
    brokenFormulas_ = 0;
    showStatus(tr("Getrennt"), statusSilver);
    emit aliveShown(false);
    emit portStatesChanged();
    emit runEnded();
}

QString RunCycle::noPortStatus() { return tr("Keine Schnittstelle"); }

int RunCycle::markBrokenFormulas() {
    int count = 0;
    sheets_.forAllElements([&count](Element* e) {
        if (e->formulaBroken()) {
            ++count;
            e->showNoValue();
        }
    });
    sheets_.showAllCompileStates(); // in a run: only theirs
    return count;
}

void RunCycle::showRunStatus() {
    const bool noPort = ports && ports->portCount() == 0;
    QString text = noPort ? noPortStatus() : tr("Verbunden");
    Color brush = noPort ? statusYellow : statusGreen;
    // A port that is getting its line back or has gone quiet: the run goes
    // on, and the status names it (the first; the tooltip lists them all).
    // Short, so the box leaves the page tabs free.
    QString trouble;
    if (!portTrouble_.isEmpty()) {
        trouble = portTrouble_.first();
        if (portTrouble_.size() > 1)
            trouble += QStringLiteral(" (+%1)").arg(portTrouble_.size() - 1);
        text = trouble;
        brush = statusYellow;
    }
    // Runs, but those instruments show nothing: not a plain "Verbunden".
    if (brokenFormulas_ > 0) {
        text = (brokenFormulas_ == 1 ? tr("Verbunden – %1 Formel fehlerhaft")
                                     : tr("Verbunden – %1 Formeln fehlerhaft"))
                   .arg(brokenFormulas_);
        if (!trouble.isEmpty())
            text += QStringLiteral(", ") + trouble;
        brush = statusOrange;
    }
    showStatus(text, brush);
}

void RunCycle::checkStreamFiles(bool mayAsk) {
    barred_.clear();
    barredWhy_.clear();
    if (!consent)
        return;
    const QString project = files ? files->fileName() : QString();
    forStreaming(sheets_, [&](Element* e) {
        const QString file = e->streamFile();
        QString why;
        if (!file.isEmpty() && !consent->mayWrite(file, project, mayAsk, why)) {
            barred_.push_back(e);
            barredWhy_ << why;
            qCWarning(lcFile).noquote() << why;
        }
    });
}

void RunCycle::startRun() {
    refreshTimer.start();
    forStreaming(sheets_, [this](Element* e) {
        if (std::find(barred_.begin(), barred_.end(), e) == barred_.end())
            e->streamStart();
    });
}

void RunCycle::stopRun() {
    refreshTimer.stop();
    forStreaming(sheets_, [](Element* e) { e->streamStop(); });
}

void RunCycle::showStatus(const QString& base, Color brush) {
    baseStatus_ = base;
    baseBrush_ = brush;
    // Trouble first (files kept from writing among it), then plain notices;
    // each whole, one a line.
    QStringList trouble = barredWhy_;
    QStringList notices;
    forStreaming(sheets_, [&](Element* e) {
        const StreamNotice n = e->streamNotice();
        if (!n.text.isEmpty())
            (n.trouble ? trouble : notices) << n.text;
    });
    const QString notice = (trouble + notices).join(QLatin1Char('\n'));
    const Color shownBrush = trouble.isEmpty() ? brush : statusOrange;
    if (base != shownStatus_ || shownBrush != shownBrush_) {
        shownStatus_ = base;
        shownBrush_ = shownBrush;
        emit statusChanged(base, shownBrush);
    }
    if (notice != shownNotice_) {
        shownNotice_ = notice;
        emit noticeChanged(notice, !trouble.isEmpty());
    }
}

void RunCycle::refreshTick() {
    applyPendingSheet(sheets_);
    // Before the recorders write what came: a port's marks go between
    // the values by their time.
    if (connected() && watch)
        portTrouble_ = watch->check(Port::nowMs());
    sheets_.refreshChangedElements();
    if (connected())
        showRunStatus();
    aliveToggle = !aliveToggle;
    emit aliveBlink(aliveToggle ? clWhite : clBlack);
    emit refreshed();
}

void RunCycle::runLoopPass() {
    if (!connected()) {
        loopTimer_.stop();
        return;
    }
    applyPendingSheet(sheets_);
    emit pass();
    if (ports && ports->anyConnectionLost())
        disconnectDevice();
}
