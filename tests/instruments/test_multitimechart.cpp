/*
 * Exercises a time chart that draws four parallel curves, each from its own formula. Channel text
 * such as "#5F1;" is decoded into the channel store and reaches the formulas once the dependencies
 * are built; sample() then takes a row at a given time, and a refresh moves the waiting rows into
 * the history and the plot. Three of the curves rest on helper elements that sit in the sheet's
 * list beside the chart, so the tests also follow these through saving, loading, cloning and
 * deletion. The rest covers the data file, the legend and the editor rows.
 */
#include "KindFixture.h"
#include "ChartPlot.h"
#include "ChartInput.h"
#include "MultiTimeChart.h"
#include "PropertyRow.h"
#include "TextRows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// GoogleTest builds a new fixture object for each test, so the sample clock below starts again at
// zero every time.
class MultiTimeChartTest : public KindTest<MultiTimeChart> {
protected:
    // Takes N samples 200 ms apart. The clock runs on between calls, so times keep rising within a
    // test: take(c, 2) followed by take(c, 1) gives 200, 400 and 600.
    void take(MultiTimeChart* C, int N) {
        for (int i = 0; i < N; ++i)
            C->sample(next += 200);
    }
    // Counts the helper elements on the current sheet by their flag, which leaves out the chart
    // itself.
    static int parts() {
        int n = 0;
        for (Element* e : sheets.current()->elementList)
            n += e->isSubElement ? 1 : 0;
        return n;
    }
    // Time of the last sample in milliseconds; it is raised before use, so the first sample lies
    // at 200, not 0.
    int64_t next = 0;
};

TEST_F(MultiTimeChartTest, FourParallelLinesFromTheDefaultFormulas) {
    MultiTimeChart* c = makeNew();
    const QStringList expected = {"#5", "#5+2", "#5+4", "#5+6"};
    for (int i = 0; i < 4; ++i) {
        QString s;
        s = c->curveSource(i);
        EXPECT_EQ(s, expected[i]);
    }
    EXPECT_EQ(c->input(3)->typeName, QStringLiteral("PXMulTimeChrtCH4"));
    EXPECT_EQ(c->curveColor(1), 0x926221);
    buildChannelDependencies(sheets);
    // Sets channel 5 to 1, from which the default formulas give 1, 3, 5 and 7. The dependencies
    // have to be built first, or the decoded value would have no formula to go to.
    ASSERT_TRUE(channelStore().decodeLocked("#5F1;"));
    ASSERT_TRUE(c->valueChanged());
    take(c, 3);
    sheets.refreshChangedElements();
    ASSERT_EQ(c->history().size(), 3u);
    for (int i = 0; i < 4; ++i) {
        // Index 2 is the last of the three samples; curve 3, for example, must hold 1 + 2 * 3 = 7.
        EXPECT_EQ(c->history().V(i, 2), 1.0 + 2 * i) << i;
        EXPECT_EQ(c->plot().curvePointCount(i), 3) << i;
    }
}

// The first curve has no formula here and the second and fourth wait for channel 5, which stays
// silent. Only the third curve, on channel 7, can start the drawing.
TEST_F(MultiTimeChartTest, SamplesComeOverWhicheverCurveGotAValue) {
    MultiTimeChart* c = makeNew();
    c->setCurveSource(0, QString());
    c->setCurveSource(2, QStringLiteral("#7"));
    buildChannelDependencies(sheets);
    take(c, 2);
    sheets.refreshChangedElements();
    EXPECT_TRUE(c->history().empty()); // nothing arrived yet: nothing drawn
    ASSERT_TRUE(channelStore().decodeLocked("#7F4;"));
    take(c, 1);
    sheets.refreshChangedElements();
    // The two samples taken before the first value were held back, not dropped: 2 waiting + 1 new
    // = 3.
    ASSERT_EQ(c->history().size(), 3u);
    EXPECT_EQ(c->history().V(2, 2), 4.0);
    // It stays on: every tick takes what came, new values or not.
    take(c, 1);
    sheets.refreshChangedElements();
    EXPECT_EQ(c->history().size(), 4u);
}

// Switching a curve off affects only its display. Its samples are still recorded, so it comes back
// with all 5 points, including those taken while it was hidden.
TEST_F(MultiTimeChartTest, CurveSwitchHidesAndShowsTheWholeHistory) {
    MultiTimeChart* c = makeNew();
    c->setValue(1);
    c->setCurveActive(2, false);
    EXPECT_FALSE(c->plot().curveVisible(2));
    take(c, 5);
    c->updateDisplay();
    c->setCurveActive(2, true);
    EXPECT_TRUE(c->plot().curveVisible(2));
    EXPECT_EQ(c->plot().curvePointCount(2), 5);
}

TEST_F(MultiTimeChartTest, PartsLiveAndDieWithTheChartAndAreNeverSaved) {
    MultiTimeChart* c = makeNew();
    // One chart puts four elements in the list: itself and three parts.
    EXPECT_EQ(sheets.current()->elementList.size(), 4u);
    EXPECT_EQ(parts(), 3);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(c->input(i)->isSubElement);
        EXPECT_FALSE(c->input(i)->isVisible());
    }
    c->setCurveSource(3, QStringLiteral("#9*2"));
    c->setCurveActive(1, false);
    c->setCurveColor(3, 0x010203);
    const QStringList written = keys();
    EXPECT_EQ(written.count(QStringLiteral("PXMULTITIMECHART")), 1);
    const QStringList expected = {
        "PXMULTITIMECHART", "denom",         "source1",       "source2",       "source3",
        "source4",          "unit",          "position",      "size",          "showName",
        "showUnit",         "source1Active", "source2Active", "source3Active", "source4Active",
        "dutycycle",        "scaleTMin",     "scaleTMax",     "scaleYMin",     "scaleYMax",
        "spacing",          "bckGndColor",   "curveBackColor", "curve1Color",  "curve2Color",
        "curve3Color",      "curve4Color",   "frameColor",    "framewidth",    "legend1",
        "legend2",          "legend3",       "legend4",       "showLegend"};
    // The first key is the sheet's, so the comparison starts at index 1. It fixes the order of the
    // keys as well as their names.
    EXPECT_EQ(written.mid(1, expected.size()), expected);
    // The exact total shows that no part has written a record of its own after the chart's keys.
    EXPECT_EQ(written.size(), expected.size() + 2); // the sheet and the empty last line

    const QByteArray text = projectText(sheets, *fileRecords);
    resetToOneEmptySheet();
    FileLoad::loadProjectText(text, *fileRecords, sheets.current()->canvas());
    ASSERT_EQ(sheets.current()->elementList.size(), 4u);
    auto* l = qobject_cast<MultiTimeChart*>(sheets.current()->elementList[0]);
    ASSERT_NE(l, nullptr);
    QString s;
    s = l->curveSource(3);
    EXPECT_EQ(s, QStringLiteral("#9*2"));
    EXPECT_FALSE(l->curveActive(1));
    EXPECT_FALSE(l->plot().curveVisible(1));
    EXPECT_EQ(l->curveColor(3), 0x010203);
    // Saving the loaded chart must give the same bytes, so nothing is lost, added or reordered on
    // the way through the file.
    EXPECT_EQ(projectText(sheets, *fileRecords), text);

    // Deleting the chart must also take its three parts off the sheet; a part left behind would
    // keep the list from being empty.
    delete l;
    EXPECT_TRUE(sheets.current()->elementList.empty());
}

TEST_F(MultiTimeChartTest, ACopyHasItsOwnPartsWithTheSameFormulas) {
    MultiTimeChart* c = makeNew();
    c->setCurveSource(2, QStringLiteral("#8/2"));
    c->setCurveActive(3, false);
    c->setPeriod(1.5);
    auto* copy = qobject_cast<MultiTimeChart*>(c->clone(sheets.current()->canvas(), *fileRecords));
    ASSERT_NE(copy, nullptr);
    // Two charts with three parts each make 8 elements. A clone that also copied the parts as
    // elements in their own right would give more.
    EXPECT_EQ(sheets.current()->elementList.size(), 8u);
    EXPECT_NE(copy->input(2), c->input(2));
    EXPECT_EQ(copy->input(2)->source, QStringLiteral("#8/2"));
    // The copy owns its parts, which is why deleting the original further down leaves the copy's
    // four elements in place.
    EXPECT_EQ(copy->input(2)->parent(), copy);
    EXPECT_FALSE(copy->curveActive(3));
    double p = 0;
    p = copy->getPeriod();
    EXPECT_EQ(p, 1.5);
    delete c;
    EXPECT_EQ(sheets.current()->elementList.size(), 4u);
}

// The outline sums up all four formulas: silver when every one is empty, one colour when those
// present compile, and another as soon as a single one is broken, as with the unfinished "#5+".
// Empty formulas beside good ones do not count as errors.
TEST_F(MultiTimeChartTest, CompileStateCoversAllFourFormulas) {
    struct Case {
        const char* sources[4];
        Color expected;
    };
    const Case cases[] = {
        {{"", "", "", ""}, clSilver},
        {{"#5", "", "#6", ""}, 0xAFD2AE},
        {{"", "", "", "#5+"}, 0xADADD3},
        {{"#5", "#5+2", "#5+4", "#5+6"}, 0xAFD2AE},
    };
    for (const Case& k : cases) {
        MultiTimeChart* c = makeNew();
        for (int i = 0; i < 4; ++i)
            c->setCurveSource(i, QString::fromLatin1(k.sources[i]));
        buildChannelDependencies(sheets);
        c->showCompileState();
        EXPECT_EQ(c->outlineColor(), k.expected) << k.sources[3];
        c->hideCompileState();
        // Hiding the state brings back the chart's own frame colour.
        EXPECT_EQ(c->outlineColor(), c->frameColor);
        // Removes the chart with its parts, so the next case builds its dependencies from its own
        // formulas alone.
        delete c;
    }
}

TEST_F(MultiTimeChartTest, CaptionHasNoFormula) {
    MultiTimeChart* c = makeNew();
    c->setDenom(QStringLiteral("Temp"));
    c->setUnitText(QStringLiteral("degC"));
    c->setShowName(true);
    c->setShowUnit(true);
    // The default formulas are still set at this point, yet only the name and the unit, joined by
    // "in", appear.
    EXPECT_EQ(c->captionLabel().text(), QStringLiteral("Temp in degC"));
    c->setShowName(false);
    c->setShowUnit(false);
    EXPECT_FALSE(c->captionShown());
}

TEST_F(MultiTimeChartTest, DataFileHasAColumnPerCurve) {
    MultiTimeChart* c = makeNew();
    // Sets the first curve only. No channel value is decoded, so the other three columns of the
    // data row hold 0.
    c->setValue(1.5);
    take(c, 1);
    c->updateDisplay();
    // A curve with a name is headed by it, the others by their formulas.
    c->setCurveName(1, QStringLiteral("Druck"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.csv"));
    QString error;
    ASSERT_TRUE(c->saveData(path, error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The row's time is the first sample's 200 ms written in seconds. Numbers use a decimal comma,
    // which is why the columns are split by semicolons.
    EXPECT_EQ(f.readAll(), QByteArray("sep=;\r\nZeit/s;#5;Druck;#5+4;#5+6\r\n0,2;1,5;0;0;0\r\n"));
}

TEST_F(MultiTimeChartTest, LegendNamesTheActiveCurvesInTheirColours) {
    MultiTimeChart* c = makeNew();
    const QCPLegend* legend = c->plot().legend;
    // What the legend shows, and in which colours.
    const auto shown = [legend] {
        QStringList texts;
        for (int i = 0; i < legend->itemCount(); ++i) {
            auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
            texts << item->plottable()->name() + QLatin1Char(' ') + item->textColor().name();
        }
        // A hidden legend yields an empty list, so one comparison checks both the entries and
        // whether they can be seen.
        return legend->visible() ? texts : QStringList();
    };
    // Color keeps red in its lowest byte while Qt's names start with red: 0x926221 reads as
    // #216292 here, and 0x0000FF below as #ff0000.
    EXPECT_EQ(shown(), (QStringList{"#5 #f0461c", "#5+2 #216292", "#5+4 #15880f", "#5+6 #a7344e"}));
    c->setCurveName(0, QStringLiteral("Kessel"));
    c->setCurveActive(2, false);
    c->setCurveColor(3, 0x0000FF);
    c->setCurveSource(1, QStringLiteral("#6"));
    // The switched-off third curve loses its entry altogether, and the unnamed second one follows
    // its new formula.
    EXPECT_EQ(shown(), (QStringList{"Kessel #f0461c", "#6 #216292", "#5+6 #ff0000"}));
    // An empty name shows the formula again.
    c->setCurveName(0, QString());
    EXPECT_EQ(shown().first(), QStringLiteral("#5 #f0461c"));
    c->setShowLegend(false);
    EXPECT_FALSE(legend->visible());
    c->setShowLegend(true);
    for (int i = 0; i < 4; ++i)
        c->setCurveActive(i, false);
    EXPECT_FALSE(legend->visible()); // nothing to name

    // Small, in the plot's top right corner.
    for (int i = 0; i < 4; ++i)
        c->setCurveActive(i, true);
    // The layout gets its rectangles during a replot, so one is forced before they are measured.
    c->plot().replot(QCustomPlot::rpImmediateRefresh);
    const QRect plot = c->plot().axisRect()->rect();
    const QRect box = legend->outerRect();
    EXPECT_TRUE(plot.contains(box));
    EXPECT_LE(plot.right() - box.right(), 12);
    EXPECT_LE(box.top() - plot.top(), 12);
    EXPECT_LT(box.width() * box.height(), plot.width() * plot.height() / 8);
}

// Rows are looked up by label instead of by a fixed index, so rows added elsewhere in the listing
// do not disturb the test. What it does fix is that a name row comes directly after its formula
// row.
TEST_F(MultiTimeChartTest, NamesAreEditedBesideTheirFormulas) {
    MultiTimeChart* c = makeNew();
    showEditor(c);
    const auto& rows = rowsOf(MultiTimeChart::properties());
    for (int curve = 0; curve < 4; ++curve) {
        const auto source = std::find_if(rows.begin(), rows.end(), [curve](PropertyRow* r) {
            // The cast gives null for rows of another type, so the label is read only on a match.
            auto* in = dynamic_cast<InputChoiceField*>(r);
            return in && in->label()->text() == QStringLiteral("Eingang Kanal %1").arg(curve + 1);
        });
        ASSERT_NE(source, rows.end());
        auto* name = dynamic_cast<TextField*>(*(source + 1));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->label()->text(), QStringLiteral("Name Kanal %1").arg(curve + 1));
        QTest::keyClicks(name->edit(), QStringLiteral("Kurve %1").arg(curve + 1));
        // Return commits the typed text to the chart.
        QTest::keyClick(name->edit(), Qt::Key_Return);
        EXPECT_EQ(c->curveName(curve), QStringLiteral("Kurve %1").arg(curve + 1));
    }
    const auto legend = std::find_if(rows.begin(), rows.end(), [](PropertyRow* r) {
        auto* f = dynamic_cast<ChoiceField*>(r);
        return f && f->label()->text() == QStringLiteral("Legende");
    });
    ASSERT_NE(legend, rows.end());
    auto* box = static_cast<ChoiceField*>(*legend)->checkBox();
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(c->getShowLegend());
    EXPECT_FALSE(c->plot().legend->visible());
}

TEST_F(MultiTimeChartTest, AFileWithoutLegendKeysLoadsAsBeforeAndShowsTheLegend) {
    // A chart as files held it before the legend came.
    const QByteArray old = "PXSHEET\r\n"
                           "PXMULTITIMECHART\r\n"
                           "denom \"Kessel\"\r\n"
                           "source1 \"#5\"\r\n"
                           "source2 \"#6*10\"\r\n"
                           "source3 \"#8\"\r\n"
                           "source4 \"#21*25\"\r\n"
                           "position x=20 y=20\r\n"
                           "size x=880 y=340\r\n"
                           "showName true\r\n"
                           "source3Active false\r\n"
                           "dutycycle 0,5\r\n"
                           "scaleTMax 120\r\n"
                           "spacing x=12 y=5\r\n"
                           "curve2Color $00112233\r\n";
    FileLoad::loadProjectText(old, *fileRecords, sheets.current()->canvas());
    // The file holds a single record; the chart makes its three parts itself while loading.
    ASSERT_EQ(sheets.current()->elementList.size(), 4u);
    auto* c = qobject_cast<MultiTimeChart*>(sheets.current()->elementList[0]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->denom, QStringLiteral("Kessel"));
    // Keys count from 1 and curves from 0, so source4 belongs to curve 3 and source3Active to
    // curve 2.
    EXPECT_EQ(c->curveSource(3), QStringLiteral("#21*25"));
    EXPECT_EQ(c->geometry(), QRect(20, 20, 880, 340));
    EXPECT_FALSE(c->curveActive(2));
    EXPECT_EQ(c->getPeriod(), 0.5);
    EXPECT_EQ(c->getScaleTMax(), 120.0);
    EXPECT_EQ(c->getSpacingX(), 12);
    EXPECT_EQ(c->curveColor(1), 0x112233);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c->curveName(i), QString()) << i;
    EXPECT_TRUE(c->getShowLegend());
    // Four curves less the one the file switches off.
    EXPECT_EQ(c->plot().legend->itemCount(), 3);

    // Names and the switch are saved and read back.
    c->setCurveName(1, QStringLiteral("Druck; bar"));
    // The semicolon in the name checks that the quoted text is read back whole.
    c->setShowLegend(false);
    const QByteArray text = projectText(sheets, *fileRecords);
    EXPECT_TRUE(text.contains("legend1 \"\"\r\nlegend2 \"Druck; bar\"\r\nlegend3 \"\"\r\nlegend4 "
                              "\"\"\r\nshowLegend false\r\n"))
        << text.toStdString();
    // Empties the sheet so that element 0 is the reloaded chart and not the earlier one.
    resetToOneEmptySheet();
    FileLoad::loadProjectText(text, *fileRecords, sheets.current()->canvas());
    auto* l = qobject_cast<MultiTimeChart*>(sheets.current()->elementList[0]);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->curveName(1), QStringLiteral("Druck; bar"));
    EXPECT_FALSE(l->getShowLegend());
    EXPECT_FALSE(l->plot().legend->visible());
    EXPECT_EQ(projectText(sheets, *fileRecords), text);
}

} // namespace
