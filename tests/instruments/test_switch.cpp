/*
 * Tests a bar of one to ten switches that sends its setting to a device channel as a number after
 * F, for example #5F1; for channel 5. What the number says depends on the mode: the index of the
 * switch down, the index of the clicked switch followed by its state, or all states read as a
 * binary number. The sending tests show a bar, call run(), click, and compare commands, switch
 * states and indicator colours. ports.take() empties the command list, while the colours add up
 * per bar. Other tests cover layout, painting, the project record, cloning and the property
 * editor.
 */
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
    // Called by gtest in place of the base version it hides, so the base set-up has to be started
    // from here before the kind is added to fileRecords.
    static void SetUpTestSuite() {
        SendFixture::SetUpTestSuite();
        addKindRecord<SwitchBar>(*fileRecords);
    }
    // A shown bar on output Output with Qty switches in Mode.
    SwitchBar* shown(const char* output, int qty = 2, int mode = SwitchBar::ModeRadio) {
        auto* s = makeNew<SwitchBar>(output);
        s->setSwitchQty(qty);
        s->setMode(mode);
        showSheet();
        return s;
    }
    // Without a position QTest clicks the middle of the widget, so this works for any switch size.
    static void click(SwitchBar* S, int I) { QTest::mouseClick(S->switchAt(I), Qt::LeftButton); }
    // Covers the switches in use; the bar owns maxSwitches of them, and those past switchQty() are
    // hidden.
    static std::vector<bool> states(SwitchBar* S) {
        std::vector<bool> r;
        for (int k = 0; k < S->switchQty(); ++k)
            r.push_back(S->switchAt(k)->pressed());
        return r;
    }
};

TEST_F(SwitchTest, NewBarIsARadioBarAusEin) {
    auto* s = makeNew<SwitchBar>("");
    EXPECT_EQ(s->kind, 7);
    EXPECT_EQ(s->typeName, QStringLiteral("PXSwitch"));
    EXPECT_EQ(s->sourceKind, SourceOutput);
    EXPECT_FALSE(s->cycleRefresh);
    EXPECT_EQ(s->size(), QSize(120, 50));
    EXPECT_EQ(s->getBackColor(), 0xEEEEEE);
    EXPECT_EQ(recordKeyOf(*fileRecords, *s), "PXSWITCH");
    EXPECT_EQ(s->propertyList().recordKey(), SwitchBar::properties().recordKey());
    EXPECT_EQ(s->switchQty(), 2);
    int mode = -1, orientation = -1;
    mode = s->getMode();
    orientation = s->getOrientation();
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(orientation, 0);
    EXPECT_EQ(s->switchAt(0)->caption(), QStringLiteral("Aus"));
    EXPECT_EQ(s->switchAt(1)->caption(), QStringLiteral("Ein"));
    // A new bar starts with switch 0 down. The bevel style goes with the state: 1 for down, 2 for
    // up.
    EXPECT_EQ(states(s), (std::vector<bool>{true, false}));
    EXPECT_EQ(s->switchAt(0)->bevelStyle(), 1);
    EXPECT_EQ(s->switchAt(1)->bevelStyle(), 2);
    // A frame of 6 leaves 120 - 12 = 108 pixels, 54 for either switch.
    EXPECT_EQ(s->switchAt(0)->geometry(), QRect(6, 6, 54, 38));
    EXPECT_EQ(s->switchAt(1)->geometry(), QRect(60, 6, 54, 38));
    // isHidden() looks at the switch's own flag, so it can be tested although the bar is not on
    // screen.
    for (int k = 0; k < SwitchBar::maxSwitches; ++k)
        EXPECT_EQ(s->switchAt(k)->isHidden(), k >= 2) << k;
}

// Pixels that do not divide evenly go to the first switches, one each. For five switches 108 / 5
// is 21 with 3 left over, so three are 22 wide and two are 21, and together they fill the space
// exactly. For three stacked in a height of 100 the 88 inner pixels give 30, 29 and 29.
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
        auto* s = makeNew<SwitchBar>("");
        s->setSwitchQty(c.qty);
        if (c.vert) {
            // Turning the bar changes its size, so width and height have to be set after it.
            // panelResize() is called by hand because the bar is not shown and gets no resize
            // event.
            s->setOrientation(1);
            s->setSizeW(120);
            s->setSizeH(c.size);
            s->panelResize();
        }
        for (int k = 0; k < c.qty; ++k) {
            const QRect g = s->switchAt(k)->geometry();
            EXPECT_EQ(c.vert ? g.top() : g.left(), c.starts[k]) << k;
            EXPECT_EQ(c.vert ? g.height() : g.width(), c.lengths[k]) << k;
            // Across the bar a switch fills the whole inner space: 120 - 12 = 108 when stacked, 50
            // - 12 = 38 when side by side.
            EXPECT_EQ(c.vert ? g.width() : g.height(), c.vert ? 108 : 38) << k;
            EXPECT_FALSE(s->switchAt(k)->isHidden());
        }
        for (int k = c.qty; k < SwitchBar::maxSwitches; ++k)
            EXPECT_TRUE(s->switchAt(k)->isHidden()) << k;
        delete s;
    }
}

// A count out of range is not rejected but moved to the nearest limit: 0 and -5 become 1, 11
// becomes 10.
TEST_F(SwitchTest, SwitchCountIsClamped) {
    auto* s = makeNew<SwitchBar>("");
    for (const auto& [in, out] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {11, 10}, {7, 7}}) {
        s->setSwitchQty(in);
        EXPECT_EQ(s->switchQty(), out) << in;
    }
}

// Turning keeps the switches at 54 by 38 and fits the bar around them: 54 + 12 = 66 wide and 2 *
// 38 + 12 = 88 high. The position stays.
TEST_F(SwitchTest, OrientationRestacksTheSwitchesAtTheirSize) {
    auto* s = makeNew<SwitchBar>("");
    s->setPosX(30);
    s->setPosY(40);
    s->setOrientation(1);
    EXPECT_TRUE(s->isVert());
    EXPECT_EQ(s->geometry(), QRect(30, 40, 66, 88));
    EXPECT_EQ(s->switchAt(0)->geometry(), QRect(6, 6, 54, 38));
    EXPECT_EQ(s->switchAt(1)->geometry(), QRect(6, 44, 54, 38));
    s->setOrientation(1); // unchanged: nothing happens
    EXPECT_EQ(s->size(), QSize(66, 88));
    s->setOrientation(0);
    // Back to 2 * 54 + 12 by 38 + 12, so two turns lose no pixel.
    EXPECT_EQ(s->geometry(), QRect(30, 40, 120, 50));
    EXPECT_EQ(s->switchAt(1)->geometry(), QRect(60, 6, 54, 38));
}

// The bar grows by the caption line so that the switches keep their height of 38. One bar goes
// through all rows in turn: the second row adds the source to a caption already there, which must
// not add the line's height again, and the last row has to take it away.
TEST_F(SwitchTest, CaptionLineGrowsAndShrinksTheBar) {
    auto* s = makeNew<SwitchBar>("#5");
    s->setDenom(QStringLiteral("Pumpe"));
    const int c = s->captionLabel()->fontMetrics().height() + 4;
    const struct {
        bool denom, source;
        const char* caption;
    } cases[] = {
        {true, false, "Pumpe"}, {true, true, "Pumpe=#5"}, {false, true, "=#5"}, {false, false, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caption);
        s->setShowDenom(k.denom);
        s->setShowSource(k.source);
        const bool shown = k.denom || k.source;
        EXPECT_EQ(s->captionLabel()->text(), QString::fromUtf8(k.caption));
        EXPECT_EQ(s->captionHeight(), shown ? c : 0);
        EXPECT_EQ(s->height(), 50 + (shown ? c : 0));
        EXPECT_EQ(s->switchAt(0)->geometry(), QRect(6, 6 + (shown ? c : 0), 54, 38));
        EXPECT_EQ(s->captionLabel()->isHidden(), !shown);
        if (shown) {
            EXPECT_EQ(s->captionLabel()->pos(), QPoint(10, 8));
        }
    }
    // Turned vertical with the caption: the caption stays on top.
    s->setShowDenom(true);
    s->setOrientation(1);
    // The caption adds to the height alone: two switches and the frame make 88, and the second
    // switch starts at 6 + 38 plus the caption line.
    EXPECT_EQ(s->size(), QSize(66, 88 + c));
    EXPECT_EQ(s->switchAt(1)->geometry(), QRect(6, 44 + c, 54, 38));
}

TEST_F(SwitchTest, RadioBarSendsTheIndexOfTheSwitchDown) {
    auto* s = shown("#5");
    run();
    click(s, 1);
    EXPECT_EQ(ports.take(), Commands{"#5F1;"});
    EXPECT_EQ(states(s), (std::vector<bool>{false, true}));
    EXPECT_EQ(s->selected(), 1);
    EXPECT_EQ(indicators(s), std::vector<Color>{clGreen});
    // The switch already down: no command, no indicator.
    click(s, 1);
    EXPECT_TRUE(ports.commands.empty());
    // Still the one entry from the first click, as reading the list does not empty it.
    EXPECT_EQ(indicators(s).size(), 1u);
    click(s, 0);
    EXPECT_EQ(ports.take(), Commands{"#5F0;"});
    EXPECT_EQ(states(s), (std::vector<bool>{true, false}));
}

// Radio sends the index, so a click on 9 gives 9. Independent sends index and state as two digits:
// 21 means switch 2 is down, 20 that it is up again. Dip gives switch k the value 2 to the power k
// and sends the sum.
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
        // Switch 0 is still down after the mode is set. In the dip row a click on 2 therefore
        // gives 1 + 4 = 5, and the click on 0 takes the 1 away and leaves 4. With all ten down the
        // sum is 1023.
        auto* s = shown("#5", c.qty, c.mode);
        run();
        for (const int i : c.clicks)
            click(s, i);
        EXPECT_EQ(ports.take(), c.sent);
        EXPECT_EQ(states(s), c.states);
        // One green entry for each click, since in these rows no click hits a radio switch that is
        // already down.
        EXPECT_EQ(indicators(s), std::vector<Color>(c.clicks.size(), clGreen));
        delete s;
    }
}

// Changing the mode neither moves a switch nor sends a command. The states set in one mode are
// carried into the next, even if several switches are then down in a radio bar.
TEST_F(SwitchTest, ModeChangeKeepsTheStates) {
    auto* s = shown("#5", 4);
    run();
    click(s, 1); // radio: 1 down
    s->setMode(SwitchBar::ModeDip);
    EXPECT_EQ(states(s), (std::vector<bool>{false, true, false, false}));
    // Switch 1 is down from the radio mode, so the sum is 2 + 4 = 6.
    click(s, 2);
    EXPECT_EQ(ports.take(), (Commands{"#5F1;", "#5F6;"}));
    // Back to radio: the switch that was selected goes up, the others stay.
    s->setMode(SwitchBar::ModeRadio);
    // Only switch 1, selected by the earlier radio click, is lifted. Switch 2 was put down in dip
    // mode and stays down beside the newly clicked 3.
    click(s, 3);
    EXPECT_EQ(ports.take(), Commands{"#5F3;"});
    EXPECT_EQ(states(s), (std::vector<bool>{false, false, true, true}));
}

// A switch moves with the click whether or not the command gets out, so the states show what was
// set on the bar and not what the device received. The indicator is what tells the two apart.
TEST_F(SwitchTest, StatesChangeEvenWhenNothingCanBeSent) {
    const struct {
        const char* output;
        bool connected;
        Color indicator;
    } cases[] = {{"#5", false, clYellow}, {"#5+1", true, clRed}, {"", true, clRed}};
    // The calculation #5+1 and the empty output name no channel to write to and give red; a
    // missing connection gives yellow. The inner loop repeats this for the three modes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        for (const int mode : {0, 1, 2}) {
            auto* s = shown(c.output, 3, mode);
            run(c.connected);
            click(s, 2);
            EXPECT_TRUE(ports.commands.empty());
            EXPECT_TRUE(s->switchAt(2)->pressed()) << mode;
            EXPECT_EQ(indicators(s), std::vector<Color>{c.indicator});
            delete s;
        }
    }
}

TEST_F(SwitchTest, TwoQuickClicksAreTwoClicks) {
    // A double click as the toolkit delivers it: press, release, double
    // click (in place of the second press), release.
    const auto doubleClick = [](QWidget* w) {
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Sent in place of a second press. A switch that reacted to plain presses alone would lose
        // the second click here.
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton);
    };
    const struct {
        int mode;
        Commands sent;
    } cases[] = {
        {SwitchBar::ModeIndependent, {"#5F11;", "#5F10;"}},
        {SwitchBar::ModeDip, {"#5F3;", "#5F1;"}}, // switch 0 is down from the start
        {SwitchBar::ModeRadio, {"#5F1;"}}, // the switch already down sends nothing
    };
    for (const auto& c : cases) {
        auto* s = shown("#5", 3, c.mode);
        run();
        doubleClick(s->switchAt(1));
        // Independent turns switch 1 on and off again, 11 and then 10. Dip goes to 1 + 2 = 3 and
        // back to 1.
        EXPECT_EQ(ports.take(), c.sent) << c.mode;
        // A release outside the switch is no click; nor is the right button.
        QTest::mousePress(s->switchAt(1), Qt::LeftButton);
        // The point at x = -3 lies left of the switch, so the press before it ends without a
        // click. The check counts in the independent and dip modes; in radio mode switch 1 is
        // already down and would send nothing anyway.
        QTest::mouseRelease(s->switchAt(1), Qt::LeftButton, {}, QPoint(-3, 5));
        QTest::mouseClick(s->switchAt(1), Qt::RightButton);
        EXPECT_TRUE(ports.take().empty()) << c.mode;
        delete s;
    }
}

TEST_F(SwitchTest, RaisedAndSunkenLooks) {
    auto* s = makeNew<SwitchBar>("");
    s->setCaption(0, QString()); // no caption in the way
    Switch* up = s->switchAt(1);
    Switch* down = s->switchAt(0);
    for (Switch* sw : {up, down})
        sw->setCaption(QString());
    // The positions below rely on this size, with 53 as the last column and 37 as the last row.
    ASSERT_EQ(up->size(), QSize(54, 38));
    const QImage u = up->image();
    auto grey = [](int g) { return QColor(g, g, g); };
    // u = trunc(36 * 0.4) = 14 rows from 245 down to 221, then 220 to 205.
    const struct {
        // The edge is one pixel wide, white at the top and left, grey at the right and bottom, and
        // the grey sides own the two corners where the colours meet. Inside, rows 1 to 14 form the
        // upper part and rows 15 to 36 the lower. Row 25 is 10 of 21 steps into the lower part:
        // 150 / 21 is 7 in whole numbers, so its grey is 213.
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

    const QImage d = down->image();
    const struct {
        // Two nested edges, dark at the top and left and light at the right and bottom, surround a
        // flat face from (2, 2) to (51, 35). The colours are given as Color, so the pixels go
        // through fromQColor() before they are compared.
        int x, y;
        Color c;
    } downPixels[] = {
        {0, 0, 0xB09C82},  {52, 0, 0xB09C82},  {0, 36, 0xB09C82},  {53, 0, 0xF5EDE2},
        {53, 37, 0xF5EDE2}, {0, 37, 0xF5EDE2}, {1, 1, 0xB8A78F},   {51, 1, 0xB8A78F},
        {1, 35, 0xB8A78F}, {52, 1, 0xEBDBC7},  {52, 36, 0xEBDBC7}, {1, 36, 0xEBDBC7},
        {2, 2, 0xFAB387},  {51, 35, 0xFAB387},
    };
    for (const auto& p : downPixels)
        EXPECT_EQ(fromQColor(d.pixelColor(p.x, p.y)), p.c) << p.x << "," << p.y;

    // The caption is drawn centred in the font's colour.
    ElementFont f;
    // Color keeps red in the low byte, so this is pure red.
    f.color = 0x0000FF;
    f.size = 14;
    s->setElementFont(f);
    up->setCaption(QStringLiteral("HH"));
    const QImage withText = up->image();
    bool red = false;
    // Row 19 is the middle of the 38 rows, where the strokes of the letters pass. One clearly red
    // pixel is enough, because smoothing may blend the edges of the strokes. The grey face cannot
    // match, as its red and green are equal.
    for (int x = 0; x < 54; ++x)
        red = red || (withText.pixelColor(x, 19).red() > 200 && withText.pixelColor(x, 19).green() < 80);
    EXPECT_TRUE(red);
    ElementFont got;
    got = s->elementFont();
    EXPECT_EQ(got, f);
    // Switch 9 is hidden in a bar of two but has the font as well, so raising the count later
    // brings up no switch in another font.
    EXPECT_EQ(s->switchAt(9)->switchFont(), f);
}

// Sets up bar i, where i is also the mode number. Bar 0 has no caption line, bar 1 shows its name
// and bar 2 its source; bar 2 is also the vertical one.
void configure(SwitchBar* s, int i) {
    s->setDenom(QStringLiteral("Leiste %1").arg(i));
    s->setSource(QStringLiteral("#%1").arg(i + 1));
    s->setShowDenom(i == 1);
    s->setShowSource(i == 2);
    s->setOrientation(i == 2 ? 1 : 0);
    s->setMode(i);
    s->setPosX(10 * i);
    s->setPosY(100 * i);
    // Gives 3, 4 and 5 switches. The count comes before the captions, the order the record uses
    // too.
    s->setSwitchQty(3 + i);
    for (int k = 0; k < 3 + i; ++k)
        s->setCaption(k, QStringLiteral("S%1.%2").arg(i).arg(k));
    s->setBackColor(0x0A0B0C * (i + 1));
}

TEST_F(SwitchTest, RecordWritesExactlyTheCaptionsInUse) {
    for (int i = 0; i < 3; ++i)
        configure(makeNew<SwitchBar>(""), i);
    const QByteArray before = projectText(sheets, *fileRecords);
    // The part before the first record key holds the sheet's own lines and is dropped by mid(1).
    // What remains is one part per bar, without the key line.
    const QStringList records =
        QString::fromUtf8(before).split(QStringLiteral("PXSWITCH\r\n")).mid(1);
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QStringList keys;
        for (const QString& l : records[i].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            keys << l.split(QLatin1Char(' ')).first();
        // The captions stand between switchQty and font, and their number follows the count: bar 0
        // writes caption0 to caption2, bar 2 goes up to caption4.
        QStringList expected{"denom", "source", "showDenom", "showSource", "orientation", "mode",
                             "position", "size", "switchQty"};
        for (int k = 0; k < 3 + i; ++k)
            expected << QStringLiteral("caption%1").arg(k);
        expected << "font" << "bckGndColor" << "frameColor" << "framewidth";
        EXPECT_EQ(keys, expected);
    }
    // In the file the modes are words: switchbar for 0, xor for 1 and dipSwitch for 2.
    EXPECT_TRUE(before.contains("orientation vert\r\nmode dipSwitch\r\n"));
    EXPECT_TRUE(before.contains("orientation horz\r\nmode switchbar\r\n"));
    EXPECT_TRUE(before.contains("mode xor\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("schalter.tlrx"));
    ASSERT_TRUE(saveProjectFile(projectFile, sheets, *fileRecords).ok);
    // With the old bars gone, the three counted below have to come from the file.
    sheets.current()->clearElements();
    sheets.firstPending = true;
    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    ASSERT_EQ(sheets.current()->elementList.size(), 3u);
    // A second writing has to match the first byte for byte, so a size that grew by the caption
    // line on loading would show here.
    EXPECT_EQ(projectText(sheets, *fileRecords), before);

    auto* s = static_cast<SwitchBar*>(sheets.current()->elementList[2]);
    EXPECT_EQ(s->switchQty(), 5);
    EXPECT_TRUE(s->isVert());
    EXPECT_EQ(s->switchAt(4)->caption(), QStringLiteral("S2.4"));
    // States are not saved: switch 0 down, the others up.
    EXPECT_EQ(states(s), (std::vector<bool>{true, false, false, false, false}));
    // Bar 1 shows its name. Its height has to contain the caption line exactly once after loading,
    // with the switches at their full 38.
    auto* tall = static_cast<SwitchBar*>(sheets.current()->elementList[1]);
    EXPECT_GT(tall->captionHeight(), 0);
    EXPECT_EQ(tall->height(), 50 + tall->captionHeight());
    EXPECT_EQ(tall->switchAt(0)->height(), 38); // the caption line came on top
}

TEST_F(SwitchTest, CaptionsBeyondTheCountAreIgnoredWhenRead) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fremd.tlrx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first bar asks for 30 switches and gets 10, so caption9 still finds its switch. The
    // second has two, so caption2 is dropped without failing the load. Its mode word dip is not
    // the dipSwitch that the record uses, and the bar stays in mode 0.
    f.write("PXSHEET\r\nname \"Blatt 1\"\r\n"
            "PXSWITCH\r\nsource \"#5\"\r\nswitchQty 30\r\ncaption0 \"A\"\r\ncaption9 \"J\"\r\n"
            "PXSWITCH\r\ncaption1 \"B\"\r\ncaption2 \"C\"\r\nswitchQty 2\r\nmode \"dip\"\r\n");
    f.close();
    const QString projectFile = file;
    sheets.firstPending = true;
    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    ASSERT_EQ(sheets.current()->elementList.size(), 2u);
    auto* ten = static_cast<SwitchBar*>(sheets.current()->elementList[0]);
    EXPECT_EQ(ten->switchQty(), 10);
    EXPECT_EQ(ten->switchAt(0)->caption(), QStringLiteral("A"));
    EXPECT_EQ(ten->switchAt(9)->caption(), QStringLiteral("J"));
    auto* two = static_cast<SwitchBar*>(sheets.current()->elementList[1]);
    EXPECT_EQ(two->switchAt(1)->caption(), QStringLiteral("B"));
    EXPECT_TRUE(two->switchAt(2)->caption().isEmpty());
    int mode = -1;
    mode = two->getMode();
    EXPECT_EQ(mode, 0);
}

TEST_F(SwitchTest, CopyTakesCountCaptionsAndMode) {
    auto* s = makeNew<SwitchBar>("");
    configure(s, 2);
    auto* c = static_cast<SwitchBar*>(s->clone(sheets.current()->canvas(), *fileRecords));
    // The cast passes a null pointer through unchanged, so a failed clone stops the test here.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->switchQty(), 5);
    EXPECT_TRUE(c->isVert());
    EXPECT_EQ(c->size(), s->size());
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(c->switchAt(k)->caption(), s->switchAt(k)->caption()) << k;
    int mode = -1;
    mode = c->getMode();
    EXPECT_EQ(mode, 2);
    showSheet();
    run();
    click(c, 1);
    // The copy writes to its own output #3 in dip mode. Its switch 0 is down, so the click on 1
    // gives 1 + 2 = 3.
    EXPECT_EQ(ports.take(), Commands{"#3F3;"});
}

TEST_F(SwitchTest, ListingShowsTheCaptionRowsOfTheBarOnShow) {
    auto* four = makeNew<SwitchBar>("");
    four->setSwitchQty(4);
    auto* two = makeNew<SwitchBar>("");
    showEditor(four);
    // Rows are found by index: 5 orientation, 6 mode, 9 size, 11 count and 12 to 21 the captions.
    // A property added ahead of them shifts these numbers.
    const auto& rows = editor.rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(static_cast<TitleRow*>(rows[0])->label()->text(), QStringLiteral("Schalterleiste"));
    auto* orientation = dynamic_cast<ChoiceBox*>(rows[5]);
    auto* mode = dynamic_cast<ChoiceBox*>(rows[6]);
    auto* size = dynamic_cast<IntPair*>(rows[9]);
    auto* qty = dynamic_cast<IntField*>(rows[11]);
    // A row of another type gives null and ends the test before a pointer is used.
    ASSERT_TRUE(orientation && mode && size && qty);
    EXPECT_EQ(mode->comboBox()->itemText(2), QStringLiteral("DIP-Schalter"));
    // The caption rows of the bar on show.
    auto captions = [&] {
        // Asks the editor again at each call, because showing another bar changes its rows. The
        // row pointers fetched above belong to the first bar and are used before the switch to the
        // second.
        std::vector<TextField*> r;
        for (int k = 0; k < 10; ++k)
            r.push_back(dynamic_cast<TextField*>(editor.rows().at(12 + k)));
        return r;
    };
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(captions()[k], nullptr);
        EXPECT_EQ(captions()[k]->label()->text(), QStringLiteral("Beschriftung (=%1)").arg(k));
    }
    auto shownCaptions = [&] {
        // The editor has ten caption rows whatever the count; those past the count are hidden
        // rather than missing.
        int n = 0;
        for (TextField* r : captions())
            n += r->isHidden() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(shownCaptions(), 4);
    // Saving the other bar leaves the editor's rows alone.
    (void)projectText(sheets, *fileRecords);
    EXPECT_EQ(shownCaptions(), 4);
    EXPECT_GT(captions()[3]->y(), captions()[2]->y());

    // setText() does not emit editingFinished, so the signal is sent by hand, as pressing Enter or
    // leaving the field would do.
    qty->edit()->setText(QStringLiteral("6"));
    emit qty->edit()->editingFinished();
    EXPECT_EQ(four->switchQty(), 6);
    EXPECT_EQ(shownCaptions(), 6);
    captions()[5]->edit()->setText(QStringLiteral("Sechs"));
    emit captions()[5]->edit()->editingFinished();
    EXPECT_EQ(four->switchAt(5)->caption(), QStringLiteral("Sechs"));

    // Turning the bar changes its height, and the size row has to follow although nobody edited
    // it; edit(1) is the height.
    orientation->comboBox()->setCurrentIndex(1);
    EXPECT_TRUE(four->isVert());
    EXPECT_EQ(size->edit(1)->text(), QString::number(four->height()));

    // The other bar gets rows of its own.
    showEditor(two);
    // Neither the count of 6 nor the caption typed for the first bar may carry over to this one.
    EXPECT_EQ(shownCaptions(), 2);
    EXPECT_EQ(captions()[5]->edit()->text(), QString());
}

} // namespace
