// telorix-sim started as a user starts it: a scenario against a loopback
// socket the test holds, a pseudo-terminal, broken scenarios, signals.
#include "LoopbackUdp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

namespace {

QString writeScenario(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

// Starts the simulator and waits for its start line.
bool startSim(QProcess& sim, const QStringList& args) {
    sim.start(QStringLiteral(TELORIX_SIM_BIN), args);
    if (!sim.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (!sim.canReadLine() && t.elapsed() < 10000)
        sim.waitForReadyRead(100);
    return sim.canReadLine();
}

int endSim(QProcess& sim, int signal = SIGTERM) {
    ::kill(static_cast<pid_t>(sim.processId()), signal);
    if (!sim.waitForFinished(5000) || sim.exitStatus() != QProcess::NormalExit)
        return -1;
    return sim.exitCode();
}

std::string receive(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return {};
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Commands per channel ("#5") over one second, counted from the first one.
std::map<std::string, int> countOneSecond(int fd, std::string* first = nullptr) {
    std::map<std::string, int> n;
    std::string line = receive(fd, 10000);
    if (first)
        *first = line;
    if (line.empty())
        return n;
    QElapsedTimer t;
    t.start();
    for (std::string d = line; t.elapsed() < 1000; d = receive(fd, 50))
        if (!d.empty())
            ++n[d.substr(0, d.find_first_of("FS"))];
    return n;
}

void sendTo(int fd, int port, const char* command) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::sendto(fd, command, std::strlen(command), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// Waits for Expected among what arrives on Fd.
bool awaits(int fd, const std::string& expected) {
    QElapsedTimer t;
    t.start();
    std::string seen;
    while (t.elapsed() < 5000) {
        seen += receive(fd, 100);
        if (seen.find(expected) != std::string::npos)
            return true;
    }
    return false;
}

struct PanelSocket {
    int fd = bindLoopback(0);
    int port() const { return boundPort(fd); }
    ~PanelSocket() { ::close(fd); }
};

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
        EXPECT_EQ(first.rfind("#5F", 0), 0u) << first;
        EXPECT_NEAR(n.count("#5") ? n.at("#5") : 0, 50, 15);
        EXPECT_NEAR(n.count("#7") ? n.at("#7") : 0, 10, 4);
        EXPECT_EQ(n.size(), 2u);

        sendTo(panel.fd, simPort, "#10F1,5;");
        EXPECT_TRUE(awaits(panel.fd, "#11F1,5;"));
        sendTo(panel.fd, simPort, "#10SEin;");
        EXPECT_TRUE(awaits(panel.fd, "#11SEin;"));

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

TEST(SimProgram, FloodSendsItsRate) {
    PanelSocket panel;
    QProcess sim;
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--flood"), QStringLiteral("2000"), QStringLiteral("--port"),
                               QString::number(freeUdpPort()), QStringLiteral("--peer"),
                               QString::number(panel.port())}));
    const auto n = countOneSecond(panel.fd);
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
    const std::string path = line.mid(15).toStdString();

    // The panel's side: opened the way a serial port is.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << path;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    EXPECT_TRUE(awaits(fd, "#5F4;"));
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << path;
    std::string got;
    QElapsedTimer t;
    t.start();
    while (got.find(';') == std::string::npos && t.elapsed() < 5000)
        got += receive(fd, 100);
    ::close(fd);
    ASSERT_EQ(got.rfind("#5F", 0), 0u) << got;
    bool ok = false;
    const double first = QString::fromStdString(got.substr(3, got.find(';') - 3)).replace(',', '.').toDouble(&ok);
    ASSERT_TRUE(ok) << got;
    EXPECT_GE(first, 1.0) << got;
    EXPECT_EQ(endSim(sim), 0);
}

TEST(SimProgram, RefusesMistakesWithExitCode) {
    QTemporaryDir dir;
    const QString broken = writeScenario(dir, "kaputt.sim", "zahl 5 sinus\n// gut\nzahl 6 sinus rate=schnell\n");
    PanelSocket taken;  // a port someone else holds
    struct Case {
        QStringList args;
        int code;
        QString says;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess sim;
        sim.start(QStringLiteral(TELORIX_SIM_BIN), c.args);
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), c.code);
        const QString err = QString::fromUtf8(sim.readAllStandardError());
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
    }
}

TEST(SimProgram, HelpInGerman) {
    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN), {QStringLiteral("--help")});
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
    const QString out = QString::fromUtf8(sim.readAllStandardOutput());
    for (const char* s : {"Aufruf: telorix-sim", "zahl KANAL WELLE", "antwort KANAL -> KANAL", "--pty", "--flood N"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(s))) << s;
}

TEST(SimProgram, DemoScenarioRuns) {
    PanelSocket panel;
    QProcess sim;
    ASSERT_TRUE(startSim(sim, {QStringLiteral("--port"), QString::number(freeUdpPort()), QStringLiteral("--peer"),
                               QString::number(panel.port()), QStringLiteral(TELORIX_EXAMPLES "/demo.sim")}))
        << sim.readAllStandardError().toStdString();
    EXPECT_FALSE(receive(panel.fd, 5000).empty());
    EXPECT_EQ(endSim(sim), 0);
}

} // namespace
