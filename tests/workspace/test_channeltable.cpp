/*
 * Puts instruments with known formulas on the sheets, opens the channel table and compares its
 * bars, titles and formula rows with the expected ones. The table reads the sources when it is
 * shown, so a test makes or changes its instruments first and then calls showChannelList() or
 * showBrokenFormulas(). Clicks on bars and rows reach the edit session through the table, and the
 * tests read the result back there as marked elements and mark frames. New instruments land on the
 * current sheet, so tests with two sheets switch the current one before making them.
 */
#include "EditFixture.h"

#include "ChannelTable.h"
#include "EnglishForTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>

#include <ostream>

namespace {

// An instrument with a part of its own that has a formula too.
class WithPart : public TestInstrument {
public:
    // The instrument is complete, with its handle, before the part is made as its child. The part
    // gets its kind before its source, the same order TestInstrument uses, and created() is called
    // here for the instrument alone.
    WithPart(const QString& source, const QString& partSource)
        : TestInstrument(SourceFormula, source), part(new Element(this)) {
        part->isSubElement = true;
        part->sourceKind = SourceFormula;
        part->setSource(partSource);
    }
    Element* part;
};

// Adds a channel table to the edit fixture, in an area that starts hidden so that a test can see
// the table open it.
class ChannelTableTest : public EditFixture {
protected:
    // The base comes first because the area is a child of its window and the table works on a
    // session that is already in edit mode.
    void SetUp() override {
        EditFixture::SetUp();
        area = new QWidget(&window);
        area->setGeometry(500, 0, 400, 600);
        area->hide();
        table = new ChannelTable(area, session);
        // The session just announces that the list should go; this connection makes the table act
        // on it, and EditingTheSheetHidesTheList depends on it.
        QObject::connect(&session, &EditSession::channelListHideWanted, table,
                         &ChannelTable::hideChannelList);
    }
    // The table goes before the base deletes the sheets, because its rows hold pointers to
    // elements on them.
    void TearDown() override {
        delete area; // takes the table with it
        EditFixture::TearDown();
    }

    // Keeps the order of the list and any duplicates, so one comparison covers content, sorting
    // and merging.
    static std::vector<int> channels(const ChSetList& L) {
        std::vector<int> r;
        for (const ChannelSet* s : L.sets)
            r.push_back(s->channelNo);
        return r;
    }
    static std::vector<int> tops(const ChSetList& L) {
        std::vector<int> r;
        for (const ChannelSet* s : L.sets)
            r.push_back(s->y());
        return r;
    }
    // A missing bar is reported here with its channel number, so the message is already out when
    // the caller gets null.
    ChannelSet* bar(const ChSetList& L, int channel) const {
        for (ChannelSet* s : L.sets)
            if (s->channelNo == channel)
                return s;
        ADD_FAILURE() << "no bar #" << channel;
        return nullptr;
    }
    // Callers do not delete the result: it sits on the canvas of the current sheet and is gone
    // when TearDown() deletes the sheets.
    static Element* instrument(int kind, const QString& source, QPoint at = {}) {
        auto* e = new TestInstrument(kind, source);
        e->setPosX(at.x());
        e->setPosY(at.y());
        return e;
    }
    // The events are sent directly and handled before sendEvent() returns, so a test can read the
    // colour at once and the real mouse pointer plays no part.
    static void hover(QWidget* W, bool enter) {
        if (enter) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), W->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(W, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(W, &e);
        }
    }

    QWidget* area = nullptr;
    ChannelTable* table = nullptr;
};

TEST_F(ChannelTableTest, BarsAreListedOncePerChannelInAscendingOrder) {
    // Channel 3 is used twice and named before 1, so the expected {1, 3} shows both the merging
    // and the sorting.
    instrument(SourceFormula, "#3+#1+#3");
    table->showChannelList();
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(channels(table->inSets), (std::vector<int>{1, 3}));
    // The title is 25 high and each bar follows 1 pixel below what precedes it: 0 + 25 + 1 = 26,
    // then 26 + 25 + 1 = 52.
    EXPECT_EQ(tops(table->inSets), (std::vector<int>{26, 52}));
    EXPECT_TRUE(table->outSets.sets.empty());
    EXPECT_EQ(table->inTitle->y(), 0);
    EXPECT_EQ(table->outTitle->y(), 79); // below the last bar (52 + 25) and 2 apart

    const ChannelSet* bar = table->inSets.sets[0];
    EXPECT_EQ(bar->geometry(), QRect(0, 26, 400, 25));
    EXPECT_EQ(bar->chLabel->text(), QStringLiteral("#1"));
    EXPECT_EQ(bar->chLabel->geometry(), QRect(10, 2, 150, 20));
    EXPECT_EQ(bar->color(), 0xE0E0E0u);
    EXPECT_EQ(bar->listKind, ListInputs);
    EXPECT_EQ(table->inTitle->label->text(), QStringLiteral("Verwendete Eingangskanäle"));
    EXPECT_EQ(table->outTitle->label->text(), QStringLiteral("Verwendete Ausgangskanäle"));
    EXPECT_TRUE(table->inTitle->label->font().bold());
    EXPECT_EQ(table->inTitle->size(), QSize(400, 25));
}

// One row of the table below: the instruments to make, in that order, and the channels expected in
// each list.
struct SourceCase {
    const char* name;
    std::vector<std::pair<int, const char*>> instruments; // source kind, source
    std::vector<int> in;
    std::vector<int> out;
};

// GoogleTest picks this overload for failure messages, so a failing case is shown by its name.
void PrintTo(const SourceCase& C, std::ostream* os) { *os << C.name; }

// Inherits the table fixture and adds the case as a parameter, so each case gets a fresh window,
// session and table.
class ChannelSourcesTest : public ChannelTableTest,
                           public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ChannelSourcesTest, BarsComeFromCompiledSourcesOnly) {
    for (const auto& [kind, source] : GetParam().instruments)
        instrument(kind, source);
    // Shown once after all instruments exist, so the lists cover the whole case together.
    table->showChannelList();
    EXPECT_EQ(channels(table->inSets), GetParam().in);
    EXPECT_EQ(channels(table->outSets), GetParam().out);
    // Passes without checking anything when a case expects no outputs; the comparison above has
    // settled the count by then.
    for (const ChannelSet* s : table->outSets.sets)
        EXPECT_EQ(s->listKind, ListOutputs);
}

// A source that does not compile adds no bar, not even for the channel it names: "#1+" does not
// list 1. A text input needs exactly one reference, so "#25" counts and "#25+1" does not. Channel
// 7 appears in both lists when one instrument writes it and another reads it. SeveralInstruments
// merges across instruments: 9 is read twice and 30 written twice, yet each is listed once. The
// last argument turns the case name into the test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChannelSourcesTest,
    ::testing::Values(
        SourceCase{"NotCompiling", {{SourceFormula, "#1+"}}, {}, {}},
        SourceCase{"NoChannel", {{SourceFormula, "2*3"}, {SourceFormula, ""}}, {}, {}},
        SourceCase{"TextInput", {{SourceText, "#25"}}, {25}, {}},
        SourceCase{"TextInputNeedsOneReference", {{SourceText, "#25+1"}}, {}, {}},
        SourceCase{"Output", {{SourceOutput, "#7"}}, {}, {7}},
        SourceCase{"ReadAndWritten", {{SourceOutput, "#7"}, {SourceFormula, "#7*2"}}, {7}, {7}},
        SourceCase{"SeveralInstruments",
                   {{SourceFormula, "#9+#40"}, {SourceText, "#12"}, {SourceFormula, "#9"},
                    {SourceOutput, "#30"}, {SourceOutput, "#3"}, {SourceOutput, "#30"}},
                   {9, 12, 40},
                   {3, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTableTest, WithoutInputsTheOutputsStartHigher) {
    instrument(SourceOutput, "#7");
    instrument(SourceOutput, "#2");
    table->showChannelList();
    // With no input bars the second title follows the first directly: 25 high plus 2 apart gives
    // 27. The bars then follow at 27 + 26 = 53 and 53 + 26 = 79.
    EXPECT_EQ(table->outTitle->y(), 27);
    EXPECT_EQ(channels(table->outSets), (std::vector<int>{2, 7}));
    EXPECT_EQ(tops(table->outSets), (std::vector<int>{53, 79}));
}

TEST_F(ChannelTableTest, ShowingAgainRebuildsFromTheCurrentSources) {
    Element* e = instrument(SourceFormula, "#1");
    table->showChannelList();
    // Selects a bar before the rebuild, so that the null selectedSet further down shows that
    // showing again drops the selection.
    table->mouseClick(bar(table->inSets, 1));
    e->setSource("#2+#4");
    addSheet();
    instrument(SourceFormula, "#3"); // on the first sheet still
    sheets.setCurrent(made[1]);
    instrument(SourceFormula, "#1");
    sheets.setCurrent(made[0]);
    table->showChannelList();
    // Channel 1 no longer comes from the first instrument, whose source is now "#2+#4", but from
    // the one on the second sheet: the list spans all sheets, whichever is current.
    EXPECT_EQ(channels(table->inSets), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(table->selectedSet, nullptr);
    // Counts the real child widgets, so bars of the first showing that were merely taken off the
    // list would be noticed.
    EXPECT_EQ(area->findChildren<ChannelSet*>().size(), 4);
}

TEST_F(ChannelTableTest, ClickMarksTheReadersOrTheWritersOfThatChannel) {
    // Channel 5 has two readers and one writer, with a reader of channel 6 made between them.
    // Clicking the input bar must give a and b without c or w, and the output bar for the same
    // channel gives w alone.
    Element* a = instrument(SourceFormula, "#5", {0, 0});
    Element* c = instrument(SourceFormula, "#6", {100, 0});
    Element* b = instrument(SourceFormula, "#5*2", {200, 0});
    Element* w = instrument(SourceOutput, "#5", {300, 0});
    table->showChannelList();

    ChannelSet* in5 = bar(table->inSets, 5);
    QTest::mouseClick(in5, Qt::LeftButton);
    EXPECT_EQ(markedElements(), (std::vector<Element*>{a, b}));
    EXPECT_EQ(table->selectedSet, in5);
    EXPECT_EQ(in5->color(), 0xFBC7AAu);

    // A click on the label counts as a click on its bar.
    ChannelSet* in6 = bar(table->inSets, 6);
    QTest::mouseClick(in6->chLabel, Qt::LeftButton);
    EXPECT_EQ(markedElements(), std::vector<Element*>{c});
    // Selecting another bar has to give the earlier one its resting colour back.
    EXPECT_EQ(in5->color(), 0xE0E0E0u);
    EXPECT_EQ(in6->color(), 0xFBC7AAu);

    QTest::mouseClick(bar(table->outSets, 5), Qt::LeftButton);
    EXPECT_EQ(markedElements(), std::vector<Element*>{w});
    // Stops the test when there is no frame, because the next line dereferences it. The frame
    // stands 3 pixels out from the handle on each side.
    ASSERT_TRUE(session.markFrame(0));
    EXPECT_EQ(session.markFrame(0)->geometry(), handle(w)->geometry().adjusted(-3, -3, 3, 3));
}

TEST_F(ChannelTableTest, APartReadingTheChannelMarksItsInstrument) {
    // The instrument itself reads channel 1 and its part reads 8, so the click on 8 can reach the
    // owner only through the part.
    auto* owner = new WithPart("#1", "#8");
    instrument(SourceFormula, "#2");
    table->showChannelList();
    EXPECT_EQ(channels(table->inSets), (std::vector<int>{1, 2, 8}));
    QTest::mouseClick(bar(table->inSets, 8), Qt::LeftButton);
    EXPECT_EQ(markedElements(), std::vector<Element*>{owner});
}

TEST_F(ChannelTableTest, InstrumentsOnOtherSheetsAreMarkedWithFramesOnThisOne) {
    Element* here = instrument(SourceFormula, "#5", {10, 10});
    addSheet();
    sheets.setCurrent(made[1]);
    Element* there = instrument(SourceFormula, "#5", {300, 200});
    sheets.setCurrent(made[0]);
    // The first sheet is current again before the list opens, and the frame for the other sheet's
    // instrument is expected on this sheet's panel.
    table->showChannelList();
    QTest::mouseClick(bar(table->inSets, 5), Qt::LeftButton);
    EXPECT_EQ(markedElements(), (std::vector<Element*>{here, there}));
    ASSERT_TRUE(session.markFrame(1));
    EXPECT_EQ(session.markFrame(1)->parentWidget(), session.panelOf(made[0]));
    // The instrument is 60x30 at (300, 200). With 3 pixels more on each side the frame starts at
    // (297, 197) and measures 66x36.
    EXPECT_EQ(session.markFrame(1)->geometry(), QRect(297, 197, 66, 36));
    EXPECT_TRUE(session.markFrame(1)->isVisible());
}

TEST_F(ChannelTableTest, HoverTintsEveryBarButTheSelectedOne) {
    instrument(SourceFormula, "#1+#2");
    table->showChannelList();
    ChannelSet* one = bar(table->inSets, 1);
    ChannelSet* two = bar(table->inSets, 2);
    hover(one, true);
    EXPECT_EQ(one->color(), 0xFEEFE7u);
    hover(one, false);
    EXPECT_EQ(one->color(), 0xE0E0E0u);

    // A selected bar keeps its colour both when the pointer enters and when it leaves; a leave
    // that simply restored the resting colour would wipe out the selection.
    QTest::mouseClick(two, Qt::LeftButton);
    hover(two, true);
    EXPECT_EQ(two->color(), 0xFBC7AAu);
    hover(two, false);
    EXPECT_EQ(two->color(), 0xFBC7AAu);
    // Compares the palette too, so that the colour on screen is checked along with the stored
    // value.
    EXPECT_EQ(two->palette().color(QPalette::Window), toQColor(0xFBC7AA));
}

TEST_F(ChannelTableTest, EditingTheSheetHidesTheList) {
    Element* a = instrument(SourceFormula, "#1", {10, 10});
    // Each action is kept as a function so that it runs after the list has been reopened. The
    // handle is looked up at that moment, so the drag that moves it does not upset the right click
    // that follows.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"click on a handle", [&] { click(handle(a)); }},
        {"drag of a handle", [&] { drag(handle(a), {{10, 0}}); }},
        {"right click on a handle", [&] { click(handle(a), {}, Qt::RightButton); }},
        {"click on the background",
         [&] {
             // The press goes straight to the panel, whatever widget lies over that spot, and
             // (500, 500) is well away from the instrument.
             press(panel(), QPoint(500, 500));
             release(panel(), QPoint(500, 500));
         }},
    };
    // Every round opens the list and selects a bar again, so each action has to close the list and
    // clear the selection by itself. The name in the message tells which action failed.
    for (const auto& [name, act] : actions) {
        table->showChannelList();
        QTest::mouseClick(bar(table->inSets, 1), Qt::LeftButton);
        ASSERT_TRUE(area->isVisible());
        act();
        EXPECT_FALSE(area->isVisible()) << name;
        EXPECT_EQ(table->selectedSet, nullptr) << name;
    }
}

// --- the filter "Nur fehlerhafte Formeln" ---

// A click on the box itself, where the user ticks it.
void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Keeps the row order, so comparisons also cover the order of sheets and instruments.
std::vector<Element*> rowElements(const ChannelTable& T) {
    std::vector<Element*> r;
    for (const FormulaRow* row : T.formulaRows)
        r.push_back(row->element);
    return r;
}

TEST_F(ChannelTableTest, FilterListsTheFormulasThatDoNotCompileAndTicksBackToTheWholeList) {
    // Four sources are broken: the unfinished "#1+", the part's "#4*", an output that is not a
    // single channel, and a text input with two references. "#3" and the owner's own "#2" compile,
    // so the owner is represented by its part alone.
    instrument(SourceFormula, "#3");
    Element* bad = instrument(SourceFormula, "#1+");
    bad->setDenom(QStringLiteral("Druck"));
    auto* owner = new WithPart("#2", "#4*");
    Element* badOut = instrument(SourceOutput, "#5+1");
    instrument(SourceFormula, ""); // empty: nothing written, nothing broken
    addSheet();
    sheets.setCurrent(made[1]);
    Element* elsewhere = instrument(SourceText, "#6#7");
    sheets.setCurrent(made[0]);

    // The rows come sheet by sheet, and on the first sheet in the order the instruments were made.
    // The count in the title covers both sheets.
    table->showBrokenFormulas();
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(table->brokenOnly->isChecked());
    EXPECT_EQ(rowElements(*table), (std::vector<Element*>{bad, owner->part, badOut, elsewhere}));
    EXPECT_TRUE(table->inSets.sets.empty());
    EXPECT_FALSE(table->inTitle->isVisible());
    EXPECT_FALSE(table->outTitle->isVisible());
    EXPECT_TRUE(table->brokenTitle->isVisible());
    EXPECT_EQ(table->brokenTitle->label->text(), QStringLiteral("Fehlerhafte Formeln: 4"));
    // Where each is, by sheet and name (a part by its instrument's), and why.
    const FormulaRow* first = table->formulaRows[0];
    EXPECT_EQ(first->whereLabel->text(), QStringLiteral("Blatt 1 · Druck"));
    EXPECT_EQ(first->whyLabel->text(),
              QStringLiteral("„#1+“: ") + bad->compileMessage);
    EXPECT_FALSE(bad->compileMessage.isEmpty());
    EXPECT_EQ(table->formulaRows[1]->whereLabel->text(), QStringLiteral("Blatt 1 · ohne Namen"));
    EXPECT_EQ(table->formulaRows[2]->whyLabel->text(),
              QStringLiteral("„#5+1“: Genau ein Kanal erwartet, z. B. #25"));
    EXPECT_EQ(table->formulaRows[3]->whereLabel->text(), QStringLiteral("Blatt 2 · ohne Namen"));
    EXPECT_EQ(first->y(), 26);
    // Rows are spaced 41 pixels apart, against 26 for channel bars.
    EXPECT_EQ(table->formulaRows[1]->y(), 26 + 41);

    // Unticked by the user: the whole list, without the rows.
    tick(table->brokenOnly);
    EXPECT_FALSE(table->brokenOnly->isChecked());
    // Just the "#2" and "#3" that compile give bars; the channels named in the four broken sources
    // stay out of the whole list as well.
    EXPECT_EQ(channels(table->inSets), (std::vector<int>{2, 3}));
    EXPECT_TRUE(table->formulaRows.empty());
    EXPECT_TRUE(table->inTitle->isVisible());
    EXPECT_FALSE(table->brokenTitle->isVisible());
    EXPECT_EQ(area->findChildren<FormulaRow*>().size(), 0);

    // Ticked again: the rows come back, from the current sources.
    bad->setSource(QStringLiteral("#1"));
    tick(table->brokenOnly);
    EXPECT_EQ(rowElements(*table), (std::vector<Element*>{owner->part, badOut, elsewhere}));
    // The channel list button always opens the whole list.
    table->showChannelList();
    EXPECT_FALSE(table->brokenOnly->isChecked());
    // Channel 1 is new here because the repaired formula now compiles.
    EXPECT_EQ(channels(table->inSets), (std::vector<int>{1, 2, 3}));
}

TEST_F(ChannelTableTest, FilterWithoutBrokenFormulasSaysSo) {
    instrument(SourceFormula, "#3");
    table->showBrokenFormulas();
    EXPECT_TRUE(table->formulaRows.empty());
    // With nothing to list the title is a sentence of its own, not a count of 0.
    EXPECT_EQ(table->brokenTitle->label->text(), QStringLiteral("Keine fehlerhaften Formeln"));
}

TEST_F(ChannelTableTest, ClickOnABrokenFormulaMarksItsInstrumentInEditModeOnly) {
    instrument(SourceFormula, "#1+", {0, 0});
    auto* owner = new WithPart("#2", "#4*");
    table->showBrokenFormulas();
    // The rows are indexed below, so the test must stop here if their number is wrong.
    ASSERT_EQ(table->formulaRows.size(), 2u);
    FormulaRow* partRow = table->formulaRows[1];
    QTest::mouseClick(partRow->whyLabel, Qt::LeftButton);
    EXPECT_EQ(markedElements(), std::vector<Element*>{owner});
    EXPECT_EQ(table->selectedRow, partRow);
    EXPECT_EQ(partRow->color(), 0xFBC7AAu);

    // The marks are cleared before edit mode ends, so the empty result below depends on the click
    // alone. The row is still selected outside edit mode and takes the colour over from the part's
    // row.
    session.unmarkAll();
    session.setEditMode(false);
    QTest::mouseClick(table->formulaRows[0], Qt::LeftButton);
    EXPECT_TRUE(markedElements().empty());
    EXPECT_EQ(partRow->color(), 0xE0E0E0u);
    EXPECT_EQ(table->formulaRows[0]->color(), 0xFBC7AAu);
}

TEST_F(ChannelTableTest, InEnglishTitlesFilterAndPlacesAreEnglish) {
    // Has to exist before the new table is made and lives until the end of the test, so later
    // texts such as the row labels are English too.
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    // The table takes its texts when it is made.
    delete area;
    // Stored in the fixture's own members so that TearDown() deletes the replacement.
    area = new QWidget(&window);
    area->setGeometry(500, 0, 400, 600);
    table = new ChannelTable(area, session);
    EXPECT_EQ(table->inTitle->label->text(), QStringLiteral("Input channels in use"));
    EXPECT_EQ(table->outTitle->label->text(), QStringLiteral("Output channels in use"));
    EXPECT_EQ(table->brokenOnly->text(), QStringLiteral("Only formulas with errors"));

    // Shown first without any instrument, then again after two broken ones are added, which covers
    // both forms of the title.
    table->showBrokenFormulas();
    EXPECT_EQ(table->brokenTitle->label->text(), QStringLiteral("No formulas with errors"));
    Element* bad = instrument(SourceFormula, "#1+");
    bad->setDenom(QStringLiteral("Pressure"));
    instrument(SourceOutput, "#5+1");
    table->showBrokenFormulas();
    EXPECT_EQ(table->brokenTitle->label->text(), QStringLiteral("Formulas with errors: 2"));
    ASSERT_EQ(table->formulaRows.size(), 2u);
    EXPECT_EQ(table->formulaRows[0]->whereLabel->text(), QStringLiteral("Sheet 1 · Pressure"));
    // The English text uses straight quotes where the German one uses low and high ones. The
    // reason is taken from the element, so its wording is not fixed here.
    EXPECT_EQ(table->formulaRows[0]->whyLabel->text(),
              QStringLiteral("\"#1+\": ") + bad->compileMessage);
    EXPECT_EQ(table->formulaRows[1]->whereLabel->text(), QStringLiteral("Sheet 1 · unnamed"));
}

} // namespace
