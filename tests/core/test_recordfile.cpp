// The recorder's file: lines on disk at every flush, a failing disk that
// loses nothing silently, one writer per file, earlier recordings kept.
#include "RecordFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

extern char** environ;

namespace {

// A disk that takes Room more bytes, then is full.
std::atomic<long long> room{-1};
ssize_t FillingDisk(int Fd, const void* Data, std::size_t Size, off_t Offset) {
    const long long r = room.load();
    if (r < 0)
        return ::pwrite(Fd, Data, Size, Offset);
    if (r == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t n = std::min<std::size_t>(Size, static_cast<std::size_t>(r));
    const ssize_t done = ::pwrite(Fd, Data, n, Offset);
    if (done > 0)
        room -= done;
    return done;
}

std::string Lines(int From, int To) {
    std::string s;
    for (int i = From; i <= To; ++i)
        s += std::to_string(i) + " " + std::to_string(i * 1000 + 7) + "\r\n";
    return s;
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        room = -1;
    }
    void TearDown() override { room = -1; }

    QString Path(const char* Name = "lauf.dat") const { return dir.filePath(QString::fromUtf8(Name)); }
    static std::string Content(const QString& Path) {
        QFile f(Path);
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    static void Write(const QString& Path, const std::string& Text) {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text.data(), static_cast<qint64>(Text.size()));
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(RecordFileTest, LinesAreInTheFileAfterEveryFlushNotOnlyAtClose) {
    TRecordFile f;
    ASSERT_TRUE(f.Open(Path(), true));
    EXPECT_TRUE(f.Created());
    f.Append(Lines(1, 3), 3);
    f.Flush();
    EXPECT_EQ(Content(Path()), Lines(1, 3));
    f.Append(Lines(4, 5), 2);
    f.Flush();
    EXPECT_EQ(Content(Path()), Lines(1, 5));
    f.Close();
    EXPECT_EQ(Content(Path()), Lines(1, 5));
    EXPECT_EQ(f.error(), TRecordFile::Error::NoError);
}

TEST_F(RecordFileTest, FreshFileMovesAnEarlierRecordingAsideWithItsDate) {
    Write(Path(), "alt\r\n");
    // The earlier recording's own time names it.
    const QDateTime when(QDate(2026, 12, 16), QTime(2, 43, 34));
    const utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(Path()).constData(), &times), 0);

    TRecordFile f;
    ASSERT_TRUE(f.Open(Path(), true));
    f.Append(Lines(1, 1), 1);
    f.Close();
    EXPECT_EQ(Content(Path()), Lines(1, 1));
    EXPECT_EQ(QFileInfo(f.MovedTo()).fileName(), QStringLiteral("lauf 2026-12-16 02-43-34.dat"));
    EXPECT_EQ(Content(f.MovedTo()), "alt\r\n");

    // The same again within that second: the first copy is not replaced.
    Write(Path(), "zweiter\r\n");
    ASSERT_EQ(::utime(QFile::encodeName(Path()).constData(), &times), 0);
    ASSERT_TRUE(f.Open(Path(), true));
    f.Close();
    EXPECT_EQ(QFileInfo(f.MovedTo()).fileName(), QStringLiteral("lauf 2026-12-16 02-43-34 (2).dat"));
    EXPECT_EQ(Content(dir.filePath(QStringLiteral("lauf 2026-12-16 02-43-34.dat"))), "alt\r\n");
    EXPECT_EQ(Content(f.MovedTo()), "zweiter\r\n");
}

TEST_F(RecordFileTest, EmptyFileIsReusedAndAppendingKeepsWhatIsThere) {
    Write(Path(), "");
    TRecordFile f;
    ASSERT_TRUE(f.Open(Path(), true));
    EXPECT_TRUE(f.MovedTo().isEmpty());
    f.Append(Lines(1, 1), 1);
    f.Close();
    ASSERT_TRUE(f.Open(Path(), false));
    f.Append(Lines(2, 2), 1);
    f.Close();
    EXPECT_EQ(Content(Path()), Lines(1, 2));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("lauf.dat")});
}

TEST_F(RecordFileTest, AppendingAfterACutLineStartsOnANewLine) {
    Write(Path(), "1 1\r\n2 2");
    TRecordFile f;
    ASSERT_TRUE(f.Open(Path(), false));
    f.Append("3 3\r\n", 1);
    f.Close();
    EXPECT_EQ(Content(Path()), "1 1\r\n2 2\r\n3 3\r\n");
}

TEST_F(RecordFileTest, DatedNames) {
    const QDateTime when(QDate(2026, 12, 16), QTime(2, 43, 34));
    const struct {
        const char* path;
        int number;
        const char* name;
    } cases[] = {
        {"/d/lauf.dat", 1, "/d/lauf 2026-12-16 02-43-34.dat"},
        {"/d/lauf", 1, "/d/lauf 2026-12-16 02-43-34"},
        {"/d/messung.tar.csv", 1, "/d/messung.tar 2026-12-16 02-43-34.csv"},
        {"/d/lauf.dat", 3, "/d/lauf 2026-12-16 02-43-34 (3).dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRecordFile::DatedName(QString::fromUtf8(c.path), when, c.number),
                  QString::fromUtf8(c.name))
            << c.path;
}

TEST_F(RecordFileTest, SecondRecorderOnTheSameFileIsRefusedAndChangesNothing) {
    TRecordFile first;
    ASSERT_TRUE(first.Open(Path(), true));
    first.Append(Lines(1, 2), 2);
    first.Flush();

    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh);
        TRecordFile second;
        EXPECT_FALSE(second.Open(Path(), fresh));
        EXPECT_EQ(second.error(), TRecordFile::Error::Busy);
        EXPECT_TRUE(second.Refused());
        EXPECT_EQ(second.ErrorText(),
                  QDir::toNativeSeparators(Path()) +
                      QStringLiteral(": wird schon von einem anderen Rekorder dieses Projekts beschrieben"));
        second.Append(Lines(90, 99), 10);
        second.Flush();
        second.Close();
    }
    first.Append(Lines(3, 3), 1);
    first.Close();
    EXPECT_EQ(Content(Path()), Lines(1, 3));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("lauf.dat")});

    // Free again once the first has closed.
    TRecordFile third;
    EXPECT_TRUE(third.Open(Path(), false));
}

TEST_F(RecordFileTest, AnotherProgramHoldingTheFileIsNamed) {
    Write(Path(), "fremd\r\n");
    // flock(1) holds the lock while its child sleeps.
    const std::string path = QFile::encodeName(Path()).toStdString();
    const char* argv[] = {"flock", path.c_str(), "sleep", "30", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawnp(&pid, "flock", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    TRecordFile f;
    bool refused = false;
    for (int i = 0; i < 200 && !refused; ++i) {
        // Appending without a value leaves the file as it is while flock starts.
        refused = !f.Open(Path(), false) && f.error() == TRecordFile::Error::Busy;
        if (!refused) {
            f.Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(f.ErrorText().contains(QStringLiteral("anderen Programm beschrieben (flock, Prozess %1)").arg(pid)))
        << f.ErrorText().toStdString();
    EXPECT_EQ(Content(Path()), "fremd\r\n");
}

TEST_F(RecordFileTest, PipesDevicesAndFoldersAreNeverOpened) {
    const QString fifo = Path("pipe.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {fifo, "ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)"},
        {QStringLiteral("/dev/null"), "ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)"},
        {dir.path(), "ist ein Ordner, keine Datei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TRecordFile f;
        // Opening the pipe for writing would block: this must return.
        EXPECT_FALSE(f.Open(c.path, true));
        EXPECT_EQ(f.error(), TRecordFile::Error::NotRegular);
        EXPECT_TRUE(f.ErrorText().endsWith(QString::fromUtf8(c.says))) << f.ErrorText().toStdString();
        f.Append("1 1\r\n", 1);
        f.Flush();
        f.Close();
    }
}

TEST_F(RecordFileTest, FullDiskKeepsWholeLinesWaitingAndWritesThemInOrderLater) {
    TRecordFile f(TRecordFile::DefaultMaxWaiting, &FillingDisk);
    ASSERT_TRUE(f.Open(Path(), true));
    f.Append(Lines(1, 2), 2);
    f.Flush();
    // Room for line 3 and half of line 4.
    room = static_cast<long long>(Lines(3, 3).size() + 4);
    f.Append(Lines(3, 6), 4);
    f.Flush();
    EXPECT_EQ(Content(Path()), Lines(1, 3)) << "a cut line stays in the file";
    EXPECT_EQ(f.error(), TRecordFile::Error::WriteFailed);
    EXPECT_EQ(f.WaitingLines(), 3);
    EXPECT_EQ(f.ErrorText(), QDir::toNativeSeparators(Path()) +
                                 QStringLiteral(": Schreiben fehlgeschlagen: der Datenträger ist "
                                                "voll (3 Zeilen warten im Speicher)"));
    f.Append(Lines(7, 8), 2);
    f.Flush();
    EXPECT_EQ(Content(Path()), Lines(1, 3));

    room = -1; // space again
    f.Flush();
    EXPECT_EQ(f.error(), TRecordFile::Error::NoError);
    EXPECT_EQ(f.WaitingLines(), 0);
    EXPECT_EQ(Content(Path()), Lines(1, 8));
    f.Close();
    EXPECT_EQ(Content(Path()), Lines(1, 8));
}

TEST_F(RecordFileTest, BeyondTheBoundValuesAreCountedAndTheLossIsToldInTheFile) {
    const std::size_t bound = Lines(1, 4).size();
    TRecordFile f(bound, &FillingDisk);
    ASSERT_TRUE(f.Open(Path(), true));
    room = 0;
    for (int i = 1; i <= 10; ++i) {
        f.Append(Lines(i, i), 1);
        f.Flush();
    }
    EXPECT_EQ(f.WaitingLines(), 4);
    EXPECT_EQ(f.LostValues(), 6);
    EXPECT_TRUE(f.ErrorText().endsWith(QStringLiteral("(4 Zeilen warten im Speicher, 6 Werte verloren)")))
        << f.ErrorText().toStdString();
    EXPECT_LE(f.WaitingBytes(), bound);

    room = -1;
    f.Flush();
    f.Append(Lines(11, 11), 1);
    f.Close();
    const std::string text = Content(Path());
    ASSERT_TRUE(text.starts_with(Lines(1, 4))) << text;
    ASSERT_TRUE(text.ends_with(Lines(11, 11))) << text;
    const std::string loss = text.substr(Lines(1, 4).size(), text.size() - Lines(1, 4).size() - Lines(11, 11).size());
    EXPECT_TRUE(loss.starts_with("--- 6 Werte nicht geschrieben (der Datenträger ist voll), ")) << loss;
    EXPECT_TRUE(loss.ends_with(" ---\r\n")) << loss;
    EXPECT_NE(loss.find(" bis "), std::string::npos) << loss;
}

TEST_F(RecordFileTest, LossIsToldAtCloseEvenWithoutALaterValue) {
    TRecordFile f(Lines(1, 1).size(), &FillingDisk);
    ASSERT_TRUE(f.Open(Path(), true));
    room = 0;
    for (int i = 1; i <= 3; ++i) {
        f.Append(Lines(i, i), 1);
        f.Flush();
    }
    room = -1;
    f.Close();
    const std::string text = Content(Path());
    EXPECT_TRUE(text.starts_with(Lines(1, 1) + "--- 2 Werte nicht geschrieben")) << text;
}

TEST_F(RecordFileTest, LinesThatFailedAtCloseAreWrittenAtTheNextRun) {
    TRecordFile f(TRecordFile::DefaultMaxWaiting, &FillingDisk);
    ASSERT_TRUE(f.Open(Path(), true));
    room = 0;
    f.Append(Lines(1, 2), 2);
    f.Close();
    EXPECT_EQ(f.WaitingLines(), 2);
    EXPECT_EQ(Content(Path()), "");
    room = -1;
    ASSERT_TRUE(f.Open(Path(), false));
    f.Append(Lines(3, 3), 1);
    f.Close();
    EXPECT_EQ(Content(Path()), Lines(1, 3));
}

TEST_F(RecordFileTest, MissingFolderIsRetriedUntilItExists) {
    const QString path = dir.filePath(QStringLiteral("spaeter/lauf.dat"));
    TRecordFile f;
    EXPECT_FALSE(f.Open(path, true));
    EXPECT_EQ(f.error(), TRecordFile::Error::OpenFailed);
    EXPECT_EQ(f.ErrorText(), QDir::toNativeSeparators(path) +
                                 QStringLiteral(": kann nicht angelegt werden: existiert nicht"));
    f.Append(Lines(1, 2), 2);
    f.Flush();
    EXPECT_TRUE(f.ErrorText().endsWith(QStringLiteral("(2 Zeilen warten im Speicher)")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("spaeter")));
    f.Flush();
    EXPECT_EQ(f.error(), TRecordFile::Error::NoError);
    EXPECT_TRUE(f.Created());
    f.Close();
    EXPECT_EQ(Content(path), Lines(1, 2));
}

TEST_F(RecordFileTest, RemovedFileIsMadeAnewAndFollowingLinesAreNotLostInIt) {
    TRecordFile f;
    ASSERT_TRUE(f.Open(Path(), true));
    f.Append(Lines(1, 1), 1);
    f.Flush();
    ASSERT_TRUE(QFile::remove(Path()));
    f.Append(Lines(2, 2), 1);
    f.Flush();
    f.Close();
    EXPECT_EQ(Content(Path()), Lines(2, 2));
}

} // namespace
