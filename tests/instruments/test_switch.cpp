#include "SendFixture.h"
#include "ProjectReader.h"
#include "SwitchBar.h"
#include "ProjectRecords.h"
#include "NumberRows.h"
#include "TextRows.h"
#include "Switch.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using Commands = std::vector<std::string>;

class SwitchTest : public SendFixture {
protected:
    static void SetUpTestSuite() {
        SendFixture::SetUpTestSuite();
        AddKindRecord<TSwitchBar>(*fileRecords);
    }
    // A shown bar on output Output with Qty switches in Mode.
    TSwitchBar* Shown(const char* Output, int Qty = 2, int Mode = TSwitchBar::ModeRadio) {
        auto* s = New<TSwitchBar>(Output);
        s->SetSwitchQty(Qty);
        s->SetMode(Mode);
        ShowSheet();
        return s;
    }
    static void Click(TSwitchBar* S, int I) { QTest::mouseClick(S->Switch(I), Qt::LeftButton); }
    static std::vector<bool> States(TSwitchBar* S) {
        std::vector<bool> r;
        for (int k = 0; k < S->SwitchQty(); ++k)
            r.push_back(S->Switch(k)->Pressed());
        return r;
    }
};

TEST_F(SwitchTest, NewBarIsARadioBarAusEin) {
    auto* s = New<TSwitchBar>("");
    EXPECT_EQ(s->Kind, 7);
    EXPECT_EQ(s->TypeName, QStringLiteral("PXSwitch"));
    EXPECT_EQ(s->SourceKind, SourceOutput);
    EXPECT_FALSE(s->CycleRefresh);
    EXPECT_EQ(s->size(), QSize(120, 50));
    EXPECT_EQ(s->GetBackColor(), 0xEEEEEE);
    EXPECT_EQ(RecordKeyOf(*fileRecords, *s), "PXSWITCH");
    EXPECT_EQ(s->PropertyList().RecordKey(), TSwitchBar::Properties().RecordKey());
    EXPECT_EQ(s->SwitchQty(), 2);
    int mode = -1, orientation = -1;
    mode = s->GetMode();
    orientation = s->GetOrientation();
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(orientation, 0);
    EXPECT_EQ(s->Switch(0)->Caption(), QStringLiteral("Aus"));
    EXPECT_EQ(s->Switch(1)->Caption(), QStringLiteral("Ein"));
    EXPECT_EQ(States(s), (std::vector<bool>{true, false}));
    EXPECT_EQ(s->Switch(0)->Style(), 1);
    EXPECT_EQ(s->Switch(1)->Style(), 2);
    EXPECT_EQ(s->Switch(0)->geometry(), QRect(6, 6, 54, 38));
    EXPECT_EQ(s->Switch(1)->geometry(), QRect(60, 6, 54, 38));
    for (int k = 0; k < TSwitchBar::MaxSwitches; ++k)
        EXPECT_EQ(s->Switch(k)->isHidden(), k >= 2) << k;
}

TEST_F(SwitchTest, SwitchesShareTheInnerSpaceLeftToRightOrTopToBottom) {
    const struct {
        int qty;
        bool vert;
        int size; // width or height of the bar
        std::vector<int> starts, lengths;
    } cases[] = {
        {3, false, 120, {6, 42, 78}, {36, 36, 36}},
        {5, false, 120, {6, 28, 50, 72, 93}, {22, 22, 22, 21, 21}},
        {1, false, 120, {6}, {108}},
        {3, true, 100, {6, 36, 65}, {30, 29, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qty << (c.vert ? " vertical" : " horizontal"));
        auto* s = New<TSwitchBar>("");
        s->SetSwitchQty(c.qty);
        if (c.vert) {
            s->SetOrientation(1);
            s->SetSizeW(120);
            s->SetSizeH(c.size);
            s->PanelResize();
        }
        for (int k = 0; k < c.qty; ++k) {
            const QRect g = s->Switch(k)->geometry();
            EXPECT_EQ(c.vert ? g.top() : g.left(), c.starts[k]) << k;
            EXPECT_EQ(c.vert ? g.height() : g.width(), c.lengths[k]) << k;
            EXPECT_EQ(c.vert ? g.width() : g.height(), c.vert ? 108 : 38) << k;
            EXPECT_FALSE(s->Switch(k)->isHidden());
        }
        for (int k = c.qty; k < TSwitchBar::MaxSwitches; ++k)
            EXPECT_TRUE(s->Switch(k)->isHidden()) << k;
        delete s;
    }
}

TEST_F(SwitchTest, SwitchCountIsClamped) {
    auto* s = New<TSwitchBar>("");
    for (const auto& [in, out] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {11, 10}, {7, 7}}) {
        s->SetSwitchQty(in);
        EXPECT_EQ(s->SwitchQty(), out) << in;
    }
}

TEST_F(SwitchTest, OrientationRestacksTheSwitchesAtTheirSize) {
    auto* s = New<TSwitchBar>("");
    s->SetPosX(30);
    s->SetPosY(40);
    s->SetOrientation(1);
    EXPECT_TRUE(s->IsVert());
    EXPECT_EQ(s->geometry(), QRect(30, 40, 66, 88));
    EXPECT_EQ(s->Switch(0)->geometry(), QRect(6, 6, 54, 38));
    EXPECT_EQ(s->Switch(1)->geometry(), QRect(6, 44, 54, 38));
    s->SetOrientation(1); // unchanged: nothing happens
    EXPECT_EQ(s->size(), QSize(66, 88));
    s->SetOrientation(0);
    EXPECT_EQ(s->geometry(), QRect(30, 40, 120, 50));
    EXPECT_EQ(s->Switch(1)->geometry(), QRect(60, 6, 54, 38));
}

TEST_F(SwitchTest, CaptionLineGrowsAndShrinksTheBar) {
    auto* s = New<TSwitchBar>("#5");
    s->SetDenom(QStringLiteral("Pumpe"));
    const int c = s->CaptionLabel()->fontMetrics().height() + 4;
    const struct {
        bool denom, source;
        const char* caption;
    } cases[] = {
        {true, false, "Pumpe"}, {true, true, "Pumpe=#5"}, {false, true, "=#5"}, {false, false, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caption);
        s->SetShowDenom(k.denom);
        s->SetShowSource(k.source);
        const bool shown = k.denom || k.source;
        EXPECT_EQ(s->CaptionLabel()->text(), QString::fromUtf8(k.caption));
        EXPECT_EQ(s->CaptionHeight(), shown ? c : 0);
        EXPECT_EQ(s->height(), 50 + (shown ? c : 0));
        EXPECT_EQ(s->Switch(0)->geometry(), QRect(6, 6 + (shown ? c : 0), 54, 38));
        EXPECT_EQ(s->CaptionLabel()->isHidden(), !shown);
        if (shown) {
            EXPECT_EQ(s->CaptionLabel()->pos(), QPoint(10, 8));
        }
    }
    // Turned vertical with the caption: the caption stays on top.
    s->SetShowDenom(true);
    s->SetOrientation(1);
    EXPECT_EQ(s->size(), QSize(66, 88 + c));
    EXPECT_EQ(s->Switch(1)->geometry(), QRect(6, 44 + c, 54, 38));
}

TEST_F(SwitchTest, RadioBarSendsTheIndexOfTheSwitchDown) {
    auto* s = Shown("#5");
    Run();
    Click(s, 1);
    EXPECT_EQ(ports.Take(), Commands{"#5F1;"});
    EXPECT_EQ(States(s), (std::vector<bool>{false, true}));
    EXPECT_EQ(s->Selected(), 1);
    EXPECT_EQ(Indicators(s), std::vector<TColor>{clGreen});
    // The switch already down: no command, no indicator.
    Click(s, 1);
    EXPECT_TRUE(ports.commands.empty());
    EXPECT_EQ(Indicators(s).size(), 1u);
    Click(s, 0);
    EXPECT_EQ(ports.Take(), Commands{"#5F0;"});
    EXPECT_EQ(States(s), (std::vector<bool>{true, false}));
}

TEST_F(SwitchTest, EachModeSendsItsValueText) {
    const struct {
        const char* name;
        int mode, qty;
        std::vector<int> clicks;
        Commands sent;
        std::vector<bool> states;
    } cases[] = {
        {"radio, ten switches", 0, 10, {9, 2}, {"#5F9;", "#5F2;"},
         {false, false, true, false, false, false, false, false, false, false}},
        {"independent, third switch", 1, 3, {2, 2}, {"#5F21;", "#5F20;"}, {true, false, false}},
        {"independent, switch 0 down from the start", 1, 2, {0, 0}, {"#5F00;", "#5F01;"},
         {true, false}},
        {"dip", 2, 4, {2, 0}, {"#5F5;", "#5F4;"}, {false, false, true, false}},
        {"dip, all ten", 2, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {"#5F3;", "#5F7;", "#5F15;", "#5F31;", "#5F63;", "#5F127;", "#5F255;", "#5F511;",
          "#5F1023;"},
         std::vector<bool>(10, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = Shown("#5", c.qty, c.mode);
        Run();
        for (const int i : c.clicks)
            Click(s, i);
        EXPECT_EQ(ports.Take(), c.sent);
        EXPECT_EQ(States(s), c.states);
        EXPECT_EQ(Indicators(s), std::vector<TColor>(c.clicks.size(), clGreen));
        delete s;
    }
}

TEST_F(SwitchTest, ModeChangeKeepsTheStates) {
    auto* s = Shown("#5", 4);
    Run();
    Click(s, 1); // radio: 1 down
    s->SetMode(TSwitchBar::ModeDip);
    EXPECT_EQ(States(s), (std::vector<bool>{false, true, false, false}));
    Click(s, 2);
    EXPECT_EQ(ports.Take(), (Commands{"#5F1;", "#5F6;"}));
    // Back to radio: the switch that was selected goes up, the others stay.
    s->SetMode(TSwitchBar::ModeRadio);
    Click(s, 3);
    EXPECT_EQ(ports.Take(), Commands{"#5F3;"});
    EXPECT_EQ(States(s), (std::vector<bool>{false, false, true, true}));
}

TEST_F(SwitchTest, StatesChangeEvenWhenNothingCanBeSent) {
    const struct {
        const char* output;
        bool connected;
        TColor indicator;
    } cases[] = {{"#5", false, clYellow}, {"#5+1", true, clRed}, {"", true, clRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        for (const int mode : {0, 1, 2}) {
            auto* s = Shown(c.output, 3, mode);
            Run(c.connected);
            Click(s, 2);
            EXPECT_TRUE(ports.commands.empty());
            EXPECT_TRUE(s->Switch(2)->Pressed()) << mode;
            EXPECT_EQ(Indicators(s), std::vector<TColor>{c.indicator});
            delete s;
        }
    }
}

TEST_F(SwitchTest, TwoQuickClicksAreTwoClicks) {
    auto* s = Shown("#5", 3, TSwitchBar::ModeIndependent);
    Run();
    QTest::mouseClick(s->Switch(1), Qt::LeftButton);
    // The second press of a double click comes as a press and a double click.
    QTest::mousePress(s->Switch(1), Qt::LeftButton);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5),
                    s->Switch(1)->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(s->Switch(1), &dbl);
    QTest::mouseRelease(s->Switch(1), Qt::LeftButton);
    EXPECT_EQ(ports.Take(), (Commands{"#5F11;", "#5F10;"}));
    // A release outside the switch is no click; nor is the right button.
    QTest::mousePress(s->Switch(1), Qt::LeftButton);
    QTest::mouseRelease(s->Switch(1), Qt::LeftButton, {}, QPoint(-3, 5));
    QTest::mouseClick(s->Switch(1), Qt::RightButton);
    EXPECT_TRUE(ports.commands.empty());
}

TEST_F(SwitchTest, RaisedAndSunkenLooks) {
    auto* s = New<TSwitchBar>("");
    s->SetCaption(0, QString()); // no caption in the way
    TSwitch* up = s->Switch(1);
    TSwitch* down = s->Switch(0);
    for (TSwitch* sw : {up, down})
        sw->SetCaption(QString());
    ASSERT_EQ(up->size(), QSize(54, 38));
    const QImage u = up->Image();
    auto grey = [](int g) { return QColor(g, g, g); };
    // u = trunc(36 * 0.4) = 14 rows from 245 down to 221, then 220 to 205.
    const struct {
        int x, y;
        QColor c;
    } upPixels[] = {
        {0, 0, Qt::white},       {52, 0, Qt::white},       {0, 36, Qt::white},
        {53, 0, grey(0xA0)},     {53, 36, grey(0xA0)},     {53, 37, grey(0xA0)},
        {0, 37, grey(0xA0)},     {1, 1, grey(245)},        {52, 1, grey(245)},
        {1, 14, grey(221)},      {1, 15, grey(220)},       {1, 36, grey(205)},
        {1, 25, grey(220 - 15 * 10 / 21)},
    };
    for (const auto& p : upPixels)
        EXPECT_EQ(u.pixelColor(p.x, p.y), p.c) << p.x << "," << p.y;

    const QImage d = down->Image();
    const struct {
        int x, y;
        TColor c;
    } downPixels[] = {
        {0, 0, 0xB09C82},  {52, 0, 0xB09C82},  {0, 36, 0xB09C82},  {53, 0, 0xF5EDE2},
        {53, 37, 0xF5EDE2}, {0, 37, 0xF5EDE2}, {1, 1, 0xB8A78F},   {51, 1, 0xB8A78F},
        {1, 35, 0xB8A78F}, {52, 1, 0xEBDBC7},  {52, 36, 0xEBDBC7}, {1, 36, 0xEBDBC7},
        {2, 2, 0xFAB387},  {51, 35, 0xFAB387},
    };
    for (const auto& p : downPixels)
        EXPECT_EQ(FromQColor(d.pixelColor(p.x, p.y)), p.c) << p.x << "," << p.y;

    // The caption is drawn centred in the font's colour.
    TElementFont f;
    f.Color = 0x0000FF;
    f.Size = 14;
    s->SetFont(f);
    up->SetCaption(QStringLiteral("HH"));
    const QImage withText = up->Image();
    bool red = false;
    for (int x = 0; x < 54; ++x)
        red = red || (withText.pixelColor(x, 19).red() > 200 && withText.pixelColor(x, 19).green() < 80);
    EXPECT_TRUE(red);
    TElementFont got;
    got = s->GetFont();
    EXPECT_EQ(got, f);
    EXPECT_EQ(s->Switch(9)->SwitchFont(), f);
}

void Configure(TSwitchBar* s, int i) {
    s->SetDenom(QStringLiteral("Leiste %1").arg(i));
    s->SetSource(QStringLiteral("#%1").arg(i + 1));
    s->SetShowDenom(i == 1);
    s->SetShowSource(i == 2);
    s->SetOrientation(i == 2 ? 1 : 0);
    s->SetMode(i);
    s->SetPosX(10 * i);
    s->SetPosY(100 * i);
    s->SetSwitchQty(3 + i);
    for (int k = 0; k < 3 + i; ++k)
        s->SetCaption(k, QStringLiteral("S%1.%2").arg(i).arg(k));
    s->SetBackColor(0x0A0B0C * (i + 1));
}

TEST_F(SwitchTest, RecordWritesExactlyTheCaptionsInUse) {
    for (int i = 0; i < 3; ++i)
        Configure(New<TSwitchBar>(""), i);
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    const QStringList records =
        QString::fromUtf8(before).split(QStringLiteral("PXSWITCH\r\n")).mid(1);
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QStringList keys;
        for (const QString& l : records[i].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            keys << l.split(QLatin1Char(' ')).first();
        QStringList expected{"denom", "source", "showDenom", "showSource", "orientation", "mode",
                             "position", "size", "switchQty"};
        for (int k = 0; k < 3 + i; ++k)
            expected << QStringLiteral("caption%1").arg(k);
        expected << "font" << "bckGndColor" << "frameColor" << "framewidth";
        EXPECT_EQ(keys, expected);
    }
    EXPECT_TRUE(before.contains("orientation vert\r\nmode dipSwitch\r\n"));
    EXPECT_TRUE(before.contains("orientation horz\r\nmode switchbar\r\n"));
    EXPECT_TRUE(before.contains("mode xor\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("schalter.tlrx"));
    ASSERT_TRUE(SaveProjectFile(projectFile, Sheets, *fileRecords).Ok);
    Sheets.Current()->ClearElements();
    Sheets.FirstPending = true;
    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 3u);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);

    auto* s = static_cast<TSwitchBar*>(Sheets.Current()->ElementList[2]);
    EXPECT_EQ(s->SwitchQty(), 5);
    EXPECT_TRUE(s->IsVert());
    EXPECT_EQ(s->Switch(4)->Caption(), QStringLiteral("S2.4"));
    // States are not saved: switch 0 down, the others up.
    EXPECT_EQ(States(s), (std::vector<bool>{true, false, false, false, false}));
    auto* tall = static_cast<TSwitchBar*>(Sheets.Current()->ElementList[1]);
    EXPECT_GT(tall->CaptionHeight(), 0);
    EXPECT_EQ(tall->height(), 50 + tall->CaptionHeight());
    EXPECT_EQ(tall->Switch(0)->height(), 38); // the caption line came on top
}

TEST_F(SwitchTest, CaptionsBeyondTheCountAreIgnoredWhenRead) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fremd.tlrx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PXSHEET\r\nname \"Blatt 1\"\r\n"
            "PXSWITCH\r\nsource \"#5\"\r\nswitchQty 30\r\ncaption0 \"A\"\r\ncaption9 \"J\"\r\n"
            "PXSWITCH\r\ncaption1 \"B\"\r\ncaption2 \"C\"\r\nswitchQty 2\r\nmode \"dip\"\r\n");
    f.close();
    const QString projectFile = file;
    Sheets.FirstPending = true;
    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 2u);
    auto* ten = static_cast<TSwitchBar*>(Sheets.Current()->ElementList[0]);
    EXPECT_EQ(ten->SwitchQty(), 10);
    EXPECT_EQ(ten->Switch(0)->Caption(), QStringLiteral("A"));
    EXPECT_EQ(ten->Switch(9)->Caption(), QStringLiteral("J"));
    auto* two = static_cast<TSwitchBar*>(Sheets.Current()->ElementList[1]);
    EXPECT_EQ(two->Switch(1)->Caption(), QStringLiteral("B"));
    EXPECT_TRUE(two->Switch(2)->Caption().isEmpty());
    int mode = -1;
    mode = two->GetMode();
    EXPECT_EQ(mode, 0);
}

TEST_F(SwitchTest, CopyTakesCountCaptionsAndMode) {
    auto* s = New<TSwitchBar>("");
    Configure(s, 2);
    auto* c = static_cast<TSwitchBar*>(s->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->SwitchQty(), 5);
    EXPECT_TRUE(c->IsVert());
    EXPECT_EQ(c->size(), s->size());
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(c->Switch(k)->Caption(), s->Switch(k)->Caption()) << k;
    int mode = -1;
    mode = c->GetMode();
    EXPECT_EQ(mode, 2);
    ShowSheet();
    Run();
    Click(c, 1);
    EXPECT_EQ(ports.Take(), Commands{"#3F3;"});
}

TEST_F(SwitchTest, ListingShowsTheCaptionRowsOfTheBarOnShow) {
    auto* four = New<TSwitchBar>("");
    four->SetSwitchQty(4);
    auto* two = New<TSwitchBar>("");
    ShowEditor(four);
    const auto& rows = editor.Rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(static_cast<TTitleRow*>(rows[0])->Label()->text(), QStringLiteral("Schalterleiste"));
    auto* orientation = dynamic_cast<TChoiceBox*>(rows[5]);
    auto* mode = dynamic_cast<TChoiceBox*>(rows[6]);
    auto* size = dynamic_cast<TIntPair*>(rows[9]);
    auto* qty = dynamic_cast<TIntField*>(rows[11]);
    ASSERT_TRUE(orientation && mode && size && qty);
    EXPECT_EQ(mode->ComboBox()->itemText(2), QStringLiteral("DIP-Schalter"));
    // The caption rows of the bar on show.
    auto captions = [&] {
        std::vector<TTextField*> r;
        for (int k = 0; k < 10; ++k)
            r.push_back(dynamic_cast<TTextField*>(editor.Rows().at(12 + k)));
        return r;
    };
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(captions()[k], nullptr);
        EXPECT_EQ(captions()[k]->Label()->text(), QStringLiteral("Beschriftung (=%1)").arg(k));
    }
    auto shownCaptions = [&] {
        int n = 0;
        for (TTextField* r : captions())
            n += r->isHidden() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(shownCaptions(), 4);
    // Saving the other bar leaves the editor's rows alone.
    (void)ProjectText(Sheets, *fileRecords);
    EXPECT_EQ(shownCaptions(), 4);
    EXPECT_GT(captions()[3]->y(), captions()[2]->y());

    qty->Edit()->setText(QStringLiteral("6"));
    emit qty->Edit()->editingFinished();
    EXPECT_EQ(four->SwitchQty(), 6);
    EXPECT_EQ(shownCaptions(), 6);
    captions()[5]->Edit()->setText(QStringLiteral("Sechs"));
    emit captions()[5]->Edit()->editingFinished();
    EXPECT_EQ(four->Switch(5)->Caption(), QStringLiteral("Sechs"));

    orientation->ComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(four->IsVert());
    EXPECT_EQ(size->Edit(1)->text(), QString::number(four->height()));

    // The other bar gets rows of its own.
    ShowEditor(two);
    EXPECT_EQ(shownCaptions(), 2);
    EXPECT_EQ(captions()[5]->Edit()->text(), QString());
}

} // namespace
