/*
 * Tests how instruments, the sheets that hold them, the sheet set and the shared channel store
 * work together. A test places instruments on a sheet's canvas, calls buildChannelDependencies()
 * to register them as readers or writers of channels, then decodes command texts and checks which
 * instruments got a value and in what order. Several tests run a second thread that decodes or
 * sets values while the main thread reads or deletes, so they cover lifetime and locking as well
 * as results. The channel store outlives a single test, so its reader and writer lists and its
 * connected flag have to be put back between tests. The sheet set tests at the end use no fixture
 * and do their own tidying.
 */
#include "DependencyRecalc.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetBackground.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// An instrument with a configurable source kind that records what the
// program did to it.
class TestElement : public Element {
public:
    // The owner alone decides which sheet the element joins. The source kind is set before the
    // source text, and log is initialised before the body runs, so a virtual call made from the
    // body would already find it set.
    TestElement(QWidget* owner, int kind, const char* src,
                 std::vector<TestElement*>* log = nullptr)
        : Element(owner), log(log) {
        sourceKind = kind;
        cycleRefresh = true;
        setSource(QString::fromUtf8(src));
    }
    // The entry is added after the base has stored the value, so an element in the log already
    // holds its new value. The push takes no lock of its own, so a test that reads the log decodes
    // on its own thread.
    void setValue(double V) override {
        Element::setValue(V);
        if (log)
            log->push_back(this);
    }
    // The count lets a test tell storing a value from drawing it: setValue() alone must leave it
    // unchanged.
    void updateDisplay() override {
        Element::updateDisplay();
        ++draws;
    }
    // Not owned. It is null for elements made without a log, which then record nothing; otherwise
    // the vector must outlive the element.
    std::vector<TestElement*>* log;
    int draws = 0;
};

// Two sheets, the first current; every test starts with empty sheets and
// fresh channel lists.
class ElementTest : public ::testing::Test {
protected:
    // The order of the two make() calls is the sheet order that the recalculation test relies on.
    // The connected flag belongs to the shared store and not to the set, so a fresh fixture object
    // does not reset it.
    void SetUp() override {
        first.reset(sheets.make());
        second.reset(sheets.make());
        sheets.setCurrent(first.get());
        sheets.state() = ProjectState{};
        channelStore().connected = false;
        installRecalcTarget();
    }
    // The sheets go first and take their instruments with them, while the set and the log still
    // exist. Clearing the readers and writers afterwards leaves no entry in the shared store for
    // the next test.
    void TearDown() override {
        second.reset();
        first.reset();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
        channelStore().clearWriters();
    }
    // The canvas owns the new element as its Qt parent, so the returned pointer is only borrowed.
    // A test may still delete it early, which takes it out of its sheet. Without a sheet argument
    // it goes onto the first one.
    TestElement* add(int kind, const char* src, Sheet* on = nullptr) {
        return new TestElement((on ? on : first.get())->canvas(), kind, src, &log);
    }
    // True says that the command was taken, not that an instrument accepted the value: a text sent
    // to a channel that only a formula reads gives true as well.
    static bool decode(const char* cmd) { return channelStore().decodeLocked(cmd); }

    SheetSet sheets;
    std::unique_ptr<Sheet> first, second;
    std::vector<TestElement*> log;
};

// Pins the values an element has before anything is configured. The outline equals the frame
// colour here because no compile state is shown.
TEST_F(ElementTest, NewElementDefaults) {
    TestElement* e = add(SourceFormula, "");
    EXPECT_EQ(e->frameWidth, 6);
    EXPECT_EQ(e->frameColor, 0xC0C0C0);
    EXPECT_EQ(e->outlineColor(), 0xC0C0C0);
    EXPECT_EQ(e->getBackColor(), 0xFFFFFF);
    EXPECT_EQ(e->value(), 0.0);
    EXPECT_EQ(e->sheet(), first.get());
    EXPECT_EQ(first->elementList, std::vector<Element*>{e});
    EXPECT_EQ(e->parentWidget(), first->canvas());
}

// An element takes its place from its owner, a sheet's canvas or the
// instrument it is part of, whichever sheet is current: a part follows its
// instrument in that sheet's list.
TEST_F(ElementTest, AnElementJoinsTheSheetOfItsOwner) {
    // The first sheet is current throughout, so an element that went by the current sheet would
    // turn up in the wrong list. The part has the instrument a as its owner and still reaches the
    // second sheet through it.
    TestElement* a = add(SourceFormula, "#1", second.get());
    auto* part = new TestElement(a, SourceOutput, "#2");
    part->isSubElement = true;
    TestElement* b = add(SourceFormula, "#3", second.get());
    EXPECT_EQ(part->sheet(), second.get());
    EXPECT_EQ(part->parentWidget(), a);
    EXPECT_EQ(second->elementList, (std::vector<Element*>{a, part, b}));
    EXPECT_TRUE(first->elementList.empty());

    // Without an owner there is neither a sheet nor a parent widget. The element lives on the
    // stack, which is possible because no widget would delete it too.
    TestElement loose(nullptr, SourceFormula, "#4");
    EXPECT_EQ(loose.sheet(), nullptr);
    EXPECT_EQ(loose.parentWidget(), nullptr);
    EXPECT_TRUE(first->elementList.empty());
}

// Positions and sizes ignore a value that is too large, while texts are cut to their limit.
TEST_F(ElementTest, SetterLimits) {
    TestElement* e = add(SourceFormula, "");
    // Pointers to member functions let the same limit check run over all four setter and getter
    // pairs.
    const struct {
        void (Element::*set)(int);
        int (Element::*get)() const;
    } accessors[] = {
        {&Element::setPosX, &Element::getPosX},
        {&Element::setPosY, &Element::getPosY},
        {&Element::setSizeW, &Element::getSizeW},
        {&Element::setSizeH, &Element::getSizeH},
    };
    // The limit is inclusive: 120 is stored, 9001 leaves it at 120, and 9000 is taken. Setting 120
    // first is what tells an ignored value from one clamped to 9000.
    for (const auto& a : accessors) {
        int v = -1;
        (e->*a.set)(120);
        (e->*a.set)(9001); // ignored
        v = (e->*a.get)();
        EXPECT_EQ(v, 120);
        (e->*a.set)(9000);
        v = (e->*a.get)();
        EXPECT_EQ(v, 9000);
    }
    e->setPosX(-5); // negative positions are taken
    EXPECT_EQ(e->x(), -5);

    // Over-long texts are shortened and not refused: 40 characters become 32, and a source of 300
    // becomes 255.
    e->setDenom(QString(40, QLatin1Char('n')));
    EXPECT_EQ(e->denom.size(), 32);
    e->setSource(QString(300, QLatin1Char('1')));
    EXPECT_EQ(e->source.size(), 255);
}

// setValue() only stores the value and marks it as changed; the mark stays until updateDisplay()
// runs. This lets a value arrive without any drawing at that moment.
TEST_F(ElementTest, ValuesAreStoredAndDrawnLater) {
    TestElement* e = add(SourceFormula, "#1");
    e->setValue(3.5);
    EXPECT_TRUE(e->valueChanged());
    EXPECT_TRUE(e->valueIsNumber());
    EXPECT_EQ(e->draws, 0);
    e->updateDisplay();
    EXPECT_FALSE(e->valueChanged());

    // Setting a text switches the element from number to text, so valueIsNumber() tells which of
    // the two came last.
    e->setText(QStringLiteral("Hallo"));
    EXPECT_FALSE(e->valueIsNumber());
    EXPECT_EQ(e->textValue(), QStringLiteral("Hallo"));

    // The reset brings back 7 in place of 1 and also leaves the change mark false, although
    // setValue(1) came just before it.
    e->setInitValue(7);
    e->setValue(1);
    e->resetValue();
    EXPECT_EQ(e->value(), 7);
    EXPECT_FALSE(e->valueChanged());
}

TEST_F(ElementTest, CompileStateColours) {
    // A source of blanks counts as neither broken nor good, so this element keeps its plain frame
    // colour while the other three take a state colour.
    TestElement* empty = add(SourceFormula, "   ");
    TestElement* bad = add(SourceFormula, "#1+");
    TestElement* good = add(SourceFormula, "#1+1");
    TestElement* other = add(SourceFormula, "#2", second.get());
    // Runs before the states are shown, so that the colours rest on formulas that have been
    // through the dependency build.
    buildChannelDependencies(sheets);
    sheets.showAllCompileStates();
    EXPECT_TRUE(sheets.state().compileStateShown);
    EXPECT_EQ(empty->outlineColor(), 0xC0C0C0);
    EXPECT_EQ(bad->outlineColor(), 0xADADD3);
    EXPECT_EQ(good->outlineColor(), 0xAFD2AE);
    EXPECT_EQ(other->outlineColor(), 0xAFD2AE); // every sheet

    // The frame colour is kept apart from the state colour. A colour set while states are shown is
    // not lost: it appears as the outline once they are hidden.
    good->setFrameColor(0x123456);
    sheets.hideAllCompileStates(); // as connecting does
    EXPECT_EQ(bad->outlineColor(), 0xC0C0C0);
    EXPECT_EQ(good->outlineColor(), 0x123456);
}

// Not wanted, or in edit mode: no state colour at all. In a run only the
// formula that does not compile shows its colour; the others keep their
// frames.
TEST_F(ElementTest, CompileStatesShowOnlyWhereWanted) {
    TestElement* bad = add(SourceFormula, "#1+");
    TestElement* good = add(SourceFormula, "#1");
    buildChannelDependencies(sheets);
    // Each row gives the flags and the outline expected of the broken formula; the good formula
    // must keep its frame colour in all of them.
    const struct {
        const char* name;
        bool enabled, connected, editMode;
        Color badOutline;
    } cases[] = {
        {"not wanted", false, false, false, 0xC0C0C0},
        {"not wanted in a run", false, true, false, 0xC0C0C0},
        {"in a run", true, true, false, 0xADADD3},
        {"edit mode", true, false, true, 0xC0C0C0},
    };
    // Hiding at the end of each round gives the broken formula its frame colour back, so a colour
    // seen in one case cannot carry over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sheets.state().compileStateEnabled = c.enabled;
        channelStore().connected = c.connected;
        sheets.state().editMode = c.editMode;
        sheets.showAllCompileStates();
        // Stays false even for the run case, where the broken formula is coloured: the flag stands
        // for the full display of states, not for a single error shown during a run.
        EXPECT_FALSE(sheets.state().compileStateShown);
        EXPECT_EQ(bad->outlineColor(), c.badOutline);
        EXPECT_EQ(good->outlineColor(), 0xC0C0C0);
        sheets.hideAllCompileStates();
        EXPECT_EQ(bad->outlineColor(), 0xC0C0C0);
    }
    // The connected flag sits in the shared store, and the sheet set tests below do not use this
    // fixture's SetUp(). Left true, it would make them behave as in a run.
    channelStore().connected = false;
    sheets.state().editMode = false;
}

TEST_F(ElementTest, HideInRunElementsShowOnlyWithCompileState) {
    TestElement* rec = add(SourceFormula, "#1");
    rec->hideInRun = true;
    TestElement* sub = add(SourceFormula, "#1");
    sub->hideInRun = true;
    sub->isSubElement = true;
    sub->setVisible(true);
    // Qt reports a child as visible only when its ancestors are shown too, so without this line
    // every isVisible() check below would be false.
    first->show();
    sheets.setCompileStateVisible(false);
    EXPECT_FALSE(rec->isVisible());
    EXPECT_TRUE(sub->isVisible()); // sub-elements are their parent's business
    buildChannelDependencies(sheets);
    sheets.showAllCompileStates();
    EXPECT_TRUE(rec->isVisible());
    sheets.hideAllCompileStates();
    EXPECT_FALSE(rec->isVisible());
}

// A formula may combine channels, but a text input or an output must name exactly one. An element
// whose source does not compile is registered neither as reader nor as writer.
TEST_F(ElementTest, DependenciesPerSourceKind) {
    TestElement* twice = add(SourceFormula, "#5+#5");
    TestElement* textBad = add(SourceText, "#25+1");
    TestElement* text = add(SourceText, "#25");
    TestElement* formula7 = add(SourceFormula, "#7*2");
    TestElement* out = add(SourceOutput, "#30");
    TestElement* outBad = add(SourceOutput, "#30+1");
    buildChannelDependencies(sheets);
    const ChannelStore& t = channelStore();

    // The formula names channel 5 twice but is entered as a reader once, which is why one command
    // recalculates it only once further down.
    EXPECT_EQ(t.channels[5].readers.count(), 1);
    EXPECT_FALSE(textBad->compileOK);
    EXPECT_TRUE(text->compileOK);
    EXPECT_EQ(t.channels[25].readers.count(), 1);
    EXPECT_EQ(t.channels[25].readers[0], text);
    EXPECT_TRUE(out->compileOK);
    EXPECT_EQ(out->outChannel, 30);
    // An output writes its channel and does not read it, so its own channel list stays empty and
    // channel 30 gains a writer but no reader.
    EXPECT_EQ(out->channels.count(), 0);
    EXPECT_EQ(t.channels[30].writers.count(), 1);
    EXPECT_EQ(t.channels[30].readers.count(), 0);
    EXPECT_FALSE(outBad->compileOK);
    EXPECT_EQ(outBad->outChannel, 0);

    // Drops whatever was logged before, so that the comparison sees this command alone. With
    // channel 5 at 2 the formula gives 2 + 2 = 4.
    log.clear();
    EXPECT_TRUE(decode("#5F2;"));
    EXPECT_EQ(log, std::vector<TestElement*>{twice}); // once per command
    EXPECT_EQ(twice->value(), 4);

    // The literal is split after the degree sign's last byte because a hex escape takes every hex
    // digit that follows, and C is one.
    EXPECT_TRUE(decode("#25SHallo \xc2\xb0" "C;"));
    EXPECT_EQ(text->textValue(), QString::fromUtf8("Hallo °C"));
    // Emptied first, so that the check after the numeric command would notice a number turned into
    // text.
    text->setText(QString());
    EXPECT_TRUE(decode("#25F3;")); // stored, but a text input ignores numbers
    EXPECT_TRUE(text->textValue().isEmpty());

    // The reverse case: a text on channel 7 never reaches the formula's setValue(). The number 1
    // sent next does, and gives 1 * 2 = 2.
    log.clear();
    EXPECT_TRUE(decode("#7SHallo;"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(decode("#7F1;"));
    EXPECT_EQ(formula7->value(), 2);
}

TEST_F(ElementTest, ReadersRecalculateInSheetOrderThenElementOrder) {
    // Created first but on the second sheet, so it must come last in the log. Order of creation
    // counts only within a sheet.
    TestElement* b2 = add(SourceFormula, "#3", second.get());
    TestElement* a1 = add(SourceFormula, "#3+1");
    TestElement* a2 = add(SourceFormula, "#3*2");
    buildChannelDependencies(sheets);
    log.clear();
    decode("#3F1;");
    EXPECT_EQ(log, (std::vector<TestElement*>{a1, a2, b2}));
}

TEST_F(ElementTest, ErrorInOneFormulaDoesNotDisturbOthers) {
    // A function call without arguments does not compile. It stands before the others in the list,
    // so an error that stopped the build or the recalculation would keep the later two from
    // getting values.
    TestElement* bad = add(SourceFormula, "max()");
    TestElement* div = add(SourceFormula, "#4/0");
    TestElement* good = add(SourceFormula, "#4+1");
    buildChannelDependencies(sheets);
    EXPECT_FALSE(bad->compileOK);
    decode("#4F2;");
    // Division by zero yields NaN in this formula language, where plain floating-point division of
    // 2 by 0 would give infinity. The formula after it still gets 2 + 1 = 3.
    EXPECT_TRUE(std::isnan(div->value()));
    EXPECT_EQ(good->value(), 3);
}

TEST_F(ElementTest, DeletedElementIsNeverTouchedAgain) {
    TestElement* keep = add(SourceFormula, "#8");
    TestElement* gone = add(SourceFormula, "#8+1");
    buildChannelDependencies(sheets);
    // Building the dependencies has filled the refresh list as well, so the delete below has three
    // places to clean: the element list, the refresh list and the readers of channel 8.
    ASSERT_EQ(first->refreshList.size(), 2u);
    delete gone;
    EXPECT_EQ(first->elementList, std::vector<Element*>{keep});
    EXPECT_EQ(first->refreshList, std::vector<Element*>{keep});
    EXPECT_EQ(channelStore().channels[8].readers.count(), 1);
    log.clear();
    decode("#8F1;");
    EXPECT_EQ(log, std::vector<TestElement*>{keep});

    // Rebuilding after a delete in edit mode leaves no trace of it either.
    buildChannelDependencies(sheets);
    EXPECT_EQ(channelStore().channels[8].readers.count(), 1);
}

TEST_F(ElementTest, SheetDeletedWhileCommandsArrive) {
    std::unique_ptr<Sheet> doomed(sheets.make());
    // No log is passed here or for the doomed sheet, because the receiver thread calls setValue()
    // and the log is not locked.
    for (int i = 0; i < 200; ++i)
        new TestElement(first->canvas(), SourceFormula, "#5*2");
    for (int i = 0; i < 200; ++i)
        new TestElement(doomed->canvas(), SourceFormula, "#5+1");
    buildChannelDependencies(sheets);
    // Checked before the thread starts. A failing ASSERT returns from the test at once, and
    // destroying a thread that has not been joined ends the program.
    ASSERT_EQ(channelStore().channels[5].readers.count(), 400);

    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        while (!stop)
            channelStore().decodeLocked("#5F1;");
    });
    // Two hundred readers of channel 5 leave it while the receiver keeps recalculating that same
    // channel.
    doomed.reset(); // "Blatt löschen" during a run
    stop = true;
    // Joined before the count is read, so the reader list is at rest by then.
    receiver.join();
    EXPECT_EQ(channelStore().channels[5].readers.count(), 200);
}

// A kind with nothing but its own state and a setValue that uses it; every
// lifetime step is left to the way kinds are built.
class MinimalKind : public Element {
public:
    static PropertyList properties() { return kindProperties<MinimalKind>("PXMINIMAL"); }

    explicit MinimalKind(QWidget* owner) : Element(owner) {
        sourceKind = SourceFormula;
        setSource(QStringLiteral("#5"));
    }
    // Touches a member of the derived class on the receiver thread. This is what breaks if a value
    // still arrives once that member has been destroyed.
    void setValue(double V) override {
        Element::setValue(V);
        seen->fetch_add(1);
    }
    // Held on the heap and freed with this class's own members, so a late setValue() would reach
    // memory already given back and not bytes still lying inside the object.
    std::unique_ptr<std::atomic<int>> seen = std::make_unique<std::atomic<int>>(0);
};

TEST_F(ElementTest, AMinimalKindDeletedWhileItsValuesArriveIsSafe) {
    // The outcome depends on how the two threads happen to interleave, so the race is repeated
    // with a new element each round.
    for (int round = 0; round < 20; ++round) {
        auto* e = static_cast<MinimalKind*>(Element::make<MinimalKind>(first->canvas()));
        EXPECT_FALSE(e->editSyncSuspended);
        buildChannelDependencies(sheets);
        ASSERT_EQ(channelStore().channels[5].readers.count(), 1);
        std::atomic<bool> stop{false};
        std::thread receiver([&] {
            while (!stop)
                channelStore().decodeLocked("#5F1;");
        });
        // Waits until at least one value has arrived, so the delete happens while the receiver is
        // demonstrably at work and not before it has started.
        while (e->seen->load() == 0)
            std::this_thread::yield();
        delete e; // its own members go before the base's destructor runs
        stop = true;
        receiver.join();
        EXPECT_EQ(channelStore().channels[5].readers.count(), 0);
    }
}

TEST_F(ElementTest, ClearElementsDestroysAllButSubElements) {
    TestElement* a = add(SourceFormula, "#1");
    add(SourceFormula, "#1");
    // The part is a Qt child of a, so it goes when a is destroyed. clearElements() must not delete
    // it a second time, yet its entry has to leave the list too.
    auto* sub = new TestElement(a, SourceOutput, "#2"); // a's part, on a's sheet
    sub->isSubElement = true;
    ASSERT_EQ(first->elementList.size(), 3u);
    first->clearElements();
    EXPECT_TRUE(first->elementList.empty());
}

// A sub-element whose instrument is not there (as a half-built project may
// leave) outlives its sheet's list: it must forget the sheet, or Qt deletes
// it later into a sheet that is gone.
TEST_F(ElementTest, AnOrphanSubElementForgetsItsSheet) {
    auto* sub = new TestElement(first->canvas(), SourceOutput, "#2");
    sub->isSubElement = true;
    // QPointer becomes null when its object is deleted, which lets the test show that
    // clearElements() left the sub-element alive.
    QPointer<TestElement> guard(sub);
    ASSERT_EQ(sub->sheet(), first.get());
    // The constructor switches cycleRefresh on, so this puts the sub-element into the refresh list
    // and gives the later check something to find emptied.
    sheets.buildRefreshList();
    first->clearElements();
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(sub->sheet(), nullptr);
    // The tick must not reach the sub-element through the emptied sheet.
    EXPECT_TRUE(first->refreshList.empty());
    delete sub; // touches no sheet
}

TEST_F(ElementTest, BuildRefreshListTakesCycleRefreshElementsInOrder) {
    TestElement* b = add(SourceFormula, "#1", second.get());
    TestElement* a = add(SourceFormula, "#1");
    TestElement* quiet = add(SourceOutput, "#1");
    // Undoes what the constructor set, leaving this element in the element list but out of the
    // refresh list.
    quiet->cycleRefresh = false;
    sheets.buildRefreshList();
    EXPECT_EQ(first->refreshList, std::vector<Element*>{a});
    EXPECT_EQ(second->refreshList, std::vector<Element*>{b});
}

TEST_F(ElementTest, ValuesCrossThreadsWhole) {
    TestElement* e = add(SourceText, "#1");
    const QString shortText = QStringLiteral("kurz");
    // The two texts differ greatly in length, so a read that mixed the length of one with the
    // characters of the other would match neither.
    const QString longText(500, QLatin1Char('L'));
    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        for (int i = 0; !stop; ++i) {
            e->setText((i & 1) ? shortText : longText);
            // The two numbers differ in sign and exponent, so a value put together from halves of
            // both would equal neither of them.
            e->setValue((i & 1) ? 1e300 : -1e-300);
        }
    });
    // An empty text and 0 are accepted too, because the reader may get here before the receiver's
    // first write.
    for (int i = 0; i < 20000; ++i) {
        const QString t = e->textValue();
        ASSERT_TRUE(t.isEmpty() || t == shortText || t == longText);
        const double v = e->value();
        ASSERT_TRUE(v == 0 || v == 1e300 || v == -1e-300);
    }
    stop = true;
    receiver.join();
}

} // namespace

// A sheet leaves its set however it goes; the one on show passes to the
// first that is left.
TEST(SheetSetTest, SheetsLeaveTheirSetWhenDestroyed) {
    SheetSet set;
    Sheet* a = set.make();
    Sheet* b = set.make();
    Sheet* c = set.make();
    set.setCurrent(b);
    // Index 1 goes while it is current. The place passes to a, the first that is left, and c moves
    // up from index 2 to 1.
    delete b;
    EXPECT_EQ(set.list(), (std::vector<Sheet*>{a, c}));
    EXPECT_EQ(set.current(), a);
    EXPECT_EQ(set.indexOf(c), 1);
    EXPECT_EQ(set.indexOf(b), -1);
    delete a; // not on show: the current one stays
    // a had become the current sheet when b went, so deleting it passes the place on once more, to
    // c.
    EXPECT_EQ(set.current(), c);
    set.deleteAll();
    EXPECT_TRUE(set.list().empty());
    EXPECT_EQ(set.current(), nullptr);
}

TEST(SheetSetTest, SwapKeepsTheOrderForPlacesOutOfRange) {
    SheetSet set;
    Sheet* a = set.make();
    Sheet* b = set.make();
    // With two sheets the valid places are 0 and 1. The pairs put a bad place on either side,
    // below the range and just past its end, so both arguments have to be checked.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, 2}, {2, 1}};
    for (auto [x, y] : outside)
        EXPECT_FALSE(set.swap(x, y)) << x << ',' << y;
    EXPECT_EQ(set.list(), (std::vector<Sheet*>{a, b}));
    EXPECT_TRUE(set.swap(1, 0));
    EXPECT_EQ(set.list(), (std::vector<Sheet*>{b, a}));
}

// The window's widgets outlive its members: sheets outliving their set
// must not reach back into it, and sheet(n) must not read a gone selector.
TEST(SheetSetTest, SheetsAndTheSelectorOutliveTheirSet) {
    // Declared outside the block, so the sheet is still alive after the set has been destroyed at
    // the closing brace.
    std::unique_ptr<Sheet> kept;
    {
        SheetSet set;
        kept.reset(set.make());
        setSheetSelector(&set.selector);
        set.state().editMode = true;
        set.state().folder = QStringLiteral("/anlage/");
    }
    EXPECT_EQ(sheetSelector(), nullptr);
    // The project state goes with the last sheet that holds it.
    EXPECT_TRUE(kept->state().editMode);
    EXPECT_EQ(kept->state().folder, QStringLiteral("/anlage/"));
    // Rendering the canvas runs its painting code with no set behind it. The reset() that follows
    // does the same for the sheet's destructor.
    EXPECT_FALSE(kept->canvas()->grab().isNull());
    kept.reset();
}

// Two windows, two sets: edit mode, compile states and the folder of one
// never reach the instruments of the other.
TEST(SheetSetTest, EachSetKeepsItsOwnProjectState) {
    // The sheets are declared after the sets and so are destroyed before them. Both instruments
    // hold the same broken formula, so a difference in colour can come only from their sets.
    SheetSet a, b;
    std::unique_ptr<Sheet> onA(a.make()), onB(b.make());
    auto* inA = new TestElement(onA->canvas(), SourceFormula, "#1+");
    auto* inB = new TestElement(onB->canvas(), SourceFormula, "#1+");
    a.state().editMode = true;
    a.state().folder = QStringLiteral("/anlage/");
    EXPECT_TRUE(inA->inEditMode());
    EXPECT_FALSE(inB->inEditMode());
    EXPECT_EQ(inA->projectFolder(), QStringLiteral("/anlage/"));
    EXPECT_EQ(inB->projectFolder(), QString());

    // Has to be switched off again, since compile states are not shown in edit mode.
    a.state().editMode = false;
    inA->hideInRun = inB->hideInRun = true;
    buildChannelDependencies(a);
    buildChannelDependencies(b);
    a.showAllCompileStates();
    inA->applyVisibility();
    inB->applyVisibility();
    EXPECT_TRUE(a.state().compileStateShown);
    EXPECT_FALSE(b.state().compileStateShown);
    // isHidden() is used because these sheets are never shown: isVisible() would be false for both
    // instruments, whereas isHidden() still tells whether the instrument itself was hidden.
    EXPECT_FALSE(inA->isHidden());
    EXPECT_TRUE(inB->isHidden());
    EXPECT_EQ(inA->outlineColor(), 0xADADD3); // the broken formula shows
    EXPECT_EQ(inB->outlineColor(), 0xC0C0C0);
    a.hideAllCompileStates();
    // No fixture tidies up after this test, and the store would otherwise carry its readers and
    // writers into the next one.
    channelStore().clearReaders();
    channelStore().clearWriters();
}

// A background asks its own set for the tab colour, and only that set.
TEST(SheetSetTest, BackgroundsAskTheirOwnSetForTheTabColour) {
    SheetSet set, other;
    std::unique_ptr<Sheet> sheet(set.make()), elsewhere(other.make());
    // Both signals of both sets are watched, so a request sent to the wrong set would show up as
    // well as a missing one.
    QSignalSpy reset(&set, &SheetSet::tabColourWanted);
    QSignalSpy edited(&set, &SheetSet::currentTabColourWanted);
    QSignalSpy otherReset(&other, &SheetSet::tabColourWanted);
    QSignalSpy otherEdited(&other, &SheetSet::currentTabColourWanted);
    sheet->background->setEditColor(0x123456);
    EXPECT_EQ(edited.count(), 1);
    sheet->background->resetBackground();
    // An ASSERT, because the next line indexes the first recorded signal and must not run when
    // there is none.
    ASSERT_EQ(reset.count(), 1);
    EXPECT_EQ(reset[0][0].value<Color>(), SheetBackground::defaultEditColor);
    EXPECT_EQ(otherReset.count() + otherEdited.count(), 0);
}
