// telorix-sim started as a user starts it: a scenario against a loopback
// socket the test holds, a pseudo-terminal, TCP both ways, a device that goes
// away and comes back, broken scenarios and calls, signals.
#include "LoopbackUdp.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <vector>

namespace {

// Commands per channel ("#5") over one second, counted from the first one.
std::map<std::string, int> countOneSecond(int fd, std::string* first = nullptr) {
    std::map<std::string, int> n;
    // The first command may take up to ten seconds, as the simulator may still be starting. An
    // empty string means that nothing came, and then the map stays empty.
    std::string line = receive(fd, 10000);
    if (first)
        *first = line;
    if (line.empty())
        return n;
    // Started only after the first command has arrived, so the start-up time does not shorten the
    // second being counted.
    QElapsedTimer t;
    t.start();
    // The first line is counted as well. The key is the text before the F or S that starts the
    // value, so "#5F4;" counts for "#5". The short wait of 50 ms brings the loop back to the clock
    // when the line is silent; an empty result is not counted.
    for (std::string d = line; t.elapsed() < 1000; d = receive(fd, 50))
        if (!d.empty())
            ++n[d.substr(0, d.find_first_of("FS"))];
    return n;
}

// Sends from the given socket rather than a new one, so the command carries the panel's own port
// as its source. The terminating zero is not sent.
void sendTo(int fd, int port, const char* command) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::sendto(fd, command, std::strlen(command), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}


// The panel's side of a pseudo-terminal, opened the way a serial port is.
int openLine(const std::string& path) {
    // O_NOCTTY keeps the device from becoming the test's controlling terminal, so hanging it up
    // later cannot signal the test.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    // Raw mode matters because commands end in ";" and not in a newline: a line-buffered terminal
    // would hold them back, and echo would return output to the device as input. A failed open
    // skips this and is returned as a negative number for the caller to check.
    if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

// Owns one descriptor and cannot be copied, since two owners would close the same number twice. A
// negative number is allowed, so the result of a failed connect or accept can be stored first and
// asserted afterwards.
struct Socket {
    int fd;
    explicit Socket(int f) : fd(f) {}
    ~Socket() { close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    // Tests call this early to play a panel that leaves. Setting fd to -1 makes the destructor's
    // second call do nothing, even if the number has been given out again by then.
    void close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// A UDP socket on a port the system picks, so tests do not depend on a fixed number; port() asks
// for the result, which becomes --peer.
struct PanelSocket {
    int fd = bindLoopback(0);
    int port() const { return boundPort(fd); }
    ~PanelSocket() { ::close(fd); }
};

// Checks the whole UDP path: the rates of both channels, the answers, and a clean end by either
// signal, with a new process for each.
TEST(SimProgram, PlaysTheScenarioOverLoopbackAndAnswers) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const QString scenario = writeScenario(dir, "geraet.sim",
                                               "zahl 5 rampe amplitude=100 periode=10 rate=50\n"
                                               "text 7 rate=10 \"Heizen\" \"Kühlen\"\n"
                                               "antwort 10 -> 11\n");
        PanelSocket panel;
        const int simPort = freeUdpPort();
        QProcess sim;
        ASSERT_TRUE(startSim(sim, {QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
                                   QString::number(panel.port()), scenario}));
        EXPECT_TRUE(sim.readLine().contains("127.0.0.1"));

        std::string first;
        const auto n = countOneSecond(panel.fd, &first);
        // The ramp on channel 5 has to speak first, and with F, the mark of a number; texts use S.
        EXPECT_EQ(first.rfind("#5F", 0), 0u) << first;
        // The tolerance is wide because a busy machine delays both sides: 35 to 65 commands pass
        // for a rate of 50. The count() guard turns a silent channel into 0 instead of an
        // exception from at().
        EXPECT_NEAR(n.count("#5") ? n.at("#5") : 0, 50, 15);
        EXPECT_NEAR(n.count("#7") ? n.at("#7") : 0, 10, 4);
        // No third channel may speak: the answer rule on 10 and 11 must stay quiet until a command
        // comes.
        EXPECT_EQ(n.size(), 2u);

        // The answer carries the same value on the other channel, for numbers as well as for
        // texts.
        sendTo(panel.fd, simPort, "#10F1,5;");
        EXPECT_TRUE(awaits(panel.fd, "#11F1,5;"));
        sendTo(panel.fd, simPort, "#10SEin;");
        EXPECT_TRUE(awaits(panel.fd, "#11SEin;"));

        // Exit code 0 shows that the signal was handled; a process killed by the signal's default
        // action would not end this way.
        EXPECT_EQ(endSim(sim, sig), 0);
        EXPECT_TRUE(sim.readAll().contains("beendet"));
    }
}

// Whoever started the simulator may signal as soon as it has said its first
// line, on a UDP line and on a pseudo-terminal alike.
TEST(SimProgram, SignalRightAfterTheFirstLineEndsItCleanly) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "kurz.sim", "zahl 5 rampe rate=1000\n");
    PanelSocket panel;
    // Repeated because a race shows up only now and then. Even rounds send SIGTERM and odd ones
    // SIGINT, so each kind of line gets both signals five times.
    for (int round = 0; round < 10; ++round) {
        for (const bool pty : {false, true}) {
            SCOPED_TRACE(pty ? "pty" : "udp");
            QProcess sim;
            const QStringList args =
                pty ? QStringList{QStringLiteral("--pty"), scenario}
                    : QStringList{QStringLiteral("--port"), QString::number(freeUdpPort()),
                                  QStringLiteral("--peer"), QString::number(panel.port()), scenario};
            ASSERT_TRUE(startSim(sim, args));
            EXPECT_EQ(endSim(sim, round % 2 ? SIGINT : SIGTERM), 0);
        }
    }
}

// The flood mode needs no scenario file; all its commands are expected on channel 1.
TEST(SimProgram, FloodSendsItsRate) {
    PanelSocket panel;
    QProcess sim;
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--flood"), QStringLiteral("2000"), QStringLiteral("--port"),
                               QString::number(freeUdpPort()), QStringLiteral("--peer"),
                               QString::number(panel.port())}));
    const auto n = countOneSecond(panel.fd);
    // From 1400 to 2600 commands pass. The margin leaves room for scheduling and for datagrams
    // dropped at a full socket buffer.
    EXPECT_NEAR(n.count("#1") ? n.at("#1") : 0, 2000, 600);
    EXPECT_EQ(endSim(sim), 0);
}

TEST(SimProgram, PlaysADeviceOnAPseudoTerminal) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "seriell.sim", "zahl 5 konstant offset=4 rate=20\nantwort 10 -> 11\n");
    QProcess sim;
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--pty"), scenario}));
    const QString line = QString::fromUtf8(sim.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith(QStringLiteral("Schnittstelle: /dev/"))) << line.toStdString();
    // "Schnittstelle: " is 15 characters long, so what remains is the path of the device. The
    // check above must come first, or the cut would fall in some other text.
    const std::string path = line.mid(15).toStdString();

    const int fd = openLine(path);
    ASSERT_GE(fd, 0) << path;
    EXPECT_TRUE(awaits(fd, "#5F4;"));
    // The command is 6 bytes long; a shorter count would mean that only a part of it was written.
    ASSERT_EQ(::write(fd, "#10F2;", 6), 6);
    EXPECT_TRUE(awaits(fd, "#11F2;"));
    ::close(fd);
    EXPECT_EQ(endSim(sim), 0);
}

// Nobody had the line open: what the device said meanwhile is gone, as on a
// real serial line, instead of arriving later as a burst of old values.
TEST(SimProgram, APanelOpeningThePseudoTerminalLateGetsCurrentValues) {
    QTemporaryDir dir;
    // The ramp's value is the time since the start in seconds.
    const QString scenario =
        writeScenario(dir, "spaet.sim", "zahl 5 rampe amplitude=1000 periode=1000 rate=100 stellen=2\n");
    QProcess sim;
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--pty"), scenario}));
    const std::string path = QString::fromUtf8(sim.readLine()).trimmed().mid(15).toStdString();
    // Long enough for the ramp to pass 1 while nobody reads; at 100 values each second, about 150
    // old ones could have piled up by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << path;
    std::string got;
    QElapsedTimer t;
    t.start();
    // A read may deliver only a piece of a command, so pieces are joined until a ";" has arrived
    // or five seconds are over.
    while (got.find(';') == std::string::npos && t.elapsed() < 5000)
        got += receive(fd, 100);
    ::close(fd);
    // The first bytes must be the start of a command, not the tail of one whose beginning was
    // thrown away.
    ASSERT_EQ(got.rfind("#5F", 0), 0u) << got;
    bool ok = false;
    // Takes the digits between "#5F" and ";" and turns the decimal comma into a point: "#5F1,52;"
    // gives 1.52.
    const double first = QString::fromStdString(got.substr(3, got.find(';') - 3)).replace(',', '.').toDouble(&ok);
    ASSERT_TRUE(ok) << got;
    // A value stored from the start would be close to 0. The limit is 1.0 and not 1.5, which
    // leaves half a second for differences between the two clocks.
    EXPECT_GE(first, 1.0) << got;
    EXPECT_EQ(endSim(sim), 0);
}

// Exit code 2 stands for a mistake in the arguments or the scenario, 1 for a port that is already
// in use. Each message must arrive on standard error.
TEST(SimProgram, RefusesMistakesWithExitCode) {
    QTemporaryDir dir;
    // The mistake is in the third line, after a comment line, so the ":3:" expected below also
    // shows that comments are counted.
    const QString broken = writeScenario(dir, "kaputt.sim", "zahl 5 sinus\n// gut\nzahl 6 sinus rate=schnell\n");
    PanelSocket taken;  // a port someone else holds
    // Kept open until the loop is done, since the last case needs the port to be occupied.
    const int tcpTaken = listenLoopback(0);
    const QString tcpPort = QString::number(boundPort(tcpTaken));
    // An ordinary file at the place where a link is wanted; its content is compared after the
    // loop.
    const QString userFile = writeScenario(dir, "notizen.txt", "meins");
    const QString flood = QStringLiteral("--flood"), ten = QStringLiteral("10");
    struct Case {
        QStringList args;
        int code;
        QString says;
    };
    // Rows about options use "--flood 10" in place of a scenario, so that a missing file cannot be
    // the reason for the refusal.
    const Case cases[] = {
        {{broken}, 2, broken + QStringLiteral(":3: Ungültige Zahl \"schnell\" bei rate")},
        {{dir.filePath(QStringLiteral("fehlt.sim"))}, 2, QStringLiteral("fehlt.sim: existiert nicht")},
        {{}, 2, QStringLiteral("kein Szenario")},
        {{QStringLiteral("--flut"), broken}, 2, QStringLiteral("unbekannte Option --flut")},
        {{QStringLiteral("--flood"), QStringLiteral("viel")}, 2, QStringLiteral("--flood braucht eine Zahl")},
        {{QStringLiteral("--port"), QStringLiteral("70000"), broken}, 2, QStringLiteral("--port braucht")},
        {{QStringLiteral("--flood"), QStringLiteral("10"), QStringLiteral("--port"), QString::number(taken.port())},
         1,
         QStringLiteral("UDP-Port %1 auf 127.0.0.1: die Adresse oder der Port wird schon benutzt").arg(taken.port())},
        {{QStringLiteral("--drop-after"), QStringLiteral("0,4"), flood, ten}, 2,
         QStringLiteral("--drop-after und --back-after gehören zusammen")},
        {{QStringLiteral("--back-after"), QStringLiteral("0,4"), flood, ten}, 2,
         QStringLiteral("--drop-after und --back-after gehören zusammen")},
        {{QStringLiteral("--link"), dir.filePath(QStringLiteral("geraet")), flood, ten}, 2,
         QStringLiteral("--link geht nur mit --pty")},
        {{QStringLiteral("--tcp-server"), QStringLiteral("16000"), QStringLiteral("--pty"), flood, ten}, 2,
         QStringLiteral("--pty geht nicht zusammen mit --tcp-server")},
        {{QStringLiteral("--tcp-connect"), QStringLiteral("10.1.2.3:15005"), flood, ten}, 2,
         QStringLiteral("10.1.2.3 ist keine Loopback-Adresse; der Simulator spricht nur mit diesem Rechner")},
        {{QStringLiteral("--pty"), QStringLiteral("--link"), userFile, flood, ten}, 2,
         userFile + QStringLiteral(": ist keine symbolische Verknüpfung; der Simulator ersetzt keine vorhandene Datei")},
        {{QStringLiteral("--tcp-server"), tcpPort, flood, ten}, 1,
         QStringLiteral("TCP-Port %1 auf 127.0.0.1: die Adresse oder der Port wird schon benutzt").arg(tcpPort)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess sim;
        sim.start(QStringLiteral(TELORIX_SIM_BIN), c.args);
        // A simulator that accepted the arguments would keep running, so the wait is limited and
        // fails the test instead of hanging it.
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), c.code);
        const QString err = QString::fromUtf8(sim.readAllStandardError());
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
    }
    ::close(tcpTaken);
    // The refusal alone is not enough: the file must still be there with its old content.
    QFile kept(userFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "meins");
}

TEST(SimProgram, HelpInGerman) {
    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN), {QStringLiteral("--help")});
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
    // Help that was asked for goes to standard output with exit code 0, unlike the messages for
    // mistakes.
    const QString out = QString::fromUtf8(sim.readAllStandardOutput());
    for (const char* s : {"Aufruf: telorix-sim", "zahl KANAL WELLE", "antwort KANAL -> KANAL", "--pty", "--flood N",
                          "--link PFAD", "--tcp-server N", "--tcp-connect RECHNER:PORT", "--mqtt RECHNER:PORT",
                          "--value-topic T=K", "--qos 0|1", "--drop-after S",
                          "--back-after S", "Gerät getrennt"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(s))) << s;
}

TEST(SimProgram, DemoScenarioRuns) {
    PanelSocket panel;
    QProcess sim;
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--port"), QString::number(freeUdpPort()), QStringLiteral("--peer"),
                               QString::number(panel.port()), QStringLiteral(TELORIX_EXAMPLES "/demo.sim")}))
        << sim.readAllStandardError().toStdString();
    // Asks only that something is sent, so the example can be edited without changing this test.
    EXPECT_FALSE(receive(panel.fd, 5000).empty());
    EXPECT_EQ(endSim(sim), 0);
}

// The device in the tests below: a constant value, and answers on channel 11.
constexpr const char* steadyDevice = "zahl 5 konstant offset=4 rate=50\nantwort 10 -> 11\n";

// Adds both options together, because either one alone is refused. The values use the decimal
// comma.
QStringList dropsEvery(const QStringList& args) {
    return args + QStringList{QStringLiteral("--drop-after"), QStringLiteral("0,6"), QStringLiteral("--back-after"),
                              QStringLiteral("0,6")};
}

QString wentAway() { return QStringLiteral("telorix-sim: Gerät getrennt"); }
QString cameBack() { return QStringLiteral("telorix-sim: Gerät wieder da"); }

// Follows one server through a panel that talks, a second one that is turned away, and a successor
// after the first has left.
TEST(SimTcp, ServerTalksWithOnePanelAtATime) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "tcp.sim", steadyDevice);
    const int port = freeTcpPort();
    QProcess sim;
    // The later steps wait for messages about connections coming and going, so the simulator is
    // started with --verbose.
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--tcp-server"), QString::number(port), QStringLiteral("--verbose"),
                               scenario}));
    EXPECT_TRUE(sim.readLine().contains(QStringLiteral("127.0.0.1 Port %1").arg(port).toUtf8()));

    Socket panel(connectLoopback(port));
    ASSERT_GE(panel.fd, 0) << std::strerror(errno);
    EXPECT_TRUE(awaits(panel.fd, "#5F4;"));
    // A command split across two writes, then two in one.
    ASSERT_TRUE(sendAll(panel.fd, "#10F"));
    // The pause lets the first half arrive on its own; without it both writes could reach the
    // simulator in a single read and the split would go untested.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(sendAll(panel.fd, "2,5;"));
    EXPECT_TRUE(awaits(panel.fd, "#11F2,5;"));
    ASSERT_TRUE(sendAll(panel.fd, "#10F3;#10SEin;"));
    // Everything up to the second answer is collected, then searched for the first, because values
    // of channel 5 may stand between them.
    EXPECT_NE(collectUntil(panel.fd, "#11SEin;").find("#11F3;"), std::string::npos);

    // Another panel meanwhile is closed at once; the first one goes on.
    Socket second(connectLoopback(port));
    ASSERT_GE(second.fd, 0) << std::strerror(errno);
    // The end of the stream is what the refused panel sees: its connect succeeds, and the closing
    // follows.
    EXPECT_TRUE(awaitsEnd(second.fd));
    EXPECT_TRUE(awaitLine(sim, QStringLiteral("zweite Verbindung von 127.0.0.1")));
    EXPECT_TRUE(awaits(panel.fd, "#5F4;"));

    // The panel leaves: the device waits for the next one.
    panel.close();
    // Waiting for this message before connecting again matters: as long as the first panel counts
    // as connected, the next one would be turned away as well.
    EXPECT_TRUE(awaitLine(sim, QStringLiteral("Bedienpanel hat die Verbindung getrennt")));
    Socket next(connectLoopback(port));
    ASSERT_GE(next.fd, 0) << std::strerror(errno);
    EXPECT_TRUE(awaits(next.fd, "#5F4;"));
    EXPECT_EQ(endSim(sim), 0);
}

// A panel listening on ::1, when the machine has IPv6; -1 otherwise.
int listenLoopback6(int port) {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    a.sin6_port = htons(static_cast<uint16_t>(port));
    // The checks stop at the first failure, so bind and listen are not tried on a socket that was
    // never made. A descriptor that did open is closed before -1 is returned.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Here the simulator is the client. It has to keep trying until somebody listens, and start again
// when the connection is closed.
TEST(SimTcp, ConnectsToAPanelThatListensAndAgainWhenItCloses) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "tcp.sim", steadyDevice);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        SCOPED_TRACE(host);
        // Only the bracketed host needs an IPv6 listener; "localhost" leads to the IPv4 loopback
        // and uses the ordinary one.
        const bool v6 = host[0] == '[';
        const int port = freeTcpPort();
        QProcess sim;
        // Nobody listens yet: refused, and tried again.
        ASSERT_TRUE(startSim(sim, {QStringLiteral("--tcp-connect"), QStringLiteral("%1:%2").arg(host).arg(port),
                                   QStringLiteral("--verbose"), scenario}));
        // The listener is opened only after this message, which makes sure that a refused attempt
        // has really taken place.
        EXPECT_TRUE(awaitLine(sim, QStringLiteral("die Gegenstelle hat die Verbindung abgelehnt")));
        Socket listening(v6 ? listenLoopback6(port) : listenLoopback(port));
        if (v6 && listening.fd < 0) {
            // The simulator is already running, so it has to be ended before this host is skipped.
            endSim(sim);
            continue;  // no IPv6 here
        }
        ASSERT_GE(listening.fd, 0);
        Socket panel(acceptWithin(listening.fd));
        ASSERT_GE(panel.fd, 0);
        EXPECT_TRUE(awaits(panel.fd, "#5F4;"));
        ASSERT_TRUE(sendAll(panel.fd, "#10"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(sendAll(panel.fd, "SHallo;"));
        EXPECT_TRUE(awaits(panel.fd, "#11SHallo;"));

        panel.close();
        // The listening socket stayed open all along, so a second connection can only come from
        // the simulator's own new attempt.
        Socket again(acceptWithin(listening.fd));
        ASSERT_GE(again.fd, 0);
        EXPECT_TRUE(awaits(again.fd, "#5F4;"));
        EXPECT_EQ(endSim(sim), 0);
    }
}

// While away, the device must neither send nor answer, and a command from that time must not be
// answered after its return.
TEST(SimDrop, UdpGoesAwayAndComesBackOnTheSamePorts) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "weg.sim", steadyDevice);
    PanelSocket panel;
    const int simPort = freeUdpPort();
    QProcess sim;
    ASSERT_TRUE(startSim(sim, dropsEvery({QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
                                          QString::number(panel.port()), scenario})));
    EXPECT_TRUE(awaits(panel.fd, "#5F4;"));
    ASSERT_TRUE(awaitLine(sim, wentAway()));
    // Empties the socket without waiting. Values sent just before the device went would otherwise
    // be taken for a breach of the silence checked next.
    while (!receive(panel.fd, 0).empty()) {
        // sent before it went
    }
    sendTo(panel.fd, simPort, "#10F7;");  // nobody there to answer
    EXPECT_TRUE(quietUntilLine(sim, panel.fd, cameBack()));
    // A different number from the one sent during the absence, so the two answers can be told
    // apart.
    sendTo(panel.fd, simPort, "#10F1;");
    // One stretch of text serves both checks: the steady value must be in it again, and the answer
    // to 7 must not.
    const std::string got = collectUntil(panel.fd, "#11F1;");
    EXPECT_NE(got.find("#5F4;"), std::string::npos) << got;
    EXPECT_EQ(got.find("#11F7;"), std::string::npos) << got;
    EXPECT_EQ(endSim(sim), 0);
}

TEST(SimDrop, TcpServerClosesAndRefusesWhileAway) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "weg.sim", steadyDevice);
    const int port = freeTcpPort();
    QProcess sim;
    ASSERT_TRUE(startSim(sim, dropsEvery({QStringLiteral("--tcp-server"), QString::number(port), scenario})));
    Socket panel(connectLoopback(port));
    ASSERT_GE(panel.fd, 0) << std::strerror(errno);
    EXPECT_TRUE(awaits(panel.fd, "#5F4;"));

    ASSERT_TRUE(awaitLine(sim, wentAway()));
    EXPECT_TRUE(awaitsEnd(panel.fd));
    // A failed connect is the expected result here, so there is no descriptor to look after.
    const int refused = connectLoopback(port);
    // Saved at once, because the calls made by the checks that follow may change errno.
    const int why = errno;
    EXPECT_EQ(refused, -1);
    // Refused, not merely closed after connecting: the listening socket itself has to be gone
    // while the device is away.
    EXPECT_EQ(why, ECONNREFUSED) << std::strerror(why);

    ASSERT_TRUE(awaitLine(sim, cameBack()));
    Socket back(connectLoopback(port));
    ASSERT_GE(back.fd, 0) << std::strerror(errno);
    EXPECT_TRUE(awaits(back.fd, "#5F4;"));
    EXPECT_EQ(endSim(sim), 0);
}

// The panel goes on listening during the whole absence, so a connection attempt would succeed and
// be noticed.
TEST(SimDrop, TcpConnectionIsNotTriedWhileAway) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "weg.sim", steadyDevice);
    const int port = freeTcpPort();
    Socket listening(listenLoopback(port));
    ASSERT_GE(listening.fd, 0);
    QProcess sim;
    ASSERT_TRUE(startSim(
        sim, dropsEvery({QStringLiteral("--tcp-connect"), QStringLiteral("127.0.0.1:%1").arg(port), scenario})));
    Socket panel(acceptWithin(listening.fd));
    ASSERT_GE(panel.fd, 0);
    EXPECT_TRUE(awaits(panel.fd, "#5F4;"));

    ASSERT_TRUE(awaitLine(sim, wentAway()));
    EXPECT_TRUE(awaitsEnd(panel.fd));
    // The listening socket is watched, not the old connection: a new attempt would show up there
    // before the message of the return.
    EXPECT_TRUE(quietUntilLine(sim, listening.fd, cameBack()));
    Socket back(acceptWithin(listening.fd));
    ASSERT_GE(back.fd, 0);
    EXPECT_TRUE(awaits(back.fd, "#5F4;"));
    EXPECT_EQ(endSim(sim), 0);
}

// Gives the path stored in the link without following it, or an empty string when there is no link
// to read.
std::string linkTarget(const QString& link) {
    char buf[4096];
    const ssize_t n = ::readlink(link.toLocal8Bit().constData(), buf, sizeof buf);
    // readlink writes no terminating zero, so the length it returns has to be used to build the
    // string.
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

bool exists(const QString& path) {
    struct stat st {};
    // lstat looks at the name itself. A link whose target is gone still counts as existing, which
    // stat would report as missing.
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0;
}

// Like an unplugged USB adapter: the open line hangs up and the name is
// gone; back, the same name leads to the new pseudo-terminal.
TEST(SimDrop, PseudoTerminalHangsUpAndIsFoundAgainUnderItsLink) {
    QTemporaryDir dir;
    const QString scenario = writeScenario(dir, "weg.sim", steadyDevice);
    const QString link = dir.filePath(QStringLiteral("geraet"));
    // Left by an earlier run that was killed: replaced.
    ASSERT_EQ(::symlink("/dev/pts/nicht-mehr", link.toLocal8Bit().constData()), 0);
    QProcess sim;
    ASSERT_TRUE(startSim(sim, dropsEvery({QStringLiteral("--pty"), QStringLiteral("--link"), link, scenario})));
    const QString line = QString::fromUtf8(sim.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith(QStringLiteral("Schnittstelle: /dev/"))) << line.toStdString();
    const std::string path = line.mid(15).toStdString();
    // The link is announced in the second line, after the device path, so the two lines have to be
    // read in this order.
    EXPECT_EQ(QString::fromUtf8(sim.readLine()).trimmed(),
              QStringLiteral("Verknüpfung: %1 -> %2").arg(link, QString::fromStdString(path)));
    EXPECT_EQ(linkTarget(link), path);

    int fd = openLine(link.toStdString());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(awaits(fd, "#5F4;"));
    ASSERT_TRUE(awaitLine(sim, wentAway()));
    EXPECT_TRUE(awaitsEnd(fd));
    ::close(fd);
    // The name must vanish together with the device, or a panel would find a link that leads
    // nowhere.
    EXPECT_FALSE(exists(link));

    ASSERT_TRUE(awaitLine(sim, cameBack()));
    // Only the directory is checked, since the new pseudo-terminal may have another number than
    // the first.
    EXPECT_EQ(linkTarget(link).rfind("/dev/pts/", 0), 0u) << linkTarget(link);
    // Opened through the link and not through the path read at the start, because the name is what
    // stays the same for the panel.
    fd = openLine(link.toStdString());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(awaits(fd, "#5F4;"));
    ASSERT_EQ(::write(fd, "#10F2;", 6), 6);
    EXPECT_TRUE(awaits(fd, "#11F2;"));
    ::close(fd);
    EXPECT_EQ(endSim(sim), 0);
    // A clean end removes the link as well; only a killed run leaves one behind, like the one made
    // at the top.
    EXPECT_FALSE(exists(link));
}

} // namespace
