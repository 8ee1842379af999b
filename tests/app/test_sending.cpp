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
std::vector<TColor> Indicators(const QWidget* E) {
    std::vector<TColor> r;
    for (const QWidget* w : E->findChildren<QWidget*>(QStringLiteral("SendAnimBar"),
                                                     Qt::FindDirectChildrenOnly))
        r.push_back(FromQColor(w->palette().color(QPalette::Window)));
    return r;
}

// The panel with one UDP port whose peer is the test's device socket.
class SendingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        form->Ports->RemoveAll(); // the default serial port has no device here
        answer = TFileHandling::Answer::Discard;
        device = BindLoopback(0);
        port = NewLoopbackPort(*form->Ports, FreeUdpPort(), BoundPort(device));
    }
    void TearDown() override {
        form->RunCycle->Disconnect();
        ::close(device);
        AppTest::TearDown();
    }

    // Datagrams from the panel until Count have come (or 5 s passed).
    Datagrams Receive(std::size_t Count) const {
        Datagrams got;
        (void)QTest::qWaitFor(
            [&] {
                char buf[512];
                ssize_t n;
                while ((n = ::recv(device, buf, sizeof buf, MSG_DONTWAIT)) > 0)
                    got.emplace_back(buf, static_cast<std::size_t>(n));
                return got.size() >= Count;
            },
            5000);
        return got;
    }
    // Nothing more arrives within 100 ms.
    bool Quiet() const {
        QTest::qWait(100);
        char buf[512];
        return ::recv(device, buf, sizeof buf, MSG_DONTWAIT) < 0;
    }

    // Adds an instrument with its button on the "Bearbeiten" page.
    template <class K>
    K* Add(const char* Caption, const char* Output) {
        for (const TAddButton& b : form->AddButtons)
            if (b.Caption == QString::fromUtf8(Caption)) {
                EXPECT_TRUE(b.Button->isEnabled()) << Caption;
                b.Button->click();
            }
        auto* e = dynamic_cast<K*>(form->Sheets.Current()->ElementList.back());
        EXPECT_NE(e, nullptr) << Caption;
        if (e)
            e->SetSource(QString::fromUtf8(Output));
        return e;
    }
    void Connect() {
        form->MainTabs->SelectTab(TPageSwitch::PageRun); // compiles the outputs
        QTest::mouseClick(form->ButtonConnect, Qt::LeftButton);
        ASSERT_TRUE(ChannelStore().Connected.load());
    }

    int device = -1;
    TUdpPort* port = nullptr;
};

// --- push button ---

TEST_F(SendingTest, ButtonClickArrivesAsOneCommand) {
    TPushButton* b = Add<TPushButton>("+ Taster", "#05");
    Connect();
    QTest::mouseClick(b->Button(), Qt::LeftButton);
    EXPECT_EQ(Receive(1), Datagrams{"#5F1;"});
    EXPECT_EQ(Indicators(b), std::vector<TColor>{clGreen});
    EXPECT_TRUE(Quiet());
}

TEST_F(SendingTest, ButtonOnOffArrivesAsPressAndRelease) {
    TPushButton* b = Add<TPushButton>("+ Taster", "#5");
    b->SetDoubleNotify(true);
    Connect();
    QTest::mousePress(b->Button(), Qt::LeftButton);
    EXPECT_EQ(Receive(1), Datagrams{"#5F1;"});
    QTest::mouseRelease(b->Button(), Qt::LeftButton);
    EXPECT_EQ(Receive(1), Datagrams{"#5F0;"});
    EXPECT_TRUE(Quiet());
}

TEST_F(SendingTest, ChannelOutsideThePortFilterLeavesNothingAndShowsYellow) {
    port->SetFilterLow(100);
    port->SetFilterHigh(200);
    port->SetFilterActive(true);
    TPushButton* b = Add<TPushButton>("+ Taster", "#70");
    Connect();
    QTest::mouseClick(b->Button(), Qt::LeftButton);
    EXPECT_EQ(Indicators(b), std::vector<TColor>{clYellow});
    EXPECT_TRUE(Quiet());
}

// Whichever way a press in "Ein-Aus-Signal" mode ends, the device sees
// exactly one 0 after the 1; the release that may still follow sends
// nothing.
enum class TPressEnd { Release, OtherWindow, OtherSheet, EditPage, Disconnect, CloseWindow };

std::string PressEndName(const ::testing::TestParamInfo<TPressEnd>& I) {
    const char* names[] = {"Release", "OtherWindow", "OtherSheet",
                           "EditPage", "Disconnect", "CloseWindow"};
    return names[static_cast<int>(I.param)];
}

class PressEndTest : public SendingTest, public ::testing::WithParamInterface<TPressEnd> {};

TEST_P(PressEndTest, DeviceSeesExactlyOneZero) {
    if (GetParam() == TPressEnd::OtherSheet)
        form->Sheets.Tabs->AddTab(); // a second sheet to switch to
    form->Sheets.Tabs->SelectTab(0);
    TPushButton* b = Add<TPushButton>("+ Taster", "#5");
    b->SetDoubleNotify(true);
    Connect();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mousePress(b->Button(), Qt::LeftButton);
    ASSERT_EQ(Receive(1), Datagrams{"#5F1;"});

    QWidget other;
    switch (GetParam()) {
    case TPressEnd::Release:
        QTest::mouseRelease(b->Button(), Qt::LeftButton);
        break;
    case TPressEnd::OtherWindow:
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        break;
    case TPressEnd::OtherSheet:
        form->Sheets.Tabs->SelectTab(1);
        break;
    case TPressEnd::EditPage:
        form->MainTabs->SelectTab(TPageSwitch::PageEdit);
        break;
    case TPressEnd::Disconnect: // as a lost port ends the run
        form->RunCycle->Disconnect();
        break;
    case TPressEnd::CloseWindow:
        form->close();
        break;
    }
    EXPECT_EQ(Receive(1), Datagrams{"#5F0;"});
    if (GetParam() != TPressEnd::CloseWindow)
        QTest::mouseRelease(b->Button(), Qt::LeftButton);
    EXPECT_TRUE(Quiet());
}

INSTANTIATE_TEST_SUITE_P(Ends, PressEndTest,
                         ::testing::Values(TPressEnd::Release, TPressEnd::OtherWindow,
                                           TPressEnd::OtherSheet, TPressEnd::EditPage,
                                           TPressEnd::Disconnect, TPressEnd::CloseWindow),
                         PressEndName);

// --- text output ---

TEST_F(SendingTest, EnterInTheTextBoxArrivesAsTextCommand) {
    TTextSender* s = Add<TTextSender>("+ Zeichenausgabe", "#5");
    Connect();
    s->Edit()->setFocus();
    QTest::keyClicks(s->Edit(), QStringLiteral("Test12"));
    QTest::keyClick(s->Edit(), Qt::Key_Return);
    EXPECT_EQ(Receive(1), Datagrams{"#5STest12;"});
    EXPECT_EQ(s->Edit()->text(), QStringLiteral("Test12"));
    EXPECT_EQ(Indicators(s), std::vector<TColor>{clGreen});

    // ";" would make the device read a second command: nothing leaves.
    s->Edit()->setText(QStringLiteral("ab;#5F1"));
    QTest::mouseClick(s->SendButton(), Qt::LeftButton);
    EXPECT_TRUE(Quiet());
    EXPECT_EQ(Indicators(s).back(), clRed);
}

// --- switch bar ---

TEST_F(SendingTest, DipBarArrivesAsTheSumOfTheSwitchesDown) {
    TSwitchBar* s = Add<TSwitchBar>("+ Schalter", "#5");
    s->SetSwitchQty(4);
    s->SetMode(TSwitchBar::ModeDip);
    Connect();
    QTest::mouseClick(s->Switch(2), Qt::LeftButton); // switch 0 is down from the start
    EXPECT_EQ(Receive(1), Datagrams{"#5F5;"});
    QTest::mouseClick(s->Switch(0), Qt::LeftButton);
    EXPECT_EQ(Receive(1), Datagrams{"#5F4;"});
    EXPECT_EQ(Indicators(s), (std::vector<TColor>{clGreen, clGreen}));
}

TEST_F(SendingTest, RadioBarArrivesAsTheIndexAndSkipsTheSwitchDown) {
    TSwitchBar* s = Add<TSwitchBar>("+ Schalter", "#5");
    Connect();
    QTest::mouseClick(s->Switch(1), Qt::LeftButton);
    QTest::mouseClick(s->Switch(1), Qt::LeftButton);
    QTest::mouseClick(s->Switch(0), Qt::LeftButton);
    EXPECT_EQ(Receive(2), (Datagrams{"#5F1;", "#5F0;"}));
    EXPECT_TRUE(Quiet());
}

// Copies made with Ctrl+C and Ctrl+V in edit mode keep every setting, are
// listed as writers of their own channels and send there.
TEST_F(SendingTest, PastedCopiesSendToTheirOwnOutputs) {
    auto* b = Add<TPushButton>("+ Taster", "#5");
    b->SetDoubleNotify(true);
    auto* s = Add<TTextSender>("+ Zeichenausgabe", "#6");
    s->SetEditText(QStringLiteral("Hallo"));
    auto* bar = Add<TSwitchBar>("+ Schalter", "#7");
    bar->SetSwitchQty(3);
    bar->SetMode(TSwitchBar::ModeIndependent);
    bar->SetCaption(2, QStringLiteral("Drei"));
    std::vector<TElement*> copies;
    int y = 0;
    for (TElement* e : std::vector<TElement*>{b, s, bar}) {
        e->SetPosY(y);
        QTest::mouseClick(e->EditComp, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(form->Sheets.Current(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(form->Sheets.Current(), Qt::Key_V, Qt::ControlModifier);
        TElement* copy = form->Sheets.Current()->ElementList.back();
        ASSERT_NE(copy, e);
        ASSERT_EQ(copy->metaObject(), e->metaObject());
        copy->SetSource(QStringLiteral("#1%1").arg(e->Source.mid(1)));
        copy->SetPosX(300);
        copy->SetPosY(y);
        copies.push_back(copy);
        y += 80;
    }
    QTest::mouseClick(form->Button6, Qt::LeftButton); // "Kanalliste"
    ASSERT_NE(form->ChannelList, nullptr);
    std::vector<int> written;
    for (const TChannelSet* set : form->ChannelList->OutSets.Sets)
        written.push_back(set->ChannelNo);
    EXPECT_EQ(written, (std::vector<int>{5, 6, 7, 15, 16, 17}));
    EXPECT_TRUE(form->ChannelList->InSets.Sets.empty());

    Connect();
    auto* button = static_cast<TPushButton*>(copies[0]);
    QTest::mousePress(button->Button(), Qt::LeftButton);
    QTest::mouseRelease(button->Button(), Qt::LeftButton);
    auto* text = static_cast<TTextSender*>(copies[1]);
    EXPECT_EQ(text->Edit()->text(), QStringLiteral("Hallo"));
    QTest::mouseClick(text->SendButton(), Qt::LeftButton);
    auto* switches = static_cast<TSwitchBar*>(copies[2]);
    EXPECT_EQ(switches->Switch(2)->Caption(), QStringLiteral("Drei"));
    QTest::mouseClick(switches->Switch(2), Qt::LeftButton);
    EXPECT_EQ(Receive(4), (Datagrams{"#15F1;", "#15F0;", "#16SHallo;", "#17F21;"}));
    EXPECT_TRUE(Quiet());
}

// In edit mode the handle lies over the control: a click selects the
// instrument and never reaches the control.
TEST_F(SendingTest, EditHandleCoversTheControls) {
    auto* b = Add<TPushButton>("+ Taster", "#5");
    auto* s = Add<TTextSender>("+ Zeichenausgabe", "#5");
    s->SetEditText(QStringLiteral("Hallo"));
    auto* bar = Add<TSwitchBar>("+ Schalter", "#5");
    const std::vector<std::pair<TElement*, QWidget*>> controls = {
        {b, b->Button()}, {s, s->Edit()}, {s, s->SendButton()}, {bar, bar->Switch(1)}};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i].first->SetPosX(40 + 250 * static_cast<int>(i));
        controls[i].first->SetPosY(30);
    }
    QTest::qWait(50);
    QWidget* canvas = form->Sheets.Current()->Canvas();
    for (const auto& [e, control] : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        const QPoint centre = control->mapTo(canvas, control->rect().center());
        QWidget* hit = canvas->childAt(centre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit, e->EditComp);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(canvas, centre));
        EXPECT_TRUE(Indicators(e).empty());
        EXPECT_FALSE(control->hasFocus());
    }
    EXPECT_EQ(s->Edit()->text(), QStringLiteral("Hallo"));
    EXPECT_FALSE(bar->Switch(1)->Pressed());
}

// --- --check ---

struct TCheckOut {
    int code;
    QString out;
};

TCheckOut Check(const QByteArray& Project) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("senden.tlrx"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(Project);
    f.close();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = CheckProject(file, out, err);
    std::rewind(out);
    QByteArray text;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0)
        text.append(buf, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(err);
    return {code, QString::fromUtf8(text)};
}

TEST(CheckSending, OutputsAreJudgedAsOneChannel) {
    const TCheckOut r = Check("PXSHEET\r\nname \"Bedienung\"\r\n"
                              "PXBUTTON\r\ndenom \"Start\"\r\nsource \"#05\"\r\n"
                              "PXBUTTON\r\ndenom \"Leer\"\r\n"
                              "PXBUTTON\r\ndenom \"Formel\"\r\nsource \"#5+1\"\r\n"
                              "PXSTRINGSEND\r\ndenom \"Text\"\r\nsource \"#25\"\r\n"
                              "edittext \"a;b\"\r\n"
                              "PXSWITCH\r\ndenom \"Modus\"\r\nsource \"5\"\r\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, QStringLiteral("Bedienung\tPXBUTTON\tStart\t#05\tOK\n"
                                    "Bedienung\tPXBUTTON\tLeer\t\tleer\n"
                                    "Bedienung\tPXBUTTON\tFormel\t#5+1\t"
                                    "Genau ein Kanal erwartet, z. B. #25\n"
                                    "Bedienung\tPXSTRINGSEND\tText\t#25\tOK\n"
                                    "Bedienung\tPXSWITCH\tModus\t5\t"
                                    "Genau ein Kanal erwartet, z. B. #25\n"));
}

} // namespace
