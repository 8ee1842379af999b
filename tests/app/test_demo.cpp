// The demo as scripts/run.sh starts it: the sample opened through the file
// commands, connected through the run cycle, with telorix-sim playing
// demo.sim on loopback ports the test chooses.
#include "AppFixture.h"
#include "EnglishForTest.h"
#include "LoopbackUdp.h"

#include "NumericDisplay.h"
#include "RemoteLabel.h"
#include "SwitchBar.h"
#include "LedInstrument.h"
#include "PortManager.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "Switch.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "UdpPort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Starts telorix-sim as a child of the test program.
class SimulatorRun : public AppTest {};

// Looks for an element by type and denom together, so a switch bar and an LED may share a name.
// With several matches the last one visited wins; with none the result is nullptr.
template <class K>
K* find(const SheetSet& sheets, const QString& denom) {
    K* found = nullptr;
    sheets.forAllElements([&](Element* e) {
        if (auto* k = dynamic_cast<K*>(e); k && k->denom == denom)
            found = k;
    });
    return found;
}

// Goes the whole way of a user: open, connect, watch values, operate a switch, disconnect. The
// simulator has to answer the switch for the lamp to change, so both directions of the connection
// are tested.
TEST_F(SimulatorRun, DemoComesAliveWithTheSimulator) {
    // A copy, so the demo's recorder writes beside the copy.
    QTemporaryDir dir;
    for (const char* f : {"demo.tlrx", "ventil_zu.png", "ventil_auf.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TELORIX_EXAMPLES "/") + QLatin1String(f), dir.filePath(QLatin1String(f))));
    // Started before the project's instruments start threads of their own,
    // so the child is forked from a process with as few threads as possible.
    const int panelPort = freeUdpPort(), simPort = freeUdpPort();
    // If an assertion leaves the test early, the destructor of QProcess kills a simulator that is
    // still running.
    QProcess sim;
    // The simulator listens on simPort and sends to panelPort; the project's port gets the same
    // two numbers the other way round below.
    sim.start(QStringLiteral(TELORIX_SIM_BIN),
              {QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
               QString::number(panelPort), QStringLiteral(TELORIX_EXAMPLES "/demo.sim")});
    ASSERT_TRUE(sim.waitForStarted(5000));

    ASSERT_TRUE(form->fileHandling->openFile(dir.filePath(QStringLiteral("demo.tlrx"))));
    ASSERT_EQ(form->ports->portCount(), 1);
    auto* udp = dynamic_cast<UdpPort*>(form->ports->at(0));
    ASSERT_NE(udp, nullptr);
    QString ip;
    ip = udp->settings().getLocalIP();
    EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
    // Only the two port numbers of the project are replaced; its address stays as the file has it.
    // This has to happen before the click on the connect button.
    apply(udp, &UdpPortSettings::setLocalPort, QString::number(panelPort));
    apply(udp, &UdpPortSettings::setClientPort, QString::number(simPort));

    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ASSERT_TRUE(form->runCycle->connected());

    // Values move on the first sheet.
    NumericDisplay* temperature =
        find<NumericDisplay>(form->sheets, QStringLiteral("Temperatur"));
    ASSERT_NE(temperature, nullptr);
    // Two waits: one received value would satisfy the first, but only a further, different value
    // satisfies the second, which shows that data keeps coming.
    ASSERT_TRUE(QTest::qWaitFor([&] { return temperature->valueText().contains(QStringLiteral("°C")); }, 5000));
    const QString first = temperature->valueText();
    EXPECT_TRUE(QTest::qWaitFor([&] { return temperature->valueText() != first; }, 5000)) << first.toStdString();

    // "Bedienung": the switch bar's answer lights the LED green, then red.
    form->sheets.tabs->selectTab(1);
    // Both instruments are called "Pumpe"; the type given to find tells them apart.
    auto* pump = find<SwitchBar>(form->sheets, QStringLiteral("Pumpe"));
    auto* lamp = find<LedInstrument>(form->sheets, QStringLiteral("Pumpe"));
    ASSERT_TRUE(pump && lamp);
    ASSERT_TRUE(pump->isVisible() && lamp->isVisible());
    // Taken before the first click, as the colour the lamp must return to when switch 0 is pressed
    // at the end.
    const Color off = lamp->lampColor();
    QTest::mouseClick(pump->switchAt(1), Qt::LeftButton);
    // Colours hold red in the lowest byte: 0x07F113 is blue 07, green F1, red 13, thus green, and
    // 0x0000FF is pure red.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->lampColor() == 0x07F113; }, 5000)) << std::hex << lamp->lampColor();
    QTest::mouseClick(pump->switchAt(2), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->lampColor() == 0x0000FF; }, 5000)) << std::hex << lamp->lampColor();
    QTest::mouseClick(pump->switchAt(0), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->lampColor() == off; }, 5000));

    QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    // The simulator is expected to end by itself on SIGTERM with code 0, not to be cut off by the
    // signal.
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);

    // The recorder wrote beside the project.
    QFile csv(dir.filePath(QStringLiteral("demo.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Two line breaks mean at least two complete lines in the recording.
    EXPECT_GE(csv.readAll().count('\n'), 2);
}

// The English demo in an English run, with its own scenario: values on
// "Temperature", the mode in English, the recorder's file beside it.
class EnglishSimulatorRun : public AppTest {
protected:
    // As a member it is built before SetUp runs and destroyed after TearDown, so it covers the
    // whole test.
    EnglishForTest english_;
};

TEST_F(EnglishSimulatorRun, EnglishDemoComesAliveWithItsSimulator) {
    QTemporaryDir dir;
    // The pictures are the same files the German demo uses; only the project and the scenario have
    // English versions.
    for (const char* f : {"demo-en.tlrx", "ventil_zu.png", "ventil_auf.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TELORIX_EXAMPLES "/") + QLatin1String(f), dir.filePath(QLatin1String(f))));
    const int panelPort = freeUdpPort(), simPort = freeUdpPort();
    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN),
              {QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
               QString::number(panelPort), QStringLiteral(TELORIX_EXAMPLES "/demo-en.sim")});
    ASSERT_TRUE(sim.waitForStarted(5000));

    ASSERT_TRUE(form->fileHandling->openFile(dir.filePath(QStringLiteral("demo-en.tlrx"))));
    ASSERT_EQ(form->ports->portCount(), 1);
    auto* udp = dynamic_cast<UdpPort*>(form->ports->at(0));
    ASSERT_NE(udp, nullptr);
    apply(udp, &UdpPortSettings::setLocalPort, QString::number(panelPort));
    apply(udp, &UdpPortSettings::setClientPort, QString::number(simPort));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ASSERT_TRUE(form->runCycle->connected());

    // The denoms are those of the English project, so opening the German one by mistake would fail
    // here.
    NumericDisplay* temperature = find<NumericDisplay>(form->sheets, QStringLiteral("Temperature"));
    RemoteLabel* mode = find<RemoteLabel>(form->sheets, QStringLiteral("Mode"));
    ASSERT_TRUE(temperature && mode);
    EXPECT_TRUE(QTest::qWaitFor([&] { return temperature->valueText().contains(QStringLiteral("°C")); }, 5000));
    const QStringList modes = {"Heating", "Holding", "Cooling"};
    // The test does not know which phase the scenario is in, so any of the three modes will do,
    // and the wait is longer than for a value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return modes.contains(mode->shownText()); }, 8000))
        << mode->shownText().toStdString();

    QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
    // The recording takes its name from the project: demo-en.tlrx gives demo-en.csv.
    QFile csv(dir.filePath(QStringLiteral("demo-en.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_GE(csv.readAll().count('\n'), 2);
}

// The simulator's pseudo-terminal given to a serial port, as its start line
// tells the user to.
TEST_F(SimulatorRun, PseudoTerminalFeedsASerialPort) {
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("seriell.sim"));
    {
        // The inner block closes the file, so the scenario is fully on disk before the simulator
        // reads it.
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("zahl 5 konstant offset=4,5 rate=20\n");
    }
    // The simulator has to start before the project is written, because the name of the
    // pseudo-terminal is known only from its first output line.
    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN), {QStringLiteral("--pty"), scenario});
    ASSERT_TRUE(sim.waitForStarted(5000));
    // True only once a line break has arrived, so the readLine that follows cannot return half a
    // name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.canReadLine(); }, 5000));
    // Trimmed, as the line break would otherwise end up in the port name of the project.
    const QString line = QString::fromUtf8(sim.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith(QStringLiteral("Schnittstelle: "))) << line.toStdString();

    const QString project = dir.filePath(QStringLiteral("seriell.tlrx"));
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // mid(15) drops "Schnittstelle: ", which is 13 letters, a colon and a space: from
        // "Schnittstelle: /dev/pts/3" the port "/dev/pts/3" remains. The display listens to
        // channel 5, the one the scenario sends on.
        f.write(QStringLiteral("PXGENERAL\r\nshowCompileState true\r\nPXCOMPORT\r\nport \"%1\"\r\n"
                               "baudrate 115200\r\nPXSHEET\r\nname \"Blatt 1\"\r\n"
                               "PXNUMERICDISP\r\ndenom \"Wert\"\r\nsource \"#5\"\r\nposition x=20 y=20\r\n"
                               "size x=200 y=50\r\nshowName true\r\ndecimal 1\r\nfixedDecimal true\r\n")
                    .arg(line.mid(15))
                    .toUtf8());
    }
    ASSERT_TRUE(form->fileHandling->openFile(project));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ASSERT_TRUE(form->runCycle->connected());
    NumericDisplay* value = find<NumericDisplay>(form->sheets, QStringLiteral("Wert"));
    ASSERT_NE(value, nullptr);
    // The scenario's constant offset 4,5 arrives on channel 5 and is shown with one decimal and a
    // decimal comma, hence exactly "4,5".
    EXPECT_TRUE(QTest::qWaitFor([&] { return value->valueText() == QStringLiteral("4,5"); }, 5000))
        << value->valueText().toStdString();
    // Disconnected first, while the simulator still holds its end of the pseudo-terminal.
    QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
}

} // namespace
