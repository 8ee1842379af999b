#include "KindFixture.h"
#include "ChartPlot.h"
#include "ChartInput.h"
#include "MultiTimeChart.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class MultiTimeChartTest : public KindTest<TMultiTimeChart> {
protected:
    void Take(TMultiTimeChart* C, int N) {
        for (int i = 0; i < N; ++i)
            C->Sample(next += 200);
    }
    static int Parts() {
        int n = 0;
        for (TElement* e : Sheets.Current()->ElementList)
            n += e->IsSubElement ? 1 : 0;
        return n;
    }
    int64_t next = 0;
};

TEST_F(MultiTimeChartTest, FourParallelLinesFromTheDefaultFormulas) {
    TMultiTimeChart* c = New();
    const QStringList expected = {"#5", "#5+2", "#5+4", "#5+6"};
    for (int i = 0; i < 4; ++i) {
        QString s;
        s = c->CurveSource(i);
        EXPECT_EQ(s, expected[i]);
    }
    EXPECT_EQ(c->Input(3)->TypeName, QStringLiteral("PXMulTimeChrtCH4"));
    EXPECT_EQ(c->CurveColor(1), 0x926221);
    BuildChannelDependencies(Sheets);
    ASSERT_TRUE(ChannelStore().DecodeLocked("#5F1;"));
    ASSERT_TRUE(c->ValueChanged());
    Take(c, 3);
    Sheets.RefreshChangedElements();
    ASSERT_EQ(c->History().Size(), 3u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->History().V(i, 2), 1.0 + 2 * i) << i;
        EXPECT_EQ(c->Plot().CurvePointCount(i), 3) << i;
    }
}

TEST_F(MultiTimeChartTest, SamplesComeOverWhicheverCurveGotAValue) {
    TMultiTimeChart* c = New();
    c->SetCurveSource(0, QString());
    c->SetCurveSource(2, QStringLiteral("#7"));
    BuildChannelDependencies(Sheets);
    Take(c, 2);
    Sheets.RefreshChangedElements();
    EXPECT_TRUE(c->History().Empty()); // nothing arrived yet: nothing drawn
    ASSERT_TRUE(ChannelStore().DecodeLocked("#7F4;"));
    Take(c, 1);
    Sheets.RefreshChangedElements();
    ASSERT_EQ(c->History().Size(), 3u);
    EXPECT_EQ(c->History().V(2, 2), 4.0);
    // It stays on: every tick takes what came, new values or not.
    Take(c, 1);
    Sheets.RefreshChangedElements();
    EXPECT_EQ(c->History().Size(), 4u);
}

TEST_F(MultiTimeChartTest, CurveSwitchHidesAndShowsTheWholeHistory) {
    TMultiTimeChart* c = New();
    c->SetValue(1);
    c->SetCurveActive(2, false);
    EXPECT_FALSE(c->Plot().CurveVisible(2));
    Take(c, 5);
    c->UpdateDisplay();
    c->SetCurveActive(2, true);
    EXPECT_TRUE(c->Plot().CurveVisible(2));
    EXPECT_EQ(c->Plot().CurvePointCount(2), 5);
}

TEST_F(MultiTimeChartTest, PartsLiveAndDieWithTheChartAndAreNeverSaved) {
    TMultiTimeChart* c = New();
    EXPECT_EQ(Sheets.Current()->ElementList.size(), 4u);
    EXPECT_EQ(Parts(), 3);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(c->Input(i)->IsSubElement);
        EXPECT_FALSE(c->Input(i)->isVisible());
    }
    c->SetCurveSource(3, QStringLiteral("#9*2"));
    c->SetCurveActive(1, false);
    c->SetCurveColor(3, 0x010203);
    const QStringList keys = Keys();
    EXPECT_EQ(keys.count(QStringLiteral("PXMULTITIMECHART")), 1);
    const QStringList expected = {
        "PXMULTITIMECHART", "denom",         "source1",       "source2",       "source3",
        "source4",          "unit",          "position",      "size",          "showName",
        "showUnit",         "source1Active", "source2Active", "source3Active", "source4Active",
        "dutycycle",        "scaleTMin",     "scaleTMax",     "scaleYMin",     "scaleYMax",
        "spacing",          "bckGndColor",   "curveBackColor", "curve1Color",  "curve2Color",
        "curve3Color",      "curve4Color",   "frameColor",    "framewidth"};
    EXPECT_EQ(keys.mid(1, expected.size()), expected);
    EXPECT_EQ(keys.size(), expected.size() + 2); // the sheet and the empty last line

    const QByteArray text = ProjectText(Sheets, *fileRecords);
    ResetToOneEmptySheet();
    TFileLoad::LoadProjectText(text, *fileRecords, Sheets.Current()->Canvas());
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 4u);
    auto* l = qobject_cast<TMultiTimeChart*>(Sheets.Current()->ElementList[0]);
    ASSERT_NE(l, nullptr);
    QString s;
    s = l->CurveSource(3);
    EXPECT_EQ(s, QStringLiteral("#9*2"));
    EXPECT_FALSE(l->CurveActive(1));
    EXPECT_FALSE(l->Plot().CurveVisible(1));
    EXPECT_EQ(l->CurveColor(3), 0x010203);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), text);

    delete l;
    EXPECT_TRUE(Sheets.Current()->ElementList.empty());
}

TEST_F(MultiTimeChartTest, ACopyHasItsOwnPartsWithTheSameFormulas) {
    TMultiTimeChart* c = New();
    c->SetCurveSource(2, QStringLiteral("#8/2"));
    c->SetCurveActive(3, false);
    c->SetPeriod(1.5);
    auto* copy = qobject_cast<TMultiTimeChart*>(c->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Sheets.Current()->ElementList.size(), 8u);
    EXPECT_NE(copy->Input(2), c->Input(2));
    EXPECT_EQ(copy->Input(2)->Source, QStringLiteral("#8/2"));
    EXPECT_EQ(copy->Input(2)->parent(), copy);
    EXPECT_FALSE(copy->CurveActive(3));
    double p = 0;
    p = copy->GetPeriod();
    EXPECT_EQ(p, 1.5);
    delete c;
    EXPECT_EQ(Sheets.Current()->ElementList.size(), 4u);
}

TEST_F(MultiTimeChartTest, CompileStateCoversAllFourFormulas) {
    struct Case {
        const char* Sources[4];
        TColor Expected;
    };
    const Case cases[] = {
        {{"", "", "", ""}, clSilver},
        {{"#5", "", "#6", ""}, 0xAFD2AE},
        {{"", "", "", "#5+"}, 0xADADD3},
        {{"#5", "#5+2", "#5+4", "#5+6"}, 0xAFD2AE},
    };
    for (const Case& k : cases) {
        TMultiTimeChart* c = New();
        for (int i = 0; i < 4; ++i)
            c->SetCurveSource(i, QString::fromLatin1(k.Sources[i]));
        BuildChannelDependencies(Sheets);
        c->ShowCompileState();
        EXPECT_EQ(c->OutlineColor(), k.Expected) << k.Sources[3];
        c->HideCompileState();
        EXPECT_EQ(c->OutlineColor(), c->FrameColor);
        delete c;
    }
}

TEST_F(MultiTimeChartTest, CaptionHasNoFormula) {
    TMultiTimeChart* c = New();
    c->SetDenom(QStringLiteral("Temp"));
    c->SetUnitText(QStringLiteral("degC"));
    c->SetShowName(true);
    c->SetShowUnit(true);
    EXPECT_EQ(c->CaptionLabel().text(), QStringLiteral("Temp in degC"));
    c->SetShowName(false);
    c->SetShowUnit(false);
    EXPECT_FALSE(c->CaptionShown());
}

TEST_F(MultiTimeChartTest, DataFileHasAColumnPerCurve) {
    TMultiTimeChart* c = New();
    c->SetValue(1.5);
    Take(c, 1);
    c->UpdateDisplay();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.csv"));
    QString error;
    ASSERT_TRUE(c->SaveData(path, error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("sep=;\r\nZeit/s;#5;#5+2;#5+4;#5+6\r\n0,2;1,5;0;0;0\r\n"));
}

} // namespace
