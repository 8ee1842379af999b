#include "RunCycle.h"

#include "FileHandling.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "ChannelStore.h"
#include "Trace.h"
#include "WriteConsent.h"

#include <algorithm>

namespace {

constexpr TColor StatusYellow = 0x00FFFF;
constexpr TColor StatusGreen = 0x00FF00;
constexpr TColor StatusSilver = 0xC0C0C0;
constexpr TColor StatusOrange = 0x0080FF;

template <class F>
void ForStreaming(const TSheetSet& Sheets, F&& Fn) {
    Sheets.ForAllElements([&Fn](TElement* e) {
        if (e->WantsStream)
            Fn(e);
    });
}

} // namespace

TRunCycle::TRunCycle(TSheetSet& Sheets, QObject* Parent) : QObject(Parent), sheets_(Sheets) {
    RefreshTimer.setInterval(RefreshInterval);
    connect(&RefreshTimer, &QTimer::timeout, this, &TRunCycle::RefreshTick);
    loopTimer_.setInterval(LoopInterval);
    connect(&loopTimer_, &QTimer::timeout, this, &TRunCycle::RunLoopPass);
}

TRunCycle::~TRunCycle() { Disconnect(); }

bool TRunCycle::Connected() const { return ChannelStore().Connected.load(); }

void TRunCycle::Connect(bool MayAsk) {
    if (Connected() || connecting_)
        return;
    connecting_ = true;
    sheets_.HideAllCompileStates();
    // Before any port opens: a question must not hold up a running line.
    CheckStreamFiles(MayAsk);
    shownStatus_ = QStringLiteral("Verbinden...");
    shownBrush_ = StatusYellow;
    emit StatusChanged(shownStatus_, shownBrush_);
    const bool ok = Ports ? Ports->ConnectAll() : true;
    ChannelStore().Connected.store(ok);
    if (ok) {
        if (Ports)
            Ports->HideIndicators();
        emit PortStatesChanged();
        if (Ports)
            Ports->StartAll();
        StartRun();
        const bool noPort = Ports && Ports->PortCount() == 0;
        ShowStatus(noPort ? NoPortStatus() : QStringLiteral("Verbunden"),
                   noPort ? StatusYellow : StatusGreen);
        emit AliveShown(true);
        loopTimer_.start();
        emit RunStarted();
    } else {
        emit PortStatesChanged();
        StopRun();
        ShowStatus(QStringLiteral("Getrennt"), StatusSilver);
        emit AliveShown(false);
        emit ConnectFailed();
    }
    connecting_ = false;
}

void TRunCycle::Disconnect() {
    if (!Connected())
        return;
    loopTimer_.stop();
    sheets_.ForAllElements([](TElement* e) { e->RunEnding(); });
    // Receive threads end here, so no decode runs after the run.
    if (Ports)
        Ports->DisconnectAll();
    ChannelStore().Connected.store(false);
    StopRun();
    RefreshTick(); // the last values received are drawn
    barred_.clear();
    barredWhy_.clear();
    ShowStatus(QStringLiteral("Getrennt"), StatusSilver);
    emit AliveShown(false);
    emit PortStatesChanged();
    emit RunEnded();
}

QString TRunCycle::NoPortStatus() { return QStringLiteral("Keine Schnittstelle"); }

void TRunCycle::CheckStreamFiles(bool MayAsk) {
    barred_.clear();
    barredWhy_.clear();
    if (!Consent)
        return;
    const QString project = Files ? Files->FileName() : QString();
    ForStreaming(sheets_, [&](TElement* e) {
        const QString file = e->StreamFile();
        QString why;
        if (!file.isEmpty() && !Consent->MayWrite(file, project, MayAsk, why)) {
            barred_.push_back(e);
            barredWhy_ << why;
            qCWarning(lcFile).noquote() << why;
        }
    });
}

void TRunCycle::StartRun() {
    RefreshTimer.start();
    ForStreaming(sheets_, [this](TElement* e) {
        if (std::find(barred_.begin(), barred_.end(), e) == barred_.end())
            e->StreamStart();
    });
}

void TRunCycle::StopRun() {
    RefreshTimer.stop();
    ForStreaming(sheets_, [](TElement* e) { e->StreamStop(); });
}

void TRunCycle::ShowStatus(const QString& Base, TColor Brush) {
    baseStatus_ = Base;
    baseBrush_ = Brush;
    // Trouble first (files kept from writing among it), then plain notices;
    // each whole, one a line.
    QStringList trouble = barredWhy_;
    QStringList notices;
    ForStreaming(sheets_, [&](TElement* e) {
        const TStreamNotice n = e->StreamNotice();
        if (!n.Text.isEmpty())
            (n.Trouble ? trouble : notices) << n.Text;
    });
    const QString notice = (trouble + notices).join(QLatin1Char('\n'));
    const TColor brush = trouble.isEmpty() ? Brush : StatusOrange;
    if (Base != shownStatus_ || brush != shownBrush_) {
        shownStatus_ = Base;
        shownBrush_ = brush;
        emit StatusChanged(Base, brush);
    }
    if (notice != shownNotice_) {
        shownNotice_ = notice;
        emit NoticeChanged(notice, !trouble.isEmpty());
    }
}

void TRunCycle::RefreshTick() {
    ApplyPendingSheet(sheets_);
    sheets_.RefreshChangedElements();
    if (Connected())
        ShowStatus(baseStatus_, baseBrush_);
    AliveToggle = !AliveToggle;
    emit AliveBlink(AliveToggle ? clWhite : clBlack);
    emit Refreshed();
}

void TRunCycle::RunLoopPass() {
    if (!Connected()) {
        loopTimer_.stop();
        return;
    }
    ApplyPendingSheet(sheets_);
    emit Pass();
    if (Ports && Ports->AnyConnectionLost())
        Disconnect();
}
