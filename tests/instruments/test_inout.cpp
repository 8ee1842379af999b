#include "EditorKit.h"
#include "TestSheetRecord.h"
#include "DependencyRecalc.h"
#include "ProjectReader.h"
#include "InOutChannel.h"
#include "ProjectRecords.h"
#include "PropertyEditor.h"
#include "NumberRows.h"
#include "TextRows.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Stands in for the port list: records what Send hands it and on which
// thread.
class TRecordingSender final : public TPortSender {
public:
    struct TSent {
        int channel;
        std::string command;
        std::thread::id thread;
    };
    bool SendToPorts(int Channel, std::string_view Command) override {
        std::lock_guard<std::mutex> g(lock);
        sent.push_back({Channel, std::string(Command), std::this_thread::get_id()});
        return true;
    }
    std::vector<std::string> Commands() {
        std::lock_guard<std::mutex> g(lock);
        std::vector<std::string> r;
        for (const TSent& s : sent)
            r.push_back(s.command);
        return r;
    }
    std::mutex lock;
    std::vector<TSent> sent;
};

class InOutTest : public ::testing::Test, public TEditorKit {
protected:
    static void SetUpTestSuite() {
        fileRecords = TestRecords<TInOutChannel>(Sheets);
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        Sheets.SetCurrent(Sheets.Make());
        ChannelStore().SetPortSender(&sender);
        for (TChannel& k : ChannelStore().Channels)
            k.Value = 0.0; // other tests leave values behind
    }
    void TearDown() override {
        ChannelStore().Connected.store(false);
        ChannelStore().SetPortSender(nullptr);
        editor.Hide();
        Sheets.DeleteAll();
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearReaders();
        ChannelStore().ClearWriters();
    }
    static TInOutChannel* NewInOut(const char* In = "", const char* Out = "") {
        auto* e =
            static_cast<TInOutChannel*>(TElement::Make<TInOutChannel>(Sheets.Current()->Canvas()));
        e->SetSource(QString::fromUtf8(In));
        e->SetOutSource(QString::fromUtf8(Out));
        return e;
    }
    static void Run() {
        BuildChannelDependencies(Sheets);
        ChannelStore().Connected.store(true);
    }

    // The sheets the tests fill; emptied after each test.
    static inline TSheetSet Sheets;
    static inline std::unique_ptr<TProjectRecords> fileRecords;
    TRecordingSender sender;
};

TEST_F(InOutTest, NewChannelIsASilverBoxWithItsOutputPart) {
    TInOutChannel* e = NewInOut();
    EXPECT_EQ(e->Kind, 0);
    EXPECT_EQ(e->TypeName, QStringLiteral("PXInOut"));
    EXPECT_EQ(e->SourceKind, SourceFormula);
    EXPECT_FALSE(e->CycleRefresh);
    EXPECT_TRUE(e->HideInRun);
    EXPECT_TRUE(e->WantsStream);
    EXPECT_EQ(e->size(), QSize(120, 60));
    EXPECT_EQ(e->FrameWidth, 4);
    EXPECT_EQ(e->FrameColor, 0xC0C0C0u);
    EXPECT_EQ(e->GetBackColor(), 0xC0C0C0u);
    EXPECT_EQ(RecordKeyOf(*fileRecords, *e), "PXINOUT");
    EXPECT_EQ(e->PropertyList().RecordKey(), TInOutChannel::Properties().RecordKey());

    TElement* out = e->LineOut();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->IsSubElement);
    EXPECT_EQ(out->SourceKind, SourceOutput);
    EXPECT_FALSE(out->CycleRefresh);
    EXPECT_EQ(out->TypeName, QStringLiteral("PXInOutLineOut"));
    EXPECT_EQ(out->parentWidget(), e);
    EXPECT_EQ(Sheets.Current()->ElementList, (std::vector<TElement*>{e, out}));

    EXPECT_EQ(e->NameLabel().text(), QStringLiteral("E/A-Kanal"));
    EXPECT_TRUE(e->InLabel().text().isEmpty());
    EXPECT_TRUE(e->OutLabel().text().isEmpty());
    EXPECT_EQ(e->NameLabel().geometry(), QRect(3, 0, 117, 20));
    EXPECT_EQ(e->InLabel().geometry(), QRect(28, 20, 117, 20));
    EXPECT_EQ(e->OutLabel().geometry(), QRect(28, 40, 117, 20));
    EXPECT_EQ(e->ArrowGeometry(), QRect(6, 27, 20, 28));
    EXPECT_EQ(TInOutChannel::ForwardPicture().size(), QSize(20, 28));
    EXPECT_EQ(TInOutChannel::ForwardPicture().pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(InOutTest, LabelsShowNameInputAndOutput) {
    TInOutChannel* e = NewInOut("#5*2", "#7");
    e->SetDenom(QStringLiteral("Verdoppler"));
    EXPECT_EQ(e->NameLabel().text(), QStringLiteral("Verdoppler"));
    EXPECT_EQ(e->InLabel().text(), QStringLiteral("#5*2"));
    EXPECT_EQ(e->OutLabel().text(), QStringLiteral("#7"));

    e->SetOutSource(QString(300, QLatin1Char('7')));
    QString out;
    out = e->GetOutSource();
    EXPECT_EQ(out.size(), 255);
    EXPECT_EQ(e->OutLabel().text(), out);

    Sheets.Current()->show(); // resize events reach shown elements
    e->show();
    e->SetSizeW(200); // the labels run to the right edge
    EXPECT_EQ(e->InLabel().width(), 197);
    EXPECT_EQ(e->NameLabel().width(), 197);
}

TEST_F(InOutTest, NameLineDecidesTheHeight) {
    const struct {
        bool show;
        int height, inTop, outTop, arrowTop;
        const char* name;
    } cases[] = {
        {false, 40, 0, 20, 7, " "},
        {true, 60, 20, 40, 27, "E/A-Kanal"},
        {false, 40, 0, 20, 7, " "},
    };
    TInOutChannel* e = NewInOut();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        e->SetShowDenom(c.show);
        EXPECT_EQ(e->height(), c.height);
        EXPECT_EQ(e->NameLabelVisible(), c.show);
        EXPECT_EQ(e->NameLabel().text(), QString::fromUtf8(c.name));
        EXPECT_EQ(e->InLabel().geometry().top(), c.inTop);
        EXPECT_EQ(e->OutLabel().geometry().top(), c.outTop);
        EXPECT_EQ(e->ArrowGeometry().top(), c.arrowTop);
    }
}

TEST_F(InOutTest, CompileStateJudgesInputAndOutputTogether) {
    const struct {
        const char* in;
        const char* out;
        TColor outline;
    } cases[] = {
        {"", "", 0xC0C0C0},       {"#5*2", "", 0xAFD2AE},   {"#5*2", "#7", 0xAFD2AE},
        {"#5*2", "#7+1", 0xADADD3}, {"#5*", "#7", 0xADADD3}, {"", "#7", 0xADADD3},
        {"#5", "7", 0xADADD3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
        TInOutChannel* e = NewInOut(c.in, c.out);
        e->SetFrameColor(0x123456);
        BuildChannelDependencies(Sheets);
        e->ShowCompileState();
        EXPECT_EQ(e->OutlineColor(), c.outline);
        e->HideCompileState();
        EXPECT_EQ(e->OutlineColor(), 0x123456u);
        delete e;
    }
}

TEST_F(InOutTest, HiddenWhileRunningUnlessCompileStatesShow) {
    TInOutChannel* e = NewInOut("#5", "#7");
    TInOutChannel* shown = NewInOut("#5", "#8");
    shown->SetHideInRun(false);
    e->show();
    shown->show();
    Sheets.Current()->show();
    Sheets.ShowAllCompileStates();
    EXPECT_TRUE(e->isVisibleTo(Sheets.Current()));
    Sheets.HideAllCompileStates();
    EXPECT_FALSE(e->isVisibleTo(Sheets.Current()));
    EXPECT_TRUE(shown->isVisibleTo(Sheets.Current()));
}

TEST_F(InOutTest, ForwardsEveryComputedValueToItsOutputChannel) {
    const struct {
        const char* in;
        const char* out;
        std::vector<const char*> received;
        std::vector<std::string> sent;
    } cases[] = {
        {"#5*2", "#7", {"#5F1,5;", "#5F1.25;"}, {"#7F3;", "#7F2,5;"}},
        {"#5+#6", "#7", {"#5F1;", "#6F2;", "#9F1;"}, {"#7F1;", "#7F3;"}},
        {"#5", "#7", {"#5F4;", "#5F4;"}, {"#7F4;", "#7F4;"}}, // equal values too
        {"#5", "#999", {"#5F1E20;"}, {"#999F1E20;"}},
        {"#5", "", {"#5F1;"}, {}},
        {"#5", "#7+1", {"#5F1;"}, {}},
        {"#5", "#7;#8", {"#5F1;"}, {}},
        {"#5+", "#7", {"#5F1;"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
        TInOutChannel* e = NewInOut(c.in, c.out);
        Run();
        sender.sent.clear();
        for (const char* command : c.received)
            ChannelStore().DecodeLocked(command);
        EXPECT_EQ(sender.Commands(), c.sent);
        if (!c.sent.empty()) {
            EXPECT_EQ(sender.sent.front().channel, e->LineOut()->OutChannel);
        }
        ChannelStore().Connected.store(false);
        delete e;
    }
}

TEST_F(InOutTest, NothingLeavesWhileDisconnectedButTheValueIsStored) {
    TInOutChannel* e = NewInOut("#5*2", "#7");
    BuildChannelDependencies(Sheets);
    ChannelStore().DecodeLocked("#5F2;");
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(e->Value(), 4.0);
}

TEST_F(InOutTest, SendsOnTheThreadThatDecodes) {
    NewInOut("#5", "#7");
    Run();
    std::thread::id receiver;
    std::thread t([&receiver] {
        receiver = std::this_thread::get_id();
        ChannelStore().DecodeLocked("#5F1;");
    });
    t.join();
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].thread, receiver);
}

TEST_F(InOutTest, ValueResetAndRunsLeaveItAlone) {
    TInOutChannel* e = NewInOut("#5", "#7");
    e->SetInitValue(9);
    e->SetValue(3);
    e->ResetValue();
    e->StreamStart();
    e->StreamStop();
    EXPECT_EQ(e->Value(), 3.0);
}

TEST_F(InOutTest, OutputPartGoesWithItsChannel) {
    TInOutChannel* e = NewInOut("#5", "#7");
    TInOutChannel* other = NewInOut("#6", "#8");
    BuildChannelDependencies(Sheets);
    TElement* out = e->LineOut();
    EXPECT_TRUE(ChannelStore().Channels[7].Writers.Contains(out));
    delete e;
    EXPECT_FALSE(ChannelStore().Channels[7].Writers.Contains(out));
    EXPECT_FALSE(ChannelStore().Channels[5].Readers.Count() > 0);
    EXPECT_EQ(Sheets.Current()->ElementList, (std::vector<TElement*>{other, other->LineOut()}));
}

void Configure(TInOutChannel* e, int i) {
    e->SetDenom(QStringLiteral("Kanal %1 \u00fc").arg(i));
    e->SetSource(QStringLiteral("#%1*2").arg(i + 1));
    e->SetOutSource(QStringLiteral("#%1").arg(100 + i));
    e->SetShowDenom(i % 2 == 0);
    e->SetPosX(10 * i);
    e->SetPosY(5 + i);
    e->SetSizeW(130 + i);
    e->SetHideInRun(i % 2 == 1);
}

TEST_F(InOutTest, RecordRoundTripsAndKeepsItsKeyOrder) {
    for (int i = 0; i < 3; ++i)
        Configure(NewInOut(), i);
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    QStringList keys;
    for (const QByteArray& l : before.split('\n').mid(1, 8))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXINOUT", "denom", "inSource", "outSource", "showDenom",
                                 "position", "size", "hideInRun"}));
    EXPECT_TRUE(before.contains("\r\noutSource \"#101\"\r\nshowDenom false\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("kanal.tlrx"));
    ASSERT_TRUE(SaveProjectFile(projectFile, Sheets, *fileRecords).Ok);
    Sheets.Current()->ClearElements();
    Sheets.FirstPending = true;
    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 6u); // three channels, three output parts
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);

    auto* e = static_cast<TInOutChannel*>(Sheets.Current()->ElementList[2]);
    EXPECT_EQ(e->LineOut()->Source, QStringLiteral("#101"));
    EXPECT_EQ(e->height(), 40);
    EXPECT_EQ(e->OutLabel().text(), QStringLiteral("#101"));
    EXPECT_TRUE(e->HideInRun);
}

TEST_F(InOutTest, CloneHasItsOwnOutputPart) {
    TInOutChannel* e = NewInOut();
    Configure(e, 1);
    auto* c = static_cast<TInOutChannel*>(e->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->LineOut(), e->LineOut());
    EXPECT_EQ(c->LineOut()->Source, QStringLiteral("#101"));
    EXPECT_EQ(c->Source, e->Source);
    EXPECT_EQ(c->height(), 40);
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    c->SetOutSource(QStringLiteral("#3"));
    EXPECT_EQ(e->LineOut()->Source, QStringLiteral("#101"));
}

TEST_F(InOutTest, ListingEditsTheChannel) {
    TInOutChannel* e = NewInOut();
    ShowEditor(e);
    const auto& rows = RowsOf(TInOutChannel::Properties());
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(static_cast<TTitleRow*>(rows[0])->Label()->text(), QStringLiteral("Eingabe/Ausgabe"));
    auto* name = dynamic_cast<TTextChoiceField*>(rows[2]);
    auto* in = dynamic_cast<TInputField*>(rows[3]);
    auto* out = dynamic_cast<TOutputField*>(rows[4]);
    auto* size = dynamic_cast<TIntPair*>(rows[7]);
    auto* hide = dynamic_cast<TChoiceField*>(rows[9]);
    ASSERT_TRUE(name && in && out && size && hide);
    EXPECT_EQ(in->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xFE));
    EXPECT_EQ(out->palette().color(QPalette::Window), QColor(0xDF, 0xFE, 0xDC));
    EXPECT_EQ(hide->Label()->text(), QStringLiteral("Beim Ausführen"));
    EXPECT_EQ(hide->CheckBox()->text(), QStringLiteral("ausblenden"));
    EXPECT_NE(dynamic_cast<TDescriptionRow*>(rows[11]), nullptr);
    EXPECT_FALSE(size->Edit(1)->isEnabled());

    EXPECT_EQ(size->Edit(1)->text(), QStringLiteral("60"));
    name->CheckBox()->click(); // "Zeigen" off
    EXPECT_EQ(e->height(), 40);
    EXPECT_EQ(size->Edit(1)->text(), QStringLiteral("40"));

    out->Edit()->setText(QStringLiteral("#12"));
    emit out->Edit()->editingFinished();
    EXPECT_EQ(e->LineOut()->Source, QStringLiteral("#12"));
    EXPECT_EQ(e->OutLabel().text(), QStringLiteral("#12"));
    hide->CheckBox()->click();
    EXPECT_FALSE(e->HideInRun);
}

} // namespace
