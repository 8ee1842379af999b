#include "DependencyRecalc.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// An instrument with a configurable source kind that records what the
// program did to it.
class TTestElement : public TElement {
public:
    TTestElement(QWidget* Owner, int Kind, const char* Src,
                 std::vector<TTestElement*>* Log = nullptr)
        : TElement(Owner), log(Log) {
        SourceKind = Kind;
        CycleRefresh = true;
        SetSource(QString::fromUtf8(Src));
    }
    void SetValue(double V) override {
        TElement::SetValue(V);
        if (log)
            log->push_back(this);
    }
    void UpdateDisplay() override {
        TElement::UpdateDisplay();
        ++draws;
    }
    std::vector<TTestElement*>* log;
    int draws = 0;
};

// Two sheets, the first current; every test starts with empty sheets and
// fresh channel lists.
class ElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        first.reset(Sheets.Make());
        second.reset(Sheets.Make());
        Sheets.SetCurrent(first.get());
        EditMode = false;
        CompileStateEnabled = true;
        CompileStateShown = false;
        ChannelStore().Connected = false;
        InstallRecalcTarget();
    }
    void TearDown() override {
        second.reset();
        first.reset();
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearReaders();
        ChannelStore().ClearWriters();
    }
    TTestElement* Add(int Kind, const char* Src, TSheet* On = nullptr) {
        return new TTestElement((On ? On : first.get())->Canvas(), Kind, Src, &log);
    }
    static bool Decode(const char* Cmd) { return ChannelStore().DecodeLocked(Cmd); }

    TSheetSet Sheets;
    std::unique_ptr<TSheet> first, second;
    std::vector<TTestElement*> log;
};

TEST_F(ElementTest, NewElementDefaults) {
    TTestElement* e = Add(SourceFormula, "");
    EXPECT_EQ(e->FrameWidth, 6);
    EXPECT_EQ(e->FrameColor, 0xC0C0C0);
    EXPECT_EQ(e->OutlineColor(), 0xC0C0C0);
    EXPECT_EQ(e->GetBackColor(), 0xFFFFFF);
    EXPECT_EQ(e->Value(), 0.0);
    EXPECT_EQ(e->Sheet(), first.get());
    EXPECT_EQ(first->ElementList, std::vector<TElement*>{e});
    EXPECT_EQ(e->parentWidget(), first->Canvas());
}

// An element takes its place from its owner, a sheet's canvas or the
// instrument it is part of, whichever sheet is current: a part follows its
// instrument in that sheet's list.
TEST_F(ElementTest, AnElementJoinsTheSheetOfItsOwner) {
    TTestElement* a = Add(SourceFormula, "#1", second.get());
    auto* part = new TTestElement(a, SourceOutput, "#2");
    part->IsSubElement = true;
    TTestElement* b = Add(SourceFormula, "#3", second.get());
    EXPECT_EQ(part->Sheet(), second.get());
    EXPECT_EQ(part->parentWidget(), a);
    EXPECT_EQ(second->ElementList, (std::vector<TElement*>{a, part, b}));
    EXPECT_TRUE(first->ElementList.empty());

    TTestElement loose(nullptr, SourceFormula, "#4");
    EXPECT_EQ(loose.Sheet(), nullptr);
    EXPECT_EQ(loose.parentWidget(), nullptr);
    EXPECT_TRUE(first->ElementList.empty());
}

TEST_F(ElementTest, SetterLimits) {
    TTestElement* e = Add(SourceFormula, "");
    const struct {
        void (TElement::*set)(int);
        int (TElement::*get)() const;
    } accessors[] = {
        {&TElement::SetPosX, &TElement::GetPosX},
        {&TElement::SetPosY, &TElement::GetPosY},
        {&TElement::SetSizeW, &TElement::GetSizeW},
        {&TElement::SetSizeH, &TElement::GetSizeH},
    };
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
    e->SetPosX(-5); // negative positions are taken
    EXPECT_EQ(e->x(), -5);

    e->SetDenom(QString(40, QLatin1Char('n')));
    EXPECT_EQ(e->Denom.size(), 32);
    e->SetSource(QString(300, QLatin1Char('1')));
    EXPECT_EQ(e->Source.size(), 255);
}

TEST_F(ElementTest, ValuesAreStoredAndDrawnLater) {
    TTestElement* e = Add(SourceFormula, "#1");
    e->SetValue(3.5);
    EXPECT_TRUE(e->ValueChanged());
    EXPECT_TRUE(e->ValueIsNumber());
    EXPECT_EQ(e->draws, 0);
    e->UpdateDisplay();
    EXPECT_FALSE(e->ValueChanged());

    e->SetText(QStringLiteral("Hallo"));
    EXPECT_FALSE(e->ValueIsNumber());
    EXPECT_EQ(e->TextValue(), QStringLiteral("Hallo"));

    e->SetInitValue(7);
    e->SetValue(1);
    e->ResetValue();
    EXPECT_EQ(e->Value(), 7);
    EXPECT_FALSE(e->ValueChanged());
}

TEST_F(ElementTest, CompileStateColours) {
    TTestElement* empty = Add(SourceFormula, "   ");
    TTestElement* bad = Add(SourceFormula, "#1+");
    TTestElement* good = Add(SourceFormula, "#1+1");
    TTestElement* other = Add(SourceFormula, "#2", second.get());
    BuildChannelDependencies(Sheets);
    Sheets.ShowAllCompileStates();
    EXPECT_TRUE(CompileStateShown);
    EXPECT_EQ(empty->OutlineColor(), 0xC0C0C0);
    EXPECT_EQ(bad->OutlineColor(), 0xADADD3);
    EXPECT_EQ(good->OutlineColor(), 0xAFD2AE);
    EXPECT_EQ(other->OutlineColor(), 0xAFD2AE); // every sheet

    good->SetFrameColor(0x123456);
    Sheets.HideAllCompileStates(); // as connecting does
    EXPECT_EQ(bad->OutlineColor(), 0xC0C0C0);
    EXPECT_EQ(good->OutlineColor(), 0x123456);
}

TEST_F(ElementTest, CompileStatesStayHiddenWhenNotWanted) {
    TTestElement* bad = Add(SourceFormula, "#1+");
    BuildChannelDependencies(Sheets);
    for (int c = 0; c < 3; ++c) {
        CompileStateEnabled = c != 0;
        ChannelStore().Connected = c == 1;
        EditMode = c == 2;
        Sheets.ShowAllCompileStates();
        EXPECT_FALSE(CompileStateShown) << c;
        EXPECT_EQ(bad->OutlineColor(), 0xC0C0C0) << c;
    }
    ChannelStore().Connected = false;
}

TEST_F(ElementTest, HideInRunElementsShowOnlyWithCompileState) {
    TTestElement* rec = Add(SourceFormula, "#1");
    rec->HideInRun = true;
    TTestElement* sub = Add(SourceFormula, "#1");
    sub->HideInRun = true;
    sub->IsSubElement = true;
    sub->setVisible(true);
    first->show();
    Sheets.SetCompileStateVisible(false);
    EXPECT_FALSE(rec->isVisible());
    EXPECT_TRUE(sub->isVisible()); // sub-elements are their parent's business
    BuildChannelDependencies(Sheets);
    Sheets.ShowAllCompileStates();
    EXPECT_TRUE(rec->isVisible());
    Sheets.HideAllCompileStates();
    EXPECT_FALSE(rec->isVisible());
}

TEST_F(ElementTest, DependenciesPerSourceKind) {
    TTestElement* twice = Add(SourceFormula, "#5+#5");
    TTestElement* textBad = Add(SourceText, "#25+1");
    TTestElement* text = Add(SourceText, "#25");
    TTestElement* formula7 = Add(SourceFormula, "#7*2");
    TTestElement* out = Add(SourceOutput, "#30");
    TTestElement* outBad = Add(SourceOutput, "#30+1");
    BuildChannelDependencies(Sheets);
    const TChannelStore& t = ChannelStore();

    EXPECT_EQ(t.Channels[5].Readers.Count(), 1);
    EXPECT_FALSE(textBad->CompileOK);
    EXPECT_TRUE(text->CompileOK);
    EXPECT_EQ(t.Channels[25].Readers.Count(), 1);
    EXPECT_EQ(t.Channels[25].Readers[0], text);
    EXPECT_TRUE(out->CompileOK);
    EXPECT_EQ(out->OutChannel, 30);
    EXPECT_EQ(out->Channels.Count(), 0);
    EXPECT_EQ(t.Channels[30].Writers.Count(), 1);
    EXPECT_EQ(t.Channels[30].Readers.Count(), 0);
    EXPECT_FALSE(outBad->CompileOK);
    EXPECT_EQ(outBad->OutChannel, 0);

    log.clear();
    EXPECT_TRUE(Decode("#5F2;"));
    EXPECT_EQ(log, std::vector<TTestElement*>{twice}); // once per command
    EXPECT_EQ(twice->Value(), 4);

    EXPECT_TRUE(Decode("#25SHallo \xc2\xb0" "C;"));
    EXPECT_EQ(text->TextValue(), QString::fromUtf8("Hallo °C"));
    text->SetText(QString());
    EXPECT_TRUE(Decode("#25F3;")); // stored, but a text input ignores numbers
    EXPECT_TRUE(text->TextValue().isEmpty());

    log.clear();
    EXPECT_TRUE(Decode("#7SHallo;"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Decode("#7F1;"));
    EXPECT_EQ(formula7->Value(), 2);
}

TEST_F(ElementTest, ReadersRecalculateInSheetOrderThenElementOrder) {
    TTestElement* b2 = Add(SourceFormula, "#3", second.get());
    TTestElement* a1 = Add(SourceFormula, "#3+1");
    TTestElement* a2 = Add(SourceFormula, "#3*2");
    BuildChannelDependencies(Sheets);
    log.clear();
    Decode("#3F1;");
    EXPECT_EQ(log, (std::vector<TTestElement*>{a1, a2, b2}));
}

TEST_F(ElementTest, ErrorInOneFormulaDoesNotDisturbOthers) {
    TTestElement* bad = Add(SourceFormula, "max()");
    TTestElement* div = Add(SourceFormula, "#4/0");
    TTestElement* good = Add(SourceFormula, "#4+1");
    BuildChannelDependencies(Sheets);
    EXPECT_FALSE(bad->CompileOK);
    Decode("#4F2;");
    EXPECT_TRUE(std::isnan(div->Value()));
    EXPECT_EQ(good->Value(), 3);
}

TEST_F(ElementTest, DeletedElementIsNeverTouchedAgain) {
    TTestElement* keep = Add(SourceFormula, "#8");
    TTestElement* gone = Add(SourceFormula, "#8+1");
    BuildChannelDependencies(Sheets);
    ASSERT_EQ(first->RefreshList.size(), 2u);
    delete gone;
    EXPECT_EQ(first->ElementList, std::vector<TElement*>{keep});
    EXPECT_EQ(first->RefreshList, std::vector<TElement*>{keep});
    EXPECT_EQ(ChannelStore().Channels[8].Readers.Count(), 1);
    log.clear();
    Decode("#8F1;");
    EXPECT_EQ(log, std::vector<TTestElement*>{keep});

    // Rebuilding after a delete in edit mode leaves no trace of it either.
    BuildChannelDependencies(Sheets);
    EXPECT_EQ(ChannelStore().Channels[8].Readers.Count(), 1);
}

TEST_F(ElementTest, SheetDeletedWhileCommandsArrive) {
    std::unique_ptr<TSheet> doomed(Sheets.Make());
    for (int i = 0; i < 200; ++i)
        new TTestElement(first->Canvas(), SourceFormula, "#5*2");
    for (int i = 0; i < 200; ++i)
        new TTestElement(doomed->Canvas(), SourceFormula, "#5+1");
    BuildChannelDependencies(Sheets);
    ASSERT_EQ(ChannelStore().Channels[5].Readers.Count(), 400);

    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        while (!stop)
            ChannelStore().DecodeLocked("#5F1;");
    });
    doomed.reset(); // "Blatt Löschen" during a run
    stop = true;
    receiver.join();
    EXPECT_EQ(ChannelStore().Channels[5].Readers.Count(), 200);
}

// A kind with nothing but its own state and a SetValue that uses it; every
// lifetime step is left to the way kinds are built.
class TMinimalKind : public TElement {
public:
    static TPropertyList Properties() { return KindProperties<TMinimalKind>("PXMINIMAL"); }

    explicit TMinimalKind(QWidget* Owner) : TElement(Owner) {
        SourceKind = SourceFormula;
        SetSource(QStringLiteral("#5"));
    }
    void SetValue(double V) override {
        TElement::SetValue(V);
        seen->fetch_add(1);
    }
    std::unique_ptr<std::atomic<int>> seen = std::make_unique<std::atomic<int>>(0);
};

TEST_F(ElementTest, AMinimalKindDeletedWhileItsValuesArriveIsSafe) {
    for (int round = 0; round < 20; ++round) {
        auto* e = static_cast<TMinimalKind*>(TElement::Make<TMinimalKind>(first->Canvas()));
        EXPECT_FALSE(e->EditSyncSuspended);
        BuildChannelDependencies(Sheets);
        ASSERT_EQ(ChannelStore().Channels[5].Readers.Count(), 1);
        std::atomic<bool> stop{false};
        std::thread receiver([&] {
            while (!stop)
                ChannelStore().DecodeLocked("#5F1;");
        });
        while (e->seen->load() == 0)
            std::this_thread::yield();
        delete e; // its own members go before the base's destructor runs
        stop = true;
        receiver.join();
        EXPECT_EQ(ChannelStore().Channels[5].Readers.Count(), 0);
    }
}

TEST_F(ElementTest, ClearElementsDestroysAllButSubElements) {
    TTestElement* a = Add(SourceFormula, "#1");
    Add(SourceFormula, "#1");
    auto* sub = new TTestElement(a, SourceOutput, "#2"); // a's part, on a's sheet
    sub->IsSubElement = true;
    ASSERT_EQ(first->ElementList.size(), 3u);
    first->ClearElements();
    EXPECT_TRUE(first->ElementList.empty());
}

// A sub-element whose instrument is not there (as a half-built project may
// leave) outlives its sheet's list: it must forget the sheet, or Qt deletes
// it later into a sheet that is gone.
TEST_F(ElementTest, AnOrphanSubElementForgetsItsSheet) {
    auto* sub = new TTestElement(first->Canvas(), SourceOutput, "#2");
    sub->IsSubElement = true;
    QPointer<TTestElement> guard(sub);
    ASSERT_EQ(sub->Sheet(), first.get());
    Sheets.BuildRefreshList();
    first->ClearElements();
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(sub->Sheet(), nullptr);
    // The tick must not reach the sub-element through the emptied sheet.
    EXPECT_TRUE(first->RefreshList.empty());
    delete sub; // touches no sheet
}

TEST_F(ElementTest, BuildRefreshListTakesCycleRefreshElementsInOrder) {
    TTestElement* b = Add(SourceFormula, "#1", second.get());
    TTestElement* a = Add(SourceFormula, "#1");
    TTestElement* quiet = Add(SourceOutput, "#1");
    quiet->CycleRefresh = false;
    Sheets.BuildRefreshList();
    EXPECT_EQ(first->RefreshList, std::vector<TElement*>{a});
    EXPECT_EQ(second->RefreshList, std::vector<TElement*>{b});
}

TEST_F(ElementTest, ValuesCrossThreadsWhole) {
    TTestElement* e = Add(SourceText, "#1");
    const QString shortText = QStringLiteral("kurz");
    const QString longText(500, QLatin1Char('L'));
    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        for (int i = 0; !stop; ++i) {
            e->SetText((i & 1) ? shortText : longText);
            e->SetValue((i & 1) ? 1e300 : -1e-300);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        const QString t = e->TextValue();
        ASSERT_TRUE(t.isEmpty() || t == shortText || t == longText);
        const double v = e->Value();
        ASSERT_TRUE(v == 0 || v == 1e300 || v == -1e-300);
    }
    stop = true;
    receiver.join();
}

} // namespace

// A sheet leaves its set however it goes; the one on show passes to the
// first that is left.
TEST(SheetSetTest, SheetsLeaveTheirSetWhenDestroyed) {
    TSheetSet set;
    TSheet* a = set.Make();
    TSheet* b = set.Make();
    TSheet* c = set.Make();
    set.SetCurrent(b);
    delete b;
    EXPECT_EQ(set.List(), (std::vector<TSheet*>{a, c}));
    EXPECT_EQ(set.Current(), a);
    EXPECT_EQ(set.IndexOf(c), 1);
    EXPECT_EQ(set.IndexOf(b), -1);
    delete a; // not on show: the current one stays
    EXPECT_EQ(set.Current(), c);
    set.DeleteAll();
    EXPECT_TRUE(set.List().empty());
    EXPECT_EQ(set.Current(), nullptr);
}

TEST(SheetSetTest, SwapKeepsTheOrderForPlacesOutOfRange) {
    TSheetSet set;
    TSheet* a = set.Make();
    TSheet* b = set.Make();
    const std::pair<int, int> outside[] = {{-1, 0}, {0, 2}, {2, 1}};
    for (auto [x, y] : outside)
        EXPECT_FALSE(set.Swap(x, y)) << x << ',' << y;
    EXPECT_EQ(set.List(), (std::vector<TSheet*>{a, b}));
    EXPECT_TRUE(set.Swap(1, 0));
    EXPECT_EQ(set.List(), (std::vector<TSheet*>{b, a}));
}

// The window's widgets outlive its members: sheets outliving their set
// must not reach back into it, and sheet(n) must not read a gone selector.
TEST(SheetSetTest, SheetsAndTheSelectorOutliveTheirSet) {
    std::unique_ptr<TSheet> kept;
    {
        TSheetSet set;
        kept.reset(set.Make());
        SetSheetSelector(&set.Selector);
    }
    EXPECT_EQ(SheetSelector(), nullptr);
    kept.reset();
}
