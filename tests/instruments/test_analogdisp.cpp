#include "KindFixture.h"
#include "AnalogDisplay.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <cmath>
#include <set>

namespace {

using AnalogDispTest = KindTest<TAnalogDisplay>;

// The columns of a scale image that hold ScaleColor in row Y.
std::set<int> InkColumns(const QImage& Image, int Y, TColor Ink = clBlack) {
    std::set<int> xs;
    for (int x = 0; x < Image.width(); ++x)
        if (QColor(Image.pixel(x, Y)) == ToQColor(Ink))
            xs.insert(x);
    return xs;
}

TEST_F(AnalogDispTest, NewGaugeHasTheKindDefaultsAndLayout) {
    TAnalogDisplay* g = New();
    EXPECT_EQ(g->Kind, 1);
    EXPECT_EQ(g->TypeName, QStringLiteral("PXAnalogDisp"));
    EXPECT_EQ(g->SourceKind, SourceFormula);
    EXPECT_TRUE(g->CycleRefresh);
    EXPECT_FALSE(g->ValueIsNumber());
    EXPECT_EQ(g->size(), QSize(200, 40));
    EXPECT_EQ(g->Display().geometry(), QRect(6, 6, 188, 28));
    EXPECT_FALSE(g->CaptionShown());
    EXPECT_EQ(g->ScaleLabelCount(), 5);
    EXPECT_EQ(g->GetBackColor(), clWhite);
    const TAnalogDial& d = g->Display();
    EXPECT_EQ(TAnalogDial::ScaleLeft(d.width()), 23);
    EXPECT_EQ(TAnalogDial::ScaleRight(d.width()), 164);
}

TEST_F(AnalogDispTest, TicksLieWhereTheScaleDividesAndOverTheNeedle) {
    TAnalogDisplay* g = New();
    g->SetThickness(1); // one-pixel ticks show their exact columns
    g->SetSubThickness(1);
    const QImage image = g->Display().Render();
    const std::set<int> majors = {23, 58, 93, 128, 164};
    std::set<int> all = majors;
    for (int x : {23, 58, 93, 128})
        for (int d : {7, 14, 21, 28})
            all.insert(x + d);
    EXPECT_EQ(InkColumns(image, 5), majors); // minor ticks start lower
    EXPECT_EQ(InkColumns(image, 14), all);
    // The needle (3 pixels wide here) stands at the left end, under the tick.
    EXPECT_EQ(InkColumns(image, 14, clRed), (std::set<int>{22, 24}));
    EXPECT_EQ(InkColumns(image, 0, clRed), (std::set<int>{22, 23, 24}));
}

TEST_F(AnalogDispTest, NeedleIsClampedToTheScaleEnds) {
    const struct {
        double value;
        int x;
        double shown;
    } cases[] = {
        {50, 93, 50},       // 23 + rounded(70.5), half to even
        {-20, 23, -20},     {250, 164, 250}, {100, 164, 100},
        {std::nan(""), 23, 0}, // shows MinScale
        {INFINITY, 164, INFINITY}, {-INFINITY, 23, -INFINITY},
    };
    TAnalogDisplay* g = New();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        g->SetValue(c.value);
        g->UpdateDisplay();
        EXPECT_EQ(g->Display().NeedleX(), c.x);
        EXPECT_EQ(g->Display().Value, c.shown);
        const QImage image = g->Display().Render();
        EXPECT_EQ(QColor(image.pixel(c.x, 0)), ToQColor(clRed));
    }
    g->ResetValue();
    EXPECT_EQ(g->Display().Value, 0.0);
}

TEST_F(AnalogDispTest, NoDivisionsOrEqualBoundsDrawNoTicksAndTheNeedleLeft) {
    const struct {
        int spacing;
        double min, max;
    } cases[] = {{0, 0, 100}, {4, 5, 5}, {0, 5, 5}, {4, -INFINITY, INFINITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        TAnalogDisplay* g = New();
        g->SetScaleLabeling(true);
        g->SetSpacing(c.spacing);
        g->SetMinScale(c.min);
        g->SetMaxScale(c.max);
        g->SetValue(7);
        g->UpdateDisplay();
        EXPECT_EQ(g->Display().NeedleX(), 23);
        EXPECT_TRUE(InkColumns(g->Display().Render(), 14).empty());
        EXPECT_TRUE(g->ScaleLabelShown(0));
        delete g;
    }
}

TEST_F(AnalogDispTest, DivisionsFromAFileAreBounded) {
    TAnalogDisplay* g = New();
    for (const auto& [in, out] : {std::pair{-3, 0}, {2000000000, 1000}, {10, 10}}) {
        g->SetSpacing(in);
        int v = 0;
        v = g->GetSpacing();
        EXPECT_EQ(v, out);
        EXPECT_EQ(g->ScaleLabelCount(), out + 1);
    }
    g->SetSubSpacing(2000000000);
    g->SetSpacing(1000);
    EXPECT_FALSE(g->Display().Render().isNull());
}

TEST_F(AnalogDispTest, ScaleNumbersAreCutAndHiddenWhenCrowded) {
    TAnalogDisplay* g = New();
    g->SetMaxScale(1);
    g->SetSpacing(10);
    g->SetScaleLabeling(true);
    g->SetSizeW(1200);
    QStringList texts;
    for (int i = 0; i < g->ScaleLabelCount(); ++i) {
        EXPECT_TRUE(g->ScaleLabelShown(i)) << i;
        texts << g->ScaleLabel(i).text();
    }
    EXPECT_EQ(texts, QString("0 0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9 1").split(' '));
    // Centred under the ticks, in element coordinates.
    const int x0 = 6 + 1188 / 8;
    const QRect first = g->ScaleLabel(0).geometry();
    EXPECT_EQ(first.left(), x0 - first.width() / 2);
    EXPECT_EQ(first.top(), g->LabelsTop());

    for (int width : {200, 120}) {
        SCOPED_TRACE(width);
        g->SetSizeW(width);
        int shown = 0;
        QRect previous;
        for (int i = 0; i < g->ScaleLabelCount(); ++i) {
            if (!g->ScaleLabelShown(i))
                continue;
            ++shown;
            const QRect r = g->ScaleLabel(i).geometry();
            if (!previous.isNull()) {
                EXPECT_GE(r.left() - previous.right(), 5) << "label " << i;
            }
            previous = r;
        }
        EXPECT_LT(shown, 11);
        EXPECT_TRUE(g->ScaleLabelShown(0));
        EXPECT_TRUE(g->ScaleLabelShown(10));
        EXPECT_EQ(g->ScaleLabel(10).text(), QStringLiteral("1"));
    }

    // So narrow that only the left end fits: the right end stays unlabelled.
    g->SetSizeW(20);
    EXPECT_TRUE(g->ScaleLabelShown(0));
    for (int i = 1; i < g->ScaleLabelCount(); ++i)
        EXPECT_FALSE(g->ScaleLabelShown(i)) << i;

    g->SetDecimal(0);
    g->SetSizeW(1200);
    EXPECT_EQ(g->ScaleLabel(1).text(), QStringLiteral("0"));
}

TEST_F(AnalogDispTest, CaptionAndScaleNumbersTakeTheirLines) {
    TAnalogDisplay* g = New();
    g->SetSizeH(100);
    EXPECT_EQ(g->Display().geometry(), QRect(6, 6, 188, 88));

    g->SetScaleLabeling(true);
    const int lh = g->ScaleLabelHeight();
    EXPECT_GT(lh, 0);
    EXPECT_EQ(g->Display().geometry(), QRect(6, 6, 188, 88 - lh));
    EXPECT_EQ(g->LabelsTop(), 6 + 88 - lh);
    EXPECT_EQ(g->ScaleLabel(0).geometry().top(), g->LabelsTop());

    g->SetDenom(QStringLiteral("Temperatur"));
    g->SetSource(QStringLiteral("#5"));
    g->SetUnitText(QStringLiteral("°C"));
    g->SetShowName(true);
    g->SetShowUnit(true);
    g->SetShowSource(true);
    EXPECT_EQ(g->CaptionLabel().text(), QStringLiteral("Temperatur in °C =#5"));
    const int ch = g->CaptionHeight();
    EXPECT_GT(ch, 0);
    EXPECT_EQ(g->CaptionLabel().geometry(), QRect(12, 9, 182, ch));
    EXPECT_EQ(g->Display().geometry(), QRect(6, 6 + ch + 5, 188, 88 - lh - ch - 5));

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
    for (const auto& c : cases) {
        g->SetUnitText(QString::fromUtf8(c.unitText));
        g->SetShowName(c.name);
        g->SetShowUnit(c.unit);
        g->SetShowSource(c.source);
        EXPECT_TRUE(g->CaptionShown());
        EXPECT_EQ(g->CaptionLabel().text(), QString::fromUtf8(c.caption));
    }
    // A new formula shows at once.
    g->SetSource(QStringLiteral("#6*2"));
    EXPECT_EQ(g->CaptionLabel().text(), QStringLiteral(" =#6*2"));

    g->SetShowSource(false);
    EXPECT_FALSE(g->CaptionShown());
    EXPECT_EQ(g->Display().geometry(), QRect(6, 6, 188, 88 - lh));
    g->SetScaleLabeling(false);
    EXPECT_EQ(g->Display().geometry(), QRect(6, 6, 188, 88));

    // An empty name still makes a caption line.
    g->SetDenom(QString());
    g->SetShowName(true);
    EXPECT_TRUE(g->CaptionShown());
    EXPECT_EQ(g->CaptionLabel().text(), QString());
}

TEST_F(AnalogDispTest, ValuesReachTheNeedleThroughTheRefresh) {
    TAnalogDisplay* g = New();
    g->SetSource(QStringLiteral("#5*2"));
    BuildChannelDependencies(Sheets);
    Sheets.BuildRefreshList();
    ChannelStore().DecodeLocked("#5F25;");
    EXPECT_EQ(g->Display().Value, 0.0);
    Sheets.RefreshChangedElements();
    EXPECT_EQ(g->Display().Value, 50.0);
    EXPECT_EQ(g->Display().NeedleX(), 93);
}

TEST_F(AnalogDispTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = RowsOf(TAnalogDisplay::Properties());
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(RowAt<TTitleRow>(0)->Label()->text(), QStringLiteral("Analoganzeige horizontal"));
    EXPECT_NE(RowAt<TInputChoiceField>(3), nullptr);
    EXPECT_NE(RowAt<TChoiceField>(6), nullptr);
    EXPECT_EQ(RowAt<TIntField>(7)->Label()->text(), QStringLiteral("Nachkommastellen"));
    EXPECT_NE(RowAt<TRealPair>(12), nullptr);
    EXPECT_NE(RowAt<TIntRange>(14), nullptr);
    EXPECT_NE(RowAt<TRealRange>(15), nullptr);
    EXPECT_EQ(RowAt<TColorRow>(17)->Label()->text(), QStringLiteral("Zeigerfarbe"));
    EXPECT_EQ(RowAt<TColorRow>(20)->Label()->text(), QStringLiteral("Skalenhintergrund"));
    EXPECT_EQ(RowAt<TIntField>(22)->Label()->text(), QStringLiteral("Rahmenbreite"));
    EXPECT_EQ(rows[24]->height(), 140);

    New();
    const QStringList expected = {
        "PXSHEET",    "PXANALOGDISP", "denom",      "source",           "unit",
        "showName",   "showSource",   "showUnit",   "position",         "size",
        "scaleLabeling", "decimal",   "minScale",   "maxScale",         "spacing",
        "subspacing", "thickness",    "subThickness", "bckGndColor",    "scaleBckGndColor",
        "needleColor", "scaleColor",  "frameColor", "framewidth",       ""};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(AnalogDispTest, ProjectRoundTripsEveryProperty) {
    TAnalogDisplay* g = New();
    g->SetDenom(QStringLiteral("Druck"));
    g->SetSource(QStringLiteral("#5/10"));
    g->SetUnitText(QStringLiteral("bar"));
    g->SetShowName(true);
    g->SetShowUnit(true);
    g->SetScaleLabeling(true);
    g->SetDecimal(1);
    g->SetMinScale(-1.5);
    g->SetMaxScale(2.5);
    g->SetSpacing(8);
    g->SetSubSpacing(2);
    g->SetThickness(2.5);
    g->SetSubThickness(1);
    g->SetScaleBckGndColor(0x112233);
    g->SetScaleColor(0x445566);
    g->SetNeedleColor(0x778899);
    g->SetBackColor(0xAABBCC);
    g->SetFrameWidth(3);
    g->SetPosX(40);
    g->SetSizeW(320);
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    EXPECT_TRUE(before.contains("minScale -1,5\r\n")) << before.toStdString();
    ResetToOneEmptySheet();
    TFileLoad::LoadProjectText(before, *fileRecords, Sheets.Current()->Canvas());
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 1u);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);
    auto* l = static_cast<TAnalogDisplay*>(Sheets.Current()->ElementList[0]);
    EXPECT_EQ(l->ScaleLabelCount(), 9);
    EXPECT_EQ(l->Display().geometry().width(), 314);
    EXPECT_EQ(l->ScaleLabel(8).text(), QStringLiteral("2,5"));
}

} // namespace
