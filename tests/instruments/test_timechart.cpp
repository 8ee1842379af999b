/*
 * Drives a TimeChart from hand-made samples and checks its window, zoom, axis labels, caption,
 * export, menus and saved record. Data goes in through setValue and sample; the tests call
 * updateDisplay as the refresh tick before they look at the visible range, the history or the
 * curve. Most tests feed times themselves, so the result does not hang on real time, while the
 * stall test runs the real sample clock. Zoom state decides whether a due jump is shown at once or
 * kept in scrollPending. Export tests answer the file dialog through a handler and read the
 * written file back.
 */
#include "KindFixture.h"
#include "EnglishForTest.h"
#include "ChartPlot.h"
#include "TimeChart.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

// Collects the helpers the tests share for feeding samples and for reading the range, files, menus
// and labels back. GoogleTest builds a new fixture for each test, so the sample time starts at
// zero each time.
class TimeChartTest : public KindTest<TimeChart> {
protected:
    // N samples of the current value on the period's grid, as the clock
    // thread would take them.
    void take(TimeChart* C, int N, double period = 0.2) {
        // Nothing is refreshed in this loop. However many samples N asks for, the chart sees them
        // as one batch at the next updateDisplay, which is what the tests of one jump per tick
        // rely on.
        for (int i = 0; i < N; ++i) {
            // Adding 0.5 before the cast rounds to the nearest millisecond: 0.2 s gives 200.5, cut
            // to 200. Without it, a product just under a whole number would lose a millisecond at
            // every step.
            next += static_cast<int64_t>(period * 1000 + 0.5);
            C->sample(next);
        }
    }
    // Time of the last sample in milliseconds, counted from zero. It runs on across calls of take,
    // so a second batch continues the grid; resetting the chart does not set it back.
    int64_t next = 0;

    // Reads the range from the plot itself and not from the chart's settings, so a range that was
    // stored but never applied makes the test fail.
    static std::pair<double, double> shown(TimeChart* C) {
        const QCPRange r = C->plot().xRange();
        return {r.lower, r.upper};
    }
    // The marker text keeps a file that cannot be opened apart from one that exists but is empty.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Compares the whole visible text, decoded as UTF-8 because some items contain umlauts. The
    // text depends on the language in use.
    static QAction* action(const QMenu& menu, const char* text) {
        for (QAction* a : menu.actions())
            if (a->text() == QString::fromUtf8(text)) return a;
        // This failure does not stop the test, so a caller gets nullptr and has to check it if it
        // wants to end cleanly.
        ADD_FAILURE() << "no menu item " << text;
        return nullptr;
    }
    // Where the plot draws an axis's labels, in the order of the ticks;
    // labels left out have none.
    static std::vector<QRect> labelRects(const QCPAxis* axis) {
        // Sizes come from the axis's own label font; any other font would make the overlap checks
        // meaningless.
        const QFontMetrics fm(axis->tickLabelFont());
        std::vector<QRect> rects;
        const QVector<double> ticks = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        for (qsizetype i = 0; i < labels.size(); ++i) {
            if (labels[i].isEmpty()) continue;
            // The empty target rectangle with TextDontClip gives the full size of the text. Its
            // position is of no use yet and is set below.
            QRect r = fm.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignHCenter, labels[i]);
            const int at = static_cast<int>(std::lround(axis->coordToPixel(ticks[i])));
            // The coordinate across the axis is the same for all labels, so two rectangles
            // intersect only when they meet along the axis.
            r.moveCenter(axis->orientation() == Qt::Horizontal ? QPoint(at, 0) : QPoint(0, at));
            rects.push_back(r);
        }
        return rects;
    }
};

// Checks that a jump needs a sample beyond the window's end, and that one refresh makes at most
// one jump even if the samples are further ahead.
TEST_F(TimeChartTest, WindowJumpsByItsWidthOncePerTick) {
    TimeChart* c = makeNew();
    c->setValue(3);
    // 100 samples reach the end exactly: no jump yet.
    take(c, 100);
    c->updateDisplay();
    EXPECT_DOUBLE_EQ(c->sampleTime(), 20.0);
    EXPECT_EQ(shown(c), std::make_pair(0.0, 20.0));
    // Sample 101 lies at 20.2 s, the first one past the end at 20.
    take(c, 1);
    c->updateDisplay();
    EXPECT_EQ(shown(c), std::make_pair(20.0, 40.0));
    // 50 seconds at once (the main thread was held up): one jump per tick.
    take(c, 250);
    // Now 351 samples reach 70.2 s, beyond 60, yet the window moves only from 20..40 to 40..60.
    // The rest has to wait for a tick that brings new data.
    c->updateDisplay();
    EXPECT_EQ(shown(c), std::make_pair(40.0, 60.0));
    // A tick without samples neither draws nor scrolls.
    c->updateDisplay();
    EXPECT_EQ(shown(c), std::make_pair(40.0, 60.0));
    take(c, 1);
    c->updateDisplay();
    EXPECT_EQ(shown(c), std::make_pair(60.0, 80.0));
    // 100 + 1 + 250 + 1 samples: scrolling on drops nothing from the history.
    EXPECT_EQ(c->history().size(), 352u);
    // The value axis never moves.
    EXPECT_EQ(c->plot().yRange().lower, 0.0);
    EXPECT_EQ(c->plot().yRange().upper, 10.0);
}

TEST_F(TimeChartTest, ZoomHoldsScrollingBackUntilReturn) {
    TimeChart* c = makeNew();
    take(c, 50);
    c->updateDisplay();
    // The arguments are the time range first, then the value range: 2..6 s and 1..4.
    c->zoomTo(2, 6, 1, 4);
    EXPECT_TRUE(c->zoomed());
    EXPECT_EQ(shown(c), std::make_pair(2.0, 6.0));
    // Past the window's end twice while zoomed: two jumps held back.
    take(c, 60); // 22 s
    c->updateDisplay();
    // 110 samples end at 22 s, past 20, so one window width of 20 is owed while the visible range
    // stays put.
    EXPECT_DOUBLE_EQ(c->scrollPending(), 20.0);
    take(c, 100); // 42 s
    c->updateDisplay();
    // The held-back window would end at 40; 210 samples end at 42 s, so a second width is added.
    EXPECT_DOUBLE_EQ(c->scrollPending(), 40.0);
    EXPECT_EQ(shown(c), std::make_pair(2.0, 6.0));
    // Returning restores the window from before the zoom and leaves the pending jumps alone. They
    // are applied by the next tick that has a sample, both at once.
    c->unzoom();
    EXPECT_EQ(shown(c), std::make_pair(0.0, 20.0));
    EXPECT_EQ(c->plot().yRange().upper, 10.0);
    // The next tick applies what was held back.
    take(c, 1);
    c->updateDisplay();
    EXPECT_EQ(shown(c), std::make_pair(40.0, 60.0));
    EXPECT_EQ(c->scrollPending(), 0.0);
}

TEST_F(TimeChartTest, MouseDragsZoomInAndReturn) {
    TimeChart* c = makeNew();
    c->plot().replot(QCustomPlot::rpImmediateRefresh); // lays the axes out
    ChartPlot& p = c->plot();
    // Pixel y grows downwards, so value 8 lies above value 2: a is the upper left corner and b the
    // lower right one.
    const QPoint a(p.xAxis->coordToPixel(5), p.yAxis->coordToPixel(8));
    const QPoint b(p.xAxis->coordToPixel(10), p.yAxis->coordToPixel(2));
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&p, Qt::LeftButton, {}, from);
        QTest::mouseMove(&p, to);
        QTest::mouseRelease(&p, Qt::LeftButton, {}, to);
    };
    // Down and to the right: into the rectangle.
    drag(a, b);
    ASSERT_TRUE(c->zoomed());
    // The corners were cut to whole pixels, so the range can miss the wanted values by a fraction;
    // 0.2 allows for that.
    EXPECT_NEAR(p.xRange().lower, 5, 0.2);
    EXPECT_NEAR(p.xRange().upper, 10, 0.2);
    EXPECT_NEAR(p.yRange().lower, 2, 0.2);
    EXPECT_NEAR(p.yRange().upper, 8, 0.2);
    // A click changes nothing; a drag to the left returns.
    QTest::mouseClick(&p, Qt::LeftButton, {}, a);
    EXPECT_TRUE(c->zoomed());
    drag(b, a);
    EXPECT_FALSE(c->zoomed());
    EXPECT_EQ(shown(c), std::make_pair(0.0, 20.0));
}

// A new limit that passes the opposite one shifts the whole range and keeps its width; otherwise
// only that end moves and the width changes.
TEST_F(TimeChartTest, AxisSettersKeepTheRange) {
    struct Case {
        double T0, T1; // time axis set first to T0, then end to T1
        double start, end, range;
    };
    // First row traced from the default 0..20: start 30 lies past the end, giving 30..50; end 10
    // then lies before the start, giving -10..10. Second row: 5..20, then 5..15.
    const Case cases[] = {
        {30, 10, -10, 10, 20}, // the example: start past end, then end before start
        {5, 15, 5, 15, 10},    // plain narrowing
        {-5, 40, -5, 40, 45},
    };
    for (const Case& k : cases) {
        TimeChart* c = makeNew();
        c->setScaleTMin(k.T0);
        c->setScaleTMax(k.T1);
        double v = 0;
        v = c->getScaleTMin();
        EXPECT_EQ(v, k.start) << k.T0 << " " << k.T1;
        v = c->getScaleTMax();
        EXPECT_EQ(v, k.end);
        EXPECT_EQ(c->tRange(), k.range);
        EXPECT_EQ(shown(c), std::make_pair(k.start, k.end));
    }
    TimeChart* c = makeNew();
    c->setScaleTMin(30);
    EXPECT_EQ(shown(c), std::make_pair(30.0, 50.0));
    // The value axis follows the same rule: 0..10 becomes 12..22, then -13..-3.
    c->setScaleYMin(12);
    c->setScaleYMax(-3);
    EXPECT_EQ(c->plot().yRange().lower, -13.0);
    EXPECT_EQ(c->plot().yRange().upper, -3.0);
    EXPECT_EQ(c->yRange(), 10.0);
    c->setSpacingX(8);
    c->setSpacingY(3);
    int x = 0, y = 0;
    x = c->getSpacingX();
    y = c->getSpacingY();
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 3);
    // Exactly that many intervals, a label at each division, decimal comma.
    c->setScaleYMin(0);
    // The lower limit 0 first shifted the range to 0..10, so this one only narrows it to 0..1.
    // Four divisions then give steps of 0.25.
    c->setScaleYMax(1);
    c->setSpacingY(4);
    c->plot().replot(QCustomPlot::rpImmediateRefresh);
    EXPECT_EQ(c->plot().yAxis->tickVectorLabels(),
              (QVector<QString>{"0", "0,25", "0,5", "0,75", "1"}));
    // Eight intervals have nine ticks, both ends included.
    EXPECT_EQ(c->plot().xAxis->tickVector().size(), 9);
}

// The period is held between 0.01 and 60 seconds. Only the clock's interval is rounded; the stored
// period keeps its fraction.
TEST_F(TimeChartTest, PeriodIsClampedAndRoundedToWholeMilliseconds) {
    struct Case {
        double set, stored;
        int32_t interval;
    };
    // The last two rows pin the rounding of halves to the even number: 12.5 ms runs at 12, 13.5 ms
    // at 14.
    const Case cases[] = {{0, 0.01, 10},   {100, 60, 60000}, {-1, 0.01, 10},
                          {0.5, 0.5, 500}, {0.0125, 0.0125, 12}, {0.0135, 0.0135, 14}};
    for (const Case& k : cases) {
        TimeChart* c = makeNew();
        c->setPeriod(k.set);
        double v = 0;
        v = c->getPeriod();
        EXPECT_EQ(v, k.stored) << k.set;
        c->streamStart();
        EXPECT_EQ(c->sampleClock().interval(), k.interval) << k.set;
        EXPECT_TRUE(c->sampleClock().running());
        c->streamStop();
        EXPECT_FALSE(c->sampleClock().running());
    }
}

TEST_F(TimeChartTest, CaptionLine) {
    TimeChart* c = makeNew();
    EXPECT_FALSE(c->captionShown());
    const QRect full = c->plot().geometry();
    // The plot keeps a margin of 6 pixels on all sides of the 300 by 200 chart.
    EXPECT_EQ(full, QRect(6, 6, 288, 188));

    c->setDenom(QStringLiteral("Temp"));
    c->setUnitText(QStringLiteral("degC"));
    c->setSource(QStringLiteral("#5"));
    c->setShowName(true);
    c->setShowUnit(true);
    c->setShowSource(true);
    EXPECT_EQ(c->captionLabel().text(), QStringLiteral("Temp in degC =#5"));
    ASSERT_TRUE(c->captionShown());
    const int h = c->captionHeight();
    EXPECT_EQ(c->captionLabel().geometry(), QRect(12, 9, 282, h));
    // The caption takes its height plus 5 from the top, and the bottom edge moves up by one pixel.
    // With a height of 15, the plot starts at 26 and is 167 high, ending at 193 instead of 194.
    EXPECT_EQ(c->plot().geometry(), QRect(6, 6 + h + 5, 288, 188 - h - 6));

    // Only the unit flag, no unit: the line is there, empty.
    c->setShowName(false);
    c->setShowSource(false);
    c->setUnitText(QString());
    // The flags alone decide whether the line takes up space, not whether there is text to show.
    EXPECT_TRUE(c->captionShown());
    EXPECT_EQ(c->captionLabel().text(), QString());
    c->setShowUnit(false);
    EXPECT_FALSE(c->captionShown());
    EXPECT_EQ(c->plot().geometry(), full);

    c->setUnitText(QStringLiteral("123456789012"));
    QString unit;
    unit = c->getUnitText();
    // The unit is cut to its first ten characters.
    EXPECT_EQ(unit, QStringLiteral("1234567890"));
}

TEST_F(TimeChartTest, ResetEmptiesAndRestartsTime) {
    TimeChart* c = makeNew();
    c->setScaleTMax(10);
    take(c, 60);
    c->updateDisplay();
    // 60 samples end at 12 s, past the window's end at 10, so it has jumped once before the reset.
    EXPECT_EQ(shown(c), std::make_pair(10.0, 20.0));
    c->resetValue();
    EXPECT_TRUE(c->history().empty());
    EXPECT_EQ(c->sampleTime(), 0.0);
    // The window goes back to its start with the width that was set, 10, and not the default 20.
    EXPECT_EQ(shown(c), std::make_pair(0.0, 10.0));
    EXPECT_EQ(c->plot().curvePointCount(0), 0);
    EXPECT_EQ(c->sampleClock().elapsed(), 0);
}

TEST_F(TimeChartTest, PlotGetsOnlyTheWindowWithEveryPeak) {
    TimeChart* c = makeNew();
    // 100,000 samples of 0.01 s end at exactly 1000 s, so the window holds them all and does not
    // jump.
    c->setScaleTMax(1000);
    // 100,000 points at 0.01 s, one spike and one dip among them.
    c->setPeriod(0.01);
    c->streamStart();
    c->streamStop();
    for (int64_t i = 1; i <= 100000; ++i) {
        // The spike and the dip are single samples. Thinning that took every nth point or an
        // average would lose them.
        c->setValue(i == 43210 ? 1000.0 : (i == 77777 ? -1000.0 : 5.0));
        c->sample(i * 10);
    }
    c->updateDisplay();
    ASSERT_EQ(c->history().size(), 100000u);
    const int columns = c->plot().plotColumns();
    // This local hides the helper of the same name for the rest of the test.
    const int shown = c->plot().curvePointCount(0);
    // The bound follows the plot's width in columns and not the number of samples: about two
    // points per column, with a few to spare. The next check catches thinning that goes too far.
    EXPECT_LE(shown, 2 * columns + 4);
    EXPECT_GT(shown, columns / 2);
    const auto data = c->plot().graph(0)->data();
    double lo = 0, hi = 0;
    for (auto it = data->constBegin(); it != data->constEnd(); ++it) {
        lo = std::min(lo, it->value);
        hi = std::max(hi, it->value);
    }
    EXPECT_EQ(hi, 1000.0);
    EXPECT_EQ(lo, -1000.0);
    // Zoomed into a few points: exactly those, plus one beyond each edge.
    c->zoomTo(100.005, 100.035, 0, 10);
    // Inside lie 100.01, 100.02 and 100.03; 100.00 and 100.04 are the neighbours that let the line
    // run on to the edges.
    EXPECT_EQ(c->plot().curvePointCount(0), 5);
}

TEST_F(TimeChartTest, NoSampleLostAtTheFastestPeriodWhileTheMainThreadStalls) {
    TimeChart* c = makeNew();
    c->setValue(3);
    c->setPeriod(0.01);
    c->streamStart();
    // The main thread does nothing for a second, then a refresh tick.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    c->updateDisplay();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c->streamStop();
    // Refreshed again after the stop, so that samples taken since the first refresh are checked as
    // well.
    c->updateDisplay();
    const ChartHistory& h = c->history();
    // The two sleeps span about 110 periods; asking for 100 leaves room for a slow start. The loop
    // below finds gaps whatever the count.
    ASSERT_GE(h.size(), 100u);
    // Every period of the run is there, on its grid, without a gap.
    for (std::size_t i = 0; i < h.size(); ++i) {
        // The first sample comes one period after the start, so index 0 is at 0.01 s.
        ASSERT_NEAR(h.T(i), 0.01 * static_cast<double>(i + 1), 1e-9) << i;
        ASSERT_EQ(h.V(0, i), 3.0);
    }
    EXPECT_NEAR(c->sampleTime(), 0.01 * static_cast<double>(h.size()), 1e-9);
}

TEST_F(TimeChartTest, DataAndPictureAreSavedWhole) {
    QTemporaryDir dir;
    // A saved project: the dialog starts in its folder.
    sheets.state().folder = dir.path() + QLatin1Char('/');
    TimeChart* c = makeNew();
    c->setSource(QStringLiteral("#5"));
    for (double v : {3.0, 2.5, -1.0}) {
        c->setValue(v);
        take(c, 1);
    }
    c->updateDisplay();

    // Through the run-mode menu, the file named in the dialog.
    QString next, filter, start;
    dialogs.exportFile = [&](const QString& F, const QString& S, QString& name) {
        filter = F;
        start = S;
        name = next;
        // Returning false stands for a cancelled dialog.
        return !next.isEmpty();
    };
    const DialogsWindow window(dialogs, sheets.current());
    // Made without a parent, so the test owns the menu and deletes it.
    std::unique_ptr<QMenu> menu(c->newRunMenu(nullptr));
    QAction* data = action(*menu, "Daten speichern...");
    QAction* picture = action(*menu, "Bild speichern...");
    ASSERT_TRUE(data && picture);
    next = dir.filePath(QStringLiteral("daten.csv"));
    data->trigger();
    EXPECT_EQ(filter, QStringLiteral("CSV-Dateien (*.csv)"));
    EXPECT_EQ(start, dir.path() + QLatin1Char('/'));
    // Numbers have a decimal comma here, so columns are split by semicolons. Without a name, the
    // source text heads the column.
    EXPECT_EQ(read(next), QByteArray("sep=;\r\nZeit/s;#5\r\n0,2;3\r\n0,4;2,5\r\n0,6;-1\r\n"));
    // With a name, the column is headed by it.
    c->setDenom(QStringLiteral("Temperatur"));
    data->trigger();
    EXPECT_TRUE(read(next).startsWith("sep=;\r\nZeit/s;Temperatur\r\n0,2;3\r\n"));
    next = dir.filePath(QStringLiteral("bild.png"));
    picture->trigger();
    EXPECT_EQ(filter, QStringLiteral("PNG-Bilder (*.png)"));
    // The picture has the size of the whole chart, not just of the plot inside it.
    EXPECT_EQ(QImage(next).size(), c->size());
    EXPECT_TRUE(messages.isEmpty());

    // A folder that does not exist: reported, nothing written.
    next = dir.filePath(QStringLiteral("fehlt/daten.csv"));
    data->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler beim Speichern der Datei.")));
    EXPECT_FALSE(QFile::exists(next));
    // Cancelled: nothing happens.
    next.clear();
    data->trigger();
    EXPECT_EQ(messages.size(), 1);
    // The temporary folder is deleted with dir, so its path must not stay behind in the project
    // state.
    sheets.state().folder.clear();
}

TEST_F(TimeChartTest, ExportNamesGetTheFilesExtension) {
    QTemporaryDir dir;
    TimeChart* c = makeNew();
    take(c, 2);
    c->updateDisplay();
    // Starts with a marker, so the last check can tell an empty start folder from a dialog that
    // was never opened.
    QString next, start = QStringLiteral("<not asked>");
    dialogs.exportFile = [&](const QString&, const QString& S, QString& name) {
        start = S;
        name = dir.filePath(next);
        return true;
    };
    const DialogsWindow window(dialogs, sheets.current());
    std::unique_ptr<QMenu> menu(c->newRunMenu(nullptr));
    // An extension is added only where none was typed, and "CSV" in capitals counts as one.
    const struct {
        const char* typed;
        const char* item;
        const char* written;
    } cases[] = {
        {"werte", "Daten speichern...", "werte.csv"},
        {"bild", "Bild speichern...", "bild.png"},
        {"a.CSV", "Daten speichern...", "a.CSV"},
        {"b.txt", "Daten speichern...", "b.txt"}, // another extension is the user's choice
    };
    for (const auto& k : cases) {
        next = QString::fromUtf8(k.typed);
        action(*menu, k.item)->trigger();
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(k.written)))) << k.typed;
    }
    // One file per case: this catches an extra file such as b.txt.csv.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    EXPECT_TRUE(messages.isEmpty());
    // A project not saved yet has no folder: the dialog starts where it likes.
    EXPECT_EQ(start, QString());
}

// Ticks divide the range evenly and need not fall on round values. Labels are rounded by the size
// of the step, and trailing zeros are dropped.
TEST_F(TimeChartTest, AxisLabelsShowWhatTheStepNeeds) {
    struct Case {
        double y0, y1;
        int divisions;
        QVector<QString> labels;
    };
    // For the zoomed row the step is about 1.1556, so three significant digits mean two decimals:
    // 76.3218 + 1.1556 = 77.4775, shown as 77,48.
    const Case cases[] = {
        {0, 10, 5, {"0", "2", "4", "6", "8", "10"}}, // a new chart, as it always looked
        {0, 50, 5, {"0", "10", "20", "30", "40", "50"}},
        {0, 1, 4, {"0", "0,25", "0,5", "0,75", "1"}},
        // A zoomed range: as many decimals as the step shows.
        {76.32183908, 82.1, 5, {"76,32", "77,48", "78,63", "79,79", "80,94", "82,1"}},
        // A step of 0,666...: three significant digits of it.
        {-1, 1, 3, {"-1", "-0,333", "0,333", "1"}},
        {-0.0001, 0.3999, 4, {"0", "0,1", "0,2", "0,3", "0,4"}}, // no "-0"
        {0, 0.001, 4, {"0", "0,00025", "0,0005", "0,00075", "0,001"}},
        {1000000.1, 1000000.6, 5,
         {"1000000,1", "1000000,2", "1000000,3", "1000000,4", "1000000,5", "1000000,6"}},
    };
    TimeChart* c = makeNew();
    for (const Case& k : cases) {
        c->setSpacingY(k.divisions);
        c->zoomTo(0, 20, k.y0, k.y1);
        c->plot().replot(QCustomPlot::rpImmediateRefresh);
        EXPECT_EQ(c->plot().yAxis->tickVectorLabels(), k.labels) << k.y0 << ".." << k.y1;
    }
    // The time axis of a new chart keeps every label, too.
    EXPECT_EQ(c->plot().xAxis->tickVectorLabels(),
              (QVector<QString>{"0", "4", "8", "12", "16", "20"}));
}

// Labels that do not fit are left empty while their ticks stay. The first label has to remain, and
// at least two in all, so that the scale can still be read.
TEST_F(TimeChartTest, AxisLabelsNeverRunTogether) {
    struct Case {
        int width, height;
        int divisionsX, divisionsY;
        double x0, x1, y0, y1;
    };
    const Case cases[] = {
        {300, 200, 5, 5, 0, 20, 0, 10},
        // The zoomed range users reported, on a chart of the default size.
        {300, 200, 10, 5, 182.1730382185, 189.4104, 76.32183908, 82.1},
        {300, 200, 6, 4, 0, 60, 40, 80},
        {160, 100, 20, 20, 1000, 1020, -0.001, 0.001},
        {900, 340, 12, 5, 0, 120, 0, 100},
        {900, 340, 50, 50, 12345.678, 12399.2, 1e6, 2e6},
        {120, 80, 7, 7, 100000, 100007, 0, 7},
    };
    TimeChart* c = makeNew();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        c->setSpacingX(k.divisionsX);
        c->setSpacingY(k.divisionsY);
        c->zoomTo(k.x0, k.x1, k.y0, k.y1);
        // Labels fitted to another size first; the resize lays the axes out
        // anew, and the labels must follow their new lengths.
        c->setSizeW(k.width + 40);
        c->setSizeH(k.height + 30);
        c->plot().replot(QCustomPlot::rpImmediateRefresh);
        // No replot is asked for after this resize, so the labels checked are the ones the resize
        // itself left behind.
        c->setSizeW(k.width);
        c->setSizeH(k.height);
        for (const QCPAxis* axis : {c->plot().xAxis, c->plot().yAxis}) {
            const QVector<QString> labels = axis->tickVectorLabels();
            const std::vector<QRect> rects = labelRects(axis);
            EXPECT_FALSE(labels.first().isEmpty());
            EXPECT_GE(rects.size(), 2u) << labels.join(' ').toStdString();
            for (std::size_t i = 1; i < rects.size(); ++i)
                EXPECT_FALSE(rects[i - 1].intersects(rects[i])) << labels.join(' ').toStdString();
        }
        // The plot leaves out a label crossing its edge: the outer time
        // labels have room.
        const std::vector<QRect> time = labelRects(c->plot().xAxis);
        EXPECT_GE(time.front().left(), 0);
        // QRect's right() is the last pixel inside, so it has to be below the width, not equal to
        // it.
        EXPECT_LT(time.back().right(), c->plot().width());
    }
}

TEST_F(TimeChartTest, RunMenuResetsTheZoom) {
    TimeChart* c = makeNew();
    std::unique_ptr<QMenu> menu(c->newRunMenu(nullptr));
    EXPECT_FALSE(action(*menu, "Zoom zurücksetzen")->isEnabled());
    c->zoomTo(2, 6, 1, 4);
    // A new menu is built for the zoomed chart, because the item's enabled state is to match the
    // chart at the time the menu is opened.
    menu.reset(c->newRunMenu(nullptr));
    QAction* reset = action(*menu, "Zoom zurücksetzen");
    ASSERT_TRUE(reset->isEnabled());
    reset->trigger();
    EXPECT_FALSE(c->zoomed());
    EXPECT_EQ(shown(c), std::make_pair(0.0, 20.0));
}

TEST_F(TimeChartTest, RecordRoundTrip) {
    TimeChart* c = makeNew();
    c->setSource(QStringLiteral("#5*2"));
    c->setPeriod(0.5);
    c->setScaleTMin(-5);
    c->setScaleTMax(55);
    c->setScaleYMin(-1);
    c->setScaleYMax(1);
    c->setSpacingX(6);
    // Three different colours, so that fields swapped in writing or reading show up.
    c->setCurveBackColor(0x112233);
    c->setCurveColorAcc(0x445566);
    c->setBackColor(0x778899);
    c->setShowSource(true);
    const QStringList written = keys();
    const QStringList expected = {"PXSHEET",      "PXTIMECHART",    "denom",      "source",
                                  "unit",         "position",       "size",       "showName",
                                  "showSource",   "showUnit",       "dutycycle",  "scaleTMin",
                                  "scaleTMax",    "scaleYMin",      "scaleYMax",  "spacing",
                                  "bckGndColor",  "curveBackColor", "curveColor", "frameColor",
                                  "framewidth"};
    // Compares the leading keys in order; what follows them in the record is not checked here.
    EXPECT_EQ(written.mid(0, expected.size()), expected);

    const QByteArray text = projectText(sheets, *fileRecords);
    // From here on the test uses only the loaded chart l, found anew in the sheet, and no longer
    // c.
    resetToOneEmptySheet();
    FileLoad::loadProjectText(text, *fileRecords, sheets.current()->canvas());
    ASSERT_EQ(sheets.current()->elementList.size(), 1u);
    auto* l = qobject_cast<TimeChart*>(sheets.current()->elementList[0]);
    ASSERT_NE(l, nullptr);
    double v = 0;
    v = l->getPeriod();
    EXPECT_EQ(v, 0.5);
    EXPECT_EQ(l->plot().xRange().lower, -5.0);
    EXPECT_EQ(l->plot().xRange().upper, 55.0);
    EXPECT_EQ(l->plot().yRange().lower, -1.0);
    int x = 0;
    x = l->getSpacingX();
    EXPECT_EQ(x, 6);
    EXPECT_EQ(l->curveColor(0), 0x445566);
    EXPECT_EQ(l->getBackColor(), 0x778899);
    Color back = 0;
    back = l->getCurveBackColor();
    EXPECT_EQ(back, 0x112233);
    // Writing the loaded project must give the same text again, which also covers fields without a
    // check of their own.
    EXPECT_EQ(projectText(sheets, *fileRecords), text);
}

TEST_F(TimeChartTest, InEnglishMenuExportAndAxesSpeakEnglish) {
    // Made before the chart and the menu, so that their texts are created in English, and kept
    // until the test ends.
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    QTemporaryDir dir;
    TimeChart* c = makeNew();
    c->setSource(QStringLiteral("#5"));
    for (double v : {3.0, 2.5, -1.0}) {
        c->setValue(v);
        take(c, 1);
    }
    c->updateDisplay();
    QString next, filter;
    dialogs.exportFile = [&](const QString& F, const QString&, QString& name) {
        filter = F;
        name = next;
        return !next.isEmpty();
    };
    const DialogsWindow window(dialogs, sheets.current());
    std::unique_ptr<QMenu> menu(c->newRunMenu(nullptr));
    QStringList items;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text();
    EXPECT_EQ(items, QStringList({"Reset zoom", "Save data...", "Save image..."}));

    // People read the file: a point, an English heading, still "sep=;".
    next = dir.filePath(QStringLiteral("data.csv"));
    action(*menu, "Save data...")->trigger();
    EXPECT_EQ(filter, QStringLiteral("CSV files (*.csv)"));
    EXPECT_EQ(read(next), QByteArray("sep=;\r\nTime/s;#5\r\n0.2;3\r\n0.4;2.5\r\n0.6;-1\r\n"));
    next = dir.filePath(QStringLiteral("missing/data.csv"));
    action(*menu, "Save data...")->trigger();
    ASSERT_EQ(messages.size(), 1);
    // Only the start is compared, up to the path; the reason after the colon is left open.
    const QString told = QStringLiteral("Could not save the file.\n\n") + next + ": ";
    EXPECT_TRUE(messages[0].startsWith(told))
        << messages[0].toStdString();

    c->setSpacingY(4);
    c->zoomTo(0, 20, 0, 1);
    c->plot().replot(QCustomPlot::rpImmediateRefresh);
    EXPECT_EQ(c->plot().yAxis->tickVectorLabels(),
              (QVector<QString>{"0", "0.25", "0.5", "0.75", "1"}));
    EXPECT_TRUE(ChartBase::zoomHint().startsWith(QStringLiteral("Drag")));
}

} // namespace
