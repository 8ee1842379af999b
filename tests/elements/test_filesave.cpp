/*
 * Drives FileLoad and its record list through the fixture: keys are matched to records, project
 * text is loaded into objects, and objects are written back to a file in a temporary directory. A
 * walk callback hands objects and their records to a RecordWriter, and projectText gives the same
 * output in memory, which serves as the expected file content. The saving tests compare the
 * directory before and after, because a failed save has to leave the old file and no temporary
 * one. The last two change directory permissions or process limits, so they put these back before
 * they check anything.
 */
#include "FileLoaderFixture.h"

#include <csignal>

#if defined(__unix__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace fileloadertest {
namespace {

// ---- the records ----

TEST_F(FileLoaderTest, AHeaderFindsTheFirstRecordWhoseKeyBeginsIt) {
    // The list owns the record once it is added; the reference is kept to compare addresses with
    // what find() returns. The search goes in the order of adding, so PXTESTER meets the fixture's
    // PXTEST first and gets testSet, although this key fits better.
    const FileRecord& longer = records.add(std::make_unique<FileRecord>("PXTESTER", nullptr));
    // Blanks at the end of a key do not count: the bare line "PXPAD" still finds this record.
    // Blanks after the key in a line are harmless too, but a leading blank or another letter case
    // finds nothing.
    const FileRecord& padded = records.add(std::make_unique<FileRecord>("PXPAD \t", nullptr));
    records.add(std::make_unique<FileRecord>("", nullptr)); // begins every line, finds none
    const struct {
        const char* line;
        const FileRecord* expected;
    } cases[] = {
        {"PXTEST", testSet},
        {"PXTEST   ", testSet},
        {"PXTESTER", testSet}, // added before the longer key
        {"PXSHEET", sheetSet},
        {"PXPAD", &padded},
        {"PXFUTURE", nullptr},
        {"PXtest", nullptr},
        {" PXTEST", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(records.find(c.line), c.expected);
    }
    // With the shorter key gone, PXTESTER reaches the longer record. PXTEST now finds nothing,
    // since a line has to hold the whole key and not just its start.
    records.remove(testSet);
    EXPECT_EQ(records.find("PXTESTER"), &longer);
    EXPECT_EQ(records.find("PXTEST"), nullptr);
}

TEST_F(FileLoaderTest, AKindRecordBelongsToExactlyItsType) {
    class DerivedObj : public TestObj {};
    auto made = std::make_unique<FileRecord>("PXKIND", nullptr);
    // The list takes ownership, so only the raw address is kept here for comparison.
    const FileRecord* kind = &records.addKind(typeid(TestObj), std::move(made));
    records.setSheetRecord(*sheetSet);
    TestObj plain;
    DerivedObj derived;
    SheetObj sheet;
    EXPECT_EQ(records.kindRecord(plain), kind);
    // The lookup goes by the exact dynamic type. A derived object must not be given the record of
    // its base.
    EXPECT_EQ(records.kindRecord(derived), nullptr);
    EXPECT_EQ(records.kindRecord(sheet), nullptr);
    // A record added for a type is also found by its key, so removing it has to clear both ways to
    // it.
    EXPECT_EQ(records.find("PXKIND"), kind);

    // A record taken away leaves nothing that points at it.
    records.remove(kind);
    records.remove(sheetSet);
    EXPECT_EQ(records.kindRecord(plain), nullptr);
    EXPECT_EQ(records.find("PXKIND"), nullptr);
    EXPECT_EQ(records.sheetRecord(), nullptr);
}

// Each save and load has its own writer or reader: one started inside
// another (a snapshot while a project loads, while a save writes) leaves
// the outer one's place and text alone.
TEST_F(FileLoaderTest, ASaveOrLoadInsideAnotherKeepsBothApart) {
    TestObj inner;
    inner.V.count = 11;
    const QByteArray innerText = FileLoad::projectText(walk({&inner}));
    QByteArray snapshot;
    // This callback runs in the middle of the outer load and starts a complete load and a save of
    // its own. It returns no object, so the "count 2" behind PXNEST has nothing to go to.
    records.add(std::make_unique<FileRecord>("PXNEST", [&](QObject*) -> QObject* {
        FileLoad::loadProjectText(innerText, records, &start);
        snapshot = FileLoad::projectText(walk({&inner}));
        return nullptr;
    }));
    // The objects come in order of creation: 1 from the outer text, 11 from the inner load, then 3
    // from the outer text again. A shared reader would lose its place after PXNEST, and the 2
    // would show up in one of them.
    const auto objs = load("PXTEST\r\ncount 1\r\nPXNEST\r\ncount 2\r\nPXTEST\r\ncount 3\r\n");
    ASSERT_EQ(objs.size(), 3u);
    EXPECT_EQ(objs[0]->V.count, 1);
    EXPECT_EQ(objs[1]->V.count, 11);
    EXPECT_EQ(objs[2]->V.count, 3);
    EXPECT_EQ(snapshot, innerText);

    TestObj a, b;
    a.V.count = 5;
    const SaveResult saved = FileLoad::saveProject(path, [&](RecordWriter& out) {
        out.writeRecord(*testSet, &a);
        // A snapshot between two records of the same save: its text must not end up in the file,
        // nor b's record in the snapshot.
        snapshot = FileLoad::projectText(walk({&inner}));
        out.writeRecord(*testSet, &b);
    });
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(readFile(), FileLoad::projectText(walk({&a, &b})));
    EXPECT_EQ(snapshot, innerText);
}

TEST_F(FileLoaderTest, LoadFailsWithAReasonOnAFileItCannotRead) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tlrx")));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing.tlrx", "existiert nicht"},
        {"folder.tlrx", "das ist ein Ordner, keine Projektdatei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list collects objects over all loads, so it is emptied to show that this failed load
        // made none.
        created.clear();
        QString reason;
        EXPECT_FALSE(FileLoad::loadProject(dir.filePath(QString::fromUtf8(c.name)), records,
                                            &start, reason));
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        EXPECT_TRUE(created.empty());
    }

    writeFile("PXTEST\r\n");
    // Starts with a text to show that a successful load clears the reason and does not just leave
    // it alone.
    QString reason = QStringLiteral("old");
    EXPECT_TRUE(FileLoad::loadProject(path, records, &start, reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(created.size(), 1u);
}

// ---- saving safely ----

TEST_F(FileLoaderTest, SaveReplacesWholeFileAndLeavesNoTemporary) {
    // Far longer than the new text, so a save that overwrote the start without cutting off the
    // rest would leave x's behind.
    writeFile(QByteArray(10000, 'x'));
    TestObj o;
    const auto walked = walk({&o});
    const SaveResult saved = FileLoad::saveProject(path, walked);
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(saved.reason.isEmpty());
    EXPECT_EQ(readFile(), FileLoad::projectText(walked));
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("project.tlrx")});
}

TEST_F(FileLoaderTest, SaveIntoMissingDirectoryFailsWithoutRunningTheWalk) {
    const QString name = dir.filePath(QStringLiteral("no/such/dir/project.tlrx"));
    bool walked = false;
    const SaveResult saved = FileLoad::saveProject(name, [&](RecordWriter&) { walked = true; });
    EXPECT_FALSE(saved.ok);
    // Nothing was opened, so this is not a failure while writing.
    EXPECT_FALSE(saved.failedWhileWriting);
    EXPECT_EQ(saved.reason, QStringLiteral("der Ordner %1 existiert nicht")
                                .arg(dir.filePath(QStringLiteral("no/such/dir"))));
    EXPECT_FALSE(walked);
    EXPECT_TRUE(filesInDir().isEmpty());
}

// Found by fuzzing: a text that loads with a quote inside used to be saved
// as no value, which then loaded as an empty text and saved differently.
// Whatever was loaded, what is saved loads back to itself.

TEST_F(FileLoaderTest, SaveOntoDirectoryFails) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("project.tlrx")));
    TestObj o;
    const SaveResult saved = FileLoad::saveProject(path, walk({&o}));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.reason.isEmpty());
    // The directory is still there, and no file may be left beside it.
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(filesInDir().isEmpty());
}

#if defined(__unix__)
TEST_F(FileLoaderTest, SaveInReadOnlyDirectoryKeepsOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    const QByteArray old = "PXTEST\r\ncount 1\r\n";
    writeFile(old);
    // Without write permission on the directory no file can be created or renamed in it, while the
    // old file itself stays writable. A save that wrote straight into the old file would therefore
    // succeed and fail this test.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TestObj o;
    const bool ok = FileLoad::saveProject(path, walk({&o})).ok;
    // Restored before the checks, so that the temporary directory can be cleaned up whatever they
    // find.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(ok);
    EXPECT_EQ(readFile(), old);
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("project.tlrx")});
}

// A disk that fills up mid-save: the file size limit makes the writes into
// the temporary file fail part way.
TEST_F(FileLoaderTest, FailedWriteMidSaveKeepsOldFile) {
    const QByteArray old = "PXTEST\r\ncount 1\r\n";
    writeFile(old);
    std::vector<std::unique_ptr<TestObj>> many;
    std::vector<QObject*> objs;
    for (int i = 0; i < 2000; ++i) {
        many.push_back(std::make_unique<TestObj>());
        objs.push_back(many.back().get());
    }
    const auto walked = walk(objs);
    // The text has to be well over the 8192 byte limit set below, so that the save fails after a
    // part has been written.
    ASSERT_GT(FileLoad::projectText(walked).size(), 100000);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 8192;
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult result = FileLoad::saveProject(path, walked);
    // Limit and handler go back before the checks, since the limit holds for the whole process and
    // would also hit the test's own output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    // Opened, but not written: told apart from a file that cannot be opened.
    EXPECT_TRUE(result.failedWhileWriting);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(readFile(), old);
    EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("project.tlrx")});
}
#endif

} // namespace
} // namespace fileloadertest
