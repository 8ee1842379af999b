// The main window in an English run: its menus, pages and tabs, the
// interface page with every port type's rows, the port boxes and the status
// through a run's troubles, its windows and questions, and --check; each
// walk fails on German left over. Everything is built after the switch, as
// the program builds it after choosing the language.
#include "AppFixture.h"
#include "EnglishForTest.h"
#include "EnglishWalk.h"
#include "LoopbackTcp.h"
#include "LoopbackUdp.h"

#include "AboutDialog.h"
#include "ComPortRows.h"
#include "HelpWindow.h"
#include "IconButton.h"
#include "InterfacePage.h"
#include "MainMenu.h"
#include "NumericDisplay.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "PortBox.h"
#include "PortErrorWords.h"
#include "PortSettingsRows.h"
#include "ProjectCheck.h"
#include "RunCycle.h"
#include "RunPage.h"
#include "TcpPort.h"
#include "TerminalPage.h"
#include "WriteConsent.h"
#include "ChannelStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cerrno>
#include <cstdio>

namespace {

// Collects the texts that widgets, menus and tips show and holds them against the German source
// texts of the translations. Nearly all window checks meet in expectEnglish, fed by shownTexts or
// collectMenu, while exact comparisons pin down wording that a search for German could not judge.
// SetUp leaves a window without ports and with zeroed channels, so a test adds just the ports it
// needs, drives them through the run cycle or by clicks, and may end while still connected,
// because TearDown disconnects. The port fault words and the project check need no window and
// switch the language themselves.
class EnglishTest : public AppTest {
protected:
    // The base goes first because form is used right after it. A fatal failure here makes gtest
    // skip the test body. Removing the ports matters for the interface page test, which expects
    // exactly one box for each port type.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(english_.loaded) << "no English translation in the resources";
        form->ports->removeAll();
        for (Channel& k : channelStore().channels)
            k.value = 0.0;
    }
    // Disconnects before the base takes its turn, since a test can end in a live run: the lost TCP
    // line is still being retried when its test returns.
    void TearDown() override {
        form->runCycle->disconnectDevice();
        AppTest::TearDown();
    }

    // An empty list counts as a failure, so a collector that found nothing cannot pass for a clean
    // page. The source texts are read once and kept for later calls. Failures are not fatal here:
    // the caller goes on to its next check, and where tells which one failed.
    void expectEnglish(const QList<ShownText>& texts, const char* where) {
        EXPECT_FALSE(texts.isEmpty()) << where;
        static const QSet<QString> sources = translatedSources(QStringLiteral(TELORIX_TRANSLATIONS));
        EXPECT_FALSE(sources.isEmpty());
        const QStringList left = germanLeft(texts, sources);
        EXPECT_TRUE(left.isEmpty()) << where << ":\n" << left.join(QLatin1Char('\n')).toStdString();
    }
    // The add buttons' captions are the instruments' own.
    bool isAddButton(const QWidget* w) const {
        for (const AddButton& b : form->addButtons)
            if (b.button == w)
                return true;
        return false;
    }
    // The cast is unchecked, so the port must have a PortBox as its portBox when this is called.
    PortBox* boxOf(const Port* p) const { return static_cast<PortBox*>(p->portBox); }
    QString status() const { return form->statusLabel->text(); }

    // Being a member, it is constructed before gtest calls SetUp and destroyed after TearDown, so
    // both run in English. A local in a test body would come too late for what SetUp builds.
    EnglishForTest english_;
};

TEST_F(EnglishTest, MenusTabsAndToolbarPagesSpeakEnglish) {
    QStringList titles;
    for (QAction* a : form->menu->actions())
        titles << a->text();
    // The & marks the menu's access key and is part of the text. Comparing whole lists fixes the
    // order of the menus as well.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    QList<ShownText> texts;
    for (QAction* a : form->menu->actions())
        collectMenu(a->menu(), texts);
    // "Deutsch" names itself.
    texts.removeIf([](const ShownText& t) { return t.text == QStringLiteral("Deutsch"); });
    expectEnglish(texts, "menus");

    EXPECT_EQ(form->mainTabs->captions,
              (std::vector<QString>{"Run", "Edit", "Console", "Terminal", "Interface"}));
    // One index serves both the tab bar and notebook1, so tabs and pages must keep the same order.
    // The tab is selected before its page is read, so that the page is the one on show.
    for (int page = 0; page < form->notebook1->count(); ++page) {
        SCOPED_TRACE(page);
        form->mainTabs->selectTab(page);
        expectEnglish(shownTexts(form->notebook1->widget(page),
                                 [this](const QWidget* w) { return isAddButton(w); }),
                      "toolbar page");
    }
    QList<ShownText> top;
    for (const IconButton* b : {form->newButton, form->openButton, form->saveAsButton,
                                form->saveButton, form->aboutButton})
        top.append({QStringLiteral("file button tip"), b->toolTip()});
    top.append({QStringLiteral("status"), status()});
    expectEnglish(top, "top row");
    EXPECT_EQ(status(), QStringLiteral("Disconnected"));
    expectEnglish(shownTexts(form->terminalSheet), "terminal view");

    // The run sheet's context menus.
    QList<ShownText> menus;
    collectMenu(form->runSheetForm->elementMenu, menus);
    collectMenu(form->runSheetForm->backgroundMenu, menus);
    expectEnglish(menus, "context menus");
}

TEST_F(EnglishTest, InterfacePageShowsEveryPortTypeInEnglish) {
    // One port of each type, which is why the box count must equal the type count below.
    for (const PortType& t : form->portTypeList)
        form->ports->add(t.makePort());
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    InterfacePage& page = *form->interfaceSheet;
    ASSERT_EQ(page.portBoxList.size(), form->portTypeList.size());
    for (PortBox* box : page.portBoxList) {
        SCOPED_TRACE(box->titleLabel->text().toStdString());
        QTest::mouseClick(box, Qt::LeftButton);
        PortSettingsRows* rows = page.rowsOf(box->port);
        // The click on the box must have turned the notebook to this port's rows; otherwise the
        // texts read next would belong to another port.
        ASSERT_EQ(rows, page.notebook1->currentWidget());
        // Every row, the channel filter's too.
        rows->checkBoxFilter->setChecked(true);
        expectEnglish(shownTexts(rows), "settings rows");
        expectEnglish(shownTexts(box), "port box");
    }
    // Relies on the serial port being the first entry of portTypeList, as the cast is not checked.
    // An empty list of ports must still yield one entry, the notice that there are none, and the
    // count is asserted first because item(0) would be null without it.
    auto* com = static_cast<ComPortRows*>(page.rows.front());
    com->listPorts({});
    ASSERT_EQ(com->portsList->count(), 1);
    expectEnglish({{QStringLiteral("ports list"), com->portsList->item(0)->text()}}, "no ports");
}

// The box of a port whose connect failed, the one closed again because of
// it, the status and the page the run cycle turns to.
TEST_F(EnglishTest, FailedConnectIsToldInEnglish) {
    const int taken = freeUdpPort(), peer = freeUdpPort();
    // Holding the port here makes the second UDP port's bind fail with "address in use". The
    // holder is closed only after the click, so the whole connect attempt has to happen within
    // that click.
    const int holder = bindLoopback(taken);
    ASSERT_GE(holder, 0);
    // Added before the failing port: its expected text says it was opened first and then closed
    // again when the other one failed.
    UdpPort* healthy = newLoopbackPort(*form->ports, freeUdpPort(), peer);
    UdpPort* failing = newLoopbackPort(*form->ports, taken, peer);
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    ::close(holder);
    EXPECT_FALSE(channelStore().connected.load());
    EXPECT_EQ(status(), QStringLiteral("Disconnected"));
    EXPECT_EQ(form->mainTabs->activeIndex(), PageSwitch::PageInterface);
    EXPECT_EQ(boxOf(failing)->stateLabel->text(),
              QStringLiteral("UDP port %1 on 127.0.0.1: the address or port is already in use").arg(taken));
    EXPECT_EQ(boxOf(healthy)->stateLabel->text(),
              QStringLiteral("Disconnected: opened, but closed again because another interface "
                             "could not be connected"));
}

// A run with a broken formula and a silent port, then a TCP line that is
// lost and tried again: the status, its tip and the boxes in English.
TEST_F(EnglishTest, RunStatusAndPortTroubleSpeakEnglish) {
    form->runCycle->connectDevice();
    EXPECT_EQ(status(), QStringLiteral("No interface"));
    expectEnglish({{QStringLiteral("tip"), form->statusLabel->toolTip()}}, "no port tip");
    form->runCycle->disconnectDevice();

    auto* display = static_cast<NumericDisplay*>(
        Element::make<NumericDisplay>(form->sheets.current()->canvas()));
    // The plus has no right-hand operand, so this is the one faulty formula that the status
    // counts.
    display->setSource(QStringLiteral("#5+"));
    // Port 0 lets the system choose a free port, which boundPort then reads back. Nothing is ever
    // sent from this socket, so the UDP port hears nothing and passes its one-second silence limit
    // well within the five-second wait.
    const int device = bindLoopback(0);
    UdpPort* udp = newLoopbackPort(*form->ports, freeUdpPort(), boundPort(device));
    udp->setSilenceSeconds(1);
    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->runCycle->connectDevice();
    ASSERT_TRUE(form->runCycle->connected());
    EXPECT_EQ(status(), QStringLiteral("Connected – 1 faulty formula"));
    expectEnglish({{QStringLiteral("tip"), form->statusLabel->toolTip()}}, "broken formula tip");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxOf(udp)->inTrouble(); }, 5000));
    // Only the part before the duration is compared, since the number of seconds depends on when
    // the wait ended.
    EXPECT_TRUE(status().contains(QStringLiteral("no data from %1 for ").arg(udp->deviceName())))
        << status().toStdString();
    EXPECT_TRUE(boxOf(udp)->stateLabel->text().contains(QStringLiteral(" · Received 0 · Sent 0 · ")))
        << boxOf(udp)->stateLabel->text().toStdString();
    expectEnglish(shownTexts(boxOf(udp)), "silent box");
    form->runCycle->disconnectDevice();
    ::close(device);
    // The faulty formula and the silent port have to go before the TCP part, whose status is
    // compared as a whole and would otherwise carry their troubles too.
    delete display;
    form->ports->removeAll();

    int listener = tcptest::listenLoopback(0);
    ASSERT_GE(listener, 0);
    auto* tcp = form->ports->add<TcpPort>();
    TcpPortSettings s = tcp->settings();
    s.setHost(QStringLiteral("127.0.0.1"));
    s.setPort(QString::number(tcptest::localPort(listener)));
    tcp->setSettings(s);
    // With reconnect on, a lost line is retried and the run goes on, which is what the last check
    // of this test relies on.
    tcp->setReconnect(true);
    form->runCycle->connectDevice();
    ASSERT_TRUE(form->runCycle->connected());
    int line = tcptest::acceptWithin(listener);
    ASSERT_GE(line, 0);
    // The listener must be closed before the line. The other way round, a quick retry could still
    // be taken up by the open listener and the trouble would vanish.
    tcptest::closeFd(listener); // the tries that follow are refused
    tcptest::closeFd(line);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxOf(tcp)->inTrouble(); }, 5000));
    EXPECT_EQ(status(), QStringLiteral("%1 reconnecting").arg(tcp->deviceName()));
    EXPECT_TRUE(boxOf(tcp)->stateLabel->text().startsWith(QStringLiteral("Connection lost – retrying")))
        << boxOf(tcp)->stateLabel->text().toStdString();
    expectEnglish(shownTexts(boxOf(tcp)), "lost box");
    EXPECT_TRUE(channelStore().connected.load());
}

TEST(EnglishPortWords, EachFaultInEnglish) {
    EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    using E = PortError;
    using End = PortEnd;
    // Each fault pairs an error kind and system error number with the end it concerns: a device is
    // named by its path, a local end or peer by address and port. The last row shows the number
    // mattering too: ConnectionLost with ENODEV reads as a missing device. Keep the I/O error at
    // index 6, because cases[6] is used below for the message with its number, 5 for EIO.
    const struct {
        PortFault fault;
        const char* box;
    } cases[] = {
        {{E::NotFound, ENOENT, End::Device, "/dev/ttyUSB0", {}, PortStage::Connect},
         "/dev/ttyUSB0: does not exist"},
        {{E::PermissionDenied, EACCES, End::Device, "/dev/ttyS0", {}, PortStage::Connect},
         "/dev/ttyS0: access denied (missing permission)"},
        {{E::Busy, EBUSY, End::Device, "/dev/ttyACM0", {}, PortStage::Connect},
         "/dev/ttyACM0: is in use by another program"},
        {{E::DeviceMissing, ENXIO, End::Device, "/dev/ttyUSB1", {}, PortStage::Connect},
         "/dev/ttyUSB1: the device is not present"},
        {{E::NotASerialLine, ENOTTY, End::Device, "/dev/null", {}, PortStage::Connect},
         "/dev/null: is not a serial port"},
        {{E::UnsupportedSettings, EINVAL, End::Device, "/dev/ttyS1", {}, PortStage::Connect},
         "/dev/ttyS1: invalid setting"},
        {{E::IoError, EIO, End::Device, "/dev/ttyUSB0", {}, PortStage::Connect},
         "/dev/ttyUSB0: input/output error on the device"},
        {{E::AddressNotLocal, EADDRNOTAVAIL, End::UdpLocal, "10.9.9.9", "15005", PortStage::Connect},
         "UDP port 15005 on 10.9.9.9: the address does not belong to this computer"},
        {{E::CannotResolve, EINVAL, End::Peer, "nirgends", "15006", PortStage::Connect},
         "Peer nirgends port 15006: address or port number invalid or unknown"},
        {{E::NetworkUnreachable, ENETUNREACH, End::Peer, "10.1.1.1", "1", PortStage::Connect},
         "Peer 10.1.1.1 port 1: the network is unreachable"},
        {{E::ConnectionRefused, ECONNREFUSED, End::Peer, "::1", "7", PortStage::Connect},
         "Peer ::1 port 7: the peer refused the connection"},
        {{E::AddressInUse, EADDRINUSE, End::TcpLocal, "0.0.0.0", "4001", PortStage::Connect},
         "TCP port 4001 on 0.0.0.0: the address or port is already in use"},
        {{E::ClosedByPeer, 0, End::Peer, "127.0.0.1", "4001", PortStage::Receive},
         "Peer 127.0.0.1 port 4001: the peer closed the connection"},
        {{E::ConnectionLost, ENODEV, End::Device, "/dev/ttyUSB0", {}, PortStage::Receive},
         "/dev/ttyUSB0: the device is not present"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(portErrorText(c.fault), QString::fromUtf8(c.box));
    }
    // The number stays as it always was.
    EXPECT_EQ(portMessageText(cases[6].fault),
              QStringLiteral("LastError:5\n\n/dev/ttyUSB0: input/output error on the device"));
    // Seconds with the English decimal point.
    EXPECT_EQ(PortBox::trafficText({12, 3, 1000}, 2500), QStringLiteral("Received 12 · Sent 3 · last 1.5 s ago"));
    // The third value is the time of the last receipt in milliseconds, taken from the second
    // argument: 2500 - 1000 = 1500 gives "1.5 s ago" above. Here -1 stands for no receipt at all
    // and must not be turned into an age.
    EXPECT_EQ(PortBox::trafficText({0, 0, -1}, 2500), QStringLiteral("Received 0 · Sent 0 · nothing received yet"));
}

TEST_F(EnglishTest, WindowsAndQuestionsSpeakEnglish) {
    form->menu->aboutAction->trigger();
    ASSERT_NE(form->about, nullptr);
    expectEnglish(shownTexts(form->about), "about");

    form->menu->helpAction->trigger();
    ASSERT_NE(form->helpWindow(), nullptr);
    // The pages are the help's own.
    expectEnglish(shownTexts(form->helpWindow(),
                             [](const QWidget* w) { return qobject_cast<const QTextBrowser*>(w); }),
                  "help window");
    form->helpWindow()->close();

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.tlrx"));
    // The temporary project folder is itself created below the system's temp folder, so a file
    // directly in that folder lies beside the project, not in it.
    const QString outside = QDir::temp().filePath(QStringLiteral("telorix-english-outside.csv"));
    WriteConsent consent;
    QString why;
    // With false as the third argument no question is put: the write is refused at once and the
    // reason comes back in why.
    EXPECT_FALSE(consent.mayWrite(outside, project, false, why));
    expectEnglish({{QStringLiteral("not asked"), why}}, "consent");
    EXPECT_TRUE(why.contains(QStringLiteral("lies outside the project folder"))) << why.toStdString();

    // The real question, answered "no" by its button.
    QList<ShownText> question;
    QTimer answer;
    // mayWrite blocks while its modal dialog is open, so the answer has to come from a timer
    // running in the dialog's own event loop. Ticks before the dialog appears find no modal widget
    // and simply wait for the next one.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        answer.stop();
        // Read before the click, while the dialog still stands. If it never appeared, the list
        // stays empty and expectEnglish fails on that.
        question = shownTexts(box);
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Do not write")) {
                b->click();
                return;
            }
        // Without the button the dialog is rejected, so that the test fails instead of hanging in
        // the modal loop.
        ADD_FAILURE() << "no \"Do not write\" button";
        if (auto* d = qobject_cast<QDialog*>(box))
            d->reject();
    });
    answer.start(10);
    consent.ask = &WriteConsent::runAskDialog;
    EXPECT_FALSE(consent.mayWrite(outside, project, true, why));
    expectEnglish(question, "consent question");
    expectEnglish({{QStringLiteral("refused"), why}}, "consent refused");
}

// "telorix --check" in English: the state of each formula, a picture that
// cannot be read, a file that cannot be opened.
TEST(EnglishCheck, FindingsInEnglish) {
    EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("check.tlrx"));
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PXSHEET\r\nname \"Sheet 1\"\r\n"
            "PXNUMERICDISP\r\ndenom \"Empty\"\r\nsource \"\"\r\n"
            "PXNUMERICDISP\r\ndenom \"Good\"\r\nsource \"#1\"\r\n"
            "PXPICTURE\r\ndenom \"Valve\"\r\nsource \"#2\"\r\npicQty 1\r\npicFile1 \"missing.png\"\r\n");
    // Closing writes out what QFile still buffers, so checkProject, which opens the file by its
    // name, finds all of it.
    f.close();
    // checkProject writes to C streams, so temporary files catch both outputs and are read back
    // from the start. The bytes are gathered completely before decoding, because a UTF-8 character
    // may straddle two 512-byte reads.
    auto run = [](const QString& file, QString& out, QString& err) {
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        const int code = checkProject(file, o, e);
        for (auto [F, S] : {std::pair{o, &out}, std::pair{e, &err}}) {
            std::rewind(F);
            QByteArray b;
            char buf[512];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, F)) > 0)
                b.append(buf, static_cast<qsizetype>(n));
            *S = QString::fromUtf8(b);
            std::fclose(F);
        }
        return code;
    };
    QString out, err;
    // An empty formula and an unreadable picture are reported in the output but leave the exit
    // code at 0; a project that cannot be opened gives 2.
    EXPECT_EQ(run(project, out, err), 0);
    // The columns are separated by tabs: name, source, state. The empty source therefore shows as
    // two tabs in a row.
    EXPECT_TRUE(out.contains(QStringLiteral("\tEmpty\t\tempty\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\tGood\t#1\tOK\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\tmissing.png\tpicture file not readable\n"))) << out.toStdString();
    EXPECT_EQ(err, QString());

    EXPECT_EQ(run(dir.filePath(QStringLiteral("none.tlrx")), out, err), 2);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Error opening the file.\n\n"))) << err.toStdString();
}

} // namespace
