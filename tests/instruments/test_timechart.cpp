#include "KindFixture.h"
#include "ChartPlot.h"
#include "TimeChart.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

class TimeChartTest : public KindTest<TTimeChart> {
protected:
    // N samples of the current value on the period's grid, as the clock
    // thread would take them.
    void Take(TTimeChart* C, int N, double Period = 0.2) {
        for (int i = 0; i < N; ++i) {
            next += static_cast<int64_t>(Period * 1000 + 0.5);
            C->Sample(next);
        }
    }
    int64_t next = 0;

    static std::pair<double, double> Shown(TTimeChart* C) {
        const QCPRange r = C->Plot().XRange();
        return {r.lower, r.upper};
    }
    static QByteArray Read(const QString& Path) {
        QFile f(Path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(TimeChartTest, WindowJumpsByItsWidthOncePerTick) {
    TTimeChart* c = New();
    c->SetValue(3);
    // 100 samples reach the end exactly: no jump yet.
    Take(c, 100);
    c->UpdateDisplay();
    EXPECT_DOUBLE_EQ(c->SampleTime(), 20.0);
    EXPECT_EQ(Shown(c), std::make_pair(0.0, 20.0));
    Take(c, 1);
    c->UpdateDisplay();
    EXPECT_EQ(Shown(c), std::make_pair(20.0, 40.0));
    // 50 seconds at once (the main thread was held up): one jump per tick.
    Take(c, 250);
    c->UpdateDisplay();
    EXPECT_EQ(Shown(c), std::make_pair(40.0, 60.0));
    // A tick without samples neither draws nor scrolls.
    c->UpdateDisplay();
    EXPECT_EQ(Shown(c), std::make_pair(40.0, 60.0));
    Take(c, 1);
    c->UpdateDisplay();
    EXPECT_EQ(Shown(c), std::make_pair(60.0, 80.0));
    EXPECT_EQ(c->History().Size(), 352u);
    // The value axis never moves.
    EXPECT_EQ(c->Plot().YRange().lower, 0.0);
    EXPECT_EQ(c->Plot().YRange().upper, 10.0);
}

TEST_F(TimeChartTest, ZoomHoldsScrollingBackUntilReturn) {
    TTimeChart* c = New();
    Take(c, 50);
    c->UpdateDisplay();
    c->ZoomTo(2, 6, 1, 4);
    EXPECT_TRUE(c->Zoomed());
    EXPECT_EQ(Shown(c), std::make_pair(2.0, 6.0));
    // Past the window's end twice while zoomed: two jumps held back.
    Take(c, 60); // 22 s
    c->UpdateDisplay();
    EXPECT_DOUBLE_EQ(c->ScrollPending(), 20.0);
    Take(c, 100); // 42 s
    c->UpdateDisplay();
    EXPECT_DOUBLE_EQ(c->ScrollPending(), 40.0);
    EXPECT_EQ(Shown(c), std::make_pair(2.0, 6.0));
    c->Unzoom();
    EXPECT_EQ(Shown(c), std::make_pair(0.0, 20.0));
    EXPECT_EQ(c->Plot().YRange().upper, 10.0);
    // The next tick applies what was held back.
    Take(c, 1);
    c->UpdateDisplay();
    EXPECT_EQ(Shown(c), std::make_pair(40.0, 60.0));
    EXPECT_EQ(c->ScrollPending(), 0.0);
}

TEST_F(TimeChartTest, MouseDragsZoomInAndReturn) {
    TTimeChart* c = New();
    c->Plot().replot(QCustomPlot::rpImmediateRefresh); // lays the axes out
    TChartPlot& p = c->Plot();
    const QPoint a(p.xAxis->coordToPixel(5), p.yAxis->coordToPixel(8));
    const QPoint b(p.xAxis->coordToPixel(10), p.yAxis->coordToPixel(2));
    auto drag = [&](QPoint From, QPoint To) {
        QTest::mousePress(&p, Qt::LeftButton, {}, From);
        QTest::mouseMove(&p, To);
        QTest::mouseRelease(&p, Qt::LeftButton, {}, To);
    };
    // Down and to the right: into the rectangle.
    drag(a, b);
    ASSERT_TRUE(c->Zoomed());
    EXPECT_NEAR(p.XRange().lower, 5, 0.2);
    EXPECT_NEAR(p.XRange().upper, 10, 0.2);
    EXPECT_NEAR(p.YRange().lower, 2, 0.2);
    EXPECT_NEAR(p.YRange().upper, 8, 0.2);
    // A click changes nothing; a drag to the left returns.
    QTest::mouseClick(&p, Qt::LeftButton, {}, a);
    EXPECT_TRUE(c->Zoomed());
    drag(b, a);
    EXPECT_FALSE(c->Zoomed());
    EXPECT_EQ(Shown(c), std::make_pair(0.0, 20.0));
}

TEST_F(TimeChartTest, AxisSettersKeepTheRange) {
    struct Case {
        double T0, T1; // time axis set first to T0, then end to T1
        double Start, End, Range;
    };
    const Case cases[] = {
        {30, 10, -10, 10, 20}, // the example: start past end, then end before start
        {5, 15, 5, 15, 10},    // plain narrowing
        {-5, 40, -5, 40, 45},
    };
    for (const Case& k : cases) {
        TTimeChart* c = New();
        c->SetScaleTMin(k.T0);
        c->SetScaleTMax(k.T1);
        double v = 0;
        v = c->GetScaleTMin();
        EXPECT_EQ(v, k.Start) << k.T0 << " " << k.T1;
        v = c->GetScaleTMax();
        EXPECT_EQ(v, k.End);
        EXPECT_EQ(c->TRange(), k.Range);
        EXPECT_EQ(Shown(c), std::make_pair(k.Start, k.End));
    }
    TTimeChart* c = New();
    c->SetScaleTMin(30);
    EXPECT_EQ(Shown(c), std::make_pair(30.0, 50.0));
    c->SetScaleYMin(12);
    c->SetScaleYMax(-3);
    EXPECT_EQ(c->Plot().YRange().lower, -13.0);
    EXPECT_EQ(c->Plot().YRange().upper, -3.0);
    EXPECT_EQ(c->YRange(), 10.0);
    c->SetSpacingX(8);
    c->SetSpacingY(3);
    int x = 0, y = 0;
    x = c->GetSpacingX();
    y = c->GetSpacingY();
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 3);
    // Exactly that many intervals, a label at each division, decimal comma.
    c->SetScaleYMin(0);
    c->SetScaleYMax(1);
    c->SetSpacingY(4);
    c->Plot().replot(QCustomPlot::rpImmediateRefresh);
    EXPECT_EQ(c->Plot().yAxis->tickVectorLabels(),
              (QVector<QString>{"0", "0,25", "0,5", "0,75", "1"}));
    EXPECT_EQ(c->Plot().xAxis->tickVector().size(), 9);
}

TEST_F(TimeChartTest, PeriodIsClampedAndRoundedToWholeMilliseconds) {
    struct Case {
        double Set, Stored;
        int32_t Interval;
    };
    const Case cases[] = {{0, 0.01, 10},   {100, 60, 60000}, {-1, 0.01, 10},
                          {0.5, 0.5, 500}, {0.0125, 0.0125, 12}, {0.0135, 0.0135, 14}};
    for (const Case& k : cases) {
        TTimeChart* c = New();
        c->SetPeriod(k.Set);
        double v = 0;
        v = c->GetPeriod();
        EXPECT_EQ(v, k.Stored) << k.Set;
        c->StreamStart();
        EXPECT_EQ(c->SampleClock().Interval(), k.Interval) << k.Set;
        EXPECT_TRUE(c->SampleClock().Running());
        c->StreamStop();
        EXPECT_FALSE(c->SampleClock().Running());
    }
}

TEST_F(TimeChartTest, CaptionLine) {
    TTimeChart* c = New();
    EXPECT_FALSE(c->CaptionShown());
    const QRect full = c->Plot().geometry();
    EXPECT_EQ(full, QRect(6, 6, 288, 188));

    c->SetDenom(QStringLiteral("Temp"));
    c->SetUnitText(QStringLiteral("degC"));
    c->SetSource(QStringLiteral("#5"));
    c->SetShowName(true);
    c->SetShowUnit(true);
    c->SetShowSource(true);
    EXPECT_EQ(c->CaptionLabel().text(), QStringLiteral("Temp in degC =#5"));
    ASSERT_TRUE(c->CaptionShown());
    const int h = c->CaptionHeight();
    EXPECT_EQ(c->CaptionLabel().geometry(), QRect(12, 9, 282, h));
    EXPECT_EQ(c->Plot().geometry(), QRect(6, 6 + h + 5, 288, 188 - h - 6));

    // Only the unit flag, no unit: the line is there, empty.
    c->SetShowName(false);
    c->SetShowSource(false);
    c->SetUnitText(QString());
    EXPECT_TRUE(c->CaptionShown());
    EXPECT_EQ(c->CaptionLabel().text(), QString());
    c->SetShowUnit(false);
    EXPECT_FALSE(c->CaptionShown());
    EXPECT_EQ(c->Plot().geometry(), full);

    c->SetUnitText(QStringLiteral("123456789012"));
    QString unit;
    unit = c->GetUnitText();
    EXPECT_EQ(unit, QStringLiteral("1234567890"));
}

TEST_F(TimeChartTest, ResetEmptiesAndRestartsTime) {
    TTimeChart* c = New();
    c->SetScaleTMax(10);
    Take(c, 60);
    c->UpdateDisplay();
    EXPECT_EQ(Shown(c), std::make_pair(10.0, 20.0));
    c->ResetValue();
    EXPECT_TRUE(c->History().Empty());
    EXPECT_EQ(c->SampleTime(), 0.0);
    EXPECT_EQ(Shown(c), std::make_pair(0.0, 10.0));
    EXPECT_EQ(c->Plot().CurvePointCount(0), 0);
    EXPECT_EQ(c->SampleClock().Elapsed(), 0);
}

TEST_F(TimeChartTest, PlotGetsOnlyTheWindowWithEveryPeak) {
    TTimeChart* c = New();
    c->SetScaleTMax(1000);
    // 100,000 points at 0.01 s, one spike and one dip among them.
    c->SetPeriod(0.01);
    c->StreamStart();
    c->StreamStop();
    for (int64_t i = 1; i <= 100000; ++i) {
        c->SetValue(i == 43210 ? 1000.0 : (i == 77777 ? -1000.0 : 5.0));
        c->Sample(i * 10);
    }
    c->UpdateDisplay();
    ASSERT_EQ(c->History().Size(), 100000u);
    const int columns = c->Plot().PlotColumns();
    const int shown = c->Plot().CurvePointCount(0);
    EXPECT_LE(shown, 2 * columns + 4);
    EXPECT_GT(shown, columns / 2);
    const auto data = c->Plot().graph(0)->data();
    double lo = 0, hi = 0;
    for (auto it = data->constBegin(); it != data->constEnd(); ++it) {
        lo = std::min(lo, it->value);
        hi = std::max(hi, it->value);
    }
    EXPECT_EQ(hi, 1000.0);
    EXPECT_EQ(lo, -1000.0);
    // Zoomed into a few points: exactly those, plus one beyond each edge.
    c->ZoomTo(100.005, 100.035, 0, 10);
    EXPECT_EQ(c->Plot().CurvePointCount(0), 5);
}

TEST_F(TimeChartTest, NoSampleLostAtTheFastestPeriodWhileTheMainThreadStalls) {
    TTimeChart* c = New();
    c->SetValue(3);
    c->SetPeriod(0.01);
    c->StreamStart();
    // The main thread does nothing for a second, then a refresh tick.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    c->UpdateDisplay();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c->StreamStop();
    c->UpdateDisplay();
    const TChartHistory& h = c->History();
    ASSERT_GE(h.Size(), 100u);
    // Every period of the run is there, on its grid, without a gap.
    for (std::size_t i = 0; i < h.Size(); ++i) {
        ASSERT_NEAR(h.T(i), 0.01 * static_cast<double>(i + 1), 1e-9) << i;
        ASSERT_EQ(h.V(0, i), 3.0);
    }
    EXPECT_NEAR(c->SampleTime(), 0.01 * static_cast<double>(h.Size()), 1e-9);
}

TEST_F(TimeChartTest, DataAndPictureAreSavedWhole) {
    QTemporaryDir dir;
    TTimeChart* c = New();
    c->SetSource(QStringLiteral("#5"));
    for (double v : {3.0, 2.5, -1.0}) {
        c->SetValue(v);
        Take(c, 1);
    }
    c->UpdateDisplay();

    // Through the run-mode menu, the file named in the dialog.
    const QString csv = dir.filePath(QStringLiteral("daten.csv"));
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    QString next;
    dialogs.ExportFile = [&](const QString&, QString& Name) {
        Name = next;
        return !next.isEmpty();
    };
    const TDialogsWindow window(dialogs, Sheets.Current());
    std::unique_ptr<QMenu> menu(c->NewRunMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Daten speichern..."));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Bild speichern..."));
    next = csv;
    menu->actions()[0]->trigger();
    EXPECT_EQ(Read(csv), QByteArray("sep=;\r\nZeit/s;#5\r\n0,2;3\r\n0,4;2,5\r\n0,6;-1\r\n"));
    next = png;
    menu->actions()[1]->trigger();
    EXPECT_EQ(QImage(png).size(), c->size());
    EXPECT_TRUE(messages.isEmpty());

    // A folder that does not exist: reported, nothing written.
    next = dir.filePath(QStringLiteral("fehlt/daten.csv"));
    menu->actions()[0]->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler beim Speichern der Datei.")));
    EXPECT_FALSE(QFile::exists(next));
    // Cancelled: nothing happens.
    next.clear();
    menu->actions()[0]->trigger();
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(TimeChartTest, RecordRoundTrip) {
    TTimeChart* c = New();
    c->SetSource(QStringLiteral("#5*2"));
    c->SetPeriod(0.5);
    c->SetScaleTMin(-5);
    c->SetScaleTMax(55);
    c->SetScaleYMin(-1);
    c->SetScaleYMax(1);
    c->SetSpacingX(6);
    c->SetCurveBackColor(0x112233);
    c->SetCurveColorAcc(0x445566);
    c->SetBackColor(0x778899);
    c->SetShowSource(true);
    const QStringList keys = Keys();
    const QStringList expected = {"PXSHEET",      "PXTIMECHART",    "denom",      "source",
                                  "unit",         "position",       "size",       "showName",
                                  "showSource",   "showUnit",       "dutycycle",  "scaleTMin",
                                  "scaleTMax",    "scaleYMin",      "scaleYMax",  "spacing",
                                  "bckGndColor",  "curveBackColor", "curveColor", "frameColor",
                                  "framewidth"};
    EXPECT_EQ(keys.mid(0, expected.size()), expected);

    const QByteArray text = ProjectText(Sheets, *fileRecords);
    ResetToOneEmptySheet();
    TFileLoad::LoadProjectText(text, *fileRecords, Sheets.Current()->Canvas());
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 1u);
    auto* l = qobject_cast<TTimeChart*>(Sheets.Current()->ElementList[0]);
    ASSERT_NE(l, nullptr);
    double v = 0;
    v = l->GetPeriod();
    EXPECT_EQ(v, 0.5);
    EXPECT_EQ(l->Plot().XRange().lower, -5.0);
    EXPECT_EQ(l->Plot().XRange().upper, 55.0);
    EXPECT_EQ(l->Plot().YRange().lower, -1.0);
    int x = 0;
    x = l->GetSpacingX();
    EXPECT_EQ(x, 6);
    EXPECT_EQ(l->CurveColor(0), 0x445566);
    EXPECT_EQ(l->GetBackColor(), 0x778899);
    TColor back = 0;
    back = l->GetCurveBackColor();
    EXPECT_EQ(back, 0x112233);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), text);
}

} // namespace
