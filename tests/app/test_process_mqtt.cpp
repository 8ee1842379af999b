// Several stations through one broker, as users set them up: a gateway
// program with the device (the simulator) on its UDP port, two viewer
// programs beside it, and a third viewer here whose button the test clicks.
// All on 127.0.0.1, the broker started by the test.
#include "AppFixture.h"
#include "LoopbackUdp.h"
#include "ProgramRun.h"
#include "TestBroker.h"

#include "ChannelStore.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "PushButton.h"
#include "RunCycle.h"
#include "Sheets.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

QString mqttRecord(int broker, const char* subscribe, const char* publish, bool gateway) {
    return QStringLiteral("PXMQTTPORT\r\nhost \"127.0.0.1\"\r\nport \"%1\"\r\nsubscribe \"%2\"\r\n"
                          "publish \"%3\"\r\ngateway %4\r\nstations \"anlage/stationen\"\r\n")
        .arg(broker)
        .arg(QString::fromUtf8(subscribe), QString::fromUtf8(publish),
             gateway ? QStringLiteral("true") : QStringLiteral("false"));
}

QString recorder(int channel, const QString& file) {
    return QStringLiteral("PXFILEREC\r\nsource \"#%1\"\r\nfile \"%2\"\r\n").arg(channel).arg(file);
}

// The values lines of a recording so far (after the header).
QStringList recorded(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

void endProgram(QProcess& app) {
    if (app.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    if (!app.waitForFinished(10000))
        app.kill();
}

// Named for the broker it starts: a child process (see scripts/test.sh).
class StationsThroughBrokerTest : public AppTest {};

TEST_F(StationsThroughBrokerTest, AGatewayServesTwoViewersAndAViewersClickReachesTheDevice) {
    TestBroker broker;
    ASSERT_TRUE(broker.start()) << broker.log().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int simPort = freeUdpPort(), gatewayPort = freeUdpPort();
    const QString scenario = dir.filePath(QStringLiteral("anlage.sim"));
    ASSERT_TRUE(writeProjectFile(scenario, QStringLiteral("zahl 9 rampe amplitude=1000 periode=1000 rate=20 "
                                                          "stellen=0\nantwort 20 -> 21\n")));
    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN), {QStringLiteral("--port"), QString::number(simPort),
                                                 QStringLiteral("--peer"), QString::number(gatewayPort),
                                                 scenario});
    ASSERT_TRUE(sim.waitForStarted(10000));

    // The gateway: the device on its UDP port, the stations through the broker.
    const QString gatewayProject = dir.filePath(QStringLiteral("gateway.tlrx"));
    ASSERT_TRUE(writeProjectFile(
        gatewayProject,
        QStringLiteral("PXUDPPORT\r\nip \"127.0.0.1\"\r\nport \"%1\"\r\nclientIp \"127.0.0.1\"\r\n"
                       "clientPort \"%2\"\r\n")
                .arg(gatewayPort)
                .arg(simPort) +
            mqttRecord(broker.port(), "", "anlage/geraete", true) +
            QStringLiteral("PXSHEET\r\nname \"Anlage\"\r\n")));
    QProcess gateway;
    ASSERT_TRUE(startConnected(gateway, gatewayProject, gatewayPort));

    // Two viewer programs, each recording what reaches it in its folder.
    QProcess viewers[2];
    QString values[2], pumps[2];
    for (int i = 0; i < 2; ++i) {
        const QString folder = dir.filePath(QStringLiteral("station%1").arg(i + 1));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString project = folder + QStringLiteral("/viewer.tlrx");
        ASSERT_TRUE(writeProjectFile(project, mqttRecord(broker.port(), "anlage/geraete", "anlage/stationen", false) +
                                                  QStringLiteral("PXSHEET\r\nname \"Anlage\"\r\n") +
                                                  recorder(9, QStringLiteral("werte.dat")) +
                                                  recorder(21, QStringLiteral("pumpe.dat"))));
        values[i] = folder + QStringLiteral("/werte.dat");
        pumps[i] = folder + QStringLiteral("/pumpe.dat");
        viewers[i].setProcessEnvironment(programEnvironment());
        viewers[i].start(QStringLiteral(TELORIX_BIN), {QStringLiteral("--connect"), project});
        ASSERT_TRUE(viewers[i].waitForStarted(10000));
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorded(values[i]).size() >= 5; }, 15000))
            << gateway.readAllStandardError().toStdString() << viewers[i].readAllStandardError().toStdString();

    // The third viewer is this window: its project opened as a user does,
    // connected with the button.
    const QString mine = dir.filePath(QStringLiteral("bedienung.tlrx"));
    ASSERT_TRUE(writeProjectFile(mine, mqttRecord(broker.port(), "anlage/geraete", "anlage/stationen", false) +
                                           QStringLiteral("PXSHEET\r\nname \"Anlage\"\r\nPXBUTTON\r\n"
                                                          "denom \"Pumpe\"\r\nsource \"#20\"\r\n"
                                                          "position x=20 y=20\r\n")));
    ASSERT_TRUE(form->fileHandling->openFile(mine));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ASSERT_TRUE(channelStore().connected.load()) << messages.join(QLatin1Char('\n')).toStdString();
    const double before = channelStore().channels[9].value;
    EXPECT_TRUE(QTest::qWaitFor([&] { return channelStore().channels[9].value != before; }, 10000));

    // The click goes broker → gateway → device; the device's answer comes
    // back to both viewers.
    auto* button = dynamic_cast<PushButton*>(form->sheets.current()->elementList.back());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button->button(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return channelStore().channels[21].value == 1.0; }, 10000));
    for (const QString& pump : pumps)
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorded(pump).contains(QStringLiteral("1 1")); }, 10000))
            << recorded(pump).join(QLatin1Char('|')).toStdString();

    form->runCycle->disconnectDevice();
    for (QProcess& v : viewers)
        endProgram(v);
    endProgram(gateway);
    EXPECT_EQ(gateway.exitCode(), 0);
    EXPECT_FALSE(QString::fromLocal8Bit(gateway.readAllStandardError()).contains(QStringLiteral("LastError")));
    sim.terminate();
    sim.waitForFinished(5000);
}

} // namespace
