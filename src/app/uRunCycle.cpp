/*
 * Takes the program through connecting, running and disconnecting. Connect opens the ports and
 * starts two timers: the loop pass watches for lost connections, the refresh tick draws changed
 * elements. Disconnect undoes this in reverse care: elements first, then ports, then the last
 * drawing. The Connected flag of Terminal() is the one state that all steps go by.
 */
#include "uRunCycle.h"

#include "uPXControls.h"
#include "uSheets.h"
#include "uTerminal.h"

namespace {

// The low byte is red: 0x00FFFF is full red and full green, hence yellow.
constexpr TColor StatusYellow = 0x00FFFF;
constexpr TColor StatusGreen = 0x00FF00;
constexpr TColor StatusSilver = 0xC0C0C0;

void ForStreaming(void (TPXElement::*Op)()) {
    ForAllElements([Op](TPXElement* e) {
        if (e->WantsStream)
            (e->*Op)();
    });
}

} // namespace

TRunCycle::TRunCycle(QObject* Parent) : QObject(Parent) {
    RefreshTimer.setInterval(RefreshInterval);
    connect(&RefreshTimer, &QTimer::timeout, this, &TRunCycle::RefreshTick);
    loopTimer_.setInterval(LoopInterval);
    connect(&loopTimer_, &QTimer::timeout, this, &TRunCycle::RunLoopPass);
}

TRunCycle::~TRunCycle() { Disconnect(); }

bool TRunCycle::Connected() const { return Terminal().Connected.load(); }

void TRunCycle::Connect() {
    if (Connected() || connecting_)
        return;
    // Keeps a second Connect out while this one is under way, for instance from a slot of the
    // signals below.
    connecting_ = true;
    HideAllCompileStates();
    emit StatusChanged(QStringLiteral("Verbinden..."), StatusYellow);
    const bool ok = Ports ? Ports->ConnectAll() : true;
    // Set before StartAll, so whatever the ports start already finds the run connected.
    Terminal().Connected.store(ok);
    if (ok) {
        if (Ports)
            Ports->HideIndicators();
        emit PortStatesChanged();
        if (Ports)
            Ports->StartAll();
        StartRun();
        // Without a port list this stays false and the status reads "Verbunden".
        const bool noPort = Ports && Ports->PortCount() == 0;
        emit StatusChanged(noPort ? NoPortStatus() : QStringLiteral("Verbunden"),
                           noPort ? StatusYellow : StatusGreen);
        emit AliveShown(true);
        loopTimer_.start();
        emit RunStarted();
    } else {
        emit PortStatesChanged();
        StopRun();
        emit StatusChanged(QStringLiteral("Getrennt"), StatusSilver);
        emit AliveShown(false);
        emit ConnectFailed();
    }
    connecting_ = false;
}

void TRunCycle::Disconnect() {
    if (!Connected())
        return;
    loopTimer_.stop();
    // The elements hear of the end while the ports are not yet disconnected and Connected is still
    // true.
    ForAllElements([](TPXElement* e) { e->RunEnding(); });
    // Receive threads end here, so no decode runs after the run.
    if (Ports)
        Ports->DisconnectAll();
    Terminal().Connected.store(false);
    StopRun();
    RefreshTick(); // the last values received are drawn
    emit StatusChanged(QStringLiteral("Getrennt"), StatusSilver);
    emit AliveShown(false);
    emit PortStatesChanged();
    emit RunEnded();
}

QString TRunCycle::NoPortStatus() { return QStringLiteral("Keine Schnittstelle"); }

void TRunCycle::StartRun() {
    RefreshTimer.start();
    ForStreaming(&TPXElement::StreamStart);
}

void TRunCycle::StopRun() {
    RefreshTimer.stop();
    ForStreaming(&TPXElement::StreamStop);
}

void TRunCycle::RefreshTick() {
    ApplyPendingSheet();
    RefreshChangedElements();
    // From false the first tick paints white and the next black, so a full blink takes two ticks,
    // 800 ms.
    AliveToggle = !AliveToggle;
    emit AliveBlink(AliveToggle ? clWhite : clBlack);
    emit Refreshed();
}

void TRunCycle::RunLoopPass() {
    if (!Connected()) {
        loopTimer_.stop();
        return;
    }
    ApplyPendingSheet();
    emit Pass();
    // If a slot of Pass has already disconnected, Disconnect returns at once.
    if (Ports && Ports->AnyConnectionLost())
        Disconnect();
}
