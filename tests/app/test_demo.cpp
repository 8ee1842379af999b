// The demo as scripts/run.sh starts it: the sample opened through the file
// commands, connected through the run cycle, with telorix-sim playing
// demo.sim on loopback ports the test chooses.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "uPXNumericDisp.h"
#include "uPXSwitch.h"
#include "uPXled.h"
#include "uPorts.h"
#include "uRunCycle.h"
#include "uSheetSelect.h"
#include "uSheets.h"
#include "uSwitch.h"
#include "uTabBar.h"
#include "uTabLeiste.h"
#include "uUDPPort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

template <class K>
K* Find(const QString& Denom) {
    K* found = nullptr;
    ForAllElements([&](TPXElement* e) {
        if (auto* k = dynamic_cast<K*>(e); k && k->Denom == Denom)
            found = k;
    });
    return found;
}

TEST_F(AppTest, DemoComesAliveWithTheSimulator) {
    // A copy, so the demo's recorder writes beside the copy.
    QTemporaryDir dir;
    for (const char* f : {"demo.tlrx", "ventil_zu.png", "ventil_auf.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TELORIX_EXAMPLES "/") + QLatin1String(f), dir.filePath(QLatin1String(f))));
    ASSERT_TRUE(form->FileHandling->OpenFile(dir.filePath(QStringLiteral("demo.tlrx"))));

    ASSERT_EQ(PortList.size(), 1u);
    auto* udp = dynamic_cast<TUDPPort*>(PortList[0]);
    ASSERT_NE(udp, nullptr);
    QString ip;
    udp->GetLocalIP(ip);
    EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
    const int panelPort = FreeUdpPort(), simPort = FreeUdpPort();
    udp->SetLocalPort(QString::number(panelPort));
    udp->SetClientPort(QString::number(simPort));

    QProcess sim;
    sim.start(QStringLiteral(TELORIX_SIM_BIN),
              {QStringLiteral("--port"), QString::number(simPort), QStringLiteral("--peer"),
               QString::number(panelPort), QStringLiteral(TELORIX_EXAMPLES "/demo.sim")});
    ASSERT_TRUE(sim.waitForStarted(5000));

    form->MainTabs->SelectTab(TSheetSelect::PageRun);
    QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
    ASSERT_TRUE(form->RunCycle->Connected());

    // Values move on the first sheet.
    TPXNumericDisp* temperature = Find<TPXNumericDisp>(QStringLiteral("Temperatur"));
    ASSERT_NE(temperature, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return temperature->ValueText().contains(QStringLiteral("°C")); }, 5000));
    const QString first = temperature->ValueText();
    EXPECT_TRUE(QTest::qWaitFor([&] { return temperature->ValueText() != first; }, 5000)) << first.toStdString();

    // "Bedienung": the switch bar's answer lights the LED green, then red.
    SheetTabs->SelectTab(1);
    auto* pump = Find<TPXSwitch>(QStringLiteral("Pumpe"));
    auto* lamp = Find<TPXled>(QStringLiteral("Pumpe"));
    ASSERT_TRUE(pump && lamp);
    ASSERT_TRUE(pump->isVisible() && lamp->isVisible());
    const TColor off = lamp->LampColor();
    QTest::mouseClick(pump->Switch(1), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->LampColor() == 0x07F113; }, 5000)) << std::hex << lamp->LampColor();
    QTest::mouseClick(pump->Switch(2), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->LampColor() == 0x0000FF; }, 5000)) << std::hex << lamp->LampColor();
    QTest::mouseClick(pump->Switch(0), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp->LampColor() == off; }, 5000));

    QTest::mouseClick(form->ButtonDisconnect, Qt::LeftButton);
    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);

    // The recorder wrote beside the project.
    QFile csv(dir.filePath(QStringLiteral("demo.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_GE(csv.readAll().count('\n'), 2);
}

} // namespace
