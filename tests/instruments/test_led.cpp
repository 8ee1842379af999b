#include "KindFixture.h"
#include "LedInstrument.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <thread>

namespace {

using LedTest = KindTest<TLedInstrument>;

constexpr TColor Dark = 0x001122, Green = 0x07F113, Red = 0x0000FF, Yellow = 0x00FFFF;

TEST_F(LedTest, NewLampIsDarkWithTheKindDefaults) {
    TLedInstrument* l = New();
    EXPECT_EQ(l->Kind, 9);
    EXPECT_EQ(l->TypeName, QStringLiteral("PXLed"));
    EXPECT_EQ(l->SourceKind, SourceFormula);
    EXPECT_FALSE(l->CycleRefresh);
    EXPECT_EQ(l->size(), QSize(50, 50));
    EXPECT_EQ(l->LampColor(), Dark);
    EXPECT_EQ(l->CaptionLabel().color(), ToQColor(0x808080));
    EXPECT_EQ(l->CaptionLabel().geometry(), QRect(6, 6, 38, 38));
    const TColor defaults[] = {0x001122, 0x07F113, 0x0000FF, 0x00FFFF, 0x0080FF, 0xFF5413,
                               0x8000FF, 0xFFFF00, 0x008080, 0x008000, 0xF5F5F5};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(l->Color(i), defaults[i]) << i;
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
        EXPECT_EQ(TLedInstrument::ColorIndex(c.value, c.qty), c.index)
            << "qty " << c.qty << " value " << c.value;
}

TEST_F(LedTest, LampTakesTheColourWhenTheValueIsSet) {
    TLedInstrument* l = New();
    l->SetColorQty(3);
    l->SetValue(1.2);
    EXPECT_EQ(l->LampColor(), Red);
    EXPECT_EQ(l->GetBackColor(), Red);

    // Fewer colours leave the lamp until the next value.
    l->SetValue(2.3);
    l->SetColorQty(1);
    EXPECT_EQ(l->LampColor(), Yellow);
    l->SetValue(2.3);
    EXPECT_EQ(l->LampColor(), Green);

    // A changed dark colour shows at once on a dark lamp.
    l->ResetValue();
    EXPECT_EQ(l->LampColor(), Dark);
    l->SetOffColor(0x123456);
    EXPECT_EQ(l->LampColor(), 0x123456);

    // So does a changed lit colour on a lit lamp.
    l->SetValue(1);
    l->SetLitColor(1, 0xABCDEF);
    EXPECT_EQ(l->LampColor(), 0xABCDEF);
}

TEST_F(LedTest, ChannelValuesRecolourWithoutARefreshTick) {
    TLedInstrument* l = New();
    l->SetColorQty(2);
    l->SetSource(QStringLiteral("#5"));
    BuildChannelDependencies(Sheets);
    EXPECT_TRUE(ChannelStore().DecodeLocked("#5F2;"));
    EXPECT_EQ(l->LampColor(), Red);
    EXPECT_TRUE(ChannelStore().DecodeLocked("#5F0,5;"));
    EXPECT_EQ(l->LampColor(), Green);
}

TEST_F(LedTest, CountIsClampedAndOnlyColoursInUseAreShownAndWritten) {
    TLedInstrument* l = New();
    int qty = 0;
    for (const auto& [in, out] : {std::pair{0, 1}, {12, 10}, {-5, 1}, {4, 4}}) {
        l->SetColorQty(in);
        qty = l->GetColorQty();
        EXPECT_EQ(qty, out) << in;
    }

    l->SetColorQty(2);
    QStringList keys = Keys();
    EXPECT_TRUE(keys.contains("ledColor1") && keys.contains("ledColor2"));
    EXPECT_FALSE(keys.contains("ledColor3"));

    // Two lamps: the writer writes each one's own colours.
    TLedInstrument* other = New();
    other->SetColorQty(4);
    keys = Keys();
    EXPECT_EQ(keys.count("ledColor2"), 2);
    EXPECT_EQ(keys.count("ledColor4"), 1);

    ShowEditor(other);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(RowAt<TColorRow>(9 + k)->isHidden(), k > 4) << k;
    ShowEditor(l);
    EXPECT_TRUE(RowAt<TColorRow>(12)->isHidden());
    EXPECT_FALSE(RowAt<TColorRow>(11)->isHidden());
    // The visible rows are stacked without a gap.
    EXPECT_EQ(RowAt<TLineRow>(20)->y(), RowAt<TColorRow>(11)->y() + RowAt<TColorRow>(11)->height());
}

TEST_F(LedTest, ColourAboveTheCountIsStillRead) {
    ResetToOneEmptySheet();
    TFileLoad::LoadProjectText("PXSHEET\r\nPXLED\r\ncolorQty 1\r\nledColor3 $00ABCDEF\r\n"
                               "ledOff $00000001\r\n",
                               *fileRecords, Sheets.Current()->Canvas());
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 1u);
    auto* l = static_cast<TLedInstrument*>(Sheets.Current()->ElementList[0]);
    EXPECT_EQ(l->Color(3), 0xABCDEF);
    EXPECT_EQ(l->LampColor(), 0x000001);
    EXPECT_FALSE(Keys().contains("ledColor3"));
}

TEST_F(LedTest, CaptionShowsNameAndFormula) {
    const struct {
        bool denom, source;
        const char* caption;
    } cases[] = {{true, true, "L1=#5>3"}, {true, false, "L1"}, {false, true, "=#5>3"},
                 {false, false, ""}};
    TLedInstrument* l = New();
    l->SetDenom(QStringLiteral("L1"));
    l->SetSource(QStringLiteral("#5>3"));
    for (const auto& c : cases) {
        l->SetShowDenom(c.denom);
        l->SetShowSource(c.source);
        EXPECT_EQ(l->CaptionLabel().text(), QString::fromLatin1(c.caption));
    }
    EXPECT_EQ(l->CaptionLabel().alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    l->SetSizeW(80);
    l->SetFrameWidth(2);
    EXPECT_EQ(l->CaptionLabel().geometry(), QRect(2, 2, 76, 46));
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
    TLedInstrument* l = New();
    l->SetColorQty(3);
    MetaCallCounter counter;
    l->installEventFilter(&counter);
    std::thread receiver([l] {
        for (int i = 0; i < 100000; ++i)
            l->SetValue(i % 4);
        l->SetValue(2);
    });
    receiver.join();
    EXPECT_EQ(l->LampColor(), Red);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.calls, 1);

    // The next burst asks once more; a repaint due within a frame of the
    // last one waits for it, and the lamp then shows the latest colour.
    std::thread([l] {
        for (int i = 0; i < 1000; ++i)
            l->SetValue(i % 2 ? 1 : 3);
    }).join();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(l->LampColor(), Green);
    EXPECT_TRUE(QTest::qWaitFor([l] { return !l->RepaintPending(); }, 1000));
    l->removeEventFilter(&counter);
}

TEST_F(LedTest, LampPaintsItsColourInsideTheFrame) {
    TLedInstrument* l = New();
    l->SetValue(1);
    const QImage shot = l->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), ToQColor(Green));
    EXPECT_EQ(QColor(shot.pixel(2, 2)), ToQColor(clSilver));
}

TEST_F(LedTest, ListingAndRecordFollowTheirOrder) {
    const auto& rows = RowsOf(TLedInstrument::Properties());
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(RowAt<TTitleRow>(0)->Label()->text(), QStringLiteral("LED-Anzeige"));
    EXPECT_NE(RowAt<TInputChoiceField>(3), nullptr);
    EXPECT_EQ(RowAt<TIntField>(8)->Label()->text(), QStringLiteral("Anzahl Farben"));
    EXPECT_EQ(RowAt<TColorRow>(9)->Label()->text(), QStringLiteral("Nachtfarbe (=0)"));
    EXPECT_EQ(RowAt<TColorRow>(19)->Label()->text(), QStringLiteral("Leuchtfarbe (=10)"));
    EXPECT_NE(RowAt<TFontRow>(21), nullptr);
    EXPECT_NE(dynamic_cast<TDescriptionRow*>(rows[25]), nullptr);
    EXPECT_EQ(rows[25]->height(), 200);

    New();
    const QStringList expected = {"PXSHEET",  "PXLED",     "denom",      "source",
                                  "showDenom", "showSource", "position",  "size",
                                  "colorQty", "ledOff",    "ledColor1",  "font",
                                  "frameColor", "framewidth", ""};
    EXPECT_EQ(Keys(), expected);
}

TEST_F(LedTest, EditorRowEditsTheIndexedColour) {
    TLedInstrument* l = New();
    l->SetColorQty(3);
    l->SetValue(3);
    ShowEditor(l);
    QLineEdit* edit = RowAt<TColorRow>(12)->Edit(); // "Leuchtfarbe (=3)"
    EXPECT_EQ(edit->text(), QStringLiteral("$0000FFFF"));
    edit->setText(QStringLiteral("$00112233"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(l->Color(3), 0x112233);
    EXPECT_EQ(l->LampColor(), 0x112233);
    EXPECT_EQ(l->Color(2), Red);
}

TEST_F(LedTest, CloneCopiesEveryColourEvenUnused) {
    TLedInstrument* l = New();
    l->SetColorQty(2);
    l->SetLitColor(7, 0x777777);
    l->SetShowDenom(true);
    l->SetDenom(QStringLiteral("Pumpe"));
    auto* c = static_cast<TLedInstrument*>(l->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Color(7), 0x777777);
    int qty = 0;
    qty = c->GetColorQty();
    EXPECT_EQ(qty, 2);
    EXPECT_EQ(c->CaptionLabel().text(), QStringLiteral("Pumpe"));
}

} // namespace
