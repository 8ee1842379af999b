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

void onStopSignal(int) { stopRequested = 1; }

// SIGINT and SIGTERM stay blocked except while the loop waits in ppoll: a
// signal is then never lost between the look at stopRequested and the wait,
// and whoever started us may signal as soon as we said we are ready.
// Returns the mask to wait with (the signals let through, whatever mask we
// were started with).
sigset_t catchStopSignals() {
    sigset_t stop, wait;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, &wait);
    sigdelset(&wait, SIGINT);
    sigdelset(&wait, SIGTERM);
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    return wait;
}

void usage(std::FILE* to) {
    std::fprintf(to,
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

struct Options {
    std::string scenario;
    int port = 15006;
    int peer = 15005;
    bool pty = false;
    double flood = 0.0;
    double duration = 0.0;
    unsigned long long seed = 1;
    bool verbose = false;
};

// 0: go on; otherwise the exit code (help shown, or a mistake reported).
int parseOptions(int argc, char* argv[], Options& O) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](double min, double max, double& out) {
            bool ok = false;
            const double v = i + 1 < argc ? textToReal(argv[i + 1], ok) : 0.0;
            if (!ok || !(v >= min && v <= max)) {
                std::fprintf(stderr, "telorix-sim: %s braucht eine Zahl von %s bis %s\n", a.c_str(),
                             realToText(min).c_str(), realToText(max).c_str());
                return false;
            }
            ++i;
            out = v;
            return true;
        };
        double v = 0.0;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return -1;
        } else if (a == "--version") {
            std::printf("telorix-sim %s\n", telorixVersion);
            return -1;
        } else if (a == "--port" || a == "--peer") {
            if (!value(1, 65535, v) || v != std::floor(v))
                return 2;
            (a == "--port" ? O.port : O.peer) = static_cast<int>(v);
        } else if (a == "--pty") {
            O.pty = true;
        } else if (a == "--flood") {
            if (!value(1, 1000000, O.flood))
                return 2;
        } else if (a == "--duration") {
            if (!value(0.001, 1e9, O.duration))
                return 2;
        } else if (a == "--seed") {
            if (!value(0, 4e9, v))
                return 2;
            O.seed = static_cast<unsigned long long>(v);
        } else if (a == "--verbose") {
            O.verbose = true;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "telorix-sim: unbekannte Option %s (Hilfe: telorix-sim --help)\n", a.c_str());
            return 2;
        } else if (O.scenario.empty()) {
            O.scenario = a;
        } else {
            std::fprintf(stderr, "telorix-sim: nur ein Szenario, nicht auch %s\n", a.c_str());
            return 2;
        }
    }
    if (O.scenario.empty() && O.flood <= 0) {
        std::fprintf(stderr, "telorix-sim: kein Szenario angegeben (Hilfe: telorix-sim --help)\n");
        return 2;
    }
    if (!O.pty && O.port == O.peer) {
        std::fprintf(stderr, "telorix-sim: --port und --peer müssen verschieden sein\n");
        return 2;
    }
    return 0;
}

} // namespace

// The device's line: a pseudo-terminal or a UDP socket; null after the
// reason went to stderr.
std::unique_ptr<SimLink> openLink(const Options& O) {
    std::string error;
    if (O.pty) {
        auto pty = std::make_unique<SimPty>();
        if (!pty->open(error)) {
            std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
            return nullptr;
        }
        std::printf("Schnittstelle: %s\n", pty->path().c_str());
        return pty;
    }
    auto udp = std::make_unique<SimUdp>();
    if (!udp->open(static_cast<std::uint16_t>(O.port), static_cast<std::uint16_t>(O.peer), error)) {
        std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
        return nullptr;
    }
    return udp;
}

// Plays the scenario until a stop signal or the end of the run's duration.
void play(const Options& O, SimEngine& engine, SimLink& link, const sigset_t& waitMask) {
    const SimEngine::Out send = [&](std::string_view c) {
        link.send(c);
        if (O.verbose)
            std::printf("> %.*s\n", static_cast<int>(c.size()), c.data());
    };
    const SimLink::OnCommand receive = [&](std::string_view c) {
        if (O.verbose)
            std::printf("< %.*s\n", static_cast<int>(c.size()), c.data());
        engine.received(c, send);
    };

    using clock = std::chrono::steady_clock;
    const clock::time_point start = clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    while (!stopRequested) {
        const double now = seconds();
        if (O.duration > 0 && now >= O.duration)
            break;
        engine.run(now, send);
        // Wake for the next command, the end of the run, or at least every
        // 100 ms; never sooner than 1 ms, so a flood goes out in small batches.
        double wait = std::min(engine.nextDue(), O.duration > 0 ? O.duration : 1e18) - seconds();
        wait = std::clamp(wait, 0.001, 0.1);
        pollfd p{link.fd(), POLLIN, 0};
        const auto waitNs = static_cast<long>(std::ceil(wait * 1000)) * 1000000L;
        const timespec timeout{waitNs / 1000000000L, waitNs % 1000000000L};
        // Any event, a pending socket error too, is read off, or ppoll would not wait again.
        if (::ppoll(&p, 1, &timeout, &waitMask) > 0 && p.revents != 0)
            link.receive(receive);
        if (O.verbose)
            std::fflush(stdout);
    }
}

int main(int argc, char* argv[]) {
    Options o;
    if (const int r = parseOptions(argc, argv, o))
        return r < 0 ? 0 : r;
    // Before anything is said on stdout: whoever reads a line from us may
    // signal at once.
    const sigset_t waitMask = catchStopSignals();

    SimScenario scenario;
    std::string error;
    if (!o.scenario.empty() && !loadScenario(o.scenario, scenario, error)) {
        std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
        return 2;
    }
    SimEngine engine(scenario, o.seed);
    if (o.flood > 0)
        engine.setFlood(o.flood);

    const std::unique_ptr<SimLink> link = openLink(o);
    if (!link)
        return 1;
    std::printf("telorix-sim: %s; Ende mit Strg+C\n", link->description().c_str());
    std::fflush(stdout);
    play(o, engine, *link, waitMask);
    std::printf("telorix-sim: beendet, %llu Befehle gesendet, %llu empfangen\n",
                static_cast<unsigned long long>(engine.sentCount()),
                static_cast<unsigned long long>(engine.receivedCount()));
    return 0;
}
