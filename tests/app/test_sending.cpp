// The sending instruments in the running program, with the test playing the
// device over UDP on 127.0.0.1 and reading what the panel sends.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "ChannelTable.h"
#include "ProjectCheck.h"
#include "EditSession.h"
#include "PushButton.h"
#include "TextSender.h"
#include "SwitchBar.h"
#include "Switch.h"
#include "RunCycle.h"
#include "SendAnimation.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "SheetTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Datagrams = std::vector<std::string>;

// The colours of the send indicators running on E.
std::vector<Color> indicators(const QWidget* E) {
    // Only direct children count, in the order they were added, so back() is the newest indicator.
    // The result is empty while none is running.
    std::vector<Color> r;
    for (const QWidget* w : E->findChildren<QWidget*>(QStringLiteral("SendAnimBar"),
                                                     Qt::FindDirectChildrenOnly))
        r.push_back(fromQColor(w->palette().color(QPalette::Window)));
    return r;
}

// The panel with one UDP port whose peer is the test's device socket.
class SendingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        form->ports->removeAll(); // the default serial port has no device here
        answer = FileHandling::Answer::Discard;
        // Port 0 lets the system choose a free one. The device socket comes first because the
        // panel's port needs its number as the peer.
        device = bindLoopback(0);
        port = newLoopbackPort(*form->ports, freeUdpPort(), boundPort(device));
    }
    void TearDown() override {
        // The run ends before the device socket goes away, so the panel does not send to a closed
        // peer.
        form->runCycle->disconnectDevice();
        ::close(device);
        AppTest::TearDown();
    }

    // Datagrams from the panel until Count have come (or 5 s passed).
    Datagrams receive(std::size_t count) const {
        // The wait keeps the event loop turning, which the panel needs in order to send, and the
        // reads never block. Each datagram becomes one string. The result can hold fewer than
        // count after the time limit, or more if several were waiting, so comparing it with the
        // full expected list catches both.
        Datagrams got;
        (void)QTest::qWaitFor(
            [&] {
                char buf[512];
                ssize_t n;
                while ((n = ::recv(device, buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    got.emplace_back(buf, static_cast<std::size_t>(n));
                return got.size() >= count;
            },
            5000);
        return got;
    }
    // Nothing more arrives within 100 ms.
    bool quiet() const {
        // Events are handled during the wait, so a late command still has its chance to go out. A
        // datagram found here is taken from the socket and a later receive will not see it.
        QTest::qWait(100);
        char buf[512];
        return ::recv(device, buf, sizeof buf, MSG_DONTWAIT) < 0;
    }

    // Adds an instrument with its button on the "Bearbeiten" page.
    template <class K>
    K* add(const char* caption, const char* output) {
        // The button is found by its caption, and the new instrument is expected at the end of the
        // current sheet's list. Call this before connectDevice, while the edit page is in use. The
        // result is nullptr if the last element is not a K.
        for (const AddButton& b : form->addButtons)
            if (b.caption == QString::fromUtf8(caption)) {
                EXPECT_TRUE(b.button->isEnabled()) << caption;
                b.button->click();
            }
        auto* e = dynamic_cast<K*>(form->sheets.current()->elementList.back());
        EXPECT_NE(e, nullptr) << caption;
        if (e)
            e->setSource(QString::fromUtf8(output));
        return e;
    }
    // A failed ASSERT here ends only this helper; the calling test carries on.
    void connectDevice() {
        form->mainTabs->selectTab(PageSwitch::PageRun); // compiles the outputs
        QTest::mouseClick(form->buttonConnect, Qt::LeftButton);
        ASSERT_TRUE(channelStore().connected.load());
    }

    int device = -1;
    UdpPort* port = nullptr;
};

// --- push button ---

TEST_F(SendingTest, ButtonClickArrivesAsOneCommand) {
    // The output is typed as "#05" but sent as "#5": the leading zero does not reach the device.
    PushButton* b = add<PushButton>("+ Taster", "#05");
    connectDevice();
    QTest::mouseClick(b->button(), Qt::LeftButton);
    // A click is a press and a release, yet without the double signal it gives a single command.
    EXPECT_EQ(receive(1), Datagrams{"#5F1;"});
    EXPECT_EQ(indicators(b), std::vector<Color>{clGreen});
    EXPECT_TRUE(quiet());
}

TEST_F(SendingTest, ButtonOnOffArrivesAsPressAndRelease) {
    PushButton* b = add<PushButton>("+ Taster", "#5");
    b->setDoubleNotify(true);
    connectDevice();
    QTest::mousePress(b->button(), Qt::LeftButton);
    // Reading before the release shows that the 1 leaves on the press itself and not together with
    // the 0.
    EXPECT_EQ(receive(1), Datagrams{"#5F1;"});
    QTest::mouseRelease(b->button(), Qt::LeftButton);
    EXPECT_EQ(receive(1), Datagrams{"#5F0;"});
    EXPECT_TRUE(quiet());
}

TEST_F(SendingTest, ChannelOutsideThePortFilterLeavesNothingAndShowsYellow) {
    // Channel 70 lies below the range 100 to 200, so the active filter holds the command back. The
    // click then shows yellow, not the green of a sent command.
    port->setFilterLow(100);
    port->setFilterHigh(200);
    port->setFilterActive(true);
    PushButton* b = add<PushButton>("+ Taster", "#70");
    connectDevice();
    QTest::mouseClick(b->button(), Qt::LeftButton);
    EXPECT_EQ(indicators(b), std::vector<Color>{clYellow});
    EXPECT_TRUE(quiet());
}

// Whichever way a press in "Ein-Aus-Signal" mode ends, the device sees
// exactly one 0 after the 1; the release that may still follow sends
// nothing.
enum class PressEnd { Release, OtherWindow, OtherSheet, EditPage, Disconnect, CloseWindow };

std::string pressEndName(const ::testing::TestParamInfo<PressEnd>& I) {
    // The enum value is the index, so the names must stand in the order of PressEnd. They become
    // part of the test names and therefore may hold only letters and digits, each one different.
    const char* names[] = {"Release", "OtherWindow", "OtherSheet",
                           "EditPage", "Disconnect", "CloseWindow"};
    return names[static_cast<int>(I.param)];
}

class PressEndTest : public SendingTest, public ::testing::WithParamInterface<PressEnd> {};

TEST_P(PressEndTest, DeviceSeesExactlyOneZero) {
    if (GetParam() == PressEnd::OtherSheet)
        form->sheets.tabs->addTab(); // a second sheet to switch to
    // Brings the first sheet to the front before the button is added, so that the button sits
    // there and switching to tab 1 really leaves it.
    form->sheets.tabs->selectTab(0);
    PushButton* b = add<PushButton>("+ Taster", "#5");
    b->setDoubleNotify(true);
    connectDevice();
    form->activateWindow();
    // The window has to be active first, or showing another one would not take the focus away from
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mousePress(b->button(), Qt::LeftButton);
    // Takes the 1 off the socket, so what is read after the switch belongs to the end of the press
    // alone.
    ASSERT_EQ(receive(1), Datagrams{"#5F1;"});

    // Declared outside the switch so that it stays open until the final checks; its closing must
    // not hand the activation back too early.
    QWidget other;
    switch (GetParam()) {
    case PressEnd::Release:
        QTest::mouseRelease(b->button(), Qt::LeftButton);
        break;
    case PressEnd::OtherWindow:
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        break;
    case PressEnd::OtherSheet:
        form->sheets.tabs->selectTab(1);
        break;
    case PressEnd::EditPage:
        form->mainTabs->selectTab(PageSwitch::PageEdit);
        break;
    case PressEnd::Disconnect: // as a lost port ends the run
        form->runCycle->disconnectDevice();
        break;
    case PressEnd::CloseWindow:
        form->close();
        break;
    }
    EXPECT_EQ(receive(1), Datagrams{"#5F0;"});
    // For PressEnd::Release this is a second release, for the others the late one after the press
    // was already ended. Either way it must not add another 0. A closed window gets none.
    if (GetParam() != PressEnd::CloseWindow)
        QTest::mouseRelease(b->button(), Qt::LeftButton);
    EXPECT_TRUE(quiet());
}

INSTANTIATE_TEST_SUITE_P(Ends, PressEndTest,
                         ::testing::Values(PressEnd::Release, PressEnd::OtherWindow,
                                           PressEnd::OtherSheet, PressEnd::EditPage,
                                           PressEnd::Disconnect, PressEnd::CloseWindow),
                         pressEndName);

// --- text output ---

TEST_F(SendingTest, EnterInTheTextBoxArrivesAsTextCommand) {
    // Text goes out with an S after the channel where numbers have an F: "Test12" on channel 5
    // becomes "#5STest12;".
    TextSender* s = add<TextSender>("+ Zeichenausgabe", "#5");
    connectDevice();
    s->edit()->setFocus();
    QTest::keyClicks(s->edit(), QStringLiteral("Test12"));
    QTest::keyClick(s->edit(), Qt::Key_Return);
    EXPECT_EQ(receive(1), Datagrams{"#5STest12;"});
    // Sending leaves the text in the box, ready to be sent again.
    EXPECT_EQ(s->edit()->text(), QStringLiteral("Test12"));
    EXPECT_EQ(indicators(s), std::vector<Color>{clGreen});

    // ";" would make the device read a second command: nothing leaves.
    s->edit()->setText(QStringLiteral("ab;#5F1"));
    QTest::mouseClick(s->sendButton(), Qt::LeftButton);
    EXPECT_TRUE(quiet());
    // The green indicator of the first sending may still be running, so only the newest one is
    // looked at.
    EXPECT_EQ(indicators(s).back(), clRed);
}

// --- switch bar ---

TEST_F(SendingTest, DipBarArrivesAsTheSumOfTheSwitchesDown) {
    SwitchBar* s = add<SwitchBar>("+ Schalter", "#5");
    s->setSwitchQty(4);
    s->setMode(SwitchBar::ModeDip);
    connectDevice();
    // Each switch counts with its power of two: switch 0 gives 1 and switch 2 gives 4, together 5.
    // The next click lifts switch 0 and leaves 4.
    QTest::mouseClick(s->switchAt(2), Qt::LeftButton); // switch 0 is down from the start
    EXPECT_EQ(receive(1), Datagrams{"#5F5;"});
    QTest::mouseClick(s->switchAt(0), Qt::LeftButton);
    EXPECT_EQ(receive(1), Datagrams{"#5F4;"});
    // Both indicators are still running, one for each command.
    EXPECT_EQ(indicators(s), (std::vector<Color>{clGreen, clGreen}));
}

TEST_F(SendingTest, RadioBarArrivesAsTheIndexAndSkipsTheSwitchDown) {
    SwitchBar* s = add<SwitchBar>("+ Schalter", "#5");
    connectDevice();
    QTest::mouseClick(s->switchAt(1), Qt::LeftButton);
    // Switch 1 is already down, so this click must send nothing. Three clicks therefore give two
    // commands, and quiet confirms that no third one follows.
    QTest::mouseClick(s->switchAt(1), Qt::LeftButton);
    QTest::mouseClick(s->switchAt(0), Qt::LeftButton);
    EXPECT_EQ(receive(2), (Datagrams{"#5F1;", "#5F0;"}));
    EXPECT_TRUE(quiet());
}

// Copies made with Ctrl+C and Ctrl+V in edit mode keep every setting, are
// listed as writers of their own channels and send there.
TEST_F(SendingTest, PastedCopiesSendToTheirOwnOutputs) {
    // Each instrument gets at least one setting beyond its output, and the commands and captions
    // checked further down show whether the copies took it over.
    auto* b = add<PushButton>("+ Taster", "#5");
    b->setDoubleNotify(true);
    auto* s = add<TextSender>("+ Zeichenausgabe", "#6");
    s->setEditText(QStringLiteral("Hallo"));
    auto* bar = add<SwitchBar>("+ Schalter", "#7");
    bar->setSwitchQty(3);
    bar->setMode(SwitchBar::ModeIndependent);
    bar->setCaption(2, QStringLiteral("Drei"));
    std::vector<Element*> copies;
    int y = 0;
    for (Element* e : std::vector<Element*>{b, s, bar}) {
        // The rows are 80 apart, at 0, 80 and 160, so that the click near the corner of the handle
        // meets this instrument and not a neighbour. The click selects it, which the following
        // Ctrl+C relies on.
        e->setPosY(y);
        QTest::mouseClick(e->editComp, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(form->sheets.current(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(form->sheets.current(), Qt::Key_V, Qt::ControlModifier);
        // A pasted element is expected at the end of the list. If nothing was pasted, the last
        // element could be the original, so the next check rules that out.
        Element* copy = form->sheets.current()->elementList.back();
        ASSERT_NE(copy, e);
        ASSERT_EQ(copy->metaObject(), e->metaObject());
        // A 1 is put in front of the channel number: "#5" becomes "#15", "#6" becomes "#16" and
        // "#7" becomes "#17". This keeps the commands of copies and originals apart.
        copy->setSource(QStringLiteral("#1%1").arg(e->source.mid(1)));
        // The copy moves beside its original, so it does not cover the instruments that are
        // clicked in the next rounds.
        copy->setPosX(300);
        copy->setPosY(y);
        copies.push_back(copy);
        y += 80;
    }
    QTest::mouseClick(form->button6, Qt::LeftButton); // "Kanalliste"
    ASSERT_NE(form->channelList, nullptr);
    std::vector<int> written;
    for (const ChannelSet* set : form->channelList->outSets.sets)
        written.push_back(set->channelNo);
    // The comparison includes the order: ascending by channel, with originals and copies in one
    // list.
    EXPECT_EQ(written, (std::vector<int>{5, 6, 7, 15, 16, 17}));
    // These instruments only send, so none of them may appear as a reader.
    EXPECT_TRUE(form->channelList->inSets.sets.empty());

    connectDevice();
    // The plain cast relies on the class comparison made in the loop, and the indices follow the
    // order in which the originals were listed there.
    auto* button = static_cast<PushButton*>(copies[0]);
    QTest::mousePress(button->button(), Qt::LeftButton);
    QTest::mouseRelease(button->button(), Qt::LeftButton);
    auto* text = static_cast<TextSender*>(copies[1]);
    EXPECT_EQ(text->edit()->text(), QStringLiteral("Hallo"));
    QTest::mouseClick(text->sendButton(), Qt::LeftButton);
    auto* switches = static_cast<SwitchBar*>(copies[2]);
    EXPECT_EQ(switches->switchAt(2)->caption(), QStringLiteral("Drei"));
    QTest::mouseClick(switches->switchAt(2), Qt::LeftButton);
    // The commands arrive in the order of the clicks. The pair of 1 and 0 on channel 15 shows that
    // the button's double signal was copied too.
    EXPECT_EQ(receive(4), (Datagrams{"#15F1;", "#15F0;", "#16SHallo;", "#17F21;"}));
    EXPECT_TRUE(quiet());
}

// In edit mode the handle lies over the control: a click selects the
// instrument and never reaches the control.
TEST_F(SendingTest, EditHandleCoversTheControls) {
    auto* b = add<PushButton>("+ Taster", "#5");
    auto* s = add<TextSender>("+ Zeichenausgabe", "#5");
    s->setEditText(QStringLiteral("Hallo"));
    auto* bar = add<SwitchBar>("+ Schalter", "#5");
    const std::vector<std::pair<Element*, QWidget*>> controls = {
        {b, b->button()}, {s, s->edit()}, {s, s->sendButton()}, {bar, bar->switchAt(1)}};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The text sender is listed twice, so its second position counts: the instruments end up
        // at x 40, 540 and 790, far enough apart not to overlap.
        controls[i].first->setPosX(40 + 250 * static_cast<int>(i));
        controls[i].first->setPosY(30);
    }
    // Gives the moved widgets time to take their places before positions are read from them.
    QTest::qWait(50);
    QWidget* canvas = form->sheets.current()->canvas();
    for (const auto& [e, control] : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        const QPoint centre = control->mapTo(canvas, control->rect().center());
        // childAt gives the topmost visible widget at that point, or nullptr if there is none,
        // just as a real mouse would find it. A test click sent straight to the control would pass
        // by the handle and prove nothing.
        QWidget* hit = canvas->childAt(centre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit, e->editComp);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(canvas, centre));
        // No indicator means that no sending was started; the missing focus shows that the control
        // did not get the click either.
        EXPECT_TRUE(indicators(e).empty());
        EXPECT_FALSE(control->hasFocus());
    }
    EXPECT_EQ(s->edit()->text(), QStringLiteral("Hallo"));
    EXPECT_FALSE(bar->switchAt(1)->pressed());
}

// --- --check ---

struct CheckOut {
    int code;
    QString out;
};

// Writes the project to a temporary file, runs the check on it and returns the exit code with
// everything printed to out. The text for err is collected apart and dropped, so it cannot mix
// with the compared lines.
CheckOut check(const QByteArray& project) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("senden.tlrx"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(project);
    // Closing writes out the buffered content before checkProject reads the file.
    f.close();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = checkProject(file, out, err);
    // The stream was just written to, so it has to go back to its start before it can be read.
    std::rewind(out);
    QByteArray text;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0)
        text.append(buf, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    // The bytes are decoded only once complete, so a character of several bytes that falls across
    // two reads of 512 stays whole.
    return {code, QString::fromUtf8(text)};
}

TEST(CheckSending, OutputsAreJudgedAsOneChannel) {
    // The outputs cover a valid channel, an empty one, a formula and a number without "#". Only a
    // single channel passes as OK: "#5+1" is refused although it would be computable, and "5"
    // although it is a number. The ";" in the text does not change the verdict, because only the
    // output is judged.
    const CheckOut r = check("PXSHEET\r\nname \"Bedienung\"\r\n"
                              "PXBUTTON\r\ndenom \"Start\"\r\nsource \"#05\"\r\n"
                              "PXBUTTON\r\ndenom \"Leer\"\r\n"
                              "PXBUTTON\r\ndenom \"Formel\"\r\nsource \"#5+1\"\r\n"
                              "PXSTRINGSEND\r\ndenom \"Text\"\r\nsource \"#25\"\r\n"
                              "edittext \"a;b\"\r\n"
                              "PXSWITCH\r\ndenom \"Modus\"\r\nsource \"5\"\r\n");
    EXPECT_EQ(r.code, 1);
    // Each line holds sheet, type, name, output and verdict, separated by tabs. The output appears
    // as it was typed, "#05" with its zero, and an empty one leaves two tabs side by side.
    EXPECT_EQ(r.out, QStringLiteral("Bedienung\tPXBUTTON\tStart\t#05\tOK\n"
                                    "Bedienung\tPXBUTTON\tLeer\t\tleer\n"
                                    "Bedienung\tPXBUTTON\tFormel\t#5+1\t"
                                    "Genau ein Kanal erwartet, z. B. #25\n"
                                    "Bedienung\tPXSTRINGSEND\tText\t#25\tOK\n"
                                    "Bedienung\tPXSWITCH\tModus\t5\t"
                                    "Genau ein Kanal erwartet, z. B. #25\n"));
}

} // namespace
