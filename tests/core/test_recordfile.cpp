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

// POSIX leaves declaring this to the program; it hands the spawned flock the test's own
// environment.
extern char** environ;

namespace {

// A disk that takes Room more bytes, then is full.
std::atomic<long long> room{-1};
// Has the signature of pwrite and is given to RecordFile in its place. A negative room passes
// everything through, 0 fails, and a positive room takes at most that many bytes. With room at 12,
// a 32-byte call writes 12 bytes and the next one gets ENOSPC.
ssize_t fillingDisk(int fd, const void* data, std::size_t size, off_t offset) {
    const long long r = room.load();
    if (r < 0)
        return ::pwrite(fd, data, size, offset);
    if (r == 0) {
        errno = ENOSPC;
        return -1;
    }
    // Writes part of the data and reports success for it, as pwrite does when space runs out
    // midway. This is what leaves a cut line behind.
    const std::size_t n = std::min<std::size_t>(size, static_cast<std::size_t>(r));
    const ssize_t done = ::pwrite(fd, data, n, offset);
    // Only bytes really written use up room; a result of -1 would otherwise raise it.
    if (done > 0)
        room -= done;
    return done;
}

std::string lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i)
        s += std::to_string(i) + " " + std::to_string(i * 1000 + 7) + "\r\n";
    return s;
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // room is global and outlives a test. A 0 left over would make the next test that uses
        // fillingDisk start on a full disk.
        room = -1;
    }
    void TearDown() override { room = -1; }

    QString path(const char* name = "lauf.dat") const { return dir.filePath(QString::fromUtf8(name)); }
    // Reads the bytes as they are, line ends included. A file that can't be opened gives
    // "<missing>", so it can't be mistaken for an empty one.
    static std::string content(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    // Replaces whatever the file held. A failing ASSERT leaves only this helper, and the calling
    // test goes on.
    static void write(const QString& path, const std::string& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // Names of the plain files in the folder, sorted, so a copy moved aside by mistake shows up.
    // Hidden files are not listed.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(RecordFileTest, LinesAreInTheFileAfterEveryFlushNotOnlyAtClose) {
    RecordFile f;
    ASSERT_TRUE(f.open(path(), true));
    EXPECT_TRUE(f.created());
    f.append(lines(1, 3), 3);
    f.flush();
    // Read through a second handle while f is still open, so the lines must have left the
    // recorder's own memory by now.
    EXPECT_EQ(content(path()), lines(1, 3));
    f.append(lines(4, 5), 2);
    f.flush();
    EXPECT_EQ(content(path()), lines(1, 5));
    f.close();
    EXPECT_EQ(content(path()), lines(1, 5));
    EXPECT_EQ(f.error(), RecordFile::Error::NoError);
}

TEST_F(RecordFileTest, FreshFileMovesAnEarlierRecordingAsideWithItsDate) {
    write(path(), "alt\r\n");
    // The earlier recording's own time names it.
    const QDateTime when(QDate(2026, 12, 16), QTime(2, 43, 34));
    // Access time first, then modification time. The QDateTime is local, so the 02-43-34 expected
    // in the file name is local time too.
    const utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(path()).constData(), &times), 0);

    RecordFile f;
    ASSERT_TRUE(f.open(path(), true));
    f.append(lines(1, 1), 1);
    f.close();
    EXPECT_EQ(content(path()), lines(1, 1));
    EXPECT_EQ(QFileInfo(f.movedTo()).fileName(), QStringLiteral("lauf 2026-12-16 02-43-34.dat"));
    EXPECT_EQ(content(f.movedTo()), "alt\r\n");

    // The same again within that second: the first copy is not replaced.
    write(path(), "zweiter\r\n");
    ASSERT_EQ(::utime(QFile::encodeName(path()).constData(), &times), 0);
    // The file has the same time as the first one, so its dated name is already taken and the
    // number 2 is added. movedTo() now tells of this latest move.
    ASSERT_TRUE(f.open(path(), true));
    f.close();
    EXPECT_EQ(QFileInfo(f.movedTo()).fileName(), QStringLiteral("lauf 2026-12-16 02-43-34 (2).dat"));
    EXPECT_EQ(content(dir.filePath(QStringLiteral("lauf 2026-12-16 02-43-34.dat"))), "alt\r\n");
    EXPECT_EQ(content(f.movedTo()), "zweiter\r\n");
}

TEST_F(RecordFileTest, EmptyFileIsReusedAndAppendingKeepsWhatIsThere) {
    write(path(), "");
    RecordFile f;
    ASSERT_TRUE(f.open(path(), true));
    // An empty file holds no recording worth keeping, so even a fresh open leaves it in place and
    // moves nothing.
    EXPECT_TRUE(f.movedTo().isEmpty());
    f.append(lines(1, 1), 1);
    f.close();
    ASSERT_TRUE(f.open(path(), false));
    f.append(lines(2, 2), 1);
    f.close();
    EXPECT_EQ(content(path()), lines(1, 2));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("lauf.dat")});
}

TEST_F(RecordFileTest, AppendingAfterACutLineStartsOnANewLine) {
    write(path(), "1 1\r\n2 2");
    RecordFile f;
    ASSERT_TRUE(f.open(path(), false));
    // The file ends in "2 2" without a line end. Appended directly, the text would read "2 23 3",
    // so a line end has to come first.
    f.append("3 3\r\n", 1);
    f.close();
    EXPECT_EQ(content(path()), "1 1\r\n2 2\r\n3 3\r\n");
}

// Number 1 adds no suffix, higher ones add " (3)" and the like. The date goes before the last dot
// only, so "messung.tar.csv" keeps "messung.tar" together, and a name without a dot gets the date
// at its end.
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
        EXPECT_EQ(RecordFile::datedName(QString::fromUtf8(c.path), when, c.number),
                  QString::fromUtf8(c.name))
            << c.path;
}

TEST_F(RecordFileTest, SecondRecorderOnTheSameFileIsRefusedAndChangesNothing) {
    RecordFile first;
    ASSERT_TRUE(first.open(path(), true));
    first.append(lines(1, 2), 2);
    first.flush();

    // A fresh open could move the file aside and an appending one could write into it, so both
    // must be refused while the first recorder holds it.
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh);
        RecordFile second;
        EXPECT_FALSE(second.open(path(), fresh));
        EXPECT_EQ(second.error(), RecordFile::Error::Busy);
        EXPECT_TRUE(second.refused());
        EXPECT_EQ(second.errorText(),
                  QDir::toNativeSeparators(path()) +
                      QStringLiteral(": wird schon von einem anderen Rekorder dieses Projekts beschrieben"));
        second.append(lines(90, 99), 10);
        second.flush();
        second.close();
    }
    first.append(lines(3, 3), 1);
    first.close();
    EXPECT_EQ(content(path()), lines(1, 3));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("lauf.dat")});

    // Free again once the first has closed.
    RecordFile third;
    EXPECT_TRUE(third.open(path(), false));
}

TEST_F(RecordFileTest, AnotherProgramHoldingTheFileIsNamed) {
    write(path(), "fremd\r\n");
    // flock(1) holds the lock while its child sleeps.
    const std::string lockedPath = QFile::encodeName(path()).toStdString();
    const char* argv[] = {"flock", lockedPath.c_str(), "sleep", "30", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawnp(&pid, "flock", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    RecordFile f;
    bool refused = false;
    // The child needs a moment to start and take its lock, so this tries up to 200 times with 10
    // ms between, about two seconds.
    for (int i = 0; i < 200 && !refused; ++i) {
        // Appending without a value leaves the file as it is while flock starts.
        refused = !f.open(path(), false) && f.error() == RecordFile::Error::Busy;
        if (!refused) {
            // An open that succeeded holds the file itself, so it has to be given up before flock
            // can get its lock.
            f.close();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    // Checked only after the child was ended and collected, because a failing ASSERT leaves the
    // test at once.
    ASSERT_TRUE(refused);
    EXPECT_TRUE(f.errorText().contains(QStringLiteral("anderen Programm beschrieben (flock, Prozess %1)").arg(pid)))
        << f.errorText().toStdString();
    EXPECT_EQ(content(path()), "fremd\r\n");
}

TEST_F(RecordFileTest, PipesDevicesAndFoldersAreNeverOpened) {
    const QString fifo = path("pipe.dat");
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
        RecordFile f;
        // Opening the pipe for writing would block: this must return.
        EXPECT_FALSE(f.open(c.path, true));
        EXPECT_EQ(f.error(), RecordFile::Error::NotRegular);
        EXPECT_TRUE(f.errorText().endsWith(QString::fromUtf8(c.says))) << f.errorText().toStdString();
        f.append("1 1\r\n", 1);
        // After a failed open a flush may try to open again, as the missing folder test shows.
        // Here it must return as well, not block on the pipe.
        f.flush();
        f.close();
    }
}

TEST_F(RecordFileTest, FullDiskKeepsWholeLinesWaitingAndWritesThemInOrderLater) {
    RecordFile f(RecordFile::defaultMaxWaiting, &fillingDisk);
    ASSERT_TRUE(f.open(path(), true));
    f.append(lines(1, 2), 2);
    f.flush();
    // Room for line 3 and half of line 4.
    room = static_cast<long long>(lines(3, 3).size() + 4);
    f.append(lines(3, 6), 4);
    f.flush();
    EXPECT_EQ(content(path()), lines(1, 3)) << "a cut line stays in the file";
    EXPECT_EQ(f.error(), RecordFile::Error::WriteFailed);
    EXPECT_EQ(f.waitingLines(), 3);
    EXPECT_EQ(f.errorText(), QDir::toNativeSeparators(path()) +
                                 QStringLiteral(": Schreiben fehlgeschlagen: der Datenträger ist "
                                                "voll (3 Zeilen warten im Speicher)"));
    f.append(lines(7, 8), 2);
    f.flush();
    EXPECT_EQ(content(path()), lines(1, 3));

    room = -1; // space again
    f.flush();
    EXPECT_EQ(f.error(), RecordFile::Error::NoError);
    EXPECT_EQ(f.waitingLines(), 0);
    EXPECT_EQ(content(path()), lines(1, 8));
    f.close();
    EXPECT_EQ(content(path()), lines(1, 8));
}

TEST_F(RecordFileTest, BeyondTheBoundValuesAreCountedAndTheLossIsToldInTheFile) {
    // Four lines of 8 bytes make a bound of 32.
    const std::size_t bound = lines(1, 4).size();
    RecordFile f(bound, &fillingDisk);
    ASSERT_TRUE(f.open(path(), true));
    room = 0;
    for (int i = 1; i <= 10; ++i) {
        f.append(lines(i, i), 1);
        f.flush();
    }
    EXPECT_EQ(f.waitingLines(), 4);
    EXPECT_EQ(f.lostValues(), 6);
    EXPECT_TRUE(f.errorText().endsWith(QStringLiteral("(4 Zeilen warten im Speicher, 6 Werte verloren)")))
        << f.errorText().toStdString();
    EXPECT_LE(f.waitingBytes(), bound);

    room = -1;
    f.flush();
    f.append(lines(11, 11), 1);
    f.close();
    const std::string text = content(path());
    ASSERT_TRUE(text.starts_with(lines(1, 4))) << text;
    ASSERT_TRUE(text.ends_with(lines(11, 11))) << text;
    const std::string loss = text.substr(lines(1, 4).size(), text.size() - lines(1, 4).size() - lines(11, 11).size());
    EXPECT_TRUE(loss.starts_with("--- 6 Werte nicht geschrieben (der Datenträger ist voll), ")) << loss;
    EXPECT_TRUE(loss.ends_with(" ---\r\n")) << loss;
    EXPECT_NE(loss.find(" bis "), std::string::npos) << loss;
}

TEST_F(RecordFileTest, LossIsToldAtCloseEvenWithoutALaterValue) {
    RecordFile f(lines(1, 1).size(), &fillingDisk);
    ASSERT_TRUE(f.open(path(), true));
    room = 0;
    for (int i = 1; i <= 3; ++i) {
        f.append(lines(i, i), 1);
        f.flush();
    }
    room = -1;
    // No further append follows, so close itself must write the waiting line and then the note.
    f.close();
    const std::string text = content(path());
    EXPECT_TRUE(text.starts_with(lines(1, 1) + "--- 2 Werte nicht geschrieben")) << text;
}

TEST_F(RecordFileTest, LinesThatFailedAtCloseAreWrittenAtTheNextRun) {
    RecordFile f(RecordFile::defaultMaxWaiting, &fillingDisk);
    ASSERT_TRUE(f.open(path(), true));
    room = 0;
    f.append(lines(1, 2), 2);
    f.close();
    // Closing on a full disk doesn't drop the lines; the object holds them past close.
    EXPECT_EQ(f.waitingLines(), 2);
    EXPECT_EQ(content(path()), "");
    room = -1;
    ASSERT_TRUE(f.open(path(), false));
    f.append(lines(3, 3), 1);
    f.close();
    EXPECT_EQ(content(path()), lines(1, 3));
}

TEST_F(RecordFileTest, MissingFolderIsRetriedUntilItExists) {
    const QString path = dir.filePath(QStringLiteral("spaeter/lauf.dat"));
    RecordFile f;
    EXPECT_FALSE(f.open(path, true));
    EXPECT_EQ(f.error(), RecordFile::Error::OpenFailed);
    EXPECT_EQ(f.errorText(), QDir::toNativeSeparators(path) +
                                 QStringLiteral(": kann nicht angelegt werden: existiert nicht"));
    // Lines are accepted although the open failed; they wait like those of a full disk.
    f.append(lines(1, 2), 2);
    f.flush();
    EXPECT_TRUE(f.errorText().endsWith(QStringLiteral("(2 Zeilen warten im Speicher)")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("spaeter")));
    // flush repeats the failed open by itself. The caller doesn't call open again once the folder
    // exists.
    f.flush();
    EXPECT_EQ(f.error(), RecordFile::Error::NoError);
    EXPECT_TRUE(f.created());
    f.close();
    EXPECT_EQ(content(path), lines(1, 2));
}

TEST_F(RecordFileTest, RemovedFileIsMadeAnewAndFollowingLinesAreNotLostInIt) {
    RecordFile f;
    ASSERT_TRUE(f.open(path(), true));
    f.append(lines(1, 1), 1);
    f.flush();
    ASSERT_TRUE(QFile::remove(path()));
    f.append(lines(2, 2), 1);
    f.flush();
    f.close();
    EXPECT_EQ(content(path()), lines(2, 2));
}

} // namespace
