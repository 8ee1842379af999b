#include "KindFixture.h"
#include "LedInstrument.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace {

using LedTest = KindTest<LedInstrument>;

constexpr Color dark = 0x001122, green = 0x07F113, red = 0x0000FF, yellow = 0x00FFFF;

TEST_F(LedTest, NewLampIsDarkWithTheKindDefaults) {
    LedInstrument* l = makeNew();
    EXPECT_EQ(l->kind, 9);
    EXPECT_EQ(l->typeName, QStringLiteral("PXLed"));
    EXPECT_EQ(l->sourceKind, SourceFormula);
    EXPECT_FALSE(l->cycleRefresh);
    EXPECT_EQ(l->size(), QSize(50, 50));
    EXPECT_EQ(l->lampColor(), dark);
    EXPECT_EQ(l->captionLabel().color(), toQColor(0x808080));
    EXPECT_EQ(l->captionLabel().geometry(), QRect(6, 6, 38, 38));
    const Color defaults[] = {0x001122, 0x07F113, 0x0000FF, 0x00FFFF, 0x0080FF, 0xFF5413,
                               0x8000FF, 0xFFFF00, 0x008080, 0x008000, 0xF5F5F5};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(l->color(i), defaults[i]) << i;
}

TEST_F(LedTest, ValueRoundsUpWithATolerance) {
    const struct {
        int qty;
        double value;
        int index;
    } cases[] = {
        {1, 0, 0},          {1, 0.0000005, 0},   {1, 0.001, 1}, {1, 1, 1},
        {1, 7, 1},          {1, -3, 0},          {3, 1.2, 2},   {3, 2.3, 3},
        {3, 2.0000005, 2},  {3, 1.0000004, 1},   {3, 0.3, 1},   {3, 1e300, 3},
        {3, -INFINITY, 0},  {3, std::nan(""), 3}, {10, 9.5, 10}, {10, 11, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LedInstrument::colorIndex(c.value, c.qty), c.index)
            << "qty " << c.qty << " value " << c.value;
}

TEST_F(LedTest, LampTakesTheColourWhenTheValueIsSet) {
    LedInstrument* l = makeNew();
    l->setColorQty(3);
    l->setValue(1.2);
    EXPECT_EQ(l->lampColor(), red);
    EXPECT_EQ(l->getBackColor(), red);

    // Fewer colours leave the lamp until the next value.
    l->setValue(2.3);
    l->setColorQty(1);
    EXPECT_EQ(l->lampColor(), yellow);
    l->setValue(2.3);
    EXPECT_EQ(l->lampColor(), green);

    // A changed dark colour shows at once on a dark lamp.
    l->resetValue();
    EXPECT_EQ(l->lampColor(), dark);
    l->setOffColor(0x123456);
    EXPECT_EQ(l->lampColor(), 0x123456);

    // So does a changed lit colour on a lit lamp.
    l->setValue(1);
    l->setLitColor(1, 0xABCDEF);
    EXPECT_EQ(l->lampColor(), 0xABCDEF);
}

TEST_F(LedTest, ChannelValuesRecolourWithoutARefreshTick) {
    LedInstrument* l = makeNew();
    l->setColorQty(2);
    l->setSource(QStringLiteral("#5"));
    buildChannelDependencies(sheets);
    EXPECT_TRUE(channelStore().decodeLocked("#5F2;"));
    EXPECT_EQ(l->lampColor(), red);
    EXPECT_TRUE(channelStore().decodeLocked("#5F0,5;"));
    EXPECT_EQ(l->lampColor(), green);
}

TEST_F(LedTest, CountIsClampedAndOnlyColoursInUseAreShownAndWritten) {
    LedInstrument* l = makeNew();
    int qty = 0;
    for (const auto& [in, out] : {std::pair{0, 1}, {12, 10}, {-5, 1}, {4, 4}}) {
        l->setColorQty(in);
        qty = l->getColorQty();
        EXPECT_EQ(qty, out) << in;
    }

    l->setColorQty(2);
    QStringList shownKeys = keys();
    EXPECT_TRUE(shownKeys.contains("ledColor1") && shownKeys.contains("ledColor2"));
    EXPECT_FALSE(shownKeys.contains("ledColor3"));

    // Two lamps: the writer writes each one's own colours.
    LedInstrument* other = makeNew();
    other->setColorQty(4);
    shownKeys = keys();
    EXPECT_EQ(shownKeys.count("ledColor2"), 2);
    EXPECT_EQ(shownKeys.count("ledColor4"), 1);

    showEditor(other);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(rowAt<ColorRow>(9 + k)->isHidden(), k > 4) << k;
    showEditor(l);
    EXPECT_TRUE(rowAt<ColorRow>(12)->isHidden());
    EXPECT_FALSE(rowAt<ColorRow>(11)->isHidden());
    // The visible rows are stacked without a gap.
    EXPECT_EQ(rowAt<LineRow>(20)->y(), rowAt<ColorRow>(11)->y() + rowAt<ColorRow>(11)->height());
}

TEST_F(LedTest, ColourAboveTheCountIsStillRead) {
    resetToOneEmptySheet();
    FileLoad::loadProjectText("PXSHEET\r\nPXLED\r\ncolorQty 1\r\nledColor3 $00ABCDEF\r\n"
                               "ledOff $00000001\r\n",
                               *fileRecords, sheets.current()->canvas());
    ASSERT_EQ(sheets.current()->elementList.size(), 1u);
    auto* l = static_cast<LedInstrument*>(sheets.current()->elementList[0]);
    EXPECT_EQ(l->color(3), 0xABCDEF);
    EXPECT_EQ(l->lampColor(), 0x000001);
    EXPECT_FALSE(keys().contains("ledColor3"));
}

TEST_F(LedTest, CaptionShowsNameAndFormula) {
    const struct {
        bool denom, source;
        const char* caption;
    } cases[] = {{true, true, "L1=#5>3"}, {true, false, "L1"}, {false, true, "=#5>3"},
                 {false, false, ""}};
    LedInstrument* l = makeNew();
    l->setDenom(QStringLiteral("L1"));
    l->setSource(QStringLiteral("#5>3"));
    for (const auto& c : cases) {
        l->setShowDenom(c.denom);
        l->setShowSource(c.source);
        EXPECT_EQ(l->captionLabel().text(), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(l->captionLabel().alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    l->setSizeW(80);
    l->setFrameWidth(2);
    EXPECT_EQ(l->captionLabel().geometry(), QRect(2, 2, 76, 46));
}

// Counts the queued calls delivered to one object.
class MetaCallCounter : public QObject {
public:
    int calls = 0;
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

TEST_F(LedTest, ValuesFromAnotherThreadQueueOneRepaintShowingTheLatest) {
    LedInstrument* l = makeNew();
    l->setColorQty(3);
    MetaCallCounter counter;
    l->installEventFilter(&counter);
    std::thread receiver([l] {
        for (int i = 0; i < 100000; ++i)
            l->setValue(i % 4);
        l->setValue(2);
    });
    receiver.join();
    EXPECT_EQ(l->lampColor(), red);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.calls, 1);

    // The next burst asks once more; a repaint due within a frame of the
    // last one waits for it, and the lamp then shows the latest colour.
    std::thread([l] {
        for (int i = 0; i < 1000; ++i)
            l->setValue(i % 2 ? 1 : 3);
    }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(l->lampColor(), green);
    EXPECT_TRUE(QTest::qWaitFor([l] { return !l->repaintPending(); }, 1000));
    l->removeEventFilter(&counter);
}

// The colour the screen holds at the lamp's centre: what was last painted
// there, not a fresh drawing.
QColor shownColour(const LedInstrument* l) {
    const QPoint c = l->mapTo(l->window(), l->rect().center());
    QWidget* w = l->window();
    return QColor(w->screen()->grabWindow(w->winId(), c.x(), c.y(), 1, 1).toImage().pixel(0, 0));
}

// Values from a receive thread at every moment around a repaint: while a
// request is queued, while the frame's wait runs, just before and after the
// main thread takes the pending mark, during the paint. Each round ends on
// a value other than the last round's, which the lamp must come to show
// without any further value.
TEST_F(LedTest, LastValueFromAnotherThreadIsAlwaysShown) {
    LedInstrument* l = makeNew();
    l->setColorQty(2);
    QCoreApplication::processEvents();
    std::mt19937 random(27);
    constexpr int frameUs = LedInstrument::minFrameMs * 1000;
    constexpr int rounds = 360;
    for (int round = 0; round < rounds; ++round) {
        const int last = 1 + round % 2;
        // Bursts with gaps of microseconds, of a fraction of a frame, and a
        // value or two with the last one's delay swept across a frame and
        // beyond in steps of 0,4 ms.
        const int mode = round % 3;
        const int values = static_cast<int>(mode == 2 ? 1 + random() % 2 : random() % 40);
        std::vector<int> gapsUs(static_cast<std::size_t>(values) + 1);
        for (int& g : gapsUs)
            g = static_cast<int>(random() % (mode == 0 ? 6u : mode == 1 ? 301u : frameUs + 1u));
        if (mode == 2)
            gapsUs.back() = (round / 3) % 60 * 400;
        std::atomic<bool> done{false};
        std::thread receiver([&] {
            for (int i = 0; i < values; ++i) {
                l->setValue(i % 3);
                std::this_thread::sleep_for(std::chrono::microseconds(gapsUs[static_cast<std::size_t>(i)]));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(gapsUs.back()));
            l->setValue(last);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents();
        receiver.join();
        const QColor wanted = toQColor(l->color(last));
        // No value follows: the repaint already asked for must show it. The
        // bound only ends a failing run.
        (void)QTest::qWaitFor([&] { return shownColour(l) == wanted; }, 5000);
        ASSERT_EQ(shownColour(l), wanted) << "round " << round << " after " << values << " values";
    }
}

TEST_F(LedTest, LampPaintsItsColourInsideTheFrame) {
    LedInstrument* l = makeNew();
    l->setValue(1);
    const QImage shot = l->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), toQColor(green));
    EXPECT_EQ(QColor(shot.pixel(2, 2)), toQColor(clSilver));
}

TEST_F(LedTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = rowsOf(LedInstrument::properties());
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(rowAt<TitleRow>(0)->label()->text(), QStringLiteral("LED-Anzeige"));
    EXPECT_NE(rowAt<InputChoiceField>(3), nullptr);
    EXPECT_EQ(rowAt<IntField>(8)->label()->text(), QStringLiteral("Anzahl Farben"));
    EXPECT_EQ(rowAt<ColorRow>(9)->label()->text(), QStringLiteral("Nachtfarbe (=0)"));
    EXPECT_EQ(rowAt<ColorRow>(19)->label()->text(), QStringLiteral("Leuchtfarbe (=10)"));
    EXPECT_NE(rowAt<FontRow>(21), nullptr);
    EXPECT_NE(dynamic_cast<DescriptionRow*>(rows[25]), nullptr);
    EXPECT_EQ(rows[25]->height(), 200);

    makeNew();
    const QStringList expected = {"PXSHEET",  "PXLED",     "denom",      "source",
                                  "showDenom", "showSource", "position",  "size",
                                  "colorQty", "ledOff",    "ledColor1",  "font",
                                  "frameColor", "framewidth", ""};
    EXPECT_EQ(keys(), expected);
}

TEST_F(LedTest, EditorRowEditsTheIndexedColour) {
    LedInstrument* l = makeNew();
    l->setColorQty(3);
    l->setValue(3);
    showEditor(l);
    QLineEdit* edit = rowAt<ColorRow>(12)->edit(); // "Leuchtfarbe (=3)"
    EXPECT_EQ(edit->text(), QStringLiteral("$0000FFFF"));
    edit->setText(QStringLiteral("$00112233"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(l->color(3), 0x112233);
    EXPECT_EQ(l->lampColor(), 0x112233);
    EXPECT_EQ(l->color(2), red);
}

TEST_F(LedTest, CloneCopiesEveryColourEvenUnused) {
    LedInstrument* l = makeNew();
    l->setColorQty(2);
    l->setLitColor(7, 0x777777);
    l->setShowDenom(true);
    l->setDenom(QStringLiteral("Pumpe"));
    auto* c = static_cast<LedInstrument*>(l->clone(sheets.current()->canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->color(7), 0x777777);
    int qty = 0;
    qty = c->getColorQty();
    EXPECT_EQ(qty, 2);
    EXPECT_EQ(c->captionLabel().text(), QStringLiteral("Pumpe"));
}

} // namespace
