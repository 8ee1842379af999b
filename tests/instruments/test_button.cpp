#include "SendFixture.h"
#include "ProjectReader.h"
#include "PushButton.h"
#include "ProjectRecords.h"
#include "TextRows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Commands = std::vector<std::string>;

class ButtonTest : public SendFixture {
protected:
    static void SetUpTestSuite() {
        SendFixture::SetUpTestSuite();
        AddKindRecord<TPushButton>(*fileRecords);
    }
    // A shown button with output Output; in "Ein-Aus-Signal" mode if OnOff.
    TPushButton* Shown(const char* Output, bool OnOff = false) {
        auto* b = New<TPushButton>(Output);
        b->SetDoubleNotify(OnOff);
        ShowSheet();
        return b;
    }
};

TEST_F(ButtonTest, NewButtonIsAGreyPanelWithAStartButton) {
    auto* b = New<TPushButton>("");
    EXPECT_EQ(b->Kind, 8);
    EXPECT_EQ(b->TypeName, QStringLiteral("PXButton"));
    EXPECT_EQ(b->SourceKind, SourceOutput);
    EXPECT_FALSE(b->CycleRefresh);
    EXPECT_EQ(b->size(), QSize(100, 50));
    EXPECT_EQ(b->GetBackColor(), 0x707070);
    EXPECT_EQ(b->FrameWidth, 6);
    EXPECT_EQ(b->FrameColor, clSilver);
    EXPECT_EQ(RecordKeyOf(*fileRecords, *b), "PXBUTTON");
    EXPECT_EQ(b->PropertyList().RecordKey(), TPushButton::Properties().RecordKey());
    // Over the frame's inner edge by one pixel all round.
    EXPECT_EQ(b->Button()->geometry(), QRect(5, 5, 90, 40));
    b->SetFrameWidth(2);
    EXPECT_EQ(b->Button()->geometry(), QRect(1, 1, 98, 48));
    bool on = true;
    on = b->GetDoubleNotify();
    EXPECT_FALSE(on);
}

TEST_F(ButtonTest, CaptionShowsNameAndOutputAsChosen) {
    auto* b = static_cast<TPushButton*>(TElement::Make<TPushButton>(Sheets.Current()->Canvas()));
    // Until the first change of name, output or either flag.
    EXPECT_EQ(b->Button()->text(), QStringLiteral("Start"));
    const struct {
        bool name, source;
        const char* denom;
        const char* caption;
    } cases[] = {
        {false, false, "Pumpe", ""},          {true, false, "Pumpe", "Pumpe"},
        {false, true, "Pumpe", "=#5"},        {true, true, "Pumpe", "Pumpe =#5"},
        {true, false, "Ein & Aus", "Ein && Aus"}, // shown as "Ein & Aus"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        b->SetDenom(QString::fromUtf8(c.denom));
        b->SetSource(QStringLiteral("#5"));
        b->SetShowDenom(c.name);
        b->SetShowSource(c.source);
        EXPECT_EQ(b->Button()->text(), QString::fromUtf8(c.caption));
    }
}

// A click in the normal mode: the command, the indicator, the writer list.
TEST_F(ButtonTest, ClickSendsOneOrTellsWhyNot) {
    const struct {
        const char* output;
        bool connected, portsAccept;
        Commands sent;
        TColor indicator;
    } cases[] = {
        {"#5", true, true, {"#5F1;"}, clGreen},
        {"#05", true, true, {"#5F1;"}, clGreen},   // no leading zeros
        {"#999", true, true, {"#999F1;"}, clGreen},
        {"#5", false, true, {}, clYellow},          // not connected
        {"#5", true, false, {}, clYellow},          // every port refused it
        {"", true, true, {}, clRed},
        {"#5+1", true, true, {}, clRed},
        {"Pumpe", true, true, {}, clRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        auto* b = Shown(c.output);
        Run(c.connected);
        ports.accept = c.portsAccept;
        QTest::mousePress(b->Button(), Qt::LeftButton);
        EXPECT_TRUE(ports.commands.empty()) << "nothing on the press";
        QTest::mouseRelease(b->Button(), Qt::LeftButton);
        EXPECT_EQ(ports.commands, c.sent);
        EXPECT_EQ(Indicators(b), std::vector<TColor>{c.indicator});
        if (!c.sent.empty()) {
            EXPECT_EQ(ports.channels, std::vector<int>{b->OutChannel});
        }
        ports.Take();
        delete b;
        ChannelStore().Connected.store(false);
    }
}

TEST_F(ButtonTest, OutputIsWrittenNotRead) {
    auto* b = New<TPushButton>("#12");
    Run();
    EXPECT_TRUE(ChannelStore().Channels[12].Writers.Contains(b));
    EXPECT_EQ(ChannelStore().Channels[12].Readers.Count(), 0);
    EXPECT_EQ(b->OutChannel, 12);
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonSendsLikeAClick) {
    for (const bool onOff : {false, true}) {
        SCOPED_TRACE(onOff);
        auto* b = Shown("#5", onOff);
        Run();
        b->Button()->setFocus();
        QTest::keyClick(b->Button(), Qt::Key_Space);
        EXPECT_EQ(ports.Take(), onOff ? Commands{} : Commands{"#5F1;"});
        delete b;
    }
}

TEST_F(ButtonTest, OnOffModeSendsOnPressAndOnReleaseWithAnyMouseButton) {
    for (const Qt::MouseButton mb : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(mb);
        auto* b = Shown("#5", true);
        Run();
        QTest::mousePress(b->Button(), mb);
        EXPECT_EQ(ports.Take(), Commands{"#5F1;"});
        EXPECT_EQ(Indicators(b), std::vector<TColor>{clGreen});
        EXPECT_TRUE(b->Held());
        // The click that follows the left button's release sends nothing.
        QTest::mouseRelease(b->Button(), mb);
        EXPECT_EQ(ports.Take(), Commands{"#5F0;"});
        EXPECT_EQ(Indicators(b), (std::vector<TColor>{clGreen, clGreen}));
        EXPECT_FALSE(b->Held());
        delete b;
    }
}

TEST_F(ButtonTest, OnOffModeReportsEachHalfWhenNothingGoesOut) {
    auto* b = Shown("#5", true);
    Run(false);
    QTest::mousePress(b->Button(), Qt::LeftButton);
    QTest::mouseRelease(b->Button(), Qt::LeftButton);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(Indicators(b), (std::vector<TColor>{clYellow, clYellow}));

    b->SetSource(QStringLiteral("#5+1"));
    Run();
    QTest::mousePress(b->Button(), Qt::RightButton);
    QTest::mouseRelease(b->Button(), Qt::RightButton);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(Indicators(b), (std::vector<TColor>{clYellow, clYellow, clRed, clRed}));
}

TEST_F(ButtonTest, SecondMouseButtonDuringAPressChangesNothing) {
    auto* b = Shown("#5", true);
    Run();
    QTest::mousePress(b->Button(), Qt::LeftButton);
    // The event of the second press carries both buttons; its release still
    // has the left one down.
    QMouseEvent rightDown(QEvent::MouseButtonPress, QPointF(10, 10), b->Button()->mapToGlobal(QPointF(10, 10)),
                          Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(b->Button(), &rightDown);
    QMouseEvent rightUp(QEvent::MouseButtonRelease, QPointF(10, 10), b->Button()->mapToGlobal(QPointF(10, 10)),
                        Qt::RightButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b->Button(), &rightUp);
    EXPECT_EQ(ports.Take(), Commands{"#5F1;"});
    QTest::mouseRelease(b->Button(), Qt::LeftButton);
    EXPECT_EQ(ports.Take(), Commands{"#5F0;"});
}

TEST_F(ButtonTest, DoubleClickIsTwoPresses) {
    auto* b = Shown("#5", true);
    Run();
    QTest::mousePress(b->Button(), Qt::LeftButton);
    QTest::mouseRelease(b->Button(), Qt::LeftButton);
    // The second press comes as a press and a double click.
    QTest::mousePress(b->Button(), Qt::LeftButton);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10),
                    b->Button()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(b->Button(), &dbl);
    QTest::mouseRelease(b->Button(), Qt::LeftButton);
    EXPECT_EQ(ports.Take(), (Commands{"#5F1;", "#5F0;", "#5F1;", "#5F0;"}));
}

// A press must end with exactly one 0 whichever way it ends; the release
// that may still come afterwards sends nothing more.
TEST_F(ButtonTest, EveryWayAPressEndsSendsExactlyOneZero) {
    const struct {
        const char* way;
        std::function<void(TPushButton*)> end;
    } cases[] = {
        {"release", [](TPushButton* b) { QTest::mouseRelease(b->Button(), Qt::LeftButton); }},
        {"focus to the next control",
         [](TPushButton* b) { QTest::keyClick(b->Button(), Qt::Key_Tab); }},
        {"another window activated",
         [](TPushButton*) {
             auto* other = new QWidget;
             other->setAttribute(Qt::WA_DeleteOnClose);
             other->show();
             other->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(other));
             other->close();
         }},
        {"sheet hidden", [](TPushButton*) { Sheets.Current()->hide(); }},
        {"button hidden", [](TPushButton* b) { b->hide(); }},
        {"run ends", [](TPushButton* b) { b->RunEnding(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        auto* b = Shown("#5", true);
        New<TPushButton>("#6")->show(); // something to take the focus
        Run();
        QTest::mousePress(b->Button(), Qt::LeftButton);
        ASSERT_EQ(ports.Take(), Commands{"#5F1;"});
        c.end(b);
        EXPECT_EQ(ports.Take(), Commands{"#5F0;"});
        EXPECT_FALSE(b->Held());
        QTest::mouseRelease(b->Button(), Qt::LeftButton);
        b->RunEnding();
        EXPECT_TRUE(ports.Take().empty());
        Sheets.Current()->ClearElements();
    }
}

TEST_F(ButtonTest, PressThatSentNothingEndsQuietly) {
    auto* b = Shown("#5", true);
    Run(false);
    QTest::mousePress(b->Button(), Qt::LeftButton);
    ASSERT_EQ(Indicators(b).size(), 1u);
    ChannelStore().Connected.store(true); // the run begins meanwhile
    Sheets.Current()->hide();
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(Indicators(b).size(), 1u);
}

TEST_F(ButtonTest, ButtonDeletedWhileHeldLetsGo) {
    auto* b = Shown("#5", true);
    Run();
    QTest::mousePress(b->Button(), Qt::LeftButton);
    delete b;
    EXPECT_EQ(ports.Take(), (Commands{"#5F1;", "#5F0;"}));
}

void Configure(TPushButton* b, int i) {
    b->SetDenom(QStringLiteral("Taste %1").arg(i));
    b->SetSource(QStringLiteral("#%1").arg(i + 1));
    b->SetShowDenom(i % 2 == 0);
    b->SetShowSource(i > 0);
    b->SetDoubleNotify(i == 1);
    b->SetPosX(10 * i);
    b->SetPosY(20 + i);
    b->SetSizeW(90 + i);
    b->SetSizeH(40 + i);
    TElementFont f;
    f.Name = QStringLiteral("Liberation Sans");
    f.Size = 12 + i;
    f.Color = 0x0000FF;
    f.Bold = true;
    b->SetFont(f);
    b->SetFrameColor(0x112233 * (i + 1));
    b->SetFrameWidth(3 + i);
}

TEST_F(ButtonTest, RecordRoundTripsInItsKeyOrder) {
    for (int i = 0; i < 3; ++i)
        Configure(New<TPushButton>(""), i);
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    QStringList keys;
    for (const QByteArray& l : before.split('\n').mid(1, 11))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXBUTTON", "denom", "source", "showDenom", "showSource",
                                 "position", "size", "doubleNotify", "font", "frameColor",
                                 "framewidth"}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("taster.tlrx"));
    ASSERT_TRUE(SaveProjectFile(projectFile, Sheets, *fileRecords).Ok);
    Sheets.Current()->ClearElements();
    Sheets.FirstPending = true;
    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 3u);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);

    auto* b = static_cast<TPushButton*>(Sheets.Current()->ElementList[1]);
    bool on = false;
    on = b->GetDoubleNotify();
    EXPECT_TRUE(on);
    EXPECT_EQ(b->Button()->text(), QStringLiteral("=#2")); // "Start" is gone
    EXPECT_EQ(b->Button()->geometry(), QRect(3, 3, 91 - 8 + 2, 41 - 8 + 2));
    EXPECT_EQ(b->Button()->font().pointSize(), 13);
    EXPECT_TRUE(b->Button()->font().bold());
    EXPECT_EQ(b->Button()->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

TEST_F(ButtonTest, CopyTakesEverySetting) {
    auto* b = New<TPushButton>("");
    Configure(b, 1);
    auto* c = static_cast<TPushButton*>(b->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Source, QStringLiteral("#2"));
    EXPECT_EQ(c->Button()->text(), b->Button()->text());
    EXPECT_EQ(c->size(), b->size());
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    bool on = false;
    on = c->GetDoubleNotify();
    EXPECT_TRUE(on);
    // Pressing the copy sends to its own output.
    ShowSheet();
    Run();
    QTest::mousePress(c->Button(), Qt::LeftButton);
    QTest::mouseRelease(c->Button(), Qt::LeftButton);
    EXPECT_EQ(ports.Take(), (Commands{"#2F1;", "#2F0;"}));
}

TEST_F(ButtonTest, ListingEditsTheButton) {
    auto* b = New<TPushButton>("");
    ShowEditor(b);
    const auto& rows = RowsOf(TPushButton::Properties());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(static_cast<TTitleRow*>(rows[0])->Label()->text(), QStringLiteral("Taster"));
    auto* name = dynamic_cast<TTextChoiceField*>(rows[2]);
    auto* out = dynamic_cast<TOutputChoiceField*>(rows[3]);
    auto* onOff = dynamic_cast<TChoiceField*>(rows[8]);
    ASSERT_TRUE(name && out && onOff);
    EXPECT_EQ(out->palette().color(QPalette::Window), QColor(0xDF, 0xFE, 0xDC));
    EXPECT_EQ(onOff->Label()->text(), QStringLiteral("Ein-Aus-Signal"));
    EXPECT_EQ(onOff->CheckBox()->text(), QStringLiteral("Aktiv"));
    EXPECT_NE(dynamic_cast<TDescriptionRow*>(rows[14]), nullptr);

    onOff->CheckBox()->click();
    bool on = false;
    on = b->GetDoubleNotify();
    EXPECT_TRUE(on);
    out->Edit()->setText(QStringLiteral("#7"));
    emit out->Edit()->editingFinished();
    out->CheckBox()->click();
    EXPECT_EQ(b->Source, QStringLiteral("#7"));
    EXPECT_EQ(b->Button()->text(), QStringLiteral("=#7"));
}

} // namespace
