#include "EditorKit.h"
#include "EnglishForTest.h"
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
class RecordingSender final : public PortSender {
public:
    // The command is stored as a string of its own, because the view passed to sendToPorts need
    // not stay valid after the call.
    struct Sent {
        int channel;
        std::string command;
        std::thread::id thread;
    };
    // Runs on whichever thread decodes the input, hence the lock. Returning true reports the
    // command as accepted.
    bool sendToPorts(int channel, std::string_view command) override {
        std::lock_guard<std::mutex> g(lock);
        sent.push_back({channel, std::string(command), std::this_thread::get_id()});
        return true;
    }
    std::vector<std::string> commands() {
        std::lock_guard<std::mutex> g(lock);
        std::vector<std::string> r;
        for (const Sent& s : sent)
            r.push_back(s.command);
        return r;
    }
    // Guards the list while commands may arrive. Tests that read the list directly do so on the
    // sending thread or after joining it.
    std::mutex lock;
    std::vector<Sent> sent;
};

class InOutTest : public ::testing::Test, public EditorKit {
protected:
    InOutTest() : EditorKit(sheets.sharedState()) {}
    static void SetUpTestSuite() {
        fileRecords = testRecords<InOutChannel>(sheets);
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        sheets.setCurrent(sheets.make());
        channelStore().setPortSender(&sender);
        // The sum "#5+#6" depends on this: with only #5 received as 1, the first result is 1
        // because #6 still holds 0.
        for (Channel& k : channelStore().channels)
            k.value = 0.0; // other tests leave values behind
    }
    // Disconnecting first keeps anything from being sent while elements go away. The sender is a
    // member of the fixture and must be taken out of the store before it is destroyed; the reader
    // and writer lists are emptied because the store lives on.
    void TearDown() override {
        channelStore().connected.store(false);
        channelStore().setPortSender(nullptr);
        editor.hideRows();
        sheets.deleteAll();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
        channelStore().clearWriters();
    }
    static InOutChannel* newInOut(const char* in = "", const char* out = "") {
        auto* e =
            static_cast<InOutChannel*>(Element::make<InOutChannel>(sheets.current()->canvas()));
        e->setSource(QString::fromUtf8(in));
        e->setOutSource(QString::fromUtf8(out));
        return e;
    }
    // Call it after the sources are set, since the links between channels and elements are built
    // from them. Tests that want no sending build the links alone and stay disconnected.
    static void run() {
        buildChannelDependencies(sheets);
        channelStore().connected.store(true);
    }

    // The sheets the tests fill; emptied after each test.
    static inline SheetSet sheets;
    static inline std::unique_ptr<ProjectRecords> fileRecords;
    RecordingSender sender;
};

TEST_F(InOutTest, NewChannelIsASilverBoxWithItsOutputPart) {
    InOutChannel* e = newInOut();
    EXPECT_EQ(e->kind, 0);
    EXPECT_EQ(e->typeName, QStringLiteral("PXInOut"));
    EXPECT_EQ(e->sourceKind, SourceFormula);
    EXPECT_FALSE(e->cycleRefresh);
    EXPECT_TRUE(e->hideInRun);
    EXPECT_TRUE(e->wantsStream);
    EXPECT_EQ(e->size(), QSize(120, 60));
    EXPECT_EQ(e->frameWidth, 4);
    EXPECT_EQ(e->frameColor, 0xC0C0C0u);
    EXPECT_EQ(e->getBackColor(), 0xC0C0C0u);
    EXPECT_EQ(recordKeyOf(*fileRecords, *e), "PXINOUT");
    EXPECT_EQ(e->propertyList().recordKey(), InOutChannel::properties().recordKey());

    Element* out = e->lineOut();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->isSubElement);
    EXPECT_EQ(out->sourceKind, SourceOutput);
    EXPECT_FALSE(out->cycleRefresh);
    EXPECT_EQ(out->typeName, QStringLiteral("PXInOutLineOut"));
    EXPECT_EQ(out->parentWidget(), e);
    // The output part stands in the sheet's list directly behind its channel, so each channel
    // takes up two places. Other tests count and index elements on that basis.
    EXPECT_EQ(sheets.current()->elementList, (std::vector<Element*>{e, out}));

    EXPECT_EQ(e->nameLabel().text(), QStringLiteral("E/A-Kanal"));
    EXPECT_TRUE(e->inLabel().text().isEmpty());
    EXPECT_TRUE(e->outLabel().text().isEmpty());
    // Three lines of 20 fill the height of 60: name, input, output. The lower two start at 28 to
    // leave room for the arrow beside them.
    EXPECT_EQ(e->nameLabel().geometry(), QRect(3, 0, 117, 20));
    EXPECT_EQ(e->inLabel().geometry(), QRect(28, 20, 117, 20));
    EXPECT_EQ(e->outLabel().geometry(), QRect(28, 40, 117, 20));
    EXPECT_EQ(e->arrowGeometry(), QRect(6, 27, 20, 28));
    EXPECT_EQ(InOutChannel::forwardPicture().size(), QSize(20, 28));
    EXPECT_EQ(InOutChannel::forwardPicture().pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(InOutTest, LabelsShowNameInputAndOutput) {
    InOutChannel* e = newInOut("#5*2", "#7");
    e->setDenom(QStringLiteral("Verdoppler"));
    EXPECT_EQ(e->nameLabel().text(), QStringLiteral("Verdoppler"));
    EXPECT_EQ(e->inLabel().text(), QStringLiteral("#5*2"));
    EXPECT_EQ(e->outLabel().text(), QStringLiteral("#7"));

    // Of the 300 characters 255 are kept, and the label shows the shortened text, not the one
    // passed in.
    e->setOutSource(QString(300, QLatin1Char('7')));
    QString out;
    out = e->getOutSource();
    EXPECT_EQ(out.size(), 255);
    EXPECT_EQ(e->outLabel().text(), out);

    sheets.current()->show(); // resize events reach shown elements
    e->show();
    e->setSizeW(200); // the labels run to the right edge
    EXPECT_EQ(e->inLabel().width(), 197);
    EXPECT_EQ(e->nameLabel().width(), 197);
}

TEST_F(InOutTest, NameLineDecidesTheHeight) {
    // Without the name line the height drops from 60 to 40 and everything below moves up by 20.
    // The hidden label holds a single blank instead of the name. The last case repeats the first
    // to show that switching works in both directions.
    const struct {
        bool show;
        int height, inTop, outTop, arrowTop;
        const char* name;
    } cases[] = {
        {false, 40, 0, 20, 7, " "},
        {true, 60, 20, 40, 27, "E/A-Kanal"},
        {false, 40, 0, 20, 7, " "},
    };
    InOutChannel* e = newInOut();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        e->setShowDenom(c.show);
        EXPECT_EQ(e->height(), c.height);
        EXPECT_EQ(e->nameLabelVisible(), c.show);
        EXPECT_EQ(e->nameLabel().text(), QString::fromUtf8(c.name));
        EXPECT_EQ(e->inLabel().geometry().top(), c.inTop);
        EXPECT_EQ(e->outLabel().geometry().top(), c.outTop);
        EXPECT_EQ(e->arrowGeometry().top(), c.arrowTop);
    }
}

TEST_F(InOutTest, CompileStateJudgesInputAndOutputTogether) {
    // Three results are possible: both sides empty, valid, or faulty. An input without output is
    // valid, but an output without input is not. The output must be one plain channel, so "#7+1"
    // and "7" are faulty even with a correct input.
    const struct {
        const char* in;
        const char* out;
        Color outline;
    } cases[] = {
        {"", "", 0xC0C0C0},       {"#5*2", "", 0xAFD2AE},   {"#5*2", "#7", 0xAFD2AE},
        {"#5*2", "#7+1", 0xADADD3}, {"#5*", "#7", 0xADADD3}, {"", "#7", 0xADADD3},
        {"#5", "7", 0xADADD3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
        InOutChannel* e = newInOut(c.in, c.out);
        // A colour that none of the states uses, so hiding the state must really bring back the
        // element's own frame colour.
        e->setFrameColor(0x123456);
        buildChannelDependencies(sheets);
        e->showCompileState();
        EXPECT_EQ(e->outlineColor(), c.outline);
        e->hideCompileState();
        EXPECT_EQ(e->outlineColor(), 0x123456u);
        delete e;
    }
}

TEST_F(InOutTest, HiddenWhileRunningUnlessCompileStatesShow) {
    InOutChannel* e = newInOut("#5", "#7");
    InOutChannel* shown = newInOut("#5", "#8");
    shown->setHideInRun(false);
    e->show();
    shown->show();
    sheets.current()->show();
    // Showing the compile states also brings out the channel that is hidden while running. When
    // they are hidden again it disappears, and the one with hideInRun off stays.
    sheets.showAllCompileStates();
    EXPECT_TRUE(e->isVisibleTo(sheets.current()));
    sheets.hideAllCompileStates();
    EXPECT_FALSE(e->isVisibleTo(sheets.current()));
    EXPECT_TRUE(shown->isVisibleTo(sheets.current()));
}

TEST_F(InOutTest, ForwardsEveryComputedValueToItsOutputChannel) {
    // A comma and a point are both understood on receipt, while sending uses the comma: 1.25 * 2
    // goes out as "#7F2,5;". A channel outside the formula, such as #9, triggers nothing, and a
    // faulty formula or an output that isn't one plain channel sends nothing.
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
        InOutChannel* e = newInOut(c.in, c.out);
        run();
        // The sender serves all cases of the loop, so commands from the case before have to be
        // dropped.
        sender.sent.clear();
        for (const char* command : c.received)
            channelStore().decodeLocked(command);
        EXPECT_EQ(sender.commands(), c.sent);
        if (!c.sent.empty()) {
            EXPECT_EQ(sender.sent.front().channel, e->lineOut()->outChannel);
        }
        // Disconnected before the channel is deleted, so the next case sets up its sources and
        // links without a live connection.
        channelStore().connected.store(false);
        delete e;
    }
}

TEST_F(InOutTest, NothingLeavesWhileDisconnectedButTheValueIsStored) {
    InOutChannel* e = newInOut("#5*2", "#7");
    // Builds the links without connecting. The formula is still computed, 2 * 2 = 4, but the
    // result stays in the element.
    buildChannelDependencies(sheets);
    channelStore().decodeLocked("#5F2;");
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(e->value(), 4.0);
}

TEST_F(InOutTest, SendsOnTheThreadThatDecodes) {
    newInOut("#5", "#7");
    run();
    std::thread::id receiver;
    std::thread t([&receiver] {
        receiver = std::this_thread::get_id();
        channelStore().decodeLocked("#5F1;");
    });
    t.join();
    // The thread has been joined, so both the list and the receiver's id can be read without the
    // lock. Equal ids show that the command goes out within the decoding call and is not handed to
    // another thread.
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].thread, receiver);
}

TEST_F(InOutTest, ValueResetAndRunsLeaveItAlone) {
    InOutChannel* e = newInOut("#5", "#7");
    e->setInitValue(9);
    e->setValue(3);
    // A reset does not bring in the initial value 9, and starting or stopping a run changes
    // nothing either, so the 3 set before remains.
    e->resetValue();
    e->streamStart();
    e->streamStop();
    EXPECT_EQ(e->value(), 3.0);
}

TEST_F(InOutTest, OutputPartGoesWithItsChannel) {
    InOutChannel* e = newInOut("#5", "#7");
    InOutChannel* other = newInOut("#6", "#8");
    buildChannelDependencies(sheets);
    Element* out = e->lineOut();
    EXPECT_TRUE(channelStore().channels[7].writers.contains(out));
    delete e;
    // The pointer now refers to a deleted object and is merely compared, not followed. If the
    // store still listed it, the next value for that channel would reach freed memory.
    EXPECT_FALSE(channelStore().channels[7].writers.contains(out));
    EXPECT_FALSE(channelStore().channels[5].readers.count() > 0);
    EXPECT_EQ(sheets.current()->elementList, (std::vector<Element*>{other, other->lineOut()}));
}

// With i = 1 the name is hidden, so the height becomes 40, and the output is #101; several tests
// below check for these values.
void configure(InOutChannel* e, int i) {
    e->setDenom(QStringLiteral("Kanal %1 \u00fc").arg(i));
    e->setSource(QStringLiteral("#%1*2").arg(i + 1));
    e->setOutSource(QStringLiteral("#%1").arg(100 + i));
    e->setShowDenom(i % 2 == 0);
    e->setPosX(10 * i);
    e->setPosY(5 + i);
    e->setSizeW(130 + i);
    e->setHideInRun(i % 2 == 1);
}

TEST_F(InOutTest, RecordRoundTripsAndKeepsItsKeyOrder) {
    for (int i = 0; i < 3; ++i)
        configure(newInOut(), i);
    const QByteArray before = projectText(sheets, *fileRecords);
    QStringList keys;
    for (const QByteArray& l : before.split('\n').mid(1, 8))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXINOUT", "denom", "inSource", "outSource", "showDenom",
                                 "position", "size", "hideInRun"}));
    // Belongs to the second channel, i = 1. The output formula is saved as a key in the channel's
    // own record, so the output part needs no record of its own.
    EXPECT_TRUE(before.contains("\r\noutSource \"#101\"\r\nshowDenom false\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("kanal.tlrx"));
    ASSERT_TRUE(saveProjectFile(projectFile, sheets, *fileRecords).ok);
    sheets.current()->clearElements();
    sheets.firstPending = true;
    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    ASSERT_EQ(sheets.current()->elementList.size(), 6u); // three channels, three output parts
    EXPECT_EQ(projectText(sheets, *fileRecords), before);

    // Index 2 is the second channel, since channel and output part alternate in the list.
    auto* e = static_cast<InOutChannel*>(sheets.current()->elementList[2]);
    EXPECT_EQ(e->lineOut()->source, QStringLiteral("#101"));
    EXPECT_EQ(e->height(), 40);
    EXPECT_EQ(e->outLabel().text(), QStringLiteral("#101"));
    EXPECT_TRUE(e->hideInRun);
}

TEST_F(InOutTest, CloneHasItsOwnOutputPart) {
    InOutChannel* e = newInOut();
    configure(e, 1);
    auto* c = static_cast<InOutChannel*>(e->clone(sheets.current()->canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->lineOut(), e->lineOut());
    EXPECT_EQ(c->lineOut()->source, QStringLiteral("#101"));
    EXPECT_EQ(c->source, e->source);
    EXPECT_EQ(c->height(), 40);
    // The position is not taken over: the channel copied from was moved by configure, but its
    // clone starts at the origin.
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    c->setOutSource(QStringLiteral("#3"));
    EXPECT_EQ(e->lineOut()->source, QStringLiteral("#101"));
}

TEST_F(InOutTest, ListingEditsTheChannel) {
    InOutChannel* e = newInOut();
    showEditor(e);
    const auto& rows = rowsOf(InOutChannel::properties());
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(static_cast<TitleRow*>(rows[0])->label()->text(), QStringLiteral("Eingabe/Ausgabe"));
    auto* name = dynamic_cast<TextChoiceField*>(rows[2]);
    auto* in = dynamic_cast<InputField*>(rows[3]);
    auto* out = dynamic_cast<OutputField*>(rows[4]);
    auto* size = dynamic_cast<IntPair*>(rows[7]);
    auto* hide = dynamic_cast<ChoiceField*>(rows[9]);
    ASSERT_TRUE(name && in && out && size && hide);
    EXPECT_EQ(in->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xFE));
    EXPECT_EQ(out->palette().color(QPalette::Window), QColor(0xDF, 0xFE, 0xDC));
    EXPECT_EQ(hide->label()->text(), QStringLiteral("Beim Ausführen"));
    EXPECT_EQ(hide->checkBox()->text(), QStringLiteral("ausblenden"));
    EXPECT_NE(dynamic_cast<DescriptionRow*>(rows[11]), nullptr);
    // The height field is locked because the name line decides the height. It still follows:
    // switching the name off changes it from 60 to 40.
    EXPECT_FALSE(size->edit(1)->isEnabled());

    EXPECT_EQ(size->edit(1)->text(), QStringLiteral("60"));
    name->checkBox()->click(); // "Zeigen" off
    EXPECT_EQ(e->height(), 40);
    EXPECT_EQ(size->edit(1)->text(), QStringLiteral("40"));

    out->edit()->setText(QStringLiteral("#12"));
    // Setting the text from code does not make the edit field report that editing has finished, so
    // the signal that applies the entry is sent by hand.
    emit out->edit()->editingFinished();
    EXPECT_EQ(e->lineOut()->source, QStringLiteral("#12"));
    EXPECT_EQ(e->outLabel().text(), QStringLiteral("#12"));
    hide->checkBox()->click();
    EXPECT_FALSE(e->hideInRun);
}

TEST_F(InOutTest, InEnglishTheDeviceStillGetsTheComma) {
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    InOutChannel* e = newInOut("#5*2", "#7");
    EXPECT_EQ(e->denom, QStringLiteral("I/O channel"));
    run();
    // The language changes names shown to the user but not the command format: 1.25 * 2 is sent as
    // 2,5 and 0.3 * 2 as 0,6, and input is still accepted with either sign.
    channelStore().decodeLocked("#5F1.25;");
    channelStore().decodeLocked("#5F0,3;");
    EXPECT_EQ(sender.commands(), (std::vector<std::string>{"#7F2,5;", "#7F0,6;"}));
}

} // namespace
