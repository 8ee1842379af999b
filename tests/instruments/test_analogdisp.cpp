/*
 * Checks a horizontal gauge: where its ticks, needle, scale numbers and caption land, how extreme
 * settings are bounded, and how settings pass through the property editor and the project text.
 * The tests build gauges on the fixture's fresh sheet and change them with setters. A value
 * reaches the needle by setValue followed by updateDisplay, or by a decoded channel followed by
 * the sheets' refresh. Drawing is checked by looking for exact colours in an image of the dial,
 * layout by exact rectangles. Many expected columns follow from the default gauge, whose dial is
 * 188 pixels wide with its scale from column 23 to 164.
 */
#include "KindFixture.h"
#include "EnglishForTest.h"
#include "AnalogDisplay.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <functional>
#include <set>

namespace {

using AnalogDispTest = KindTest<AnalogDisplay>;

// The columns of a scale image that hold scaleColor in row Y.
std::set<int> inkColumns(const QImage& image, int Y, Color ink = clBlack) {
    // The colour must match exactly, so a blended pixel does not count. A set keeps the columns
    // sorted and free of duplicates, which lets the tests compare it with a plain list of columns.
    std::set<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, Y)) == toQColor(ink))
            xs.insert(x);
    return xs;
}

TEST_F(AnalogDispTest, NewGaugeHasTheKindDefaultsAndLayout) {
    AnalogDisplay* g = makeNew();
    EXPECT_EQ(g->kind, 1);
    EXPECT_EQ(g->typeName, QStringLiteral("PXAnalogDisp"));
    EXPECT_EQ(g->sourceKind, SourceFormula);
    EXPECT_TRUE(g->cycleRefresh);
    EXPECT_FALSE(g->valueIsNumber());
    EXPECT_EQ(g->size(), QSize(200, 40));
    // The frame takes 6 pixels on each side: 200 - 12 = 188 wide and 40 - 12 = 28 high.
    EXPECT_EQ(g->display().geometry(), QRect(6, 6, 188, 28));
    EXPECT_FALSE(g->captionShown());
    EXPECT_EQ(g->scaleLabelCount(), 5);
    EXPECT_EQ(g->getBackColor(), clWhite);
    const AnalogDial& d = g->display();
    // The scale covers the dial from one eighth to seven eighths, cut to whole pixels: 188 / 8 =
    // 23.5 gives 23 and 188 * 7 / 8 = 164.5 gives 164.
    EXPECT_EQ(AnalogDial::scaleLeft(d.width()), 23);
    EXPECT_EQ(AnalogDial::scaleRight(d.width()), 164);
}

TEST_F(AnalogDispTest, TicksLieWhereTheScaleDividesAndOverTheNeedle) {
    AnalogDisplay* g = makeNew();
    g->setThickness(1); // one-pixel ticks show their exact columns
    g->setSubThickness(1);
    const QImage image = g->display().renderImage();
    // The scale is 164 - 23 = 141 pixels long, so four divisions are 35.25 apart. With the
    // fractions dropped the ticks fall on 23, 58, 93, 128 and 164.
    const std::set<int> majors = {23, 58, 93, 128, 164};
    std::set<int> all = majors;
    // Five fine divisions of about 7 pixels put four minor ticks inside each major division.
    // Column 164 is left out because no division starts there.
    for (int x : {23, 58, 93, 128})
        for (int d : {7, 14, 21, 28})
            all.insert(x + d);
    EXPECT_EQ(inkColumns(image, 5), majors); // minor ticks start lower
    EXPECT_EQ(inkColumns(image, 14), all);
    // The needle (3 pixels wide here) stands at the left end, under the tick.
    EXPECT_EQ(inkColumns(image, 14, clRed), (std::set<int>{22, 24}));
    // Row 0 lies above the ticks, so the needle shows at its full width there, while in row 14 the
    // tick at 23 hides its middle column.
    EXPECT_EQ(inkColumns(image, 0, clRed), (std::set<int>{22, 23, 24}));
}

// The ticks are kept between paints: after each change the gauge must draw
// what a new gauge with the same settings draws.
TEST_F(AnalogDispTest, TheKeptScaleFollowsEveryChange) {
    // The steps build on each other, so their order matters: with the default maximum of 100, a
    // minimum of 100 makes the bounds equal, and the following step opens the range again.
    const struct {
        const char* what;
        std::function<void(AnalogDisplay*)> apply;
    } steps[] = {
        {"divisions", [](AnalogDisplay* g) { g->setSpacing(7); }},
        {"fine divisions", [](AnalogDisplay* g) { g->setSubSpacing(3); }},
        {"thickness", [](AnalogDisplay* g) { g->setThickness(1); }},
        {"fine thickness", [](AnalogDisplay* g) { g->setSubThickness(4); }},
        {"scale colour", [](AnalogDisplay* g) { g->setScaleColor(0x00AA00); }},
        {"width", [](AnalogDisplay* g) { g->setSizeW(260); }},
        {"height", [](AnalogDisplay* g) { g->setSizeH(70); }},
        {"equal bounds", [](AnalogDisplay* g) { g->setMinScale(100); }},
        {"bounds again", [](AnalogDisplay* g) { g->setMinScale(0); }},
        {"value", [](AnalogDisplay* g) {
             g->setValue(40);
             g->updateDisplay();
         }},
    };
    // This gauge lives through the whole loop and is drawn once before any change, so that it
    // already holds ticks which a later setting can make stale.
    AnalogDisplay* kept = makeNew();
    (void)kept->display().renderImage();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].apply(kept);
        AnalogDisplay* fresh = makeNew();
        // The kept gauge gets one step per round, but the new one must catch up on all steps so
        // far, 0 to i, before the two images can be compared.
        for (std::size_t j = 0; j <= i; ++j)
            steps[j].apply(fresh);
        EXPECT_EQ(kept->display().renderImage(), fresh->display().renderImage()) << steps[i].what;
        delete fresh;
    }
}

TEST_F(AnalogDispTest, NeedleIsClampedToTheScaleEnds) {
    // Each case gives the value set, the needle's column and the value the dial then holds.
    // Clamping concerns the column alone: -20 stands at the left end, 23, yet the dial still holds
    // -20.
    const struct {
        double value;
        int x;
        double shown;
    } cases[] = {
        {50, 93, 50},       // 23 + rounded(70.5), half to even
        {-20, 23, -20},     {250, 164, 250}, {100, 164, 100},
        {std::nan(""), 23, 0}, // shows minScale
        {INFINITY, 164, INFINITY}, {-INFINITY, 23, -INFINITY},
    };
    AnalogDisplay* g = makeNew();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        g->setValue(c.value);
        g->updateDisplay();
        EXPECT_EQ(g->display().needleX(), c.x);
        EXPECT_EQ(g->display().value, c.shown);
        // The pixel is taken from row 0 because a tick would cover the needle's centre further
        // down, for instance at columns 23, 93 and 164.
        const QImage image = g->display().renderImage();
        EXPECT_EQ(QColor(image.pixel(c.x, 0)), toQColor(clRed));
    }
    // The last case left minus infinity on the dial, so a reset that did nothing would be noticed
    // here.
    g->resetValue();
    EXPECT_EQ(g->display().value, 0.0);
}

TEST_F(AnalogDispTest, NoDivisionsOrEqualBoundsDrawNoTicksAndTheNeedleLeft) {
    // The cases cover no divisions, a range of zero, both together, and a range of infinite
    // length. None of them gives a usable distance between ticks.
    const struct {
        int spacing;
        double min, max;
    } cases[] = {{0, 0, 100}, {4, 5, 5}, {0, 5, 5}, {4, -INFINITY, INFINITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        AnalogDisplay* g = makeNew();
        g->setScaleLabeling(true);
        g->setSpacing(c.spacing);
        g->setMinScale(c.min);
        g->setMaxScale(c.max);
        g->setValue(7);
        g->updateDisplay();
        // In the first case the range itself is valid and 7 of 100 would put the needle near
        // column 33. Having no divisions is enough to keep it at the left end.
        EXPECT_EQ(g->display().needleX(), 23);
        EXPECT_TRUE(inkColumns(g->display().renderImage(), 14).empty());
        // The left end keeps its number even when there are no ticks to label.
        EXPECT_TRUE(g->scaleLabelShown(0));
        delete g;
    }
}

TEST_F(AnalogDispTest, DivisionsFromAFileAreBounded) {
    AnalogDisplay* g = makeNew();
    // Values below 0 become 0 and values above 1000 become 1000, while 10 passes unchanged.
    for (const auto& [in, out] : {std::pair{-3, 0}, {2000000000, 1000}, {10, 10}}) {
        g->setSpacing(in);
        int v = 0;
        v = g->getSpacing();
        EXPECT_EQ(v, out);
        // The number of labels is one more than the number of divisions, since both ends are
        // labelled; no divisions still leave one label.
        EXPECT_EQ(g->scaleLabelCount(), out + 1);
    }
    // The largest number of divisions together with a huge number of fine ones must still give an
    // image in reasonable time.
    g->setSubSpacing(2000000000);
    g->setSpacing(1000);
    EXPECT_FALSE(g->display().renderImage().isNull());
}

TEST_F(AnalogDispTest, ScaleNumbersAreCutAndHiddenWhenCrowded) {
    AnalogDisplay* g = makeNew();
    g->setMaxScale(1);
    g->setSpacing(10);
    g->setScaleLabeling(true);
    // At this width all eleven numbers fit, so the full list of texts can be checked before
    // crowding comes into play.
    g->setSizeW(1200);
    QStringList texts;
    for (int i = 0; i < g->scaleLabelCount(); ++i) {
        EXPECT_TRUE(g->scaleLabelShown(i)) << i;
        texts << g->scaleLabel(i).text();
    }
    EXPECT_EQ(texts, QString("0 0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9 1").split(' '));
    // Centred under the ticks, in element coordinates.
    const int x0 = 6 + 1188 / 8;
    // The dial is 1200 - 12 = 1188 wide and its scale starts at 1188 / 8 = 148; the 6 added to it
    // is the frame, as labels are placed in the element and not in the dial.
    const QRect first = g->scaleLabel(0).geometry();
    EXPECT_EQ(first.left(), x0 - first.width() / 2);
    EXPECT_EQ(first.top(), g->labelsTop());

    // Both widths are too narrow for eleven numbers. Some inner ones must give way, while the two
    // ends stay visible.
    for (int width : {200, 120}) {
        SCOPED_TRACE(width);
        g->setSizeW(width);
        int shown = 0;
        QRect previous;
        for (int i = 0; i < g->scaleLabelCount(); ++i) {
            if (!g->scaleLabelShown(i))
                continue;
            ++shown;
            const QRect r = g->scaleLabel(i).geometry();
            // A null rectangle means that no label has been seen yet. QRect::right() is the last
            // column inside, so a difference of 5 leaves four free columns between neighbours.
            if (!previous.isNull()) {
                EXPECT_GE(r.left() - previous.right(), 5) << "label " << i;
            }
            previous = r;
        }
        EXPECT_LT(shown, 11);
        EXPECT_TRUE(g->scaleLabelShown(0));
        EXPECT_TRUE(g->scaleLabelShown(10));
        EXPECT_EQ(g->scaleLabel(10).text(), QStringLiteral("1"));
    }

    // So narrow that only the left end fits: the right end stays unlabelled.
    g->setSizeW(20);
    EXPECT_TRUE(g->scaleLabelShown(0));
    for (int i = 1; i < g->scaleLabelCount(); ++i)
        EXPECT_FALSE(g->scaleLabelShown(i)) << i;

    // Without decimals the label at 0.1 reads 0; the gauge is widened again so that crowding plays
    // no part.
    g->setDecimal(0);
    g->setSizeW(1200);
    EXPECT_EQ(g->scaleLabel(1).text(), QStringLiteral("0"));
}

TEST_F(AnalogDispTest, CaptionAndScaleNumbersTakeTheirLines) {
    AnalogDisplay* g = makeNew();
    g->setSizeH(100);
    EXPECT_EQ(g->display().geometry(), QRect(6, 6, 188, 88));

    g->setScaleLabeling(true);
    const int lh = g->scaleLabelHeight();
    EXPECT_GT(lh, 0);
    // The line of numbers is taken from the bottom of the dial, whose top stays at 6.
    EXPECT_EQ(g->display().geometry(), QRect(6, 6, 188, 88 - lh));
    EXPECT_EQ(g->labelsTop(), 6 + 88 - lh);
    EXPECT_EQ(g->scaleLabel(0).geometry().top(), g->labelsTop());

    g->setDenom(QStringLiteral("Temperatur"));
    g->setSource(QStringLiteral("#5"));
    g->setUnitText(QStringLiteral("°C"));
    g->setShowName(true);
    g->setShowUnit(true);
    g->setShowSource(true);
    EXPECT_EQ(g->captionLabel().text(), QStringLiteral("Temperatur in °C =#5"));
    const int ch = g->captionHeight();
    EXPECT_GT(ch, 0);
    // The caption starts 6 pixels inside the frame and ends at its inner edge: 12 + 182 = 194 =
    // 200 - 6. The dial below gives up the caption's height and 5 more pixels.
    EXPECT_EQ(g->captionLabel().geometry(), QRect(12, 9, 182, ch));
    EXPECT_EQ(g->display().geometry(), QRect(6, 6 + ch + 5, 188, 88 - lh - ch - 5));

    const struct {
        bool name, unit, source;
        const char* unitText;
        const char* caption;
    } cases[] = {
        {true, false, false, "°C", "Temperatur"},
        {false, true, false, "°C", " in °C"},
        {false, true, false, "", ""},
        {false, false, true, "", " =#5"},
    };
    // Each part brings its own leading text, so a unit or formula without a name starts with a
    // space. An empty unit adds nothing, but its flag still keeps the caption shown.
    for (const auto& c : cases) {
        g->setUnitText(QString::fromUtf8(c.unitText));
        g->setShowName(c.name);
        g->setShowUnit(c.unit);
        g->setShowSource(c.source);
        EXPECT_TRUE(g->captionShown());
        EXPECT_EQ(g->captionLabel().text(), QString::fromUtf8(c.caption));
    }
    // A new formula shows at once.
    g->setSource(QStringLiteral("#6*2"));
    EXPECT_EQ(g->captionLabel().text(), QStringLiteral(" =#6*2"));

    // The formula was the last part switched on, so the caption goes and the dial gets its space
    // back.
    g->setShowSource(false);
    EXPECT_FALSE(g->captionShown());
    EXPECT_EQ(g->display().geometry(), QRect(6, 6, 188, 88 - lh));
    g->setScaleLabeling(false);
    EXPECT_EQ(g->display().geometry(), QRect(6, 6, 188, 88));

    // An empty name still makes a caption line.
    g->setDenom(QString());
    g->setShowName(true);
    EXPECT_TRUE(g->captionShown());
    EXPECT_EQ(g->captionLabel().text(), QString());
}

TEST_F(AnalogDispTest, ValuesReachTheNeedleThroughTheRefresh) {
    AnalogDisplay* g = makeNew();
    g->setSource(QStringLiteral("#5*2"));
    buildChannelDependencies(sheets);
    sheets.buildRefreshList();
    // Decoding stores 25 for channel 5 but does not touch the gauge; the refresh then works out 25
    // * 2 = 50, the middle of the scale.
    channelStore().decodeLocked("#5F25;");
    EXPECT_EQ(g->display().value, 0.0);
    sheets.refreshChangedElements();
    EXPECT_EQ(g->display().value, 50.0);
    EXPECT_EQ(g->display().needleX(), 93);
}

TEST_F(AnalogDispTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = rowsOf(AnalogDisplay::properties());
    // Rows are addressed by position, so inserting or moving one shifts the indices below. rowAt
    // gives null when the row at that index is of another kind.
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rowAt<TitleRow>(0)->label()->text(), QStringLiteral("Analoganzeige horizontal"));
    EXPECT_NE(rowAt<InputChoiceField>(3), nullptr);
    EXPECT_NE(rowAt<ChoiceField>(6), nullptr);
    EXPECT_EQ(rowAt<IntField>(7)->label()->text(), QStringLiteral("Nachkommastellen"));
    EXPECT_NE(rowAt<RealPair>(12), nullptr);
    EXPECT_NE(rowAt<IntRange>(14), nullptr);
    EXPECT_NE(rowAt<RealRange>(15), nullptr);
    EXPECT_EQ(rowAt<ColorRow>(17)->label()->text(), QStringLiteral("Zeigerfarbe"));
    EXPECT_EQ(rowAt<ColorRow>(20)->label()->text(), QStringLiteral("Skalenhintergrund"));
    EXPECT_EQ(rowAt<IntField>(22)->label()->text(), QStringLiteral("Rahmenbreite"));
    EXPECT_EQ(rows[24]->height(), 140);

    makeNew();
    // The keys are compared in the order they are written. The empty one at the end is what split
    // leaves after the last line break.
    const QStringList expected = {
        "PXSHEET",    "PXANALOGDISP", "denom",      "source",           "unit",
        "showName",   "showSource",   "showUnit",   "position",         "size",
        "scaleLabeling", "decimal",   "minScale",   "maxScale",         "spacing",
        "subspacing", "thickness",    "subThickness", "bckGndColor",    "scaleBckGndColor",
        "needleColor", "scaleColor",  "frameColor", "framewidth",       ""};
    EXPECT_EQ(keys(), expected);
}

TEST_F(AnalogDispTest, ProjectRoundTripsEveryProperty) {
    AnalogDisplay* g = makeNew();
    g->setDenom(QStringLiteral("Druck"));
    g->setSource(QStringLiteral("#5/10"));
    g->setUnitText(QStringLiteral("bar"));
    g->setShowName(true);
    g->setShowUnit(true);
    g->setScaleLabeling(true);
    g->setDecimal(1);
    g->setMinScale(-1.5);
    g->setMaxScale(2.5);
    g->setSpacing(8);
    g->setSubSpacing(2);
    g->setThickness(2.5);
    g->setSubThickness(1);
    g->setScaleBckGndColor(0x112233);
    g->setScaleColor(0x445566);
    g->setNeedleColor(0x778899);
    g->setBackColor(0xAABBCC);
    g->setFrameWidth(3);
    g->setPosX(40);
    g->setSizeW(320);
    const QByteArray before = projectText(sheets, *fileRecords);
    EXPECT_TRUE(before.contains("minScale -1,5\r\n")) << before.toStdString();
    resetToOneEmptySheet();
    FileLoad::loadProjectText(before, *fileRecords, sheets.current()->canvas());
    // The loaded sheet record takes the one emptied sheet, so the gauge is found on the current
    // sheet.
    ASSERT_EQ(sheets.current()->elementList.size(), 1u);
    EXPECT_EQ(projectText(sheets, *fileRecords), before);
    auto* l = static_cast<AnalogDisplay*>(sheets.current()->elementList[0]);
    EXPECT_EQ(l->scaleLabelCount(), 9);
    // The frame width of 3 came back too: 320 - 2 * 3 = 314.
    EXPECT_EQ(l->display().geometry().width(), 314);
    EXPECT_EQ(l->scaleLabel(8).text(), QStringLiteral("2,5"));
}

TEST_F(AnalogDispTest, InEnglishNumbersTakeAPointTheFileKeepsTheComma) {
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    AnalogDisplay* g = makeNew();
    g->setMaxScale(0.5);
    g->setSpacing(2);
    g->setDecimal(2);
    g->setScaleLabeling(true);
    QStringList texts;
    for (int i = 0; i < g->scaleLabelCount(); ++i)
        texts << g->scaleLabel(i).text();
    EXPECT_EQ(texts, QString("0 0.25 0.5").split(' '));

    // The editor shows the point and reads either separator.
    showEditor(g);
    auto* range = rowAt<RealPair>(12);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->label()->text(), QStringLiteral("Scale range"));
    EXPECT_EQ(range->edit(1)->text(), QStringLiteral("0.5"));
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand to
    // make the row take the value. Both spellings are then shown again with a point.
    for (const char* typed : {"0,75", "0.75"}) {
        range->edit(1)->setText(QString::fromUtf8(typed));
        emit range->edit(1)->editingFinished();
        EXPECT_EQ(g->getMaxScale(), 0.75) << typed;
        EXPECT_EQ(range->edit(1)->text(), QStringLiteral("0.75"));
    }
    // The project file does not follow the language.
    EXPECT_TRUE(projectText(sheets, *fileRecords).contains("maxScale 0,75\r\n"));
}

} // namespace
