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
    const TFileRecord& longer = Records.Add(std::make_unique<TFileRecord>("PXTESTER", nullptr));
    const TFileRecord& padded = Records.Add(std::make_unique<TFileRecord>("PXPAD \t", nullptr));
    Records.Add(std::make_unique<TFileRecord>("", nullptr)); // begins every line, finds none
    const struct {
        const char* Line;
        const TFileRecord* Expected;
    } cases[] = {
        {"PXTEST", TestSet},
        {"PXTEST   ", TestSet},
        {"PXTESTER", TestSet}, // added before the longer key
        {"PXSHEET", SheetSet},
        {"PXPAD", &padded},
        {"PXFUTURE", nullptr},
        {"PXtest", nullptr},
        {" PXTEST", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(Records.Find(c.Line), c.Expected);
    }
    Records.Remove(TestSet);
    EXPECT_EQ(Records.Find("PXTESTER"), &longer);
    EXPECT_EQ(Records.Find("PXTEST"), nullptr);
}

TEST_F(FileLoaderTest, AKindRecordBelongsToExactlyItsType) {
    class TDerivedObj : public TTestObj {};
    auto made = std::make_unique<TFileRecord>("PXKIND", nullptr);
    const TFileRecord* kind = &Records.AddKind(typeid(TTestObj), std::move(made));
    Records.SetSheetRecord(*SheetSet);
    TTestObj plain;
    TDerivedObj derived;
    TSheetObj sheet;
    EXPECT_EQ(Records.KindRecord(plain), kind);
    EXPECT_EQ(Records.KindRecord(derived), nullptr);
    EXPECT_EQ(Records.KindRecord(sheet), nullptr);
    EXPECT_EQ(Records.Find("PXKIND"), kind);

    // A record taken away leaves nothing that points at it.
    Records.Remove(kind);
    Records.Remove(SheetSet);
    EXPECT_EQ(Records.KindRecord(plain), nullptr);
    EXPECT_EQ(Records.Find("PXKIND"), nullptr);
    EXPECT_EQ(Records.SheetRecord(), nullptr);
}

// Each save and load has its own writer or reader: one started inside
// another (a snapshot while a project loads, while a save writes) leaves
// the outer one's place and text alone.
TEST_F(FileLoaderTest, ASaveOrLoadInsideAnotherKeepsBothApart) {
    TTestObj inner;
    inner.V.Count = 11;
    const QByteArray innerText = TFileLoad::ProjectText(Walk({&inner}));
    QByteArray snapshot;
    Records.Add(std::make_unique<TFileRecord>("PXNEST", [&](QObject*) -> QObject* {
        TFileLoad::LoadProjectText(innerText, Records, &Start);
        snapshot = TFileLoad::ProjectText(Walk({&inner}));
        return nullptr;
    }));
    const auto objs = Load("PXTEST\r\ncount 1\r\nPXNEST\r\ncount 2\r\nPXTEST\r\ncount 3\r\n");
    ASSERT_EQ(objs.size(), 3u);
    EXPECT_EQ(objs[0]->V.Count, 1);
    EXPECT_EQ(objs[1]->V.Count, 11);
    EXPECT_EQ(objs[2]->V.Count, 3);
    EXPECT_EQ(snapshot, innerText);

    TTestObj a, b;
    a.V.Count = 5;
    const TSaveResult saved = TFileLoad::SaveProject(Path, [&](TRecordWriter& Out) {
        Out.WriteRecord(*TestSet, &a);
        snapshot = TFileLoad::ProjectText(Walk({&inner}));
        Out.WriteRecord(*TestSet, &b);
    });
    ASSERT_TRUE(saved.Ok);
    EXPECT_EQ(ReadFile(), TFileLoad::ProjectText(Walk({&a, &b})));
    EXPECT_EQ(snapshot, innerText);
}

TEST_F(FileLoaderTest, LoadFailsWithAReasonOnAFileItCannotRead) {
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder.tlrx")));
    const struct {
        const char* Name;
        const char* Reason;
    } cases[] = {
        {"missing.tlrx", "existiert nicht"},
        {"folder.tlrx", "das ist ein Ordner, keine Projektdatei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Created.clear();
        QString reason;
        EXPECT_FALSE(TFileLoad::LoadProject(Dir.filePath(QString::fromUtf8(c.Name)), Records,
                                            &Start, reason));
        EXPECT_EQ(reason, QString::fromUtf8(c.Reason));
        EXPECT_TRUE(Created.empty());
    }

    WriteFile("PXTEST\r\n");
    QString reason = QStringLiteral("old");
    EXPECT_TRUE(TFileLoad::LoadProject(Path, Records, &Start, reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(Created.size(), 1u);
}

// ---- saving safely ----

TEST_F(FileLoaderTest, SaveReplacesWholeFileAndLeavesNoTemporary) {
    WriteFile(QByteArray(10000, 'x'));
    TTestObj o;
    const auto walk = Walk({&o});
    const TSaveResult saved = TFileLoad::SaveProject(Path, walk);
    ASSERT_TRUE(saved.Ok);
    EXPECT_TRUE(saved.Reason.isEmpty());
    EXPECT_EQ(ReadFile(), TFileLoad::ProjectText(walk));
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("project.tlrx")});
}

TEST_F(FileLoaderTest, SaveIntoMissingDirectoryFailsWithoutRunningTheWalk) {
    const QString name = Dir.filePath(QStringLiteral("no/such/dir/project.tlrx"));
    bool walked = false;
    const TSaveResult saved = TFileLoad::SaveProject(name, [&](TRecordWriter&) { walked = true; });
    EXPECT_FALSE(saved.Ok);
    EXPECT_FALSE(saved.FailedWhileWriting);
    EXPECT_EQ(saved.Reason, QStringLiteral("der Ordner %1 existiert nicht")
                                .arg(Dir.filePath(QStringLiteral("no/such/dir"))));
    EXPECT_FALSE(walked);
    EXPECT_TRUE(FilesInDir().isEmpty());
}

// Found by fuzzing: a text that loads with a quote inside used to be saved
// as no value, which then loaded as an empty text and saved differently.
// Whatever was loaded, what is saved loads back to itself.

TEST_F(FileLoaderTest, SaveOntoDirectoryFails) {
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("project.tlrx")));
    TTestObj o;
    const TSaveResult saved = TFileLoad::SaveProject(Path, Walk({&o}));
    EXPECT_FALSE(saved.Ok);
    EXPECT_FALSE(saved.Reason.isEmpty());
    EXPECT_TRUE(QFileInfo(Path).isDir());
    EXPECT_TRUE(FilesInDir().isEmpty());
}

#if defined(__unix__)
TEST_F(FileLoaderTest, SaveInReadOnlyDirectoryKeepsOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    const QByteArray old = "PXTEST\r\ncount 1\r\n";
    WriteFile(old);
    QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TTestObj o;
    const bool ok = TFileLoad::SaveProject(Path, Walk({&o})).Ok;
    QFile::setPermissions(Dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(), old);
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("project.tlrx")});
}

// A disk that fills up mid-save: the file size limit makes the writes into
// the temporary file fail part way.
TEST_F(FileLoaderTest, FailedWriteMidSaveKeepsOldFile) {
    const QByteArray old = "PXTEST\r\ncount 1\r\n";
    WriteFile(old);
    std::vector<std::unique_ptr<TTestObj>> many;
    std::vector<QObject*> objs;
    for (int i = 0; i < 2000; ++i) {
        many.push_back(std::make_unique<TTestObj>());
        objs.push_back(many.back().get());
    }
    const auto walk = Walk(objs);
    ASSERT_GT(TFileLoad::ProjectText(walk).size(), 100000);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 8192;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TSaveResult result = TFileLoad::SaveProject(Path, walk);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.Ok);
    // Opened, but not written: told apart from a file that cannot be opened.
    EXPECT_TRUE(result.FailedWhileWriting);
    EXPECT_FALSE(result.Reason.isEmpty());
    EXPECT_EQ(ReadFile(), old);
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("project.tlrx")});
}
#endif

} // namespace
} // namespace fileloadertest
