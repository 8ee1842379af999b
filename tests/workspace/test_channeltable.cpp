#include "EditFixture.h"

#include "ChannelTable.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>

#include <ostream>

namespace {

// An instrument with a part of its own that has a formula too.
class TWithPart : public TTestInstrument {
public:
    TWithPart(const QString& Source, const QString& PartSource)
        : TTestInstrument(SourceFormula, Source), Part(new TElement(this)) {
        Part->IsSubElement = true;
        Part->SourceKind = SourceFormula;
        Part->SetSource(PartSource);
    }
    TElement* Part;
};

class ChannelTableTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        area = new QWidget(&window);
        area->setGeometry(500, 0, 400, 600);
        area->hide();
        table = new TChannelTable(area, session);
        QObject::connect(&session, &TEditSession::ChannelListHideWanted, table,
                         &TChannelTable::HideChannelList);
    }
    void TearDown() override {
        delete area; // takes the table with it
        EditFixture::TearDown();
    }

    static std::vector<int> Channels(const TChSetList& L) {
        std::vector<int> r;
        for (const TChannelSet* s : L.Sets)
            r.push_back(s->ChannelNo);
        return r;
    }
    static std::vector<int> Tops(const TChSetList& L) {
        std::vector<int> r;
        for (const TChannelSet* s : L.Sets)
            r.push_back(s->y());
        return r;
    }
    TChannelSet* Bar(const TChSetList& L, int Channel) const {
        for (TChannelSet* s : L.Sets)
            if (s->ChannelNo == Channel)
                return s;
        ADD_FAILURE() << "no bar #" << Channel;
        return nullptr;
    }
    static TElement* Instrument(int Kind, const QString& Source, QPoint At = {}) {
        auto* e = new TTestInstrument(Kind, Source);
        e->SetPosX(At.x());
        e->SetPosY(At.y());
        return e;
    }
    static void Hover(QWidget* W, bool Enter) {
        if (Enter) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), W->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(W, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(W, &e);
        }
    }

    QWidget* area = nullptr;
    TChannelTable* table = nullptr;
};

TEST_F(ChannelTableTest, BarsAreListedOncePerChannelInAscendingOrder) {
    Instrument(SourceFormula, "#3+#1+#3");
    table->ShowChannelList();
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(Channels(table->InSets), (std::vector<int>{1, 3}));
    EXPECT_EQ(Tops(table->InSets), (std::vector<int>{26, 52}));
    EXPECT_TRUE(table->OutSets.Sets.empty());
    EXPECT_EQ(table->InTitle->y(), 0);
    EXPECT_EQ(table->OutTitle->y(), 79); // below the last bar (52 + 25) and 2 apart

    const TChannelSet* bar = table->InSets.Sets[0];
    EXPECT_EQ(bar->geometry(), QRect(0, 26, 400, 25));
    EXPECT_EQ(bar->ChLabel->text(), QStringLiteral("#1"));
    EXPECT_EQ(bar->ChLabel->geometry(), QRect(10, 2, 150, 20));
    EXPECT_EQ(bar->Color(), 0xE0E0E0u);
    EXPECT_EQ(bar->ListKind, ListInputs);
    EXPECT_EQ(table->InTitle->Label->text(), QStringLiteral("Verwendete Eingangskanäle"));
    EXPECT_EQ(table->OutTitle->Label->text(), QStringLiteral("Verwendete Ausgangskanäle"));
    EXPECT_TRUE(table->InTitle->Label->font().bold());
    EXPECT_EQ(table->InTitle->size(), QSize(400, 25));
}

struct SourceCase {
    const char* Name;
    std::vector<std::pair<int, const char*>> Instruments; // source kind, source
    std::vector<int> In;
    std::vector<int> Out;
};

void PrintTo(const SourceCase& C, std::ostream* Os) { *Os << C.Name; }

class ChannelSourcesTest : public ChannelTableTest,
                           public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ChannelSourcesTest, BarsComeFromCompiledSourcesOnly) {
    for (const auto& [kind, source] : GetParam().Instruments)
        Instrument(kind, source);
    table->ShowChannelList();
    EXPECT_EQ(Channels(table->InSets), GetParam().In);
    EXPECT_EQ(Channels(table->OutSets), GetParam().Out);
    for (const TChannelSet* s : table->OutSets.Sets)
        EXPECT_EQ(s->ListKind, ListOutputs);
}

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
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ChannelTableTest, WithoutInputsTheOutputsStartHigher) {
    Instrument(SourceOutput, "#7");
    Instrument(SourceOutput, "#2");
    table->ShowChannelList();
    EXPECT_EQ(table->OutTitle->y(), 27);
    EXPECT_EQ(Channels(table->OutSets), (std::vector<int>{2, 7}));
    EXPECT_EQ(Tops(table->OutSets), (std::vector<int>{53, 79}));
}

TEST_F(ChannelTableTest, ShowingAgainRebuildsFromTheCurrentSources) {
    TElement* e = Instrument(SourceFormula, "#1");
    table->ShowChannelList();
    table->MouseClick(Bar(table->InSets, 1));
    e->SetSource("#2+#4");
    AddSheet();
    Instrument(SourceFormula, "#3"); // on the first sheet still
    Sheets.SetCurrent(sheets[1]);
    Instrument(SourceFormula, "#1");
    Sheets.SetCurrent(sheets[0]);
    table->ShowChannelList();
    EXPECT_EQ(Channels(table->InSets), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(table->SelectedSet, nullptr);
    EXPECT_EQ(area->findChildren<TChannelSet*>().size(), 4);
}

TEST_F(ChannelTableTest, ClickMarksTheReadersOrTheWritersOfThatChannel) {
    TElement* a = Instrument(SourceFormula, "#5", {0, 0});
    TElement* c = Instrument(SourceFormula, "#6", {100, 0});
    TElement* b = Instrument(SourceFormula, "#5*2", {200, 0});
    TElement* w = Instrument(SourceOutput, "#5", {300, 0});
    table->ShowChannelList();

    TChannelSet* in5 = Bar(table->InSets, 5);
    QTest::mouseClick(in5, Qt::LeftButton);
    EXPECT_EQ(MarkedElements(), (std::vector<TElement*>{a, b}));
    EXPECT_EQ(table->SelectedSet, in5);
    EXPECT_EQ(in5->Color(), 0xFBC7AAu);

    // A click on the label counts as a click on its bar.
    TChannelSet* in6 = Bar(table->InSets, 6);
    QTest::mouseClick(in6->ChLabel, Qt::LeftButton);
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{c});
    EXPECT_EQ(in5->Color(), 0xE0E0E0u);
    EXPECT_EQ(in6->Color(), 0xFBC7AAu);

    QTest::mouseClick(Bar(table->OutSets, 5), Qt::LeftButton);
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{w});
    ASSERT_TRUE(session.MarkFrame(0));
    EXPECT_EQ(session.MarkFrame(0)->geometry(), Handle(w)->geometry().adjusted(-3, -3, 3, 3));
}

TEST_F(ChannelTableTest, APartReadingTheChannelMarksItsInstrument) {
    auto* owner = new TWithPart("#1", "#8");
    Instrument(SourceFormula, "#2");
    table->ShowChannelList();
    EXPECT_EQ(Channels(table->InSets), (std::vector<int>{1, 2, 8}));
    QTest::mouseClick(Bar(table->InSets, 8), Qt::LeftButton);
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{owner});
}

TEST_F(ChannelTableTest, InstrumentsOnOtherSheetsAreMarkedWithFramesOnThisOne) {
    TElement* here = Instrument(SourceFormula, "#5", {10, 10});
    AddSheet();
    Sheets.SetCurrent(sheets[1]);
    TElement* there = Instrument(SourceFormula, "#5", {300, 200});
    Sheets.SetCurrent(sheets[0]);
    table->ShowChannelList();
    QTest::mouseClick(Bar(table->InSets, 5), Qt::LeftButton);
    EXPECT_EQ(MarkedElements(), (std::vector<TElement*>{here, there}));
    ASSERT_TRUE(session.MarkFrame(1));
    EXPECT_EQ(session.MarkFrame(1)->parentWidget(), session.PanelOf(sheets[0]));
    EXPECT_EQ(session.MarkFrame(1)->geometry(), QRect(297, 197, 66, 36));
    EXPECT_TRUE(session.MarkFrame(1)->isVisible());
}

TEST_F(ChannelTableTest, HoverTintsEveryBarButTheSelectedOne) {
    Instrument(SourceFormula, "#1+#2");
    table->ShowChannelList();
    TChannelSet* one = Bar(table->InSets, 1);
    TChannelSet* two = Bar(table->InSets, 2);
    Hover(one, true);
    EXPECT_EQ(one->Color(), 0xFEEFE7u);
    Hover(one, false);
    EXPECT_EQ(one->Color(), 0xE0E0E0u);

    QTest::mouseClick(two, Qt::LeftButton);
    Hover(two, true);
    EXPECT_EQ(two->Color(), 0xFBC7AAu);
    Hover(two, false);
    EXPECT_EQ(two->Color(), 0xFBC7AAu);
    EXPECT_EQ(two->palette().color(QPalette::Window), ToQColor(0xFBC7AA));
}

TEST_F(ChannelTableTest, EditingTheSheetHidesTheList) {
    TElement* a = Instrument(SourceFormula, "#1", {10, 10});
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"click on a handle", [&] { Click(Handle(a)); }},
        {"drag of a handle", [&] { Drag(Handle(a), {{10, 0}}); }},
        {"right click on a handle", [&] { Click(Handle(a), {}, Qt::RightButton); }},
        {"click on the background",
         [&] {
             Press(Panel(), QPoint(500, 500));
             Release(Panel(), QPoint(500, 500));
         }},
    };
    for (const auto& [name, act] : actions) {
        table->ShowChannelList();
        QTest::mouseClick(Bar(table->InSets, 1), Qt::LeftButton);
        ASSERT_TRUE(area->isVisible());
        act();
        EXPECT_FALSE(area->isVisible()) << name;
        EXPECT_EQ(table->SelectedSet, nullptr) << name;
    }
}

} // namespace
