// What core tells the user, in English: the system's reasons, the file
// errors of reading, saving and recording, and the loss line a recording
// writes. German stays as it was.
#include "EnglishForTest.h"
#include "LeftoverGerman.h"
#include "RecordFile.h"
#include "RegularFile.h"
#include "SafeFile.h"
#include "SystemError.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

namespace {

// A disk without room.
ssize_t fullDisk(int, const void*, std::size_t, off_t) {
    // Behaves like a failing pwrite, whose parameters it shares: it returns -1 and leaves the
    // cause in errno, from which the message "the drive is full" follows.
    errno = ENOSPC;
    return -1;
}

TEST(EnglishCore, SystemReasonsSayWhatHappened) {
    const EnglishForTest english;
    // Without the loaded translation the texts would stay German and each row below would fail for
    // the wrong reason, so the test stops here.
    ASSERT_TRUE(english.loaded);
    const struct {
        int code;
        const char* says;
    } cases[] = {
        {ENOENT, "does not exist"},
        {EACCES, "access denied (no permission)"},
        {EPERM, "access denied (no permission)"},
        {EISDIR, "is a folder, not a file"},
        {ENOSPC, "the drive is full"},
        {EBUSY, "is in use by another program"},
        {EADDRINUSE, "the address or port is already in use"},
        {ENXIO, "the device is not present"},
        {ENOTTY, "is not a serial port"},
        {ECONNREFUSED, "the other side refused the connection"},
        {ETIMEDOUT, "the other side does not answer (timeout)"},
        {0, "unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(systemErrorText(c.code).toStdString(), c.says);
    }
    EXPECT_EQ(notRegularText(false).toStdString(), "is not a regular file (a pipe or a device)");
    EXPECT_EQ(notRegularText(true).toStdString(), "is a folder, not a file");
    // Numbers without words of ours keep the system's name.
    EXPECT_TRUE(systemErrorText(EDOM).startsWith(QStringLiteral("system error %1 (").arg(EDOM)))
        << systemErrorText(EDOM).toStdString();
}

TEST(EnglishCore, NoSystemReasonIsLeftInGerman) {
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    // Walking through the numbers instead of a list also catches a reason that was given German
    // words but no translation.
    for (int code = 0; code < 134; ++code) {
        const QString text = systemErrorText(code);
        EXPECT_TRUE(leftoverGerman(text).isEmpty()) << code << ": " << text.toStdString();
    }
}

TEST(EnglishCore, GermanIsTheSourceWithoutATranslation) {
    // The German checks have to come before the translation object is created, since it changes
    // the language from then on.
    EXPECT_EQ(systemErrorText(ENOENT).toStdString(), "existiert nicht");
    // Sixteen characters take in the word, the number 33 and the blank after it; the system's own
    // wording follows and is left out.
    EXPECT_EQ(systemErrorText(EDOM).left(16).toStdString(), "Systemfehler 33 ");
    const EnglishForTest english;
    EXPECT_EQ(systemErrorText(ENOENT).toStdString(), "does not exist");
}

TEST(EnglishCore, ReadingAndSavingNameTheReason) {
    const EnglishForTest english;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("big.bin"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    // Closing writes out what QFile still buffers, so the file really has its 100 bytes when the
    // last row reads it with a limit of 10.
    f.close();

    const struct {
        QString path;
        qint64 maxBytes;
        const char* says;
    } reads[] = {
        {dir.filePath(QStringLiteral("missing.tlrx")), 1000, "does not exist"},
        {dir.path(), 1000, "is a folder, not a file"},
        {QStringLiteral("/dev/null"), 1000, "is not a regular file (a pipe or a device)"},
        {big, 10, "the file is too large"},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray data;
        QString reason;
        // The third row shows that a device is refused as well, although /dev/null could be opened
        // and read.
        EXPECT_FALSE(readRegularFile(c.path, data, reason, c.maxBytes));
        EXPECT_EQ(reason.toStdString(), c.says);
    }

    SafeFile save;
    // A folder is refused when opening, before any data has been handed over for saving.
    EXPECT_FALSE(save.open(dir.path()));
    EXPECT_EQ(save.reason().toStdString(), "is a folder, not a file");
}

TEST(EnglishCore, RecordingErrorsNameTheFileAndWhatWaits) {
    const EnglishForTest english;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("run.dat"));
    // The messages show the path with the platform's separators, so the expected text has to be
    // built the same way.
    const QString shown = QDir::toNativeSeparators(path);

    RecordFile first;
    ASSERT_TRUE(first.open(path, true));
    RecordFile second;
    // The path belongs to the first file for as long as that is open. Closing it below releases
    // the path, so the next recorder can open it.
    EXPECT_FALSE(second.open(path, false));
    EXPECT_EQ(second.errorText(), shown + QStringLiteral(": already being written by another recorder of this project"));
    first.close();

    // Two lines fit in memory, the rest is counted as lost.
    RecordFile full(10, &fullDisk);
    ASSERT_TRUE(full.open(path, true));
    // The line has 5 bytes, so the limit of 10 has room for two. The second argument is the number
    // of values in the line, which is what the loss count adds up.
    full.append("1 1\r\n", 1);
    full.flush();
    // The failed flush keeps the line in memory for a later attempt, so it counts as waiting and
    // not as lost.
    EXPECT_EQ(full.errorText(), shown + QStringLiteral(": writing failed: the drive is full (1 line waiting in memory)"));
    // One line is already waiting. The first of these four fills the 10 bytes, the other three
    // find no room and are counted: 2 lines waiting, 3 values lost.
    for (int i = 0; i < 4; ++i)
        full.append("2 2\r\n", 1);
    full.flush();
    EXPECT_EQ(full.errorText(),
              shown + QStringLiteral(": writing failed: the drive is full (2 lines waiting in memory, 3 values lost)"));
    const QString text = full.errorText();
    EXPECT_TRUE(leftoverGerman(text).isEmpty()) << text.toStdString();
}

// The words around the reason follow the language, including singular and plural, while the date
// keeps its day.month.year form in both.
TEST(EnglishCore, LossLineFollowsTheLanguageAndGermanStaysAsItWas) {
    const QDateTime from(QDate(2026, 12, 16), QTime(2, 43, 34));
    const QDateTime to(QDate(2026, 12, 16), QTime(2, 44, 0));
    const struct {
        bool english;
        int64_t values;
        const char* reason;
        const char* line;
    } cases[] = {
        {false, 1, "der Datenträger ist voll",
         "--- 1 Wert nicht geschrieben (der Datenträger ist voll), 16.12.2026 02:43:34 bis 16.12.2026 02:44:00 ---\r\n"},
        {false, 12, "der Datenträger ist voll",
         "--- 12 Werte nicht geschrieben (der Datenträger ist voll), 16.12.2026 02:43:34 bis 16.12.2026 02:44:00 "
         "---\r\n"},
        {true, 1, "the drive is full",
         "--- 1 value not written (the drive is full), 16.12.2026 02:43:34 to 16.12.2026 02:44:00 ---\r\n"},
        {true, 12, "the drive is full",
         "--- 12 values not written (the drive is full), 16.12.2026 02:43:34 to 16.12.2026 02:44:00 ---\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Created only for the English rows and destroyed at the end of each pass, so a row does
        // not inherit the language of the one before.
        std::optional<EnglishForTest> english;
        if (c.english)
            english.emplace();
        // The reason is inserted as it was passed in, which is why each row brings it in its own
        // language.
        EXPECT_EQ(RecordFile::lossLine(c.values, QString::fromUtf8(c.reason), from, to), c.line);
    }
}

} // namespace
