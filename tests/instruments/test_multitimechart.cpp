#include "KindFixture.h"
#include "ChartPlot.h"
#include "ChartInput.h"
#include "MultiTimeChart.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class MultiTimeChartTest : public KindTest<MultiTimeChart> {
protected:
    void take(MultiTimeChart* C, int N) {
        for (int i = 0; i < N; ++i)
            C->sample(next += 200);
    }
    static int parts() {
        int n = 0;
        for (Element* e : sheets.current()->elementList)
            n += e->isSubElement ? 1 : 0;
        return n;
    }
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
    ASSERT_TRUE(channelStore().decodeLocked("#5F1;"));
    ASSERT_TRUE(c->valueChanged());
    take(c, 3);
    sheets.refreshChangedElements();
    ASSERT_EQ(c->history().size(), 3u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->history().V(i, 2), 1.0 + 2 * i) << i;
        EXPECT_EQ(c->plot().curvePointCount(i), 3) << i;
    }
}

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
    ASSERT_EQ(c->history().size(), 3u);
    EXPECT_EQ(c->history().V(2, 2), 4.0);
    // It stays on: every tick takes what came, new values or not.
    take(c, 1);
    sheets.refreshChangedElements();
    EXPECT_EQ(c->history().size(), 4u);
}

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
        "curve3Color",      "curve4Color",   "frameColor",    "framewidth"};
    EXPECT_EQ(written.mid(1, expected.size()), expected);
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
    EXPECT_EQ(projectText(sheets, *fileRecords), text);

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
    EXPECT_EQ(sheets.current()->elementList.size(), 8u);
    EXPECT_NE(copy->input(2), c->input(2));
    EXPECT_EQ(copy->input(2)->source, QStringLiteral("#8/2"));
    EXPECT_EQ(copy->input(2)->parent(), copy);
    EXPECT_FALSE(copy->curveActive(3));
    double p = 0;
    p = copy->getPeriod();
    EXPECT_EQ(p, 1.5);
    delete c;
    EXPECT_EQ(sheets.current()->elementList.size(), 4u);
}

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
        EXPECT_EQ(c->outlineColor(), c->frameColor);
        delete c;
    }
}

TEST_F(MultiTimeChartTest, CaptionHasNoFormula) {
    MultiTimeChart* c = makeNew();
    c->setDenom(QStringLiteral("Temp"));
    c->setUnitText(QStringLiteral("degC"));
    c->setShowName(true);
    c->setShowUnit(true);
    EXPECT_EQ(c->captionLabel().text(), QStringLiteral("Temp in degC"));
    c->setShowName(false);
    c->setShowUnit(false);
    EXPECT_FALSE(c->captionShown());
}

TEST_F(MultiTimeChartTest, DataFileHasAColumnPerCurve) {
    MultiTimeChart* c = makeNew();
    c->setValue(1.5);
    take(c, 1);
    c->updateDisplay();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.csv"));
    QString error;
    ASSERT_TRUE(c->saveData(path, error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("sep=;\r\nZeit/s;#5;#5+2;#5+4;#5+6\r\n0,2;1,5;0;0;0\r\n"));
}

} // namespace
