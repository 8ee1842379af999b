// Projects saved through "Speichern unter" come out byte for byte as this
// program has always written them (the files under data/saved): the example
// projects opened through "Öffnen", and a project holding one of every kind
// added through its button. A record that lost a key, an entry in another
// order or a value written differently shows here, line by line.
#include "AppFixture.h"
#include "EnglishWalk.h"

#include "FileHandling.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

namespace {

QByteArray readAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<std::string> lines(const QByteArray& text) {
    std::vector<std::string> lines;
    for (const QByteArray& l : text.split('\n'))
        lines.push_back(l.toStdString());
    return lines;
}

class SavedFilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        answer = FileHandling::Answer::Discard;
    }
    // Saves through "Speichern unter" and compares with the stored file.
    void expectSavedAs(const char* stored) {
        saveName = dir.filePath(QStringLiteral("gespeichert.tlrx"));
        form->fileHandling->saveProjectAs();
        const QByteArray saved = readAll(saveName);
        const QByteArray expected =
            readAll(QStringLiteral(TELORIX_SAVED "/") + QString::fromUtf8(stored));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(lines(saved), lines(expected));
        EXPECT_EQ(saved, expected);
    }
    QTemporaryDir dir;
};

class ExampleFilesTest : public SavedFilesTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleFilesTest, IsSavedAsBefore) {
    // Beside its pictures, as a user keeps it.
    const QDir examples(QStringLiteral(TELORIX_EXAMPLES));
    for (const QString& f : examples.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(examples.filePath(f), dir.filePath(f)));
    openName = dir.filePath(QString::fromUtf8(GetParam()));
    form->fileHandling->openProject();
    expectSavedAs(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFilesTest,
                         ::testing::Values("anzeigen.tlrx", "demo.tlrx", "demo-en.tlrx", "kessel.tlrx"));

TEST_F(SavedFilesTest, EveryKindAddedThroughItsButtonIsSavedAsBefore) {
    int added = 0;
    for (const AddButton& b : form->addButtons)
        if (b.button->isEnabled()) {
            QTest::mouseClick(b.button, Qt::LeftButton);
            // The format is what counts here, not where each one landed.
            const auto& list = form->sheets.current()->elementList;
            const auto it = std::find_if(list.rbegin(), list.rend(),
                                         [](Element* e) { return !e->isSubElement; });
            (*it)->move(0, 0);
            ++added;
        }
    EXPECT_EQ(added, 12);
    expectSavedAs("arten.tlrx");
}

// The English demo is the German one in English: the same records, keys and
// values in the same order; only what a user reads differs (sheet and
// instrument names, switch captions, the text to send, the recorder's file),
// and none of that is German.
TEST(ExampleFiles, EnglishDemoIsTheDemoInEnglish) {
    const auto fileLines = [](const char* name) {
        return QString::fromUtf8(readAll(QStringLiteral(TELORIX_EXAMPLES "/") + QLatin1String(name)))
            .split(QStringLiteral("\r\n"));
    };
    const QStringList german = fileLines("demo.tlrx"), english = fileLines("demo-en.tlrx");
    ASSERT_GT(german.size(), 100);
    ASSERT_EQ(german.size(), english.size());
    const QStringList read = {"name", "denom", "caption0", "caption1", "caption2", "edittext", "file"};
    int translated = 0;
    for (qsizetype i = 0; i < german.size(); ++i) {
        const QString key = english[i].section(QLatin1Char(' '), 0, 0);
        SCOPED_TRACE(english[i].toStdString());
        EXPECT_EQ(key, german[i].section(QLatin1Char(' '), 0, 0));
        if (!read.contains(key)) {
            EXPECT_EQ(english[i], german[i]);
            continue;
        }
        EXPECT_EQ(leftoverGerman(english[i]), QString());
        translated += english[i] != german[i];
    }
    EXPECT_GT(translated, 20);
}

} // namespace
