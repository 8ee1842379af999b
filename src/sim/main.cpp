// telorix-sim: plays a device for Telorix over UDP on 127.0.0.1 or over a
// pseudo-terminal, following a scenario file.

#include "SimEngine.h"
#include "SimPty.h"
#include "SimScenario.h"
#include "SimUdp.h"
#include "Version.h"

#include "Convert.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

// SIGINT and SIGTERM stay blocked except while the loop waits in ppoll: a
// signal is then never lost between the look at stopRequested and the wait,
// and whoever started us may signal as soon as we said we are ready.
// Returns the mask to wait with (the signals let through, whatever mask we
// were started with).
sigset_t CatchStopSignals() {
    sigset_t stop, wait;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, &wait);
    sigdelset(&wait, SIGINT);
    sigdelset(&wait, SIGTERM);
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    return wait;
}

void Usage(std::FILE* To) {
    std::fprintf(To,
        "Aufruf: telorix-sim [Optionen] SZENARIO\n"
        "        telorix-sim --flood N [Optionen] [SZENARIO]\n"
        "        telorix-sim --help | --version\n\n"
        "Spielt ein Gerät für Telorix: sendet Befehle wie \"#5F12,3;\" nach einem\n"
        "Szenario und antwortet auf Befehle des Bedienpanels.\n\n"
        "  --port N        eigener UDP-Port auf 127.0.0.1 (Vorgabe 15006)\n"
        "  --peer N        UDP-Port des Bedienpanels auf 127.0.0.1 (Vorgabe 15005)\n"
        "  --pty           statt UDP ein Pseudo-Terminal anlegen; sein Pfad wird\n"
        "                  ausgegeben und im Bedienpanel als serielle Schnittstelle\n"
        "                  eingetragen\n"
        "  --flood N       N Befehle pro Sekunde, reihum über die Regeln des Szenarios\n"
        "                  (ohne Szenario: eine Rampe auf Kanal 1), für Lasttests\n"
        "  --duration S    nach S Sekunden beenden (sonst bis Strg+C)\n"
        "  --seed N        Startwert der Zufallswelle (gleicher Wert, gleicher Verlauf)\n"
        "  --verbose       jeden gesendeten (>) und empfangenen (<) Befehl ausgeben\n"
        "  --help          diese Hilfe\n"
        "  --version       Versionsnummer\n\n"
        "Szenario: eine Regel je Zeile; \"//\" beginnt einen Kommentar; Zahlen mit \",\"\n"
        "oder \".\"; ein Kanal als \"5\" oder \"#5\".\n"
        "  zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]\n"
        "      WELLE: konstant, sinus, rampe, rechteck oder zufall; sendet rate Werte\n"
        "      pro Sekunde (Vorgabe 1), gerundet auf stellen Nachkommastellen (Vorgabe 2)\n"
        "  text KANAL [rate=N] \"Text\" [\"Text\" ...]\n"
        "      sendet die Texte reihum\n"
        "  antwort KANAL -> KANAL [wert=X]\n"
        "      was das Bedienpanel auf dem ersten Kanal sendet, kommt auf dem zweiten\n"
        "      zurück (mit wert=X stattdessen die Zahl X)\n"
        "Beispiel: examples/demo.sim\n\n"
        "Rückgabe: 0 beendet, 1 Schnittstelle nicht nutzbar, 2 Fehler im Aufruf oder\n"
        "im Szenario.\n");
}

struct TOptions {
    std::string Scenario;
    int Port = 15006;
    int Peer = 15005;
    bool Pty = false;
    double Flood = 0.0;
    double Duration = 0.0;
    unsigned long long Seed = 1;
    bool Verbose = false;
};

// 0: go on; otherwise the exit code (help shown, or a mistake reported).
int ParseOptions(int argc, char* argv[], TOptions& O) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](double Min, double Max, double& Out) {
            bool ok = false;
            const double v = i + 1 < argc ? TextToReal(argv[i + 1], ok) : 0.0;
            if (!ok || !(v >= Min && v <= Max)) {
                std::fprintf(stderr, "telorix-sim: %s braucht eine Zahl von %s bis %s\n", a.c_str(),
                             RealToText(Min).c_str(), RealToText(Max).c_str());
                return false;
            }
            ++i;
            Out = v;
            return true;
        };
        double v = 0.0;
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return -1;
        } else if (a == "--version") {
            std::printf("telorix-sim %s\n", TelorixVersion);
            return -1;
        } else if (a == "--port" || a == "--peer") {
            if (!value(1, 65535, v) || v != std::floor(v))
                return 2;
            (a == "--port" ? O.Port : O.Peer) = static_cast<int>(v);
        } else if (a == "--pty") {
            O.Pty = true;
        } else if (a == "--flood") {
            if (!value(1, 1000000, O.Flood))
                return 2;
        } else if (a == "--duration") {
            if (!value(0.001, 1e9, O.Duration))
                return 2;
        } else if (a == "--seed") {
            if (!value(0, 4e9, v))
                return 2;
            O.Seed = static_cast<unsigned long long>(v);
        } else if (a == "--verbose") {
            O.Verbose = true;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "telorix-sim: unbekannte Option %s (Hilfe: telorix-sim --help)\n", a.c_str());
            return 2;
        } else if (O.Scenario.empty()) {
            O.Scenario = a;
        } else {
            std::fprintf(stderr, "telorix-sim: nur ein Szenario, nicht auch %s\n", a.c_str());
            return 2;
        }
    }
    if (O.Scenario.empty() && O.Flood <= 0) {
        std::fprintf(stderr, "telorix-sim: kein Szenario angegeben (Hilfe: telorix-sim --help)\n");
        return 2;
    }
    if (!O.Pty && O.Port == O.Peer) {
        std::fprintf(stderr, "telorix-sim: --port und --peer müssen verschieden sein\n");
        return 2;
    }
    return 0;
}

} // namespace

// The device's line: a pseudo-terminal or a UDP socket; null after the
// reason went to stderr.
std::unique_ptr<TSimLink> OpenLink(const TOptions& O) {
    std::string error;
    if (O.Pty) {
        auto pty = std::make_unique<TSimPty>();
        if (!pty->Open(error)) {
            std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
            return nullptr;
        }
        std::printf("Schnittstelle: %s\n", pty->Path().c_str());
        return pty;
    }
    auto udp = std::make_unique<TSimUdp>();
    if (!udp->Open(static_cast<std::uint16_t>(O.Port), static_cast<std::uint16_t>(O.Peer), error)) {
        std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
        return nullptr;
    }
    return udp;
}

// Plays the scenario until a stop signal or the end of the run's duration.
void Play(const TOptions& O, TSimEngine& Engine, TSimLink& Link, const sigset_t& WaitMask) {
    const TSimEngine::TOut send = [&](std::string_view c) {
        Link.Send(c);
        if (O.Verbose)
            std::printf("> %.*s\n", static_cast<int>(c.size()), c.data());
    };
    const TSimLink::TOnCommand receive = [&](std::string_view c) {
        if (O.Verbose)
            std::printf("< %.*s\n", static_cast<int>(c.size()), c.data());
        Engine.Received(c, send);
    };

    using clock = std::chrono::steady_clock;
    const clock::time_point start = clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    while (!stopRequested) {
        const double now = seconds();
        if (O.Duration > 0 && now >= O.Duration)
            break;
        Engine.Run(now, send);
        // Wake for the next command, the end of the run, or at least every
        // 100 ms; never sooner than 1 ms, so a flood goes out in small batches.
        double wait = std::min(Engine.NextDue(), O.Duration > 0 ? O.Duration : 1e18) - seconds();
        wait = std::clamp(wait, 0.001, 0.1);
        pollfd p{Link.Fd(), POLLIN, 0};
        const auto waitNs = static_cast<long>(std::ceil(wait * 1000)) * 1000000L;
        const timespec timeout{waitNs / 1000000000L, waitNs % 1000000000L};
        // Any event, a pending socket error too, is read off, or ppoll would not wait again.
        if (::ppoll(&p, 1, &timeout, &WaitMask) > 0 && p.revents != 0)
            Link.Receive(receive);
        if (O.Verbose)
            std::fflush(stdout);
    }
}

int main(int argc, char* argv[]) {
    TOptions o;
    if (const int r = ParseOptions(argc, argv, o))
        return r < 0 ? 0 : r;
    // Before anything is said on stdout: whoever reads a line from us may
    // signal at once.
    const sigset_t waitMask = CatchStopSignals();

    TSimScenario scenario;
    std::string error;
    if (!o.Scenario.empty() && !LoadScenario(o.Scenario, scenario, error)) {
        std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
        return 2;
    }
    TSimEngine engine(scenario, o.Seed);
    if (o.Flood > 0)
        engine.SetFlood(o.Flood);

    const std::unique_ptr<TSimLink> link = OpenLink(o);
    if (!link)
        return 1;
    std::printf("telorix-sim: %s; Ende mit Strg+C\n", link->Description().c_str());
    std::fflush(stdout);
    Play(o, engine, *link, waitMask);
    std::printf("telorix-sim: beendet, %llu Befehle gesendet, %llu empfangen\n",
                static_cast<unsigned long long>(engine.SentCount()),
                static_cast<unsigned long long>(engine.ReceivedCount()));
    return 0;
}
