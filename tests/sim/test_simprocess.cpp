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

QString WriteScenario(const QTemporaryDir& Dir, const char* Name, const char* Text) {
    const QString path = Dir.filePath(QString::fromUtf8(Name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(Text);
    return path;
}

// Starts the simulator and waits for its start line.
bool StartSim(QProcess& Sim, const QStringList& Args) {
    Sim.start(QStringLiteral(TELORIX_SIM_BIN), Args);
    if (!Sim.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (!Sim.canReadLine() && t.elapsed() < 10000)
        Sim.waitForReadyRead(100);
    return Sim.canReadLine();
}

int EndSim(QProcess& Sim, int Signal = SIGTERM) {
    ::kill(static_cast<pid_t>(Sim.processId()), Signal);
    if (!Sim.waitForFinished(5000) || Sim.exitStatus() != QProcess::NormalExit)
        return -1;
    return Sim.exitCode();
}

std::string Receive(int Fd, int TimeoutMs) {
    pollfd p{Fd, POLLIN, 0};
    if (::poll(&p, 1, TimeoutMs) <= 0)
        return {};
    char buf[4096];
    const ssize_t n = ::read(Fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Commands per channel ("#5") over one second, counted from the first one.
std::map<std::string, int> CountOneSecond(int Fd, std::string* First = nullptr) {
    std::map<std::string, int> n;
    std::string first = Receive(Fd, 10000);
    if (First)
        *First = first;
    if (first.empty())
        return n;
    QElapsedTimer t;
    t.start();
    for (std::string d = first; t.elapsed() < 1000; d = Receive(Fd, 50))
        if (!d.empty())
            ++n[d.substr(0, d.find_first_of("FS"))];
    return n;
}

void SendTo(int Fd, int Port, const char* Command) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(Port));
    ::sendto(Fd, Command, std::strlen(Command), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// Waits for Expected among what arrives on Fd.
bool Awaits(int Fd, const std::string& Expected) {
    QElapsedTimer t;
    t.start();
    std::string seen;
    while (t.elapsed() < 5000) {
        seen += Receive(Fd, 100);
        if (seen.find(Expected) != std::string::npos)
            return true;
    }
    return false;
}

struct TPanelSocket {
    int Fd = BindLoopback(0);
    int Port() const { return BoundPort(Fd); }
    ~TPanelSocket() { ::close(Fd); }
};

TEST(SimProgram, PlaysTheScenarioOverLoopbackAndAnswers) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const QString scenario = WriteScenario(dir, "geraet.sim",
                                               "zahl 5 rampe amplitude=100 periode=10 rate=50\n"
                                               "text 7 rate=10 \"Heizen\" \"Kühlen\"\n"
                                               "antwort 10 -> 11\n");
        TPanelSocket panel;
        const int simPort = FreeUdpPort();
        QProcess sim;
        ASSERT_TRUE(StartSim(sim, {QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
                                   QString::number(panel.Port()), scenario}));
        EXPECT_TRUE(sim.readLine().contains("127.0.0.1"));

        std::string first;
        const auto n = CountOneSecond(panel.Fd, &first);
        EXPECT_EQ(first.rfind("#5F", 0), 0u) << first;
        EXPECT_NEAR(n.count("#5") ? n.at("#5") : 0, 50, 15);
        EXPECT_NEAR(n.count("#7") ? n.at("#7") : 0, 10, 4);
        EXPECT_EQ(n.size(), 2u);

        SendTo(panel.Fd, simPort, "#10F1,5;");
        EXPECT_TRUE(Awaits(panel.Fd, "#11F1,5;"));
        SendTo(panel.Fd, simPort, "#10SEin;");
        EXPECT_TRUE(Awaits(panel.Fd, "#11SEin;"));

        EXPECT_EQ(EndSim(sim, sig), 0);
        EXPECT_TRUE(sim.readAll().contains("beendet"));
    }
}

// Whoever started the simulator may signal as soon as it has said its first
// line, on a UDP line and on a pseudo-terminal alike.
TEST(SimProgram, SignalRightAfterTheFirstLineEndsItCleanly) {
    QTemporaryDir dir;
    const QString scenario = WriteScenario(dir, "kurz.sim", "zahl 5 rampe rate=1000\n");
    TPanelSocket panel;
    for (int round = 0; round < 10; ++round) {
        for (const bool pty : {false, true}) {
            SCOPED_TRACE(pty ? "pty" : "udp");
            QProcess sim;
            const QStringList args =
                pty ? QStringList{QStringLiteral("--pty"), scenario}
                    : QStringList{QStringLiteral("--port"), QString::number(FreeUdpPort()),
                                  QStringLiteral("--peer"), QString::number(panel.Port()), scenario};
            ASSERT_TRUE(StartSim(sim, args));
            EXPECT_EQ(EndSim(sim, round % 2 ? SIGINT : SIGTERM), 0);
        }
    }
}

TEST(SimProgram, FloodSendsItsRate) {
    TPanelSocket panel;
    QProcess sim;
    ASSERT_TRUE(StartSim(sim, {QStringLiteral("--flood"), QStringLiteral("2000"), QStringLiteral("--port"),
                               QString::number(FreeUdpPort()), QStringLiteral("--peer"),
                               QString::number(panel.Port())}));
    const auto n = CountOneSecond(panel.Fd);
    EXPECT_NEAR(n.count("#1") ? n.at("#1") : 0, 2000, 600);
    EXPECT_EQ(EndSim(sim), 0);
}

TEST(SimProgram, PlaysADeviceOnAPseudoTerminal) {
    QTemporaryDir dir;
    const QString scenario = WriteScenario(dir, "seriell.sim", "zahl 5 konstant offset=4 rate=20\nantwort 10 -> 11\n");
    QProcess sim;
    ASSERT_TRUE(StartSim(sim, {QStringLiteral("--pty"), scenario}));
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
    EXPECT_TRUE(Awaits(fd, "#5F4;"));
    ASSERT_EQ(::write(fd, "#10F2;", 6), 6);
    EXPECT_TRUE(Awaits(fd, "#11F2;"));
    ::close(fd);
    EXPECT_EQ(EndSim(sim), 0);
}

// Nobody had the line open: what the device said meanwhile is gone, as on a
// real serial line, instead of arriving later as a burst of old values.
TEST(SimProgram, APanelOpeningThePseudoTerminalLateGetsCurrentValues) {
    QTemporaryDir dir;
    // The ramp's value is the time since the start in seconds.
    const QString scenario =
        WriteScenario(dir, "spaet.sim", "zahl 5 rampe amplitude=1000 periode=1000 rate=100 stellen=2\n");
    QProcess sim;
    ASSERT_TRUE(StartSim(sim, {QStringLiteral("--pty"), scenario}));
    const std::string path = QString::fromUtf8(sim.readLine()).trimmed().mid(15).toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0) << path;
    std::string got;
    QElapsedTimer t;
    t.start();
    while (got.find(';') == std::string::npos && t.elapsed() < 5000)
        got += Receive(fd, 100);
    ::close(fd);
    ASSERT_EQ(got.rfind("#5F", 0), 0u) << got;
    bool ok = false;
    const double first = QString::fromStdString(got.substr(3, got.find(';') - 3)).replace(',', '.').toDouble(&ok);
    ASSERT_TRUE(ok) << got;
    EXPECT_GE(first, 1.0) << got;
    EXPECT_EQ(EndSim(sim), 0);
}

TEST(SimProgram, RefusesMistakesWithExitCode) {
    QTemporaryDir dir;
    const QString broken = WriteScenario(dir, "kaputt.sim", "zahl 5 sinus\n// gut\nzahl 6 sinus rate=schnell\n");
    TPanelSocket taken;  // a port someone else holds
    struct TCase {
        QStringList Args;
        int Code;
        QString Says;
    };
    const TCase cases[] = {
        {{broken}, 2, broken + QStringLiteral(":3: Ungültige Zahl \"schnell\" bei rate")},
        {{dir.filePath(QStringLiteral("fehlt.sim"))}, 2, QStringLiteral("fehlt.sim: existiert nicht")},
        {{}, 2, QStringLiteral("kein Szenario")},
        {{QStringLiteral("--flut"), broken}, 2, QStringLiteral("unbekannte Option --flut")},
        {{QStringLiteral("--flood"), QStringLiteral("viel")}, 2, QStringLiteral("--flood braucht eine Zahl")},
        {{QStringLiteral("--port"), QStringLiteral("70000"), broken}, 2, QStringLiteral("--port braucht")},
        {{QStringLiteral("--flood"), QStringLiteral("10"), QStringLiteral("--port"), QString::number(taken.Port())},
         1,
         QStringLiteral("UDP-Port %1 auf 127.0.0.1: die Adresse oder der Port wird schon benutzt").arg(taken.Port())},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        QProcess sim;
        sim.start(QStringLiteral(TELORIX_SIM_BIN), c.Args);
        ASSERT_TRUE(sim.waitForFinished(5000));
        EXPECT_EQ(sim.exitCode(), c.Code);
        const QString err = QString::fromUtf8(sim.readAllStandardError());
        EXPECT_TRUE(err.contains(c.Says)) << err.toStdString();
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
    TPanelSocket panel;
    QProcess sim;
    ASSERT_TRUE(StartSim(sim, {QStringLiteral("--port"), QString::number(FreeUdpPort()), QStringLiteral("--peer"),
                               QString::number(panel.Port()), QStringLiteral(TELORIX_EXAMPLES "/demo.sim")}))
        << sim.readAllStandardError().toStdString();
    EXPECT_FALSE(Receive(panel.Fd, 5000).empty());
    EXPECT_EQ(EndSim(sim), 0);
}

} // namespace
