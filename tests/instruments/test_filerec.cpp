/*
 * Runs a recorder on a hand-set clock and compares the text files it leaves in a temporary project
 * folder line by line. A run goes through start, values through setValue, refreshes through
 * updateDisplay, and stop; the file is then read back as lines ending in CR LF. The sheets, the
 * record table and the channel store outlive a single test, so SetUp and TearDown put them back to
 * a known state. Recorded time and line numbers carry on from run to run until resetValue, so the
 * clock reading at which a run starts and stops matters. Further tests cover saving, cloning, the
 * property editor, a producer thread and English number format.
 */
#include "EditorKit.h"
#include "EnglishForTest.h"
#include "TestSheetRecord.h"
#include "DependencyRecalc.h"
#include "ProjectReader.h"
#include "FilePaths.h"
#include "FileRecorder.h"
#include "ProjectRecords.h"
#include "PropertyEditor.h"
#include "TextRows.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Counts milliseconds: a value set 500 after the start of a new recording carries the time 0,50 in
// its line.
std::atomic<int64_t> fakeNow{0};
int64_t fakeClock() { return fakeNow.load(); }

// The record table is built once for the suite, while folder, current sheet and clock are fresh
// for each test. Elements a test leaves on the sheet are removed by TearDown.
class FileRecTest : public ::testing::Test, public EditorKit {
protected:
    // The base class is constructed before the members of this class, so it can only be given
    // something that already exists. The sheets are static and therefore do.
    FileRecTest() : EditorKit(sheets.sharedState()) {}
    // The sheets the tests fill; emptied after each test.
    static inline SheetSet sheets;
    static inline std::unique_ptr<ProjectRecords> fileRecords;

    static void SetUpTestSuite() {
        fileRecords = testRecords<FileRecorder>(sheets);
    }
    // Released here and not at program end, so the table is gone before the static objects it was
    // built from are destroyed.
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The folder is kept with its closing slash, since names without a path are simply
        // expected behind it, as in folder + "log.csv".
        sheets.state().folder = dir.path() + QLatin1Char('/');
        sheets.setCurrent(sheets.make());
        // Runs that set no time of their own start at this reading, which is why many tests place
        // their first value at 100100.
        fakeNow = 100000;
    }
    // The order matters: the connection goes off first, the editor rows are hidden while the
    // element they show still exists, and the current sheet is cleared once the sheets are
    // deleted. The folder is emptied because the shared state outlives the temporary directory.
    void TearDown() override {
        channelStore().connected.store(false);
        editor.hideRows();
        sheets.deleteAll();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
        sheets.state().folder = QString();
    }
    // A recorder on the test's clock.
    static FileRecorder* newRec() {
        auto* r =
            static_cast<FileRecorder*>(Element::make<FileRecorder>(sheets.current()->canvas()));
        r->setClock(&fakeClock);
        return r;
    }
    // The run cycle's order: connected before the file opens, disconnected
    // before it closes.
    static void start(FileRecorder* R) {
        channelStore().connected.store(true);
        R->streamStart();
    }
    static void stop(FileRecorder* R) {
        channelStore().connected.store(false);
        R->streamStop();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The file's lines; every line must end with CR LF.
    static QStringList fileLines(const QString& path) {
        // Opened without text translation, so the CR LF pairs arrive as they stand on disk. A file
        // that can't be opened gives the single line "<missing>", which makes the comparison in
        // the caller fail with a readable message.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        const QString text = QString::fromUtf8(f.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Splitting "a CRLF b CRLF" gives "a", "b" and an empty rest. A rest that isn't empty
        // means the last line was not finished. The split yields at least one part even for an
        // empty file, so last() has something to return.
        EXPECT_TRUE(lines.last().isEmpty()) << "last line without CR LF";
        lines.removeLast();
        for (const QString& l : lines)
            EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
                << l.toStdString();
        return lines;
    }
    static bool isHeader(const QString& line) {
        // Matches by shape: a word for the date, then text that starts with a non-blank, between
        // the dashes. The time of writing is not checked, and a header that carries a mark's text
        // after the time matches too.
        static const QRegularExpression re(QStringLiteral("^--- \\S+ \\S.* ---$"));
        return re.match(line).hasMatch();
    }
    // One run: the values arrive at the given clock readings.
    static void runWith(FileRecorder* R, std::initializer_list<std::pair<int64_t, double>> values,
                        int64_t stopAt = -1) {
        // The clock is not touched before the start, so the run begins at whatever reading the
        // caller or the previous run left. Without stopAt it also ends at the reading of its last
        // value.
        start(R);
        for (const auto& [at, v] : values) {
            fakeNow = at;
            R->setValue(v);
        }
        if (stopAt >= 0)
            fakeNow = stopAt;
        stop(R);
    }

    QTemporaryDir dir;
};

TEST_F(FileRecTest, NewRecorderHasTheKindDefaults) {
    FileRecorder* r = newRec();
    EXPECT_EQ(r->kind, 10);
    EXPECT_EQ(r->typeName, QStringLiteral("PXFileRec"));
    EXPECT_EQ(r->sourceKind, SourceFormula);
    EXPECT_TRUE(r->cycleRefresh);
    EXPECT_TRUE(r->hideInRun);
    EXPECT_TRUE(r->wantsStream);
    EXPECT_EQ(r->size(), QSize(120, 40));
    EXPECT_EQ(r->frameWidth, 4);
    EXPECT_EQ(r->frameColor, 0xC0C0C0u);
    EXPECT_EQ(r->getBackColor(), 0xC0C0C0u);
    EXPECT_EQ(r->denom, QStringLiteral("Rekorder"));
    EXPECT_EQ(recordKeyOf(*fileRecords, *r), "PXFILEREC");
    QString name;
    name = r->getRecFileName();
    EXPECT_EQ(name, QStringLiteral("record.dat"));
    bool csv = true, ordinal = false, timestamp = true;
    csv = r->getCsvFile();
    ordinal = r->getOrdinal();
    timestamp = r->getTimestamp();
    EXPECT_FALSE(csv);
    EXPECT_TRUE(ordinal);
    EXPECT_FALSE(timestamp);
    EXPECT_EQ(r->captionLabel().text(), QStringLiteral("Rekorder"));
    // Both labels are 117 wide, the element's 120 less a margin of 3. The caption begins at 28 to
    // clear the icon, so its right end at 145 lies beyond the element and is cut off there.
    EXPECT_EQ(r->captionLabel().geometry(), QRect(28, 0, 117, 20));
    EXPECT_EQ(r->fileLabel().geometry(), QRect(3, 20, 117, 20));
    EXPECT_EQ(r->fileLabel().text(), QStringLiteral("record.dat"));
    EXPECT_EQ(r->iconGeometry(), QRect(0, 0, 20, 24));
    EXPECT_EQ(FileRecorder::recorderPicture().size(), QSize(20, 24));
    EXPECT_FALSE(r->fileOpen());
}

TEST_F(FileRecTest, CaptionShowsNameAndFormula) {
    // The equals sign belongs to the formula and appears when a formula is shown and not empty,
    // even with no name before it. An empty formula leaves the bare name, without a trailing sign.
    const struct {
        bool showDenom;
        const char* denom;
        bool showSource;
        const char* source;
        const char* caption;
    } cases[] = {
        {true, "Log", true, "#5*2", "Log=#5*2"}, {true, "Log", false, "#5*2", "Log"},
        {false, "Log", true, "#5*2", "=#5*2"},   {true, "", true, "#5", "=#5"},
        {true, "Log", true, "", "Log"},          {false, "Log", false, "#5", ""},
    };
    FileRecorder* r = newRec();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        r->setDenom(QString::fromUtf8(c.denom));
        r->setSource(QString::fromUtf8(c.source));
        r->setShowDenom(c.showDenom);
        r->setShowSource(c.showSource);
        EXPECT_EQ(r->captionLabel().text(), QString::fromUtf8(c.caption));
    }
    // Name, equals sign and formula would come to 32 + 1 + 255 = 288 characters; the caption stops
    // at 255.
    r->setDenom(QString(32, QLatin1Char('N')));
    r->setSource(QString(255, QLatin1Char('1')));
    r->setShowDenom(true);
    r->setShowSource(true);
    EXPECT_EQ(r->captionLabel().text().size(), 255);
}

TEST_F(FileRecTest, LongFileNameShowsItsEnd) {
    FileRecorder* r = newRec();
    // The name is 7 + 193 = 200 characters long, too wide for the label. Aligned right, it loses
    // its beginning and keeps the end, where the file's own name stands. The short name afterwards
    // checks that the alignment goes back.
    r->setRecFileName(QStringLiteral("/daten/") + QString(193, QLatin1Char('x')));
    EXPECT_EQ(r->fileLabel().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    r->setRecFileName(QStringLiteral("a.csv"));
    EXPECT_EQ(r->fileLabel().text(), QStringLiteral("a.csv"));
    EXPECT_EQ(r->fileLabel().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    sheets.current()->show(); // resize events reach shown elements
    r->show();
    r->setSizeW(300);
    EXPECT_EQ(r->fileLabel().width(), 297);
    EXPECT_EQ(r->captionLabel().width(), 297);
}

TEST_F(FileRecTest, ValueLinesFollowTheOptions) {
    // In csv form a semicolon closes each column, the last one included; otherwise a blank stands
    // between columns and none at the end. Times are rounded to hundredths of a second: 2504 ms
    // gives 2,50, 2505 ms gives 2,51 and 9 ms gives 0,01.
    const struct {
        bool csv, ordinal, timestamp;
        int64_t ms;
        double value;
        const char* line;
    } cases[] = {
        {true, true, true, 2500, 12.3, "1;2,50;12,3;"},
        {false, true, true, 2500, 12.3, "1 2,50 12,3"},
        {false, false, false, 0, 12.3, "12,3"},
        {true, false, false, 0, 12.3, "12,3;"},
        {false, true, false, 0, -0.5, "1 -0,5"},
        {false, false, true, 2504, 1, "2,50 1"},
        {false, false, true, 2505, 1, "2,51 1"},
        {false, false, true, 9, 1, "0,01 1"},
        {true, false, true, 3600000, 1E20, "3600,00;1E20;"},
    };
    FileRecorder* r = newRec();
    r->setRecFileName(path("werte.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        r->resetValue(); // each case a new file
        r->setCsvFile(c.csv);
        r->setOrdinal(c.ordinal);
        r->setTimestamp(c.timestamp);
        // The run starts at 50000 and the value comes c.ms later, so after the reset c.ms is
        // exactly the time expected in the line.
        fakeNow = 50000;
        runWith(r, {{50000 + c.ms, c.value}});
        const QStringList lines = fileLines(path("werte.txt"));
        // A new csv file holds the separator line, the header and the value; a plain one lacks the
        // separator line. The header is therefore looked up from the end.
        ASSERT_EQ(lines.size(), c.csv ? 3 : 2);
        if (c.csv) {
            EXPECT_EQ(lines[0], QStringLiteral("sep=;"));
        }
        EXPECT_TRUE(isHeader(lines[lines.size() - 2])) << lines[lines.size() - 2].toStdString();
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.line));
    }
}

TEST_F(FileRecTest, RunsAppendWithoutCountingThePauseUntilValuesAreReset) {
    FileRecorder* r = newRec();
    r->setTimestamp(true);
    fakeNow = 1000;
    runWith(r, {{1500, 1}, {2000, 2}, {2250, 3}}, 3000); // 2 s of file time
    fakeNow = 60000;                                     // a minute disconnected
    // The first run lasted from 1000 to 3000, so the recording stands at 2000 ms. This value comes
    // 500 ms into the second run and gets 2500 ms, or 2,50. The 57 seconds between the runs are
    // not counted, and the numbering goes on with 4.
    runWith(r, {{60500, 4}}, 61000);
    QStringList lines = fileLines(path("record.dat"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(isHeader(lines[0]));
    EXPECT_EQ(lines.mid(1, 3), (QStringList{"1 0,50 1", "2 1,00 2", "3 1,25 3"}));
    EXPECT_TRUE(isHeader(lines[4]));
    EXPECT_EQ(lines[5], QStringLiteral("4 2,50 4"));
    EXPECT_TRUE(r->fileCreated());

    // "Werte löschen": the next run starts the file again, csv from its
    // first line, numbers and time from the start.
    r->resetValue();
    r->setCsvFile(true);
    fakeNow = 90000;
    runWith(r, {{90100, 9}});
    lines = fileLines(path("record.dat"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("sep=;"));
    EXPECT_TRUE(isHeader(lines[1]));
    EXPECT_EQ(lines[2], QStringLiteral("1;0,10;9;"));
    // The first file is kept beside it under its date.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("record *.dat")});
    // The blank in the pattern keeps record.dat itself out of the list, so the one match is the
    // renamed earlier file. Its six lines are the two headers and four values of the first two
    // runs.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(fileLines(dir.filePath(kept[0])).size(), 6);

    // Appending to a csv file adds no second "sep=;".
    runWith(r, {{90200, 10}});
    lines = fileLines(path("record.dat"));
    EXPECT_EQ(lines.count(QStringLiteral("sep=;")), 1);
    // The previous run ended at its last value, 90100, with 100 ms recorded. This run starts at
    // that same reading, so the value at 90200 adds another 100 ms and gets 0,20.
    EXPECT_EQ(lines.last(), QStringLiteral("2;0,20;10;"));
}

TEST_F(FileRecTest, NumberingCountsAlsoWhileItIsNotWritten) {
    FileRecorder* r = newRec();
    start(r);
    r->setValue(1);
    // The refresh brings value 1 into the file before numbering is switched off. The same is done
    // before switching it on again, so each value is written under the option it arrived with.
    r->updateDisplay();
    r->setOrdinal(false);
    r->setValue(2);
    r->setValue(3);
    r->updateDisplay();
    r->setOrdinal(true);
    r->setValue(4);
    stop(r);
    // Values 2 and 3 appear without a number but still use up theirs, so the next numbered line is
    // 4 and not 2.
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), (QStringList{"1 1", "2", "3", "4 4"}));
    EXPECT_EQ(r->lineNumber(), 4);
}

TEST_F(FileRecTest, FileNameResolvesAgainstTheProjectFolder) {
    // The folder has to exist beforehand, as a recorder doesn't create missing folders; a later
    // test relies on exactly that.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString folder = dir.path() + QLatin1Char('/');
    // An empty name falls back to record.dat, a bare name goes into the project folder, and a full
    // path is taken as it is. A name without extension gets none added.
    const struct {
        QString name;
        QString path;
    } cases[] = {
        {QString(), folder + QStringLiteral("record.dat")},
        {QStringLiteral("log.csv"), folder + QStringLiteral("log.csv")},
        {folder + QStringLiteral("sub/a.txt"), folder + QStringLiteral("sub/a.txt")},
        {folder + QStringLiteral("sub/ohne"), folder + QStringLiteral("sub/ohne")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        FileRecorder* r = newRec();
        r->setRecFileName(c.name);
        EXPECT_EQ(r->filePath(), c.path);
        runWith(r, {{100100, 7}});
        // value(1) gives an empty string when the file has fewer lines, so a missing value line
        // shows up as a failed comparison instead of an access past the end.
        EXPECT_EQ(fileLines(c.path).value(1), QStringLiteral("1 7"));
        delete r;
    }
}

TEST_F(FileRecTest, FileThatCannotBeCreatedIsToldAndItsValuesWait) {
    FileRecorder* r = newRec();
    r->setRecFileName(path("fehlt/record.dat"));
    start(r);
    EXPECT_FALSE(r->fileOpen());
    // No value has been set yet, so the one line the message counts as waiting is the run's
    // header.
    const StreamNotice notice = r->streamNotice();
    EXPECT_TRUE(notice.trouble);
    EXPECT_EQ(notice.text, QDir::toNativeSeparators(path("fehlt/record.dat")) +
                               QStringLiteral(": kann nicht angelegt werden: existiert nicht (1 "
                                              "Zeile wartet im Speicher)"));
    r->setValue(1);
    r->updateDisplay();
    stop(r);
    EXPECT_FALSE(QFile::exists(path("fehlt/record.dat")));
    EXPECT_TRUE(r->streamNotice().trouble) << "lines still wait after the run";

    // Once the folder exists the next run writes what waited, then its own.
    QDir(dir.path()).mkdir(QStringLiteral("fehlt"));
    runWith(r, {{100100, 2}});
    const QStringList lines = fileLines(path("fehlt/record.dat"));
    // The first run's header and value were kept in memory across its stop. They come out ahead of
    // the second run's own header and value, and the numbering runs through both runs.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(isHeader(lines[0]));
    EXPECT_EQ(lines[1], QStringLiteral("1 1"));
    EXPECT_TRUE(isHeader(lines[2]));
    EXPECT_EQ(lines[3], QStringLiteral("2 2"));
    EXPECT_TRUE(r->streamNotice().text.isEmpty());
}

TEST_F(FileRecTest, HeaderAndEveryRefreshReachTheFileDuringTheRun) {
    FileRecorder* r = newRec();
    start(r);
    // Read while the recorder still has the file open, so the header must have been passed on to
    // the file system by the start itself and not merely buffered until the stop.
    QStringList lines = fileLines(path("record.dat"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(isHeader(lines[0]));
    r->setValue(1);
    r->updateDisplay();
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), QStringList{QStringLiteral("1 1")});
    r->setValue(2);
    r->updateDisplay();
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), (QStringList{"1 1", "2 2"}));
    stop(r);
}

TEST_F(FileRecTest, FirstStartAfterOpeningKeepsTheEarlierRecording) {
    {
        QFile old(path("record.dat"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("--- 15.12.2026 08:00:00 ---\r\n1 41\r\n");
    }
    // The recorder has written nothing so far and so begins a fresh file. A file of that name from
    // before must be renamed and neither overwritten nor appended to, which is why value 7 is
    // numbered 1.
    FileRecorder* r = newRec(); // as when the project is opened
    runWith(r, {{100100, 7}});
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), QStringList{QStringLiteral("1 7")});
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("record *.dat")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^record \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.dat$"))
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    EXPECT_EQ(fileLines(dir.filePath(files[0])), (QStringList{"--- 15.12.2026 08:00:00 ---", "1 41"}));
    // The user reads where it went while the run goes on.
    start(r);
    EXPECT_TRUE(r->streamNotice().text.isEmpty()) << "appending moves nothing";
    stop(r);
    // The reset makes the next start a fresh one again, so record.dat is moved aside once more.
    // The notice tells the new name but isn't trouble, since recording goes on normally. The name
    // is compared up to the date, which varies.
    r->resetValue();
    start(r);
    const StreamNotice notice = r->streamNotice();
    EXPECT_FALSE(notice.trouble);
    EXPECT_TRUE(notice.text.startsWith(QDir::toNativeSeparators(path("record.dat")) +
                                       QStringLiteral(": die frühere Aufzeichnung heißt jetzt record ")))
        << notice.text.toStdString();
    stop(r);
}

TEST_F(FileRecTest, TwoRecordersOfOneProjectOnOneFile) {
    FileRecorder* first = newRec();
    FileRecorder* second = newRec();
    // Both recorders keep the default name and so mean the same record.dat. The one started first
    // gets the file; the second reports trouble and its value 2 does not reach the file.
    start(first);
    start(second);
    EXPECT_TRUE(first->streamNotice().text.isEmpty());
    const StreamNotice notice = second->streamNotice();
    EXPECT_TRUE(notice.trouble);
    EXPECT_EQ(notice.text, QDir::toNativeSeparators(path("record.dat")) +
                               QStringLiteral(": wird schon von einem anderen Rekorder dieses "
                                              "Projekts beschrieben"));
    first->setValue(1);
    second->setValue(2);
    first->updateDisplay();
    second->updateDisplay();
    stop(second);
    stop(first);
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), QStringList{QStringLiteral("1 1")});
    EXPECT_FALSE(second->fileCreated()) << "the next start is a fresh one again";
}

TEST_F(FileRecTest, ValuesOutsideARunAreNotKept) {
    FileRecorder* r = newRec();
    r->setSource(QStringLiteral("#5"));
    // Has to follow setSource: it links the channels to the formulas that read them, and decoding
    // a command then passes the value on to the recorder.
    buildChannelDependencies(sheets);
    channelStore().decodeLocked("#5F1;"); // simulated receive, no run
    sheets.refreshChangedElements();
    EXPECT_EQ(r->value(), 1.0);
    start(r);
    channelStore().decodeLocked("#5F2;");
    stop(r);
    channelStore().decodeLocked("#5F3;");
    sheets.refreshChangedElements();
    // A run without values would bring out anything wrongly kept from before. It adds just its
    // header, so neither 1 nor 3 was stored, and value 2 having number 1 shows that the first
    // value wasn't counted either.
    runWith(r, {});
    EXPECT_EQ(fileLines(path("record.dat")).size(), 3); // header, 1 2, header
    EXPECT_EQ(fileLines(path("record.dat")).value(1), QStringLiteral("1 2"));
}

// The ports' threads start before the streaming instruments do.
TEST_F(FileRecTest, ValueBetweenConnectAndFileOpenIsKeptAtTimeZero) {
    FileRecorder* r = newRec();
    r->setTimestamp(true);
    // Set by hand instead of through start, which connects and opens the file in one go and leaves
    // no room for a value in between. The value at 5000 precedes the opening at 5020 and is
    // written as 0,00, not as a negative time; 5520 then gives 0,50.
    channelStore().connected.store(true);
    fakeNow = 5000;
    r->setValue(8);
    fakeNow = 5020;
    r->streamStart();
    fakeNow = 5520;
    r->setValue(9);
    stop(r);
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), (QStringList{"1 0,00 8", "2 0,50 9"}));
}

// Any number of values between two refresh cycles reaches the file.
TEST_F(FileRecTest, EveryValueOfABurstIsWritten) {
    FileRecorder* r = newRec();
    start(r);
    for (int i = 1; i <= 5000; ++i)
        r->setValue(i);
    r->updateDisplay();
    // Comes after the refresh, so writing it is left to the stop. With the header the file has 1 +
    // 5001 lines, and a value's line index equals its number.
    r->setValue(5001);
    stop(r);
    const QStringList lines = fileLines(path("record.dat"));
    ASSERT_EQ(lines.size(), 5002);
    EXPECT_EQ(lines[1], QStringLiteral("1 1"));
    EXPECT_EQ(lines[4999], QStringLiteral("4999 4999"));
    EXPECT_EQ(lines[5001], QStringLiteral("5001 5001"));
}

TEST_F(FileRecTest, ProducerThreadAndRefreshMeetOnlyAtTheBuffers) {
    FileRecorder* r = newRec();
    r->setClock(&FileRecorder::monotonicMs); // the real clock, read on both threads
    r->setTimestamp(true);
    start(r);
    constexpr int N = 200000;
    std::atomic<bool> done{false};
    std::thread producer([r, &done] {
        for (int i = 1; i <= N; ++i)
            r->setValue(i);
        done = true;
    });
    // Refreshes as fast as it can while values pour in, to make the two threads meet as often as
    // possible. The flag is atomic because one thread sets it while the other polls it.
    while (!done)
        r->updateDisplay();
    // The producer must be finished before the stop, which disconnects first: values set after
    // that would not be recorded. What came in after the last refresh is written by the stop.
    producer.join();
    stop(r);
    const QStringList lines = fileLines(path("record.dat"));
    ASSERT_EQ(lines.size(), N + 1);
    double lastTime = 0;
    for (int i = 1; i <= N; ++i) {
        const QStringList cols = lines[i].split(QLatin1Char(' '));
        ASSERT_EQ(cols.size(), 3);
        ASSERT_EQ(cols[0].toInt(), i);
        ASSERT_EQ(cols[2].toInt(), i);
        const double t = QString(cols[1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        ASSERT_GE(t, lastTime);
        lastTime = t;
    }
}

TEST_F(FileRecTest, RecorderDeletedDuringARunLeavesItsValuesOnDisk) {
    FileRecorder* r = newRec();
    start(r);
    r->setValue(1);
    r->setValue(2);
    // Neither a refresh nor a stop came before, so both values are still waiting and the
    // destructor has to write them.
    delete r;
    EXPECT_EQ(fileLines(path("record.dat")).mid(1), (QStringList{"1 1", "2 2"}));
}

TEST_F(FileRecTest, HeaderIsInTheGermanFormat) {
    const QDateTime when(QDate(2024, 12, 14), QTime(13, 45, 10));
    EXPECT_EQ(FileRecorder::headerLine(when), QStringLiteral("--- 14.12.2024 13:45:10 ---"));
    EXPECT_EQ(FileRecorder::headerLine(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("--- 02.01.2026 03:04:05 ---"));
    EXPECT_EQ(FileRecorder::headerLine(when, QStringLiteral("Verbindung zu /dev/ttyUSB0 verloren")),
              QStringLiteral("--- 14.12.2024 13:45:10 Verbindung zu /dev/ttyUSB0 verloren ---"));
}

// A mark goes between the values by their time, also when values from
// after it were already waiting and when two marks come at once.
TEST_F(FileRecTest, MarksGoBetweenTheValuesByTheirTime) {
    FileRecorder* r = newRec();
    r->setRecFileName(QStringLiteral("marks.dat"));
    r->setOrdinal(false);
    start(r);
    for (const auto& [at, v] : {std::pair<int64_t, double>{100010, 1}, {100020, 2}, {100030, 3},
                                {100040, 4}, {100050, 5}}) {
        fakeNow = at;
        r->setValue(v);
    }
    // Both marks are handed over after values up to 100050 are already waiting. Mark 100025 must
    // still land between values 2 and 3, and 100035 between 3 and 4.
    r->streamMark(QStringLiteral("Verbindung zu X verloren"), 100025);
    r->streamMark(QStringLiteral("Verbindung zu X wieder da"), 100035);
    fakeNow = 100060;
    r->setValue(6);
    r->updateDisplay();
    r->streamMark(QStringLiteral("spät"), 100070);
    stop(r);
    const QStringList lines = fileLines(path("marks.dat"));
    // One header, six values and three marks make ten lines. The last mark came after the refresh
    // and is written by the stop.
    ASSERT_EQ(lines.size(), 10) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.mid(1, 2), (QStringList{"1", "2"}));
    EXPECT_TRUE(isHeader(lines[3]));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" Verbindung zu X verloren ---")));
    EXPECT_EQ(lines[4], QStringLiteral("3"));
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral(" Verbindung zu X wieder da ---")));
    EXPECT_EQ(lines.mid(6, 3), (QStringList{"4", "5", "6"}));
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral(" spät ---")));
    // Outside a run nothing is written.
    r->streamMark(QStringLiteral("danach"), 100080);
    EXPECT_EQ(fileLines(path("marks.dat")).size(), 10);
}

// Even and odd i give opposite settings for most options, so a flag that is lost or mixed up in
// saving shows. The umlaut checks that text survives the file's encoding.
void configure(FileRecorder* r, int i) {
    r->setDenom(QStringLiteral("Rek %1 \u00e4").arg(i));
    r->setSource(QStringLiteral("#%1/3").arg(i + 2));
    r->setShowDenom(i % 2 == 0);
    r->setShowSource(i % 2 == 1);
    r->setPosX(20 * i);
    r->setPosY(3 + i);
    r->setSizeW(140 + i);
    r->setSizeH(44);
    r->setRecFileName(QStringLiteral("messung %1.csv").arg(i));
    r->setOrdinal(i % 2 == 1);
    r->setTimestamp(true);
    r->setCsvFile(i % 2 == 0);
}

TEST_F(FileRecTest, RecordRoundTripsAndKeepsItsKeyOrder) {
    for (int i = 0; i < 2; ++i)
        configure(newRec(), i);
    const QByteArray before = projectText(sheets, *fileRecords);
    QStringList keys;
    // Skips the first line of the project text and takes the eleven lines of the first record.
    // Trimming removes the CR left over from splitting at the line feed.
    for (const QByteArray& l : before.split('\n').mid(1, 11))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXFILEREC", "denom", "source", "showDenom", "showSource",
                                 "position", "size", "file", "ordinal", "timestamp", "csvfile"}));

    const QString projectFile = path("rek.tlrx");
    ASSERT_TRUE(saveProjectFile(projectFile, sheets, *fileRecords).ok);
    // The sheet is emptied before loading, so the two elements found afterwards can only come from
    // the file. Comparing the whole text again covers the fields not looked at one by one.
    sheets.current()->clearElements();
    sheets.firstPending = true;
    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    ASSERT_EQ(sheets.current()->elementList.size(), 2u);
    EXPECT_EQ(projectText(sheets, *fileRecords), before);
    auto* r = static_cast<FileRecorder*>(sheets.current()->elementList[1]);
    EXPECT_EQ(r->fileLabel().text(), QStringLiteral("messung 1.csv"));
    EXPECT_EQ(r->captionLabel().text(), QStringLiteral("=#3/3"));
    EXPECT_EQ(r->getBackColor(), 0xC0C0C0u);

    auto* c = static_cast<FileRecorder*>(r->clone(sheets.current()->canvas(), *fileRecords));
    QString name;
    name = c->getRecFileName();
    EXPECT_EQ(name, QStringLiteral("messung 1.csv"));
    EXPECT_FALSE(c->fileCreated()); // a copy overwrites its file at its first run
}

TEST_F(FileRecTest, ListingRowsAreBoundToTheRecorder) {
    FileRecorder* r = newRec();
    showEditor(r);
    // The rows are addressed by position, so inserting or moving a property shifts the indexes
    // used below. A row of another type makes its cast null, and the assertion then ends the test
    // before the pointer is used.
    const auto& rows = rowsOf(FileRecorder::properties());
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(static_cast<TitleRow*>(rows[0])->label()->text(), QStringLiteral("Dateirekorder"));
    EXPECT_NE(dynamic_cast<InputChoiceField*>(rows[3]), nullptr);
    auto* file = dynamic_cast<FileField*>(rows[8]);
    auto* ordinal = dynamic_cast<ChoiceField*>(rows[10]);
    auto* timestamp = dynamic_cast<ChoiceField*>(rows[11]);
    auto* csv = dynamic_cast<ChoiceField*>(rows[13]);
    ASSERT_TRUE(file && ordinal && timestamp && csv);
    EXPECT_EQ(file->label()->text(), QStringLiteral("Dateiname"));
    EXPECT_EQ(ordinal->label()->text(), QStringLiteral("Nummerierung"));
    EXPECT_EQ(timestamp->label()->text(), QStringLiteral("Zeitstempel"));
    EXPECT_EQ(csv->checkBox()->text(), QStringLiteral("csv-kompatibel"));
    EXPECT_NE(dynamic_cast<DescriptionRow*>(rows[15]), nullptr);

    EXPECT_EQ(file->edit()->text(), QStringLiteral("record.dat"));
    // Both options are off in a new recorder, so one click turns each on; the getters then show
    // that the click reached the recorder itself.
    csv->checkBox()->click();
    timestamp->checkBox()->click();
    bool on = false;
    on = r->getCsvFile();
    EXPECT_TRUE(on);
    on = r->getTimestamp();
    EXPECT_TRUE(on);
}

TEST_F(FileRecTest, InEnglishValueLinesTakeAPoint) {
    // Has to exist before the recorder is made, since the default name is taken at creation, here
    // "Recorder" instead of "Rekorder". The language lasts for the scope of this object.
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    // Only the decimal sign changes with the language; the csv column separator stays a semicolon.
    // The run from 50000 to 52500 gives the 2.50 in the time column.
    const struct {
        bool csv, ordinal, timestamp;
        double value;
        const char* line;
    } cases[] = {
        {true, true, true, 12.3, "1;2.50;12.3;"},
        {false, true, true, 12.3, "1 2.50 12.3"},
        {false, false, false, -0.5, "-0.5"},
        {true, false, true, 1.5E-7, "2.50;1.5E-7;"},
    };
    FileRecorder* r = newRec();
    EXPECT_EQ(r->denom, QStringLiteral("Recorder"));
    r->setRecFileName(path("values.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        r->resetValue();
        r->setCsvFile(c.csv);
        r->setOrdinal(c.ordinal);
        r->setTimestamp(c.timestamp);
        fakeNow = 50000;
        runWith(r, {{52500, c.value}});
        const QStringList lines = fileLines(path("values.txt"));
        ASSERT_EQ(lines.size(), c.csv ? 3 : 2);
        EXPECT_EQ(lines.first(), c.csv ? QStringLiteral("sep=;") : lines.first());
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.line));
    }
}

} // namespace
