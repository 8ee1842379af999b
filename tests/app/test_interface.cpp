/*
 * Drives the interface page with mouse clicks and key strokes, then compares what the page shows
 * with what the port objects in form->ports hold. The fixture brings the page to the front, and
 * its helpers reach the port boxes and the settings rows. The first tests stay within the page;
 * the later ones open real lines, over loopback UDP sockets and a pseudo terminal. There the ports
 * get their settings first, then the run tab is selected, and only then is the connection made.
 */
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "ComPortRows.h"
#include "UdpPortRows.h"
#include "ComPort.h"
#include "DependencyRecalc.h"
#include "InterfacePage.h"
#include "NumericDisplay.h"
#include "PortBox.h"
#include "PortManager.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class InterfaceTest : public AppTest {
protected:
    // The base set-up runs first because everything after it uses form. The wait matters for the
    // tests that type: a bound is taken when its edit loses the focus, and Qt moves the focus only
    // within the active window. If the wait fails, the test body does not run, so no test meets a
    // null sheet.
    void SetUp() override {
        AppTest::SetUp();
        form->mainTabs->selectTab(PageSwitch::PageInterface);
        QWidget* w = form->window();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
        sheet = form->interfaceSheet;
    }
    // Boxes are numbered from the top, starting at 0. An index past the end, or a negative one,
    // which turns into a huge size_t, makes at() throw instead of reading beyond the vector.
    PortBox* box(int I) const { return sheet->portBoxList.at(static_cast<std::size_t>(I)); }
    // The settings pages, in the order of the port types.
    ComPortRows* com() const { return static_cast<ComPortRows*>(sheet->rows.at(0)); }
    // The cast is unchecked, so the index must match the type: serial rows at 0, UDP rows at 1.
    // The rows can be reached whether or not their page is the one on show.
    UdpPortRows* udp() const { return static_cast<UdpPortRows*>(sheet->rows.at(1)); }
    // Selecting the old text first makes the keys replace it. Real key events pass through the
    // edit's input checks, which setText would skip. With enter false the text is only typed, and
    // the caller has to move the focus away to have it taken.
    static void type(QLineEdit* edit, const QString& text, bool enter) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }
    // Belongs to form; set in SetUp and only borrowed here.
    InterfacePage* sheet = nullptr;
};

TEST_F(InterfaceTest, StartsWithOneSerialPortAndItsSummary) {
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_EQ(form->ports->portCount(), 1);
    ASSERT_EQ(sheet->portBoxList.size(), 1u);
    EXPECT_EQ(box(0)->titleLabel->text(), QStringLiteral("Serielle Schnittstelle"));
    QString name;
    // The port name is read from the settings instead of being written out, so the test does not
    // depend on which name a new port starts with.
    name = static_cast<ComPort*>(form->ports->at(0))->settings().getPortName();
    EXPECT_EQ(box(0)->settingsLabel->text(), name + QStringLiteral(" | 115200"));
    EXPECT_TRUE(box(0)->filterLabel->text().isEmpty());
    EXPECT_FALSE(sheet->notebook1->isVisible());
    EXPECT_EQ(box(0)->geometry().top(), 1);
}

TEST_F(InterfaceTest, AddingBoxesStacksThemAndSelectingShowsTheirPage) {
    QTest::mouseClick(form->addPortButtons.at(1), Qt::LeftButton);
    ASSERT_EQ(sheet->portBoxList.size(), 2u);
    EXPECT_EQ(box(1)->titleLabel->text(), QStringLiteral("UDP-Verbindung"));
    EXPECT_EQ(box(1)->settingsLabel->text(),
              QStringLiteral("192.168.2.8 /15005 | 192.168.2.7 /15005"));
    // QRect::bottom() is the last row inside the box, so + 2 leaves one free row between boxes. A
    // first box at top 1 with height 50 ends at row 50; row 51 stays free and the next box starts
    // at 52.
    EXPECT_EQ(box(1)->geometry().top(), box(0)->geometry().bottom() + 2);
    // The frame grows with its boxes and keeps one free row below the last one.
    EXPECT_EQ(sheet->frame->height(), box(1)->geometry().bottom() + 2);

    QTest::mouseClick(box(1), Qt::LeftButton);
    EXPECT_EQ(sheet->selectedBox, box(1));
    EXPECT_TRUE(sheet->notebook1->isVisible());
    EXPECT_EQ(sheet->notebook1->currentIndex(), 1);
    EXPECT_EQ(udp()->comboBoxUDPLocalIP->currentText(), QStringLiteral("192.168.2.8"));

    QTest::mouseClick(box(0), Qt::LeftButton);
    EXPECT_EQ(sheet->notebook1->currentIndex(), 0);
    // This box was the selected one a moment ago, so the grey shows that the selection's colour is
    // taken back and not only given to the new box.
    EXPECT_EQ(box(1)->palette().color(QPalette::Window), QColor(0xDE, 0xDE, 0xDE));
    EXPECT_EQ(box(0)->palette().color(QPalette::Window), QColor(0xC4, 0xDE, 0xE1));

    // With no box selected, selectedBox is null and the settings rows are hidden, so whatever uses
    // selectedBox has to expect null.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(900, 450)); // the background
    EXPECT_EQ(sheet->selectedBox, nullptr);
    EXPECT_FALSE(sheet->notebook1->isVisible());
}

// Each type's rows, with the filter's rows shown too, lie whole inside the
// page of the window as it starts.
TEST_F(InterfaceTest, EveryPortTypesRowsFitThePage) {
    for (int i = 0; i < static_cast<int>(form->addPortButtons.size()); ++i)
        QTest::mouseClick(form->addPortButtons.at(i), Qt::LeftButton);
    // One click on each button adds one box per type to the serial port that was there from the
    // start, hence the + 1. That first box is skipped below, where the loop begins at 1.
    ASSERT_EQ(sheet->portBoxList.size(), sheet->rows.size() + 1);
    for (std::size_t i = 1; i < sheet->portBoxList.size(); ++i) {
        QTest::mouseClick(box(static_cast<int>(i)), Qt::LeftButton);
        PortSettingsRows* rows = sheet->rowsOf(box(static_cast<int>(i))->port);
        ASSERT_NE(rows, nullptr);
        // click() is used rather than setChecked() because only click() also emits clicked(), as a
        // user's click does. The filter has to be on, since its rows make the panel taller.
        if (!rows->checkBoxFilter->isChecked())
            rows->checkBoxFilter->click();
        SCOPED_TRACE(rows->metaObject()->className());
        // The panel every type has, and any beside it.
        for (QWidget* p : rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // isVisibleTo leaves out what is hidden on purpose inside the rows; such a panel has
            // no place to check.
            if (!p->isVisibleTo(rows))
                continue;
            // The panel's own position is relative to its rows, so it is mapped to the page before
            // the two rectangles are compared.
            const QRect panel(p->mapTo(sheet, QPoint(0, 0)), p->size());
            EXPECT_TRUE(sheet->rect().contains(panel)) << sheet->width() << "x" << sheet->height() << " "
                                                       << panel.right() << "," << panel.bottom();
            // Only direct children are collected. Their geometry is given in the panel's
            // coordinates, so they can be compared with the panel and with each other without
            // mapping.
            QList<QWidget*> shown;
            for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisibleTo(p))
                    shown << w;
            for (QWidget* w : shown) {
                EXPECT_TRUE(p->rect().contains(w->geometry()))
                    << w->metaObject()->className() << " " << w->x() << "," << w->y() << " "
                    << w->width() << "x" << w->height();
                // Nothing covers a caption or another row.
                for (QWidget* other : shown) {
                    if (other == w)
                        continue;
                    // Widgets that merely touch pass: rows 0 to 9 and rows 10 to 19 share no
                    // pixel, so intersects() is false.
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << w->metaObject()->className() << " at " << w->x() << "," << w->y()
                        << " and " << other->metaObject()->className() << " at " << other->x()
                        << "," << other->y();
                }
            }
        }
        // Switches the filter off again before the next box is selected.
        rows->checkBoxFilter->click();
    }
}

// The cases build on each other, so their order counts. 0 is raised to 1 and 1234 is lowered to
// the upper bound 999, which makes both bounds 999 for a moment; 100 then opens the range again
// and 200 becomes its new end. The letters are refused, so the selected 200 is not even
// overwritten.
TEST_F(InterfaceTest, FilterBoundsAreClampedAndShownInTheBox) {
    QTest::mouseClick(box(0), Qt::LeftButton);
    com()->checkBoxFilter->click();
    EXPECT_EQ(com()->panel->height(), PortSettingsRows::filterOnHeight);
    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* left;
        int low, high;
    } cases[] = {
        {com()->editA, "0", "#1", 1, 999},
        {com()->editA, "1234", "#999", 999, 999},
        {com()->editA, "100", "#100", 100, 999},
        {com()->editB, "200", "#200", 100, 200},
        {com()->editB, "abc", "#200", 100, 200}, // letters never arrive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.edit, QString::fromLatin1(c.typed), false);
        com()->comboBoxPort->setFocus(); // leaving the edit takes the bound
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(form->ports->at(0)->filterLow.load(), c.low);
        EXPECT_EQ(form->ports->at(0)->filterHigh.load(), c.high);
    }
    type(com()->editB, QStringLiteral("200"), true); // Enter leaves the bare number
    EXPECT_EQ(com()->editB->text(), QStringLiteral("200"));
    EXPECT_EQ(box(0)->filterLabel->text(), QStringLiteral("100 - 200"));
    // Switching the filter off empties the label in the box and shrinks the panel, and
    // filterActive tells the port.
    com()->checkBoxFilter->click();
    EXPECT_TRUE(box(0)->filterLabel->text().isEmpty());
    EXPECT_EQ(com()->panel->height(), PortSettingsRows::filterOffHeight);
    EXPECT_FALSE(form->ports->at(0)->filterActive.load());
}

TEST_F(InterfaceTest, SerialSettingsTakeWhatIsValid) {
    QTest::mouseClick(box(0), Qt::LeftButton);
    auto* comPort = static_cast<ComPort*>(form->ports->at(0));
    // Text that is no number leaves the setting alone: after "abc" and Enter the port still has
    // 115200, while 9600 is taken.
    type(com()->comboBoxBaudrate->lineEdit(), QStringLiteral("abc"), true);
    int baud = 0;
    baud = comPort->settings().getBaudRate();
    EXPECT_EQ(baud, 115200);
    type(com()->comboBoxBaudrate->lineEdit(), QStringLiteral("9600"), true);
    baud = comPort->settings().getBaudRate();
    EXPECT_EQ(baud, 9600);
    type(com()->comboBoxPort->lineEdit(), QStringLiteral("/dev/ttyUSB3"), true);
    // setCurrentIndex alone does not emit activated(), which Qt sends only for a user's choice.
    // The test therefore emits it by hand; index 2 then gives parity "O" and index 1 gives two
    // stop bits.
    com()->comboBoxParity->setCurrentIndex(2);
    emit com()->comboBoxParity->activated(2);
    com()->comboBoxStopBits->setCurrentIndex(1);
    emit com()->comboBoxStopBits->activated(1);
    QString name, parity;
    int stop = 0;
    name = comPort->settings().getPortName();
    parity = comPort->settings().getParity();
    stop = comPort->settings().getStopBits();
    EXPECT_EQ(name, QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(parity, QStringLiteral("O"));
    EXPECT_EQ(stop, 2);
    EXPECT_EQ(box(0)->settingsLabel->text(), QStringLiteral("/dev/ttyUSB3 | 9600"));
}

TEST_F(InterfaceTest, RemovingTheOnlyPortEmptiesTheColumn) {
    QTest::mouseClick(box(0), Qt::LeftButton);
    QTest::keyClick(box(0), Qt::Key_Delete);
    EXPECT_EQ(form->ports->portCount(), 0);
    EXPECT_TRUE(sheet->portBoxList.empty());
    // An empty column keeps a height of 1, the row that lies above the first box when there is
    // one.
    EXPECT_EQ(sheet->frame->height(), 1);
    EXPECT_FALSE(sheet->notebook1->isVisible());
    form->runCycle->connectDevice(); // a run without ports is possible
    EXPECT_TRUE(channelStore().connected.load());
    form->runCycle->disconnectDevice();
}

TEST_F(InterfaceTest, PortListShowsWhatIsPresent) {
    // The names are handed in, so the result does not depend on the devices of the machine. An
    // empty list gives one line of text instead of a blank list.
    com()->listPorts({});
    ASSERT_EQ(com()->portsList->count(), 1);
    EXPECT_EQ(com()->portsList->item(0)->text(), QStringLiteral("Keine Schnittstellen verfügbar"));
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many << QStringLiteral("/dev/ttyX%1").arg(i);
    com()->listPorts(many);
    // The list stops at 100 entries, so 20 of the 120 names are left out.
    EXPECT_EQ(com()->portsList->count(), 100);
    const QStringList offered = ComPortRows::offeredPortNames({QStringLiteral("/dev/ttyUSB1")});
    EXPECT_EQ(offered.front(), QStringLiteral("/dev/ttyUSB1")); // present ones first
    // A device that is present appears once, even if its name is also among those offered in any
    // case.
    EXPECT_EQ(offered.count(QStringLiteral("/dev/ttyUSB1")), 1);
    EXPECT_TRUE(offered.contains(QStringLiteral("/dev/ttyS0")));
}

// --- the run cycle with real lines ---

TEST_F(InterfaceTest, FailedConnectShowsTheInterfacePageWithARedBox) {
    apply(static_cast<ComPort*>(form->ports->at(0)), &ComPortSettings::setPortName,
          QStringLiteral("/dev/telorix-gibt-es-nicht"));
    // SetUp left the interface page in front. Going to the run page first makes sure that it is
    // the failed connect that brings the interface page back.
    form->mainTabs->selectTab(PageSwitch::PageRun);
    QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
    EXPECT_FALSE(channelStore().connected.load());
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
    EXPECT_EQ(form->mainTabs->activeIndex(), PageSwitch::PageInterface);
    EXPECT_TRUE(box(0)->indicator->isVisible());
    EXPECT_EQ(box(0)->indicator->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    // A port that fails to open is reported by its box alone; no message box appears.
    EXPECT_TRUE(messages.isEmpty());
}

// "Verbinden" with one UDP port whose local port a socket of this test
// holds, beside a healthy one, in either order: the failed port's box says
// why in red; the healthy one, opened and closed again, neither stays green
// nor counts. Once the port is free, the next "Verbinden" runs both.
TEST_F(InterfaceTest, AFailedConnectLeavesNoPortLookingAlive) {
    const struct {
        const char* name;
        bool takenFirst;
    } cases[] = {{"healthy port first", false}, {"taken port first", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the serial port of the start in the first round and the two UDP ports of the
        // previous round in the second.
        form->ports->removeAll();
        // Port 0 lets the system pick a free port, and boundPort reads back which one it was. The
        // socket stays open for the whole round, so the peer's port stays taken.
        const int peerFd = bindLoopback(0);
        const int taken = freeUdpPort(), peer = boundPort(peerFd);
        const int holder = bindLoopback(taken);
        ASSERT_GE(holder, 0);
        // Asked for only after the holder has bound its port, so the healthy port cannot get the
        // same number.
        const int healthyPort = freeUdpPort();
        UdpPort* healthy = nullptr;
        UdpPort* failing = nullptr;
        if (c.takenFirst)
            failing = newLoopbackPort(*form->ports, taken, peer);
        healthy = newLoopbackPort(*form->ports, healthyPort, peer);
        if (!c.takenFirst)
            failing = newLoopbackPort(*form->ports, taken, peer);
        auto* healthyBox = static_cast<PortBox*>(healthy->portBox);
        auto* failingBox = static_cast<PortBox*>(failing->portBox);

        form->mainTabs->selectTab(PageSwitch::PageRun);
        QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
        EXPECT_FALSE(channelStore().connected.load());
        EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
        EXPECT_EQ(form->mainTabs->activeIndex(), PageSwitch::PageInterface);

        EXPECT_TRUE(failingBox->indicator->isVisible());
        EXPECT_EQ(failingBox->indicator->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
        EXPECT_EQ(failingBox->stateLabel->text(),
                  QStringLiteral("UDP-Port %1 auf 127.0.0.1: die Adresse oder der Port wird "
                                 "schon benutzt")
                      .arg(taken));

        // A port that did open must be closed again when another one fails. Its box goes back to
        // the disconnected text in black, without the red of the failed one.
        EXPECT_FALSE(healthy->connected.load());
        EXPECT_FALSE(healthyBox->indicator->isVisible());
        EXPECT_TRUE(healthyBox->stateLabel->text().startsWith(QStringLiteral("Getrennt")))
            << healthyBox->stateLabel->text().toStdString();
        EXPECT_FALSE(healthyBox->stateLabel->text().contains(QStringLiteral("Empfangen")));
        EXPECT_EQ(healthyBox->stateLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Closed for real: its local port can be taken again.
        const int again = bindLoopback(healthyPort);
        // A negative result would mean that the port is still held. The probe is closed at once
        // because the next connect has to bind this very port.
        EXPECT_GE(again, 0);
        ::close(again);

        ::close(holder);
        form->mainTabs->selectTab(PageSwitch::PageRun);
        QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
        ASSERT_TRUE(channelStore().connected.load());
        EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Verbunden"));
        // Called directly so that the labels are up to date now, without waiting for a refresh.
        sheet->showPortStates();
        for (PortBox* b : {healthyBox, failingBox}) {
            EXPECT_FALSE(b->indicator->isVisible());
            EXPECT_TRUE(b->stateLabel->text().startsWith(QStringLiteral("Empfangen 0")))
                << b->stateLabel->text().toStdString();
        }
        // The run ends before the next round removes its ports.
        QTest::mouseClick(form->buttonDisconnect, Qt::LeftButton);
        ::close(peerFd);
    }
}

TEST_F(InterfaceTest, SerialDeviceDrivesADisplayUntilItIsGone) {
    int master = -1, slave = -1;
    char name[256];
    // openpty makes a pair of connected ends. The test keeps the master and plays the device; the
    // slave is closed here because the program opens that end itself, by the path in name.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    form->ports->removeAll();
    auto* comPort = form->ports->add<ComPort>();
    apply(comPort, &ComPortSettings::setPortName, QString::fromLocal8Bit(name));

    form->mainTabs->selectTab(PageSwitch::PageEdit);
    // Finds the button by what it creates, so the caption's wording does not matter. The new
    // element is the last one in the current sheet's list.
    for (const AddButton& b : form->addButtons)
        if (b.create == &Element::make<NumericDisplay>)
            b.button->click();
    auto* d = static_cast<NumericDisplay*>(form->sheets.current()->elementList.back());
    d->setSource(QStringLiteral("#5*2"));
    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->runCycle->connectDevice();
    ASSERT_TRUE(channelStore().connected.load());

    // Channel 5 gets 1,5 with a decimal comma, and #5*2 makes it 3. The xx in front is no command
    // and has to be skipped. sizeof counts the closing zero, which is not sent.
    const char data[] = "xx#5F1,5;\r\n";
    ASSERT_EQ(::write(master, data, sizeof data - 1), static_cast<ssize_t>(sizeof data - 1));
    EXPECT_TRUE(QTest::qWaitFor([d] { return d->valueText() == QStringLiteral("3"); }, 5000));

    // The panel's own commands reach the device whole.
    form->editSimulateSend->setText(QStringLiteral("#25STest;"));
    form->simulateSend();
    std::string got;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // One read may return only part of the command, so the pieces are collected until the
            // whole text is found.
            char buf[64];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<std::size_t>(n));
            return got.find("#25STest;") != std::string::npos;
        },
        5000));

    // Earlier messages are dropped so that the count below covers only the lost line.
    messages.clear();
    ::close(master); // the device disappears
    EXPECT_TRUE(QTest::qWaitFor([] { return !channelStore().connected.load(); }, 5000));
    EXPECT_EQ(form->statusLabel->text(), QStringLiteral("Getrennt"));
    // The user is told once which line went, in the words of old.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }, 5000));
    // Gives a second message time to turn up; without this pause a count of one would not show
    // that the user is told only once.
    QTest::qWait(50);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("LastError:5\n\n%1: Ein-/Ausgabefehler am Gerät")
                              .arg(QString::fromLocal8Bit(name)));
}

} // namespace
