#include "PropertyEditorFixture.h"

namespace {

// --- Indexed rows

TEST_F(PropertyEditorTest, IndexedRowsReachTheirArrayElement) {
    std::array<TColorRow*, 3> rows{};
    for (int i = 0; i < 3; ++i)
        rows[i] = Add<TColorRow>(QStringLiteral("Farbe %1").arg(i), ColorAcc(i));
    TTestObj obj;
    Show(obj);
    EXPECT_EQ(rows[0]->Edit()->text(), "$00000000");
    EXPECT_EQ(rows[1]->Edit()->text(), "$000000FF");
    EXPECT_EQ(rows[2]->Edit()->text(), "$0000FF00");

    TypeEnter(rows[2]->Edit(), "$00FF0000");
    EXPECT_EQ(obj.Colors[2], 0xFF0000);
    EXPECT_EQ(obj.Colors[0], clBlack);

    dialogs.Color = [](QColor& C) {
        C = Qt::white;
        return true;
    };
    rows[1]->Button()->click();
    EXPECT_EQ(obj.Colors[1], clWhite);
    EXPECT_EQ(obj.Colors[0], clBlack);
}

// Rows of array elements show for the object on show: when it is shown,
// and when one of its values changes; reading another object changes
// nothing.
TEST_F(PropertyEditorTest, RowsInUseFollowTheObjectOnShow) {
    TPropertyList props("PXTEST", {});
    props.Int("count", QStringLiteral("Anzahl"), CountAcc);
    for (int i = 0; i < 3; ++i)
        props
            .Color(TKey("color" + std::to_string(i)), QStringLiteral("Farbe %1").arg(i),
                   ColorAcc(i))
            .InUse = [i](const QObject* O) { return i < static_cast<const TTestObj*>(O)->Count; };
    props.Line();
    const auto row = [&](int I) { return editor->Rows().at(static_cast<std::size_t>(I)); };
    const auto shown = [&] {
        int n = 0;
        for (int i = 1; i <= 3; ++i)
            n += row(i)->isHidden() ? 0 : 1;
        return n;
    };
    TTestObj many, few;
    few.Count = 1;
    editor->Show(&many, props);
    EXPECT_EQ(shown(), 3);
    int value = 0;
    CountAcc.Get(&few, value); // a save or an undo snapshot reads another object
    EXPECT_EQ(shown(), 3);
    editor->Show(&few, props);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(row(4)->y(), row(1)->y() + row(1)->height());
    TypeEnter(static_cast<TIntField*>(row(0))->Edit(), "2");
    EXPECT_EQ(few.Count, 2);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(row(4)->y(), row(2)->y() + row(2)->height());
    editor->Show(&many, props);
    EXPECT_EQ(shown(), 3);
}

// --- Showing, switching, hiding

TEST_F(PropertyEditorTest, SecondObjectOfTheKindShowsAndTakesItsOwnValues) {
    TPropertyList props("PXTEST", {});
    props.Int("count", QStringLiteral("Anzahl"), CountAcc);
    props.Text("name", QStringLiteral("Name"), NameAcc);
    TTestObj first, second;
    second.Count = 42;
    second.Name = "Zweiter";
    editor->Show(&first, props);
    editor->Show(&second, props);
    EXPECT_EQ(editor->Target(), &second);
    auto* count = static_cast<TIntField*>(editor->Rows().at(0));
    auto* name = static_cast<TTextField*>(editor->Rows().at(1));
    EXPECT_EQ(count->Edit()->text(), "42");
    EXPECT_EQ(name->Edit()->text(), "Zweiter");

    TypeEnter(count->Edit(), "5");
    EXPECT_EQ(second.Count, 5);
    EXPECT_EQ(first.Count, 3);
    EXPECT_EQ(first.Sets, 0);
}

TEST_F(PropertyEditorTest, ShowingAnotherObjectAppliesAHalfEditedRowToTheFirst) {
    TPropertyList props("PXTEST", {});
    props.Int("count", QStringLiteral("Anzahl"), CountAcc);
    TTestObj a, b;
    editor->Show(&a, props);
    ExpectActive();
    auto* count = static_cast<TIntField*>(editor->Rows().at(0));
    count->Edit()->setFocus();
    Type(count->Edit(), "42");
    EXPECT_EQ(a.Count, 3);

    editor->Show(&b, props);
    EXPECT_EQ(a.Count, 42);
    EXPECT_EQ(b.Count, 3);
    EXPECT_EQ(b.Sets, 0);
    EXPECT_EQ(static_cast<TIntField*>(editor->Rows().at(0))->Edit()->text(), "3");
}

// An object that goes while it is on show leaves rows that do nothing.
TEST_F(PropertyEditorTest, AnObjectDeletedOnShowLeavesItsRowsIdle) {
    auto* count = Add<TIntField>(QStringLiteral("Anzahl"), CountAcc);
    auto obj = std::make_unique<TTestObj>();
    Show(*obj);
    obj.reset();
    EXPECT_EQ(editor->Target(), nullptr);
    EXPECT_FALSE(editor->IsShown());
    TypeEnter(count->Edit(), "7"); // must not reach the deleted object
    editor->Refresh();
}

TEST_F(PropertyEditorTest, HideEditorAppliesAHalfEditedRow) {
    auto* count = Add<TIntField>(QStringLiteral("Anzahl"), CountAcc);
    auto* name = Add<TTextField>(QStringLiteral("Name"), NameAcc);
    TTestObj obj;
    Show(obj);
    ExpectActive();
    name->Edit()->setFocus();
    Type(name->Edit(), "Halb");
    count->Edit()->setFocus();
    Type(count->Edit(), "42");
    EXPECT_EQ(obj.Count, 3);

    editor->Hide();
    EXPECT_EQ(obj.Count, 42);
    EXPECT_EQ(obj.Name, "Halb");
    EXPECT_TRUE(StubArea()->isHidden());

    editor->Hide(); // already hidden: nothing happens
    EXPECT_TRUE(StubArea()->isHidden());
}

TEST_F(PropertyEditorTest, WithoutAPropertyAreaTheFormItselfShowsAndHides) {
    TPropertyEditor bare(nullptr, dialogs);
    EXPECT_EQ(bare.Area(), bare.Form());
    EXPECT_TRUE(bare.Form()->isHidden());
    TTestObj obj;
    bare.ShowRows(&obj, {new TIntField(QStringLiteral("Anzahl"), CountAcc)});
    EXPECT_FALSE(bare.Form()->isHidden());
    bare.Hide();
    EXPECT_TRUE(bare.Form()->isHidden());
}

TEST_F(PropertyEditorTest, RefreshEntriesShowsChangedValues) {
    auto* count = Add<TIntField>(QStringLiteral("Anzahl"), CountAcc);
    auto* mode = Add<TChoiceBox>(
        QStringLiteral("Modus"), QStringList{QStringLiteral("a"), QStringLiteral("b")}, ModeAcc);
    editor->Refresh(); // nothing on show yet: must not touch a null object
    TTestObj obj;
    Show(obj);
    obj.Count = 9;
    obj.Mode = 1;
    editor->Refresh();
    EXPECT_EQ(count->Edit()->text(), "9");
    EXPECT_EQ(mode->ComboBox()->currentIndex(), 1);
    EXPECT_EQ(obj.Sets, 0);
}

TEST_F(PropertyEditorTest, RowsNotInUseLeaveNoGap) {
    std::array<bool, 3> used{true, false, false};
    auto* title = Add<TTitleRow>(QStringLiteral("LED"));
    auto* line = Add<TLineRow>();
    auto* count = Add<TIntField>(QStringLiteral("Anzahl Farben"), CountAcc);
    std::array<TColorRow*, 3> colors{};
    for (int i = 0; i < 3; ++i) {
        colors[i] = Add<TColorRow>(QStringLiteral("Leuchtfarbe (=%1)").arg(i + 1), ColorAcc(i));
        colors[i]->InUse = [&used, i](const QObject*) { return used[i]; };
    }
    auto* help = Add<TDescriptionRow>(100, QStringLiteral("Hilfe"));
    TTestObj obj;
    Show(obj);

    EXPECT_EQ(title->y(), 0);
    EXPECT_EQ(line->y(), 40);
    EXPECT_EQ(count->y(), 41);
    EXPECT_EQ(colors[0]->y(), 81);
    EXPECT_EQ(help->y(), 121);
    EXPECT_EQ(editor->Box()->widget()->height(), 221);

    used[2] = true;
    editor->Refresh();
    EXPECT_FALSE(colors[2]->isHidden());
    EXPECT_EQ(colors[2]->y(), 121);
    EXPECT_EQ(help->y(), 161);
    EXPECT_EQ(editor->Box()->widget()->height(), 261);
}

// --- File rows

TEST_F(PropertyEditorTest, FileRowsStoreNamesRelativeToTheProjectFolder) {
    auto* file = Add<TFileField>(QStringLiteral("Dateiname"), FileAcc);
    auto* picture = Add<TPictureFileField>(QStringLiteral("Bilddatei"), FileAcc);
    TTestObj obj;
    Show(obj);

    QString startedIn;
    QString answer;
    auto dialog = [&](const QString& Start, QString& Name) {
        startedIn = Start;
        if (answer.isEmpty()) return false;
        Name = answer;
        return true;
    };
    dialogs.SaveFile = dialog;

    // No project open: the dialog starts in the working folder.
    answer = "/daten/log.csv";
    file->Button()->click();
    EXPECT_EQ(startedIn, QDir::currentPath());
    EXPECT_EQ(obj.FileName, "/daten/log.csv");

    SetProjectFolder(QStringLiteral("/proj/"));
    const struct {
        const char* Chosen;
        const char* Stored;
    } cases[] = {
        {"/proj/log.csv", "log.csv"},
        {"/proj/sub/log.csv", "/proj/sub/log.csv"},
        {"/anders/log.csv", "/anders/log.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        answer = c.Chosen;
        file->Button()->click();
        EXPECT_EQ(startedIn, "/proj/");
        EXPECT_EQ(obj.FileName, c.Stored);
        EXPECT_EQ(file->Edit()->text(), c.Stored);
    }

    answer.clear();
    const int sets = obj.Sets;
    file->Button()->click();
    EXPECT_EQ(obj.Sets, sets);
    EXPECT_EQ(obj.FileName, "/anders/log.csv");

    // Picture rows ask through the picture dialog, not the save dialog.
    dialogs.SaveFile = nullptr;
    dialogs.Picture = dialog;
    answer = "/proj/bild.png";
    picture->Button()->click();
    EXPECT_EQ(obj.FileName, "bild.png");
    EXPECT_EQ(picture->Edit()->text(), "bild.png");

    TypeEnter(file->Edit(), "von Hand.txt");
    EXPECT_EQ(obj.FileName, "von Hand.txt");
}

// --- Project-relative file names

TEST(FilePaths, ExtractFolder) {
    const struct {
        const char* Path;
        const char* Folder;
    } cases[] = {
        {"C:\\Proj\\anlage.tlrx", "C:\\Proj\\"},
        {"/home/u/proj/anlage.tlrx", "/home/u/proj/"},
        {"C:/Proj\\sub/x.csv", "C:/Proj\\sub/"},
        {"C:\\Proj\\x.tar.gz", "C:\\Proj\\"},
        {"C:\\Proj\\.hidden", "C:\\Proj\\"},
        {"anlage.tlrx", ""},                   // no separator
        {"C:\\Proj\\anlage", ""},              // no "."
        {"C:\\Proj\\anlage.", ""},             // ends with its first "."
        {"C:\\a.b\\anlage.tlrx", "C:\\a.b\\"}, // a dot in a folder name does not count
        {"/home/u/.config/x.png", "/home/u/.config/"},
        {"./anlage.tlrx", "./"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ExtractFolder(c.Path), c.Folder);
    }
}

TEST(FilePaths, MakeRelativeAndMakeAbsolute) {
    const QString folder = "C:\\Proj\\";
    const struct {
        const char* Name;
        const char* Relative;
        const char* Absolute;
    } cases[] = {
        {"C:\\Proj\\log.csv", "log.csv", "C:\\Proj\\log.csv"},
        {"D:\\x\\log.csv", "D:\\x\\log.csv", "D:\\x\\log.csv"},
        {"C:\\Proj\\sub\\log.csv", "C:\\Proj\\sub\\log.csv", "C:\\Proj\\sub\\log.csv"},
        {"C:\\proj\\log.csv", "C:\\proj\\log.csv", "C:\\proj\\log.csv"},
        {"log.csv", "log.csv", "C:\\Proj\\log.csv"},
        {"log", "log", "C:\\Proj\\log"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MakeRelative(c.Name, folder), c.Relative);
        EXPECT_EQ(MakeAbsolute(c.Name, folder), c.Absolute);
    }
    // Without a project folder names stay as they are.
    EXPECT_EQ(MakeRelative("C:\\Proj\\log.csv", ""), "C:\\Proj\\log.csv");
    EXPECT_EQ(MakeAbsolute("log.csv", ""), "log.csv");
}

} // namespace
