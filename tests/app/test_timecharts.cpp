// The time charts in the running program: added through their buttons,
// sampling what a device the test plays over UDP on 127.0.0.1 sends, across
// a disconnect, and read back through the chart's data file.
#include "AppFixture.h"
#include "LoopbackUdp.h"

#include "ChartHistory.h"
#include "ChartPlot.h"
#include "MultiTimeChart.h"
#include "TimeChart.h"
#include "RunCycle.h"
#include "PageSwitch.h"
#include "PageTabBar.h"
#include "ChannelStore.h"
#include "UdpPort.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class TimeChartsRunTest : public AppTest {
protected:
    // The base class comes first because it provides the form. The ports the program starts with
    // are removed, so the loopback port is the one port a run has to open.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        form->ports->removeAll();
        answer = FileHandling::Answer::Discard;
        // Port 0 lets the system choose a free one; boundPort then tells the panel's port where
        // the device listens.
        device = bindLoopback(0);
        ASSERT_GE(device, 0);
        panelPort = freeUdpPort();
        newLoopbackPort(*form->ports, panelPort, boundPort(device));
    }
    // The run ends before the socket is closed and before the base class takes the window down.
    // The device is still -1 if SetUp stopped before it was bound.
    void TearDown() override {
        form->runCycle->disconnectDevice();
        if (device >= 0)
            ::close(device);
        AppTest::TearDown();
    }
    // Sends one datagram out of the device's own bound socket, so it reaches the panel with the
    // port number the panel was given for its device.
    void send(const std::string& text) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(panelPort));
        ::sendto(device, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    // Clicks the button with this caption and returns the newest instrument as a K. The search
    // runs from the back and skips parts, so a compound yields the whole. The result is null if
    // the sheet has none or if it is of another kind, which callers must check.
    template <class K>
    K* add(const char* caption) {
        for (const AddButton& b : form->addButtons)
            if (b.caption == QString::fromUtf8(caption)) {
                EXPECT_TRUE(b.button->isEnabled()) << caption;
                b.button->click();
            }
        const auto& list = form->sheets.current()->elementList;
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](Element* e) { return !e->isSubElement; });
        return it == list.rend() ? nullptr : dynamic_cast<K*>(*it);
    }
    // The data file's lines after "sep=;" and the headings, split.
    QList<QStringList> dataRows(ChartBase* C) {
        const QString path = dir.filePath(QStringLiteral("daten.csv"));
        QString error;
        EXPECT_TRUE(C->saveData(path, error)) << error.toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QStringList> rows;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        for (int i = 2; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                rows << lines[i].split(QLatin1Char(';'));
        return rows;
    }
    static double num(const QString& S) { return QString(S).replace(',', '.').toDouble(); }

    QTemporaryDir dir;
    int device = -1;
    int panelPort = 0;
};

TEST_F(TimeChartsRunTest, OneValueGivesAFlatCurveWithAPointEveryPeriodAcrossADisconnect) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    auto* chart = add<TimeChart>("+ Zeitdiagramm");
    auto* multi = add<MultiTimeChart>("+ 4 Zeitkurven");
    ASSERT_TRUE(chart && multi);
    // The first chart reads channel 5 alone; the four-curve chart keeps the formulas it was
    // created with.
    chart->setSource(QStringLiteral("#5"));
    multi->setPosY(220);

    form->mainTabs->selectTab(PageSwitch::PageRun);
    form->runCycle->connectDevice();
    ASSERT_TRUE(channelStore().connected.load());
    // This is the one value sent in the whole test. Points after the reconnect and after clearing
    // show 3 because the channel keeps it.
    send("#5F3;");
    // With a point every 0.2 s, 8 points take about 1.6 s; the 5 s leave room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->history().size() >= 8; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return multi->history().size() >= 8; }, 5000));
    form->runCycle->disconnectDevice();
    // Read after the disconnect, when the history no longer grows, so before is the index of the
    // first point of the next run.
    const std::size_t before = chart->history().size();
    const double lastBefore = chart->history().T(before - 1);
    // Three periods long, so that a pause counted on the time axis would give a step well above
    // the 0.41 allowed below.
    QTest::qWait(600);
    form->runCycle->connectDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->history().size() >= before + 4; }, 5000));
    form->runCycle->disconnectDevice();

    const QList<QStringList> rows = dataRows(chart);
    // One row in the file for each point in the history, so a row's number can be compared with
    // before.
    ASSERT_EQ(static_cast<std::size_t>(rows.size()), chart->history().size());
    // From the first 3 on: 3 in every period; before it, nothing else came.
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [](const QStringList& r) { return r.value(1) == "3"; });
    // The loops below need a first 3; without this check a run that received nothing would pass
    // them.
    ASSERT_NE(first, rows.end());
    for (auto it = first; it != rows.end(); ++it)
        EXPECT_EQ(it->value(1), QStringLiteral("3"));
    for (auto it = rows.begin(); it != first; ++it)
        EXPECT_EQ(it->value(1), QStringLiteral("0"));
    for (int i = 1; i < rows.size(); ++i) {
        const double step = num(rows[i][0]) - num(rows[i - 1][0]);
        // With before = 8 this is the step from row 7, the last of the first run, to row 8, the
        // first of the second. It may be one or two periods, 0.2 or 0.4, with 0.01 to spare on
        // both sides.
        if (static_cast<std::size_t>(i) == before) {
            // The time the panel was disconnected is not on the axis.
            EXPECT_GT(step, 0.19) << i;
            EXPECT_LE(step, 0.41) << i;
            EXPECT_NEAR(num(rows[i - 1][0]), lastBefore, 1e-9);
        } else {
            EXPECT_NEAR(step, 0.2, 1e-9) << i;
        }
    }
    // The plot holds a curve point for every row, so nothing was thinned out or left undrawn.
    EXPECT_EQ(chart->plot().curvePointCount(0), static_cast<int>(rows.size()));

    // The four-curve chart drew four parallel lines: 3, 5, 7, 9.
    const ChartHistory& h = multi->history();
    const std::size_t last = h.size() - 1;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(h.V(c, last), 3.0 + 2 * c) << c;

    // "Werte löschen" during a run: empty, and time starts again at 0.
    form->runCycle->connectDevice();
    // Waits until this run has added points of its own, so the clearing hits a chart that is
    // sampling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->history().size() > before + 6; }, 5000));
    QTest::mouseClick(form->buttonValReset, Qt::LeftButton);
    // Checked with no wait after the click, since the next sample would fill the history again.
    EXPECT_TRUE(chart->history().empty());
    EXPECT_EQ(chart->windowStart(), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart->history().empty(); }, 5000));
    // The first point may come up to two periods after the new start, as after a reconnect.
    EXPECT_LE(chart->history().T(0), 0.41);
    EXPECT_EQ(chart->history().V(0, 0), 3.0);
}

TEST_F(TimeChartsRunTest, DeletingTheFourCurveChartTakesItsPartsAlong) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    auto* multi = add<MultiTimeChart>("+ 4 Zeitkurven");
    ASSERT_NE(multi, nullptr);
    // The chart and its parts are all entries of the sheet's list, four in total.
    EXPECT_EQ(form->sheets.current()->elementList.size(), 4u);
    EXPECT_NE(multi->editComp, nullptr);
    const QString file = dir.filePath(QStringLiteral("m.tlrx"));
    // The name the fixture answers with when the save command asks for a file.
    saveName = file;
    form->fileHandling->saveProjectAs();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The compound is written as one object and its parts are not written by themselves; loading
    // the file creates them again with the whole.
    EXPECT_EQ(text.count("PXMULTITIMECHART"), 1);
    EXPECT_FALSE(text.contains("PXMulTimeChrt"));
    // Deleted directly, as its destructor has to take the chart and its parts out of the sheet's
    // list. An entry left behind would point to freed memory.
    delete multi;
    EXPECT_TRUE(form->sheets.current()->elementList.empty());
}

// A time chart on the run page, zoomed by a real drag, its tooltip asked
// for as the toolkit asks when the mouse rests.
class ChartZoomTest : public TimeChartsRunTest {
protected:
    void SetUp() override {
        TimeChartsRunTest::SetUp();
        form->mainTabs->selectTab(PageSwitch::PageEdit);
        chart = add<TimeChart>("+ Zeitdiagramm");
        ASSERT_NE(chart, nullptr);
        chart->setSource(QStringLiteral("#5+")); // its tooltip tells why it does not compile
        form->mainTabs->selectTab(PageSwitch::PageRun);
        ChartPlot& p = chart->plot();
        // coordToPixel depends on the plot's current layout, so the plot is drawn at once before
        // the two corners are worked out.
        p.replot(QCustomPlot::rpImmediateRefresh);
        // The drag goes from (5, 8) at the upper left to (10, 2) at the lower right, inside the
        // full view of 0 to 20 by 0 to 10.
        from = QPoint(qRound(p.xAxis->coordToPixel(5)), qRound(p.yAxis->coordToPixel(8)));
        to = QPoint(qRound(p.xAxis->coordToPixel(10)), qRound(p.yAxis->coordToPixel(2)));
    }
    void TearDown() override {
        QToolTip::hideText();
        TimeChartsRunTest::TearDown();
    }
    void zoomIn() {
        ChartPlot& p = chart->plot();
        QTest::mousePress(&p, Qt::LeftButton, {}, from);
        QTest::mouseMove(&p, to);
        QTest::mouseRelease(&p, Qt::LeftButton, {}, to);
        ASSERT_TRUE(chart->zoomed());
        // The corner was rounded to a whole pixel, so the new range starts near 5 and not exactly
        // there.
        EXPECT_NEAR(p.xRange().lower, 5, 0.2);
    }
    // As the toolkit delivers it: press, release, double click, release.
    static void doubleClick(QWidget* w, QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &dbl);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }
    // sendEvent returns after the event was handled, so the tooltip's text can be read straight
    // away without resting the mouse for real.
    QString tooltip() {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, from, chart->plot().mapToGlobal(from));
        QApplication::sendEvent(&chart->plot(), &help);
        return QToolTip::text();
    }

    TimeChart* chart = nullptr;
    QPoint from, to;
};

TEST_F(ChartZoomTest, ADoubleClickOrTheMenuGoesBackInARun) {
    ChartPlot& p = chart->plot();
    // The plot tells how to zoom, above the reason its formula fails.
    ASSERT_FALSE(chart->toolTip().isEmpty());
    EXPECT_EQ(tooltip(), ChartBase::zoomHint() + QLatin1Char('\n') + chart->toolTip());
    zoomIn();
    doubleClick(&p, to);
    EXPECT_FALSE(chart->zoomed());
    // Back to the full view the chart had before the zoom, not just one step wider.
    EXPECT_EQ(p.xRange().lower, 0.0);
    EXPECT_EQ(p.xRange().upper, 20.0);
    EXPECT_EQ(p.yRange().upper, 10.0);

    // The run menu's item, offered only while zoomed.
    zoomIn();
    // The menu is created without a parent, so the test owns it and has to delete it.
    std::unique_ptr<QMenu> menu(chart->newRunMenu(nullptr));
    // value(0) gives null for an empty menu, which the next line turns into a failure instead of a
    // crash.
    QAction* reset = menu->actions().value(0);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), QStringLiteral("Zoom zurücksetzen"));
    ASSERT_TRUE(reset->isEnabled());
    reset->trigger();
    EXPECT_FALSE(chart->zoomed());
    // A new menu is asked for because the item's state is set when the menu is built. The old menu
    // goes here, and reset with it.
    menu.reset(chart->newRunMenu(nullptr));
    EXPECT_FALSE(menu->actions().value(0)->isEnabled());
}

TEST_F(ChartZoomTest, InEditModeADoubleClickSelectsTheChartAndTheZoomStays) {
    zoomIn();
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    ASSERT_NE(chart->editComp, nullptr);
    // In edit mode editComp takes the mouse in place of the plot, so the double click selects and
    // does not reach the zoom.
    doubleClick(chart->editComp, QPoint(40, 40));
    EXPECT_TRUE(chart->zoomed());
    // Must hold before marked(0) is used.
    ASSERT_EQ(session().qtyMarked(), 1);
    EXPECT_EQ(session().marked(0)->element, chart);
    // Nor does the plot offer the hint there.
    EXPECT_FALSE(tooltip().contains(ChartBase::zoomHint()));
}

} // namespace
