#include "EditorKit.h"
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

std::atomic<int64_t> fakeNow{0};
int64_t FakeClock() { return fakeNow.load(); }

class FileRecTest : public ::testing::Test, public TEditorKit {
protected:
    // The sheets the tests fill; emptied after each test.
    static inline TSheetSet Sheets;
    static inline std::unique_ptr<TProjectRecords> fileRecords;

    static void SetUpTestSuite() {
        fileRecords = TestRecords<TFileRecorder>(Sheets);
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProjectFolder(dir.path() + QLatin1Char('/'));
        Sheets.SetCurrent(Sheets.Make());
        fakeNow = 100000;
    }
    void TearDown() override {
        ChannelStore().Connected.store(false);
        editor.Hide();
        Sheets.DeleteAll();
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearReaders();
        SetProjectFolder(QString());
    }
    // A recorder on the test's clock.
    static TFileRecorder* NewRec() {
        auto* r =
            static_cast<TFileRecorder*>(TElement::Make<TFileRecorder>(Sheets.Current()->Canvas()));
        r->SetClock(&FakeClock);
        return r;
    }
    // The run cycle's order: connected before the file opens, disconnected
    // before it closes.
    static void Start(TFileRecorder* R) {
        ChannelStore().Connected.store(true);
        R->StreamStart();
    }
    static void Stop(TFileRecorder* R) {
        ChannelStore().Connected.store(false);
        R->StreamStop();
    }
    QString Path(const char* Name) const { return dir.filePath(QString::fromUtf8(Name)); }

    // The file's lines; every line must end with CR LF.
    static QStringList Lines(const QString& Path) {
        QFile f(Path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        const QString text = QString::fromUtf8(f.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.last().isEmpty()) << "last line without CR LF";
        lines.removeLast();
        for (const QString& l : lines)
            EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
                << l.toStdString();
        return lines;
    }
    static bool IsHeader(const QString& Line) {
        static const QRegularExpression re(QStringLiteral("^--- \\S+ \\S.* ---$"));
        return re.match(Line).hasMatch();
    }
    // One run: the values arrive at the given clock readings.
    static void RunWith(TFileRecorder* R, std::initializer_list<std::pair<int64_t, double>> Values,
                        int64_t StopAt = -1) {
        Start(R);
        for (const auto& [at, v] : Values) {
            fakeNow = at;
            R->SetValue(v);
        }
        if (StopAt >= 0)
            fakeNow = StopAt;
        Stop(R);
    }

    QTemporaryDir dir;
};

TEST_F(FileRecTest, NewRecorderHasTheKindDefaults) {
    TFileRecorder* r = NewRec();
    EXPECT_EQ(r->Kind, 10);
    EXPECT_EQ(r->TypeName, QStringLiteral("PXFileRec"));
    EXPECT_EQ(r->SourceKind, SourceFormula);
    EXPECT_TRUE(r->CycleRefresh);
    EXPECT_TRUE(r->HideInRun);
    EXPECT_TRUE(r->WantsStream);
    EXPECT_EQ(r->size(), QSize(120, 40));
    EXPECT_EQ(r->FrameWidth, 4);
    EXPECT_EQ(r->FrameColor, 0xC0C0C0u);
    EXPECT_EQ(r->GetBackColor(), 0xC0C0C0u);
    EXPECT_EQ(r->Denom, QStringLiteral("Rekorder"));
    EXPECT_EQ(RecordKeyOf(*fileRecords, *r), "PXFILEREC");
    QString name;
    name = r->GetRecFileName();
    EXPECT_EQ(name, QStringLiteral("record.dat"));
    bool csv = true, ordinal = false, timestamp = true;
    csv = r->GetCsvFile();
    ordinal = r->GetOrdinal();
    timestamp = r->GetTimestamp();
    EXPECT_FALSE(csv);
    EXPECT_TRUE(ordinal);
    EXPECT_FALSE(timestamp);
    EXPECT_EQ(r->CaptionLabel().text(), QStringLiteral("Rekorder"));
    EXPECT_EQ(r->CaptionLabel().geometry(), QRect(28, 0, 117, 20));
    EXPECT_EQ(r->FileLabel().geometry(), QRect(3, 20, 117, 20));
    EXPECT_EQ(r->FileLabel().text(), QStringLiteral("record.dat"));
    EXPECT_EQ(r->IconGeometry(), QRect(0, 0, 20, 24));
    EXPECT_EQ(TFileRecorder::RecorderPicture().size(), QSize(20, 24));
    EXPECT_FALSE(r->FileOpen());
}

TEST_F(FileRecTest, CaptionShowsNameAndFormula) {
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
    TFileRecorder* r = NewRec();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        r->SetDenom(QString::fromUtf8(c.denom));
        r->SetSource(QString::fromUtf8(c.source));
        r->SetShowDenom(c.showDenom);
        r->SetShowSource(c.showSource);
        EXPECT_EQ(r->CaptionLabel().text(), QString::fromUtf8(c.caption));
    }
    r->SetDenom(QString(32, QLatin1Char('N')));
    r->SetSource(QString(255, QLatin1Char('1')));
    r->SetShowDenom(true);
    r->SetShowSource(true);
    EXPECT_EQ(r->CaptionLabel().text().size(), 255);
}

TEST_F(FileRecTest, LongFileNameShowsItsEnd) {
    TFileRecorder* r = NewRec();
    r->SetRecFileName(QStringLiteral("/daten/") + QString(193, QLatin1Char('x')));
    EXPECT_EQ(r->FileLabel().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    r->SetRecFileName(QStringLiteral("a.csv"));
    EXPECT_EQ(r->FileLabel().text(), QStringLiteral("a.csv"));
    EXPECT_EQ(r->FileLabel().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    Sheets.Current()->show(); // resize events reach shown elements
    r->show();
    r->SetSizeW(300);
    EXPECT_EQ(r->FileLabel().width(), 297);
    EXPECT_EQ(r->CaptionLabel().width(), 297);
}

TEST_F(FileRecTest, ValueLinesFollowTheOptions) {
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
    TFileRecorder* r = NewRec();
    r->SetRecFileName(Path("werte.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        r->ResetValue(); // each case a new file
        r->SetCsvFile(c.csv);
        r->SetOrdinal(c.ordinal);
        r->SetTimestamp(c.timestamp);
        fakeNow = 50000;
        RunWith(r, {{50000 + c.ms, c.value}});
        const QStringList lines = Lines(Path("werte.txt"));
        ASSERT_EQ(lines.size(), c.csv ? 3 : 2);
        if (c.csv) {
            EXPECT_EQ(lines[0], QStringLiteral("sep=;"));
        }
        EXPECT_TRUE(IsHeader(lines[lines.size() - 2])) << lines[lines.size() - 2].toStdString();
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.line));
    }
}

TEST_F(FileRecTest, RunsAppendWithoutCountingThePauseUntilValuesAreReset) {
    TFileRecorder* r = NewRec();
    r->SetTimestamp(true);
    fakeNow = 1000;
    RunWith(r, {{1500, 1}, {2000, 2}, {2250, 3}}, 3000); // 2 s of file time
    fakeNow = 60000;                                     // a minute disconnected
    RunWith(r, {{60500, 4}}, 61000);
    QStringList lines = Lines(Path("record.dat"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(IsHeader(lines[0]));
    EXPECT_EQ(lines.mid(1, 3), (QStringList{"1 0,50 1", "2 1,00 2", "3 1,25 3"}));
    EXPECT_TRUE(IsHeader(lines[4]));
    EXPECT_EQ(lines[5], QStringLiteral("4 2,50 4"));
    EXPECT_TRUE(r->FileCreated());

    // "Werte löschen": the next run starts the file again, csv from its
    // first line, numbers and time from the start.
    r->ResetValue();
    r->SetCsvFile(true);
    fakeNow = 90000;
    RunWith(r, {{90100, 9}});
    lines = Lines(Path("record.dat"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("sep=;"));
    EXPECT_TRUE(IsHeader(lines[1]));
    EXPECT_EQ(lines[2], QStringLiteral("1;0,10;9;"));
    // The first file is kept beside it under its date.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("record *.dat")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(Lines(dir.filePath(kept[0])).size(), 6);

    // Appending to a csv file adds no second "sep=;".
    RunWith(r, {{90200, 10}});
    lines = Lines(Path("record.dat"));
    EXPECT_EQ(lines.count(QStringLiteral("sep=;")), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("2;0,20;10;"));
}

TEST_F(FileRecTest, NumberingCountsAlsoWhileItIsNotWritten) {
    TFileRecorder* r = NewRec();
    Start(r);
    r->SetValue(1);
    r->UpdateDisplay();
    r->SetOrdinal(false);
    r->SetValue(2);
    r->SetValue(3);
    r->UpdateDisplay();
    r->SetOrdinal(true);
    r->SetValue(4);
    Stop(r);
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), (QStringList{"1 1", "2", "3", "4 4"}));
    EXPECT_EQ(r->LineNumber(), 4);
}

TEST_F(FileRecTest, FileNameResolvesAgainstTheProjectFolder) {
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString folder = dir.path() + QLatin1Char('/');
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
        TFileRecorder* r = NewRec();
        r->SetRecFileName(c.name);
        EXPECT_EQ(r->FilePath(), c.path);
        RunWith(r, {{100100, 7}});
        EXPECT_EQ(Lines(c.path).value(1), QStringLiteral("1 7"));
        delete r;
    }
}

TEST_F(FileRecTest, FileThatCannotBeCreatedIsToldAndItsValuesWait) {
    TFileRecorder* r = NewRec();
    r->SetRecFileName(Path("fehlt/record.dat"));
    Start(r);
    EXPECT_FALSE(r->FileOpen());
    const TStreamNotice notice = r->StreamNotice();
    EXPECT_TRUE(notice.Trouble);
    EXPECT_EQ(notice.Text, QDir::toNativeSeparators(Path("fehlt/record.dat")) +
                               QStringLiteral(": kann nicht angelegt werden: existiert nicht (1 "
                                              "Zeile wartet im Speicher)"));
    r->SetValue(1);
    r->UpdateDisplay();
    Stop(r);
    EXPECT_FALSE(QFile::exists(Path("fehlt/record.dat")));
    EXPECT_TRUE(r->StreamNotice().Trouble) << "lines still wait after the run";

    // Once the folder exists the next run writes what waited, then its own.
    QDir(dir.path()).mkdir(QStringLiteral("fehlt"));
    RunWith(r, {{100100, 2}});
    const QStringList lines = Lines(Path("fehlt/record.dat"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(IsHeader(lines[0]));
    EXPECT_EQ(lines[1], QStringLiteral("1 1"));
    EXPECT_TRUE(IsHeader(lines[2]));
    EXPECT_EQ(lines[3], QStringLiteral("2 2"));
    EXPECT_TRUE(r->StreamNotice().Text.isEmpty());
}

TEST_F(FileRecTest, HeaderAndEveryRefreshReachTheFileDuringTheRun) {
    TFileRecorder* r = NewRec();
    Start(r);
    QStringList lines = Lines(Path("record.dat"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(IsHeader(lines[0]));
    r->SetValue(1);
    r->UpdateDisplay();
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), QStringList{QStringLiteral("1 1")});
    r->SetValue(2);
    r->UpdateDisplay();
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), (QStringList{"1 1", "2 2"}));
    Stop(r);
}

TEST_F(FileRecTest, FirstStartAfterOpeningKeepsTheEarlierRecording) {
    {
        QFile old(Path("record.dat"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("--- 15.12.2026 08:00:00 ---\r\n1 41\r\n");
    }
    TFileRecorder* r = NewRec(); // as when the project is opened
    RunWith(r, {{100100, 7}});
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), QStringList{QStringLiteral("1 7")});
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("record *.dat")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^record \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.dat$"))
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    EXPECT_EQ(Lines(dir.filePath(files[0])), (QStringList{"--- 15.12.2026 08:00:00 ---", "1 41"}));
    // The user reads where it went while the run goes on.
    Start(r);
    EXPECT_TRUE(r->StreamNotice().Text.isEmpty()) << "appending moves nothing";
    Stop(r);
    r->ResetValue();
    Start(r);
    const TStreamNotice notice = r->StreamNotice();
    EXPECT_FALSE(notice.Trouble);
    EXPECT_TRUE(notice.Text.startsWith(QDir::toNativeSeparators(Path("record.dat")) +
                                       QStringLiteral(": die frühere Aufzeichnung heißt jetzt record ")))
        << notice.Text.toStdString();
    Stop(r);
}

TEST_F(FileRecTest, TwoRecordersOfOneProjectOnOneFile) {
    TFileRecorder* first = NewRec();
    TFileRecorder* second = NewRec();
    Start(first);
    Start(second);
    EXPECT_TRUE(first->StreamNotice().Text.isEmpty());
    const TStreamNotice notice = second->StreamNotice();
    EXPECT_TRUE(notice.Trouble);
    EXPECT_EQ(notice.Text, QDir::toNativeSeparators(Path("record.dat")) +
                               QStringLiteral(": wird schon von einem anderen Rekorder dieses "
                                              "Projekts beschrieben"));
    first->SetValue(1);
    second->SetValue(2);
    first->UpdateDisplay();
    second->UpdateDisplay();
    Stop(second);
    Stop(first);
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), QStringList{QStringLiteral("1 1")});
    EXPECT_FALSE(second->FileCreated()) << "the next start is a fresh one again";
}

TEST_F(FileRecTest, ValuesOutsideARunAreNotKept) {
    TFileRecorder* r = NewRec();
    r->SetSource(QStringLiteral("#5"));
    BuildChannelDependencies(Sheets);
    ChannelStore().DecodeLocked("#5F1;"); // simulated receive, no run
    Sheets.RefreshChangedElements();
    EXPECT_EQ(r->Value(), 1.0);
    Start(r);
    ChannelStore().DecodeLocked("#5F2;");
    Stop(r);
    ChannelStore().DecodeLocked("#5F3;");
    Sheets.RefreshChangedElements();
    RunWith(r, {});
    EXPECT_EQ(Lines(Path("record.dat")).size(), 3); // header, 1 2, header
    EXPECT_EQ(Lines(Path("record.dat")).value(1), QStringLiteral("1 2"));
}

// The ports' threads start before the streaming instruments do.
TEST_F(FileRecTest, ValueBetweenConnectAndFileOpenIsKeptAtTimeZero) {
    TFileRecorder* r = NewRec();
    r->SetTimestamp(true);
    ChannelStore().Connected.store(true);
    fakeNow = 5000;
    r->SetValue(8);
    fakeNow = 5020;
    r->StreamStart();
    fakeNow = 5520;
    r->SetValue(9);
    Stop(r);
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), (QStringList{"1 0,00 8", "2 0,50 9"}));
}

// Any number of values between two refresh cycles reaches the file.
TEST_F(FileRecTest, EveryValueOfABurstIsWritten) {
    TFileRecorder* r = NewRec();
    Start(r);
    for (int i = 1; i <= 5000; ++i)
        r->SetValue(i);
    r->UpdateDisplay();
    r->SetValue(5001);
    Stop(r);
    const QStringList lines = Lines(Path("record.dat"));
    ASSERT_EQ(lines.size(), 5002);
    EXPECT_EQ(lines[1], QStringLiteral("1 1"));
    EXPECT_EQ(lines[4999], QStringLiteral("4999 4999"));
    EXPECT_EQ(lines[5001], QStringLiteral("5001 5001"));
}

TEST_F(FileRecTest, ProducerThreadAndRefreshMeetOnlyAtTheBuffers) {
    TFileRecorder* r = NewRec();
    r->SetClock(&TFileRecorder::MonotonicMs); // the real clock, read on both threads
    r->SetTimestamp(true);
    Start(r);
    constexpr int N = 200000;
    std::atomic<bool> done{false};
    std::thread producer([r, &done] {
        for (int i = 1; i <= N; ++i)
            r->SetValue(i);
        done = true;
    });
    while (!done)
        r->UpdateDisplay();
    producer.join();
    Stop(r);
    const QStringList lines = Lines(Path("record.dat"));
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
    TFileRecorder* r = NewRec();
    Start(r);
    r->SetValue(1);
    r->SetValue(2);
    delete r;
    EXPECT_EQ(Lines(Path("record.dat")).mid(1), (QStringList{"1 1", "2 2"}));
}

TEST_F(FileRecTest, HeaderIsInTheGermanFormat) {
    const QDateTime when(QDate(2024, 12, 14), QTime(13, 45, 10));
    EXPECT_EQ(TFileRecorder::HeaderLine(when), QStringLiteral("--- 14.12.2024 13:45:10 ---"));
    EXPECT_EQ(TFileRecorder::HeaderLine(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("--- 02.01.2026 03:04:05 ---"));
}

void Configure(TFileRecorder* r, int i) {
    r->SetDenom(QStringLiteral("Rek %1 \u00e4").arg(i));
    r->SetSource(QStringLiteral("#%1/3").arg(i + 2));
    r->SetShowDenom(i % 2 == 0);
    r->SetShowSource(i % 2 == 1);
    r->SetPosX(20 * i);
    r->SetPosY(3 + i);
    r->SetSizeW(140 + i);
    r->SetSizeH(44);
    r->SetRecFileName(QStringLiteral("messung %1.csv").arg(i));
    r->SetOrdinal(i % 2 == 1);
    r->SetTimestamp(true);
    r->SetCsvFile(i % 2 == 0);
}

TEST_F(FileRecTest, RecordRoundTripsAndKeepsItsKeyOrder) {
    for (int i = 0; i < 2; ++i)
        Configure(NewRec(), i);
    const QByteArray before = ProjectText(Sheets, *fileRecords);
    QStringList keys;
    for (const QByteArray& l : before.split('\n').mid(1, 11))
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    EXPECT_EQ(keys, (QStringList{"PXFILEREC", "denom", "source", "showDenom", "showSource",
                                 "position", "size", "file", "ordinal", "timestamp", "csvfile"}));

    const QString projectFile = Path("rek.tlrx");
    ASSERT_TRUE(SaveProjectFile(projectFile, Sheets, *fileRecords).Ok);
    Sheets.Current()->ClearElements();
    Sheets.FirstPending = true;
    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 2u);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);
    auto* r = static_cast<TFileRecorder*>(Sheets.Current()->ElementList[1]);
    EXPECT_EQ(r->FileLabel().text(), QStringLiteral("messung 1.csv"));
    EXPECT_EQ(r->CaptionLabel().text(), QStringLiteral("=#3/3"));
    EXPECT_EQ(r->GetBackColor(), 0xC0C0C0u);

    auto* c = static_cast<TFileRecorder*>(r->Clone(Sheets.Current()->Canvas(), *fileRecords));
    QString name;
    name = c->GetRecFileName();
    EXPECT_EQ(name, QStringLiteral("messung 1.csv"));
    EXPECT_FALSE(c->FileCreated()); // a copy overwrites its file at its first run
}

TEST_F(FileRecTest, ListingRowsAreBoundToTheRecorder) {
    TFileRecorder* r = NewRec();
    ShowEditor(r);
    const auto& rows = RowsOf(TFileRecorder::Properties());
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(static_cast<TTitleRow*>(rows[0])->Label()->text(), QStringLiteral("Dateirekorder"));
    EXPECT_NE(dynamic_cast<TInputChoiceField*>(rows[3]), nullptr);
    auto* file = dynamic_cast<TFileField*>(rows[8]);
    auto* ordinal = dynamic_cast<TChoiceField*>(rows[10]);
    auto* timestamp = dynamic_cast<TChoiceField*>(rows[11]);
    auto* csv = dynamic_cast<TChoiceField*>(rows[13]);
    ASSERT_TRUE(file && ordinal && timestamp && csv);
    EXPECT_EQ(file->Label()->text(), QStringLiteral("Dateiname"));
    EXPECT_EQ(ordinal->Label()->text(), QStringLiteral("Nummerierung"));
    EXPECT_EQ(timestamp->Label()->text(), QStringLiteral("Zeitstempel"));
    EXPECT_EQ(csv->CheckBox()->text(), QStringLiteral("csv-kompatibel"));
    EXPECT_NE(dynamic_cast<TDescriptionRow*>(rows[15]), nullptr);

    EXPECT_EQ(file->Edit()->text(), QStringLiteral("record.dat"));
    csv->CheckBox()->click();
    timestamp->CheckBox()->click();
    bool on = false;
    on = r->GetCsvFile();
    EXPECT_TRUE(on);
    on = r->GetTimestamp();
    EXPECT_TRUE(on);
}

} // namespace
