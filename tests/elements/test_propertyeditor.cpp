/*
 * Checks how PropertyEditor ties its rows to the object on show, and the helpers that shorten and
 * complete file names. Rows read and write through accessors; showing an object fills them, and a
 * finished edit, a click or a dialog result goes back through the setter. TestObj counts setter
 * calls in sets, which lets the tests tell a mere display from a write. Dialogs are replaced by
 * callbacks that return true for a confirmed choice, so no window waits for the user. Switching or
 * hiding has to apply a pending edit while the old object is still the target.
 */
#include "PropertyEditorFixture.h"

namespace {

// --- Indexed rows

TEST_F(PropertyEditorTest, IndexedRowsReachTheirArrayElement) {
    // The accessors differ only in their index, so a mix-up of elements would show as a wrong text
    // here or as a write to a neighbour below.
    std::array<ColorRow*, 3> rows{};
    for (int i = 0; i < 3; ++i)
        rows[i] = add<ColorRow>(QStringLiteral("Farbe %1").arg(i), colorAcc(i));
    TestObj obj;
    showFor(obj);
    EXPECT_EQ(rows[0]->edit()->text(), "$00000000");
    EXPECT_EQ(rows[1]->edit()->text(), "$000000FF");
    EXPECT_EQ(rows[2]->edit()->text(), "$0000FF00");

    // Colours keep blue in the highest of the three bytes and red in the lowest, so this text is
    // pure blue and is stored as 0xFF0000.
    typeEnter(rows[2]->edit(), "$00FF0000");
    EXPECT_EQ(obj.colors[2], 0xFF0000);
    EXPECT_EQ(obj.colors[0], clBlack);

    // Stands in for the colour dialog: it gets the current colour by reference, replaces it and
    // confirms.
    dialogs.color = [](QColor& C) {
        C = Qt::white;
        return true;
    };
    rows[1]->button()->click();
    EXPECT_EQ(obj.colors[1], clWhite);
    EXPECT_EQ(obj.colors[0], clBlack);
}

// Rows of array elements show for the object on show: when it is shown,
// and when one of its values changes; reading another object changes
// nothing.
TEST_F(PropertyEditorTest, RowsInUseFollowTheObjectOnShow) {
    // The list yields five rows: the count at index 0, the colours at 1 to 3 and the line at 4.
    // The lambdas below rely on these positions.
    PropertyList props("PXTEST", {});
    props.integer("count", QStringLiteral("Anzahl"), countAcc);
    for (int i = 0; i < 3; ++i)
        props
            .color(Key("color" + std::to_string(i)), QStringLiteral("Farbe %1").arg(i),
                   colorAcc(i))
            .inUse = [i](const QObject* O) { return i < static_cast<const TestObj*>(O)->count; };
    // The line is the marker for the layout: its position shows whether hidden colour rows above
    // it still take up space.
    props.line();
    // Looked up anew on each call, because every showFor makes new rows and a kept pointer would
    // refer to the old listing.
    const auto row = [&](int I) { return editor->rows().at(static_cast<std::size_t>(I)); };
    const auto shown = [&] {
        int n = 0;
        // Asks isHidden() and not isVisible(), as the latter would also depend on whether the
        // parents are on screen.
        for (int i = 1; i <= 3; ++i)
            n += row(i)->isHidden() ? 0 : 1;
        return n;
    };
    TestObj many, few;
    few.count = 1;
    editor->showFor(&many, props);
    EXPECT_EQ(shown(), 3);
    int value = 0;
    // few holds 1, so if use followed the last value read, and not the object on show, the number
    // of colour rows would drop from 3 to 1 here.
    countAcc.get(&few, value); // a save or an undo snapshot reads another object
    EXPECT_EQ(shown(), 3);
    editor->showFor(&few, props);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(row(4)->y(), row(1)->y() + row(1)->height());
    // The change comes through a row of the same listing: count goes from 1 to 2, use is worked
    // out again, and the line moves down below the second colour row.
    typeEnter(static_cast<IntField*>(row(0))->edit(), "2");
    EXPECT_EQ(few.count, 2);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(row(4)->y(), row(2)->y() + row(2)->height());
    editor->showFor(&many, props);
    EXPECT_EQ(shown(), 3);
}

// --- Showing, switching, hiding

TEST_F(PropertyEditorTest, SecondObjectOfTheKindShowsAndTakesItsOwnValues) {
    PropertyList props("PXTEST", {});
    props.integer("count", QStringLiteral("Anzahl"), countAcc);
    props.text("name", QStringLiteral("Name"), nameAcc);
    TestObj first, second;
    second.count = 42;
    second.name = "Zweiter";
    editor->showFor(&first, props);
    editor->showFor(&second, props);
    EXPECT_EQ(editor->target(), &second);
    // Fetched after the second showFor, since that call replaced the rows made for the first
    // object. The casts rely on the order of declaration above.
    auto* count = static_cast<IntField*>(editor->rows().at(0));
    auto* name = static_cast<TextField*>(editor->rows().at(1));
    EXPECT_EQ(count->edit()->text(), "42");
    EXPECT_EQ(name->edit()->text(), "Zweiter");

    typeEnter(count->edit(), "5");
    EXPECT_EQ(second.count, 5);
    // The first object keeps its default count of 3, and no setter was called on it, neither by
    // the switch nor by the edit.
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(first.sets, 0);
}

TEST_F(PropertyEditorTest, ShowingAnotherObjectAppliesAHalfEditedRowToTheFirst) {
    PropertyList props("PXTEST", {});
    props.integer("count", QStringLiteral("Anzahl"), countAcc);
    TestObj a, b;
    editor->showFor(&a, props);
    // Qt gives the keyboard focus only to widgets in an active window, and the edit has to own it
    // for its text to count as pending.
    expectActive();
    auto* count = static_cast<IntField*>(editor->rows().at(0));
    count->edit()->setFocus();
    // Typed without Enter and still focused, so the object has not got the value yet.
    type(count->edit(), "42");
    EXPECT_EQ(a.count, 3);

    // The pending 42 has to reach a before the target changes. Applied any later it would land in
    // b, whose count must stay 3.
    editor->showFor(&b, props);
    EXPECT_EQ(a.count, 42);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.sets, 0);
    EXPECT_EQ(static_cast<IntField*>(editor->rows().at(0))->edit()->text(), "3");
}

// An object that goes while it is on show leaves rows that do nothing.
TEST_F(PropertyEditorTest, AnObjectDeletedOnShowLeavesItsRowsIdle) {
    auto* count = add<IntField>(QStringLiteral("Anzahl"), countAcc);
    auto obj = std::make_unique<TestObj>();
    showFor(*obj);
    // Destroyed behind the editor's back, without hiding or switching first. The target has to
    // turn null by itself, and both the edit and the refresh below have to cope with that.
    obj.reset();
    EXPECT_EQ(editor->target(), nullptr);
    EXPECT_FALSE(editor->isShown());
    typeEnter(count->edit(), "7"); // must not reach the deleted object
    editor->refresh();
}

TEST_F(PropertyEditorTest, HideEditorAppliesAHalfEditedRow) {
    auto* count = add<IntField>(QStringLiteral("Anzahl"), countAcc);
    auto* name = add<TextField>(QStringLiteral("Name"), nameAcc);
    TestObj obj;
    showFor(obj);
    expectActive();
    name->edit()->setFocus();
    type(name->edit(), "Halb");
    // Taking the focus away already finishes the name edit. The count is thus the one edit still
    // open when the rows are hidden.
    count->edit()->setFocus();
    type(count->edit(), "42");
    EXPECT_EQ(obj.count, 3);

    editor->hideRows();
    EXPECT_EQ(obj.count, 42);
    EXPECT_EQ(obj.name, "Halb");
    EXPECT_TRUE(stubArea()->isHidden());

    editor->hideRows(); // already hidden: nothing happens
    EXPECT_TRUE(stubArea()->isHidden());
}

TEST_F(PropertyEditorTest, WithoutAPropertyAreaTheFormItselfShowsAndHides) {
    // With no area given, area() falls back to the form, so showing and hiding act on the form
    // itself.
    PropertyEditor bare(nullptr, dialogs);
    EXPECT_EQ(bare.area(), bare.form());
    EXPECT_TRUE(bare.form()->isHidden());
    TestObj obj;
    bare.showRows(&obj, {new IntField(QStringLiteral("Anzahl"), countAcc)});
    EXPECT_FALSE(bare.form()->isHidden());
    bare.hideRows();
    EXPECT_TRUE(bare.form()->isHidden());
}

TEST_F(PropertyEditorTest, RefreshEntriesShowsChangedValues) {
    auto* count = add<IntField>(QStringLiteral("Anzahl"), countAcc);
    auto* mode = add<ChoiceBox>(
        QStringLiteral("Modus"), QStringList{QStringLiteral("a"), QStringLiteral("b")}, modeAcc);
    editor->refresh(); // nothing on show yet: must not touch a null object
    TestObj obj;
    showFor(obj);
    // Changed directly and not through the accessors, so the rows know nothing of it until
    // refresh() reads the object again.
    obj.count = 9;
    obj.mode = 1;
    editor->refresh();
    EXPECT_EQ(count->edit()->text(), "9");
    EXPECT_EQ(mode->comboBox()->currentIndex(), 1);
    // Filling controls from code must not look like user input. A change signal from the combo box
    // that reached the setter would raise this counter.
    EXPECT_EQ(obj.sets, 0);
}

TEST_F(PropertyEditorTest, RowsNotInUseLeaveNoGap) {
    std::array<bool, 3> used{true, false, false};
    auto* title = add<TitleRow>(QStringLiteral("LED"));
    auto* line = add<LineRow>();
    auto* count = add<IntField>(QStringLiteral("Anzahl Farben"), countAcc);
    std::array<ColorRow*, 3> colors{};
    for (int i = 0; i < 3; ++i) {
        colors[i] = add<ColorRow>(QStringLiteral("Leuchtfarbe (=%1)").arg(i + 1), colorAcc(i));
        // Holds the array by reference, so the test can switch rows on later; use is asked again
        // at each layout.
        colors[i]->inUse = [&used, i](const QObject*) { return used[i]; };
    }
    auto* help = add<DescriptionRow>(100, QStringLiteral("Hilfe"));
    TestObj obj;
    showFor(obj);

    EXPECT_EQ(title->y(), 0);
    EXPECT_EQ(line->y(), 40);
    EXPECT_EQ(count->y(), 41);
    EXPECT_EQ(colors[0]->y(), 81);
    EXPECT_EQ(help->y(), 121);
    EXPECT_EQ(editor->box()->widget()->height(), 221);

    // The third colour moves up right behind the first, as the second stays out. Its 40 push the
    // help from 121 to 161 and the box to 261.
    used[2] = true;
    editor->refresh();
    EXPECT_FALSE(colors[2]->isHidden());
    EXPECT_EQ(colors[2]->y(), 121);
    EXPECT_EQ(help->y(), 161);
    EXPECT_EQ(editor->box()->widget()->height(), 261);
}

// --- File rows

TEST_F(PropertyEditorTest, FileRowsStoreNamesRelativeToTheProjectFolder) {
    // Both rows are bound to the same property, so either one changes obj.fileName.
    auto* file = add<FileField>(QStringLiteral("Dateiname"), fileAcc);
    auto* picture = add<PictureFileField>(QStringLiteral("Bilddatei"), fileAcc);
    TestObj obj;
    showFor(obj);

    QString startedIn;
    QString answer;
    auto dialog = [&](const QString& start, QString& name) {
        startedIn = start;
        if (answer.isEmpty()) return false;
        name = answer;
        return true;
    };
    dialogs.saveFile = dialog;

    // No project open: the dialog starts in the working folder.
    answer = "/daten/log.csv";
    file->button()->click();
    EXPECT_EQ(startedIn, QDir::currentPath());
    EXPECT_EQ(obj.fileName, "/daten/log.csv");

    // The folder ends with its separator, so taking it off the front leaves a bare file name.
    project->folder = QStringLiteral("/proj/");
    const struct {
        const char* chosen;
        const char* stored;
    } cases[] = {
        {"/proj/log.csv", "log.csv"},
        {"/proj/sub/log.csv", "/proj/sub/log.csv"},
        {"/anders/log.csv", "/anders/log.csv"},
    };
    // Only a file directly in the project folder is shortened. One in a subfolder keeps its full
    // path, as does one from elsewhere, and the row shows exactly what was stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        answer = c.chosen;
        file->button()->click();
        EXPECT_EQ(startedIn, "/proj/");
        EXPECT_EQ(obj.fileName, c.stored);
        EXPECT_EQ(file->edit()->text(), c.stored);
    }

    answer.clear();
    // The counter shows that a cancelled dialog does not even store the old name again.
    const int sets = obj.sets;
    file->button()->click();
    EXPECT_EQ(obj.sets, sets);
    EXPECT_EQ(obj.fileName, "/anders/log.csv");

    // Picture rows ask through the picture dialog, not the save dialog.
    dialogs.saveFile = nullptr;
    dialogs.picture = dialog;
    answer = "/proj/bild.png";
    picture->button()->click();
    EXPECT_EQ(obj.fileName, "bild.png");
    EXPECT_EQ(picture->edit()->text(), "bild.png");

    // A typed name is stored as it stands; the shortening belongs to names chosen in a dialog.
    typeEnter(file->edit(), "von Hand.txt");
    EXPECT_EQ(obj.fileName, "von Hand.txt");
}

// --- Project-relative file names

TEST(FilePaths, ExtractFolder) {
    // The result reaches up to and including the last separator of either kind, but only if the
    // last part has a dot with something behind it. "x.tar.gz" passes, because text follows its
    // first dot, while "anlage." and "anlage" count as having no file name and give an empty
    // folder.
    const struct {
        const char* path;
        const char* folder;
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
        SCOPED_TRACE(c.path);
        EXPECT_EQ(extractFolder(c.path), c.folder);
    }
}

// A name is shortened only if its folder equals the project folder exactly, letter case included:
// "C:\\proj\\" does not match "C:\\Proj\\". In the other direction a bare name gets the folder put
// in front, even without a dot, while an empty name stays empty.
TEST(FilePaths, MakeRelativeAndMakeAbsolute) {
    const QString folder = "C:\\Proj\\";
    const struct {
        const char* name;
        const char* relative;
        const char* absolute;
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
        SCOPED_TRACE(c.name);
        // Applied to a file in the folder, the two undo each other: "C:\\Proj\\log.csv" becomes
        // "log.csv", which makes the full path again.
        EXPECT_EQ(makeRelative(c.name, folder), c.relative);
        EXPECT_EQ(makeAbsolute(c.name, folder), c.absolute);
    }
    // Without a project folder names stay as they are.
    EXPECT_EQ(makeRelative("C:\\Proj\\log.csv", ""), "C:\\Proj\\log.csv");
    EXPECT_EQ(makeAbsolute("log.csv", ""), "log.csv");
}

// The suffix comes from the first pattern of the filter, so "(*.tlrx *.txt)" gives ".tlrx" and
// "(*)" gives none. It is added only if the last part of the path has no suffix yet, whatever that
// may be: "a.txt" stays under a CSV filter. Dots in folder names and a leading dot do not count as
// one, and a path without a file name is left alone.
TEST(FilePaths, WithFilterSuffix) {
    const struct {
        const char* name;
        const char* filter;
        const char* result;
    } cases[] = {
        {"werte", "CSV-Dateien (*.csv)", "werte.csv"},
        {"/tmp/bild", "PNG-Bilder (*.png)", "/tmp/bild.png"},
        {"a.CSV", "CSV-Dateien (*.csv)", "a.CSV"},
        {"a.txt", "CSV-Dateien (*.csv)", "a.txt"},
        {"/tmp/proj.v2/werte", "CSV-Dateien (*.csv)", "/tmp/proj.v2/werte.csv"},
        {"C:\\Proj.alt\\werte", "CSV-Dateien (*.csv)", "C:\\Proj.alt\\werte.csv"},
        {"/tmp/.werte", "CSV-Dateien (*.csv)", "/tmp/.werte.csv"}, // a hidden file
        {"anlage", "Projekte (*.tlrx *.txt)", "anlage.tlrx"},
        {"anlage", "Alle Dateien (*)", "anlage"},
        {"/tmp/", "CSV-Dateien (*.csv)", "/tmp/"},
        {"", "CSV-Dateien (*.csv)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withFilterSuffix(c.name, c.filter), c.result);
    }
}

} // namespace
