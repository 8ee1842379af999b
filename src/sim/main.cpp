// telorix-sim: plays a device for Telorix over UDP or TCP on the loopback
// address, over a pseudo-terminal or through an MQTT broker on this machine,
// following a scenario file; it can go away and come back on a schedule.

#include "SimDropSchedule.h"
#include "SimEngine.h"
#include "SimMqtt.h"
#include "SimOptions.h"
#include "SimPty.h"
#include "SimScenario.h"
#include "SimTcpClient.h"
#include "SimTcpServer.h"
#include "SimText.h"
#include "SimUdp.h"
#include "UiLanguage.h"
#include "Version.h"

#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <poll.h>

namespace {

struct ProgramText {
    Q_DECLARE_TR_FUNCTIONS(SimProgram)
};

// Says Text on To as it is (UTF-8, whatever the locale).
void say(std::FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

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

// The help in pieces a translation can take one by one; their layout is
// the translator's.
void usage(std::FILE* to) {
    say(to, ProgramText::tr("Aufruf: telorix-sim [Optionen] SZENARIO\n"
                            "        telorix-sim --flood N [Optionen] [SZENARIO]\n"
                            "        telorix-sim --help | --version\n\n"
                            "Spielt ein Gerät für Telorix: sendet Befehle wie \"#5F12,3;\" nach einem\n"
                            "Szenario und antwortet auf Befehle des Bedienpanels.\n\n"));
    say(to, ProgramText::tr("  --port N        eigener UDP-Port auf 127.0.0.1 (Vorgabe 15006)\n"
                            "  --peer N        UDP-Port des Bedienpanels auf 127.0.0.1 (Vorgabe 15005)\n"
                            "  --pty           statt UDP ein Pseudo-Terminal anlegen; sein Pfad wird\n"
                            "                  ausgegeben und im Bedienpanel als serielle Schnittstelle\n"
                            "                  eingetragen\n"
                            "  --link PFAD     mit --pty: eine symbolische Verknüpfung PFAD zeigt stets auf\n"
                            "                  das aktuelle Pseudo-Terminal; im Bedienpanel PFAD eintragen\n"
                            "                  (eine vorhandene Datei wird nie ersetzt)\n"
                            "  --tcp-server N  statt UDP auf TCP-Port N auf 127.0.0.1 warten, bis sich ein\n"
                            "                  Bedienpanel verbindet; eines zur Zeit, weitere Verbindungen\n"
                            "                  werden sofort geschlossen\n"
                            "  --tcp-connect RECHNER:PORT\n"
                            "                  statt UDP sich mit einem Bedienpanel verbinden, das als\n"
                            "                  TCP-Server wartet; RECHNER ist 127.0.0.1, ::1 oder localhost;\n"
                            "                  abgelehnt oder getrennt: neuer Versuch alle 0,5 s\n"));
    say(to, ProgramText::tr("  --mqtt RECHNER:PORT\n"
                            "                  statt UDP über einen MQTT-Broker sprechen (MQTT 5, Client\n"
                            "                  telorix-sim-PID); RECHNER ist 127.0.0.1, ::1 oder localhost;\n"
                            "                  kein Broker: neuer Versuch alle 0,5 s; jede Verbindung und\n"
                            "                  jeder Verlust meldet eine Zeile (\"mit dem Broker verbunden\",\n"
                            "                  \"Verbindung zum Broker verloren\")\n"
                            "  --topic T       mit --mqtt: jeder Befehl des Geräts geht als eigene\n"
                            "                  Nachricht an T (Vorgabe telorix/geraet)\n"
                            "  --listen-topic T\n"
                            "                  mit --mqtt: die Befehle des Bedienpanels kommen auf T, eine\n"
                            "                  Nachricht darf mehrere enthalten (Vorgabe telorix/panel)\n"
                            "  --value-topic T=K\n"
                            "                  mit --mqtt: Kanal K (1 bis 999) als bloßer Wert auf T, etwa\n"
                            "                  23.5 oder ein Text, in beide Richtungen; mehrmals möglich\n"
                            "  --qos 0|1       mit --mqtt: QoS beim Senden und Abonnieren (Vorgabe 0); mit 1\n"
                            "                  warten die Befehle, solange der Broker weg ist\n"));
    say(to, ProgramText::tr("  --drop-after S  mit --back-after: nach S Sekunden geht das Gerät weg (die\n"
                            "                  Schnittstelle wird geschlossen, wie ausgesteckt)\n"
                            "  --back-after S  und kommt nach S Sekunden wieder, im Wechsel bis zum Ende;\n"
                            "                  jeden Wechsel meldet eine Zeile (\"Gerät getrennt\",\n"
                            "                  \"Gerät wieder da\")\n"
                            "  --flood N       N Befehle pro Sekunde, reihum über die Regeln des Szenarios\n"
                            "                  (ohne Szenario: eine Rampe auf Kanal 1), für Lasttests\n"
                            "  --duration S    nach S Sekunden beenden (sonst bis Strg+C)\n"
                            "  --seed N        Startwert der Zufallswelle (gleicher Wert, gleicher Verlauf)\n"
                            "  --verbose       jeden gesendeten (>) und empfangenen (<) Befehl ausgeben\n"
                            "                  und was mit der Verbindung geschieht\n"
                            "  --help          diese Hilfe\n"
                            "  --version       Versionsnummer\n\n"));
    say(to, ProgramText::tr("Szenario: eine Regel je Zeile; \"//\" beginnt einen Kommentar; Zahlen mit \",\"\n"
                            "oder \".\"; ein Kanal als \"5\" oder \"#5\".\n"
                            "  zahl KANAL WELLE [offset=X] [amplitude=X] [periode=S] [rate=N] [stellen=N]\n"
                            "      WELLE: konstant, sinus, rampe, rechteck oder zufall; sendet rate Werte\n"
                            "      pro Sekunde (Vorgabe 1), gerundet auf stellen Nachkommastellen (Vorgabe 2)\n"
                            "  text KANAL [rate=N] \"Text\" [\"Text\" ...]\n"
                            "      sendet die Texte reihum\n"
                            "  antwort KANAL -> KANAL [wert=X]\n"
                            "      was das Bedienpanel auf dem ersten Kanal sendet, kommt auf dem zweiten\n"
                            "      zurück (mit wert=X stattdessen die Zahl X)\n"
                            "Beispiel: examples/demo.sim\n\n"));
    say(to, ProgramText::tr("Rückgabe: 0 beendet, 1 Schnittstelle nicht nutzbar, 2 Fehler im Aufruf oder\n"
                            "im Szenario.\n"));
}

// The command line; false when there is nothing to play (help shown, or a
// mistake reported), with Code the exit code.
bool readOptions(const std::vector<std::string>& args, SimOptions& O, int& code) {
    std::string error;
    code = 0;
    switch (parseSimOptions(args, O, error)) {
    case SimParse::Run:
        return true;
    case SimParse::Help:
        usage(stdout);
        return false;
    case SimParse::Version:
        std::printf("telorix-sim %s\n", telorixVersion);
        return false;
    case SimParse::Mistake:
        break;
    }
    std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
    code = 2;
    return false;
}

std::unique_ptr<SimLink> makePty(const SimOptions& O, std::string& error, int& code) {
    auto pty = std::make_unique<SimPty>();
    if (!O.link.empty() && !pty->keepLinkAt(O.link, error)) {
        code = 2;
        return nullptr;
    }
    if (!pty->open(error))
        return nullptr;
    say(stdout, ProgramText::tr("Schnittstelle: %1\n").arg(fromUtf8(pty->path())));
    if (!O.link.empty())
        say(stdout, ProgramText::tr("Verknüpfung: %1 -> %2\n").arg(fromUtf8(O.link), fromUtf8(pty->path())));
    return pty;
}

// The device's line; null after the reason went to stderr, with Code the
// exit code.
std::unique_ptr<SimLink> openLink(const SimOptions& O, int& code) {
    std::string error;
    std::unique_ptr<SimLink> link;
    code = 1;
    if (O.kind == SimLinkKind::Pty) {
        link = makePty(O, error, code);
    } else if (O.kind == SimLinkKind::TcpServer) {
        auto server = std::make_unique<SimTcpServer>();
        if (server->open(static_cast<std::uint16_t>(O.tcpPort), error))
            link = std::move(server);
    } else if (O.kind == SimLinkKind::TcpConnect) {
        link = std::make_unique<SimTcpClient>(O.panel);
    } else if (O.kind == SimLinkKind::Mqtt) {
        auto mqtt = std::make_unique<SimMqtt>(O.mqtt);
        if (mqtt->open(error))
            link = std::move(mqtt);
    } else {
        auto udp = std::make_unique<SimUdp>();
        if (udp->open(static_cast<std::uint16_t>(O.port), static_cast<std::uint16_t>(O.peer), error))
            link = std::move(udp);
    }
    if (!link) {
        std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
        return link;
    }
    if (O.verbose)
        link->setReport([](const std::string& text) { std::printf("telorix-sim: %s\n", text.c_str()); });
    link->setNotice([](const std::string& text) {
        std::printf("telorix-sim: %s\n", text.c_str());
        std::fflush(stdout);
    });
    return link;
}

// Takes the device away or brings it back when the schedule says so; false
// (the reason on stderr) when it could not come back.
bool followSchedule(const SimDropSchedule& schedule, double now, SimLink& link, bool& up) {
    if (schedule.isUp(now) == up)
        return true;
    up = !up;
    if (!up) {
        link.goAway();
        say(stdout, ProgramText::tr("telorix-sim: Gerät getrennt\n"));
    } else {
        std::string error;
        if (!link.comeBack(error)) {
            std::fprintf(stderr, "telorix-sim: %s\n", error.c_str());
            return false;
        }
        if (!link.address().empty())
            say(stdout, ProgramText::tr("Schnittstelle: %1\n").arg(fromUtf8(link.address())));
        say(stdout, ProgramText::tr("telorix-sim: Gerät wieder da\n"));
    }
    // Whoever waits for the change learns of it at once.
    std::fflush(stdout);
    return true;
}

// Plays the scenario until a stop signal or the end of the run's duration;
// the exit code.
int play(const SimOptions& O, SimEngine& engine, SimLink& link, const sigset_t& waitMask) {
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
    const SimDropSchedule schedule(O.dropAfter, O.backAfter);
    bool up = true;
    std::vector<pollfd> fds;

    using clock = std::chrono::steady_clock;
    const clock::time_point start = clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    while (!stopRequested) {
        const double now = seconds();
        if (O.duration > 0 && now >= O.duration)
            break;
        if (!followSchedule(schedule, now, link, up))
            return 1;
        link.tick();
        // The scenario's clock goes on while the device is away.
        engine.run(now, send);
        // Wake for the next command, the next change of presence, the end of
        // the run, or at least every 100 ms; never sooner than 1 ms, so a
        // flood goes out in small batches.
        double wait = std::min({engine.nextDue(), schedule.nextChange(now), O.duration > 0 ? O.duration : 1e18});
        wait = std::clamp(wait - seconds(), 0.001, 0.1);
        const auto waitNs = static_cast<long>(std::ceil(wait * 1000)) * 1000000L;
        const timespec timeout{waitNs / 1000000000L, waitNs % 1000000000L};
        fds.clear();
        link.pollFds(fds);
        // Any event, a pending socket error too, is handled, or ppoll would
        // not wait again. Nothing to wait on (away): the timeout only.
        if (::ppoll(fds.data(), fds.size(), &timeout, &waitMask) > 0)
            link.receive(receive);
        if (O.verbose)
            std::fflush(stdout);
    }
    return 0;
}

// The language of everything said from here on: --lang, else the system's.
void chooseLanguage(const std::vector<std::string>& args) {
    const UiLanguage language = chooseUiLanguage(QLocale::system().uiLanguages(), QString(),
                                                 QString::fromStdString(languageOption(args)));
    setUiLanguage(language);
    installProgramTranslation(language);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The translation is installed on the application object.
    QCoreApplication app(argc, argv);
    chooseLanguage(args);
    SimOptions o;
    int code = 0;
    if (!readOptions(args, o, code))
        return code;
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

    const std::unique_ptr<SimLink> link = openLink(o, code);
    if (!link)
        return code;
    say(stdout, ProgramText::tr("telorix-sim: %1; Ende mit Strg+C\n").arg(fromUtf8(link->description())));
    std::fflush(stdout);
    code = play(o, engine, *link, waitMask);
    say(stdout, ProgramText::tr("telorix-sim: beendet, %1 Befehle gesendet, %2 empfangen\n")
                    .arg(static_cast<qulonglong>(engine.sentCount()))
                    .arg(static_cast<qulonglong>(engine.receivedCount())));
    return code;
}
