/*
 * Checks a numeric display from the value it holds to the text it shows, the record it writes and
 * the editor rows that change it. The tests share a static sheet set and record table; SetUp makes
 * a fresh sheet current, and new displays go onto that sheet. A value arrives through setValue and
 * updateDisplay, or as a channel command, which needs the dependencies built first and a refresh
 * afterwards. Files are checked by comparing the project text before saving and after loading. The
 * derived editor fixture types into the listing's rows and reads the result back from the display.
 */
#include "EditorKit.h"
#include "EnglishForTest.h"
#include "TestSheetRecord.h"
#include "DependencyRecalc.h"
#include "ProjectReader.h"
#include "NumericDisplay.h"
#include "ProjectRecords.h"
#include "PropertyEditor.h"
#include "NumberRows.h"
#include "TextRows.h"
#include "ChannelStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The editor fixture below inherits these static members. GoogleTest runs the suite functions once
// for each suite, so fileRecords is filled, freed and filled again, while sheets stays the same
// object throughout.
class NumericDispTest : public ::testing::Test, public EditorKit {
protected:
    // A base class is built before the members of the class, so the shared state can come from
    // sheets only because that object is static and exists already.
    NumericDispTest() : EditorKit(sheets.sharedState()) {}
    static void SetUpTestSuite() {
        fileRecords = testRecords<NumericDisplay>(sheets);
        installRecalcTarget();
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    // newDisp and clone put their elements on the current sheet's canvas, so a sheet has to be
    // current before a test body runs.
    void SetUp() override {
        sheets.setCurrent(sheets.make());
    }
    // The order matters: hiding the rows can still write a pending edit into the shown display, as
    // the typing test relies on, so it has to happen before deleteAll removes the displays. The
    // channel store is not part of the fixture, so its readers are cleared here or they would
    // carry over into the next test.
    void TearDown() override {
        editor.hideRows();
        sheets.deleteAll();
        sheets.setCurrent(nullptr);
        channelStore().clearReaders();
    }
    // The new display joins the current sheet's element list, and the tests leave it there for
    // deleteAll to remove.
    static NumericDisplay* newDisp() {
        return static_cast<NumericDisplay*>(
            Element::make<NumericDisplay>(sheets.current()->canvas()));
    }

    // The sheets the tests fill; emptied after each test.
    static inline SheetSet sheets;
    // Table used to write, load and clone displays; it is valid between the suite's setup and its
    // teardown.
    static inline std::unique_ptr<ProjectRecords> fileRecords;
};

// Later tests calculate from these defaults, for example the 200 x 50 size in the layout test, so
// a changed default shows up there too.
TEST_F(NumericDispTest, NewDisplayShowsZeroAndHasTheKindDefaults) {
    NumericDisplay* d = newDisp();
    EXPECT_EQ(d->kind, 2);
    EXPECT_EQ(d->sourceKind, SourceFormula);
    EXPECT_TRUE(d->cycleRefresh);
    EXPECT_EQ(d->size(), QSize(200, 50));
    EXPECT_EQ(d->valueText(), QStringLiteral("0"));
    EXPECT_EQ(recordKeyOf(*fileRecords, *d), "PXNUMERICDISP");
    EXPECT_EQ(d->propertyList().recordKey(), NumericDisplay::properties().recordKey());
    EXPECT_EQ(d->valueLabel().font().pointSize(), 16);
    EXPECT_EQ(d->valueLabel().alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(NumericDispTest, NumberTextIsCutNeverRounded) {
    const struct {
        double value;
        int decimal;
        bool fixed;
        bool showUnit;
        const char* unit;
        const char* text;
    } cases[] = {
        {13.3, 2, false, false, "", "13,3"},
        {13.3, 2, true, false, "", "13,30"},
        {13.456, 2, false, false, "", "13,45"},
        {13.456, 0, false, false, "", "13"},
        {13, 0, true, false, "", "13"},
        {13, 2, true, false, "", "13,00"},
        {-2.5, 0, false, false, "", "-2"},
        {13.3, 2, false, true, "V", "13,3V"},
        {13.3, 2, false, true, " V", "13,3 V"},
        {13.3, 2, false, false, "V", "13,3"},
        {1.23456e20, 2, false, false, "", "1,23E20"},
        {std::nan(""), 2, true, false, "", "NaN"},
    };
    NumericDisplay* d = newDisp();
    // One display serves all the cases, so each pass sets every property again; otherwise a unit
    // or a fixed decimal would leak from one case into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        d->setDecimal(c.decimal);
        d->setFixedDecimal(c.fixed);
        d->setUnitText(QString::fromUtf8(c.unit));
        d->setShowUnit(c.showUnit);
        d->setValue(c.value);
        // setValue stores the number, and updateDisplay brings it into the text that is compared
        // next.
        d->updateDisplay();
        EXPECT_EQ(d->valueText(), QString::fromUtf8(c.text));
    }
}

// Each part that is switched on and not empty is followed by its own equals sign, name first: Temp
// and #5+1 give "Temp=#5+1=". An empty part adds nothing, not even the sign. No update call is
// needed, since the caption follows the setters directly.
TEST_F(NumericDispTest, CaptionShowsNameAndSource) {
    const struct {
        bool showName;
        const char* denom;
        bool showSource;
        const char* source;
        const char* caption;
    } cases[] = {
        {true, "Temp", false, "#5+1", "Temp="},
        {true, "Temp", true, "#5+1", "Temp=#5+1="},
        {false, "Temp", true, "#5+1", "#5+1="},
        {true, "", false, "#5+1", ""},
        {true, "", true, "", ""},
        {false, "Temp", false, "#5+1", ""},
    };
    NumericDisplay* d = newDisp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        d->setDenom(QString::fromUtf8(c.denom));
        d->setSource(QString::fromUtf8(c.source));
        d->setShowName(c.showName);
        d->setShowSource(c.showSource);
        EXPECT_EQ(d->captionText(), QString::fromUtf8(c.caption));
    }
}

// The frame is taken off on both sides, so with a width of 4 the inner area is 200 - 8 = 192 by 50
// - 8 = 42. The caption gets the width of its text and the number gets what is left.
TEST_F(NumericDispTest, LayoutPutsTheCaptionLeftAndTheNumberInTheRest) {
    NumericDisplay* d = newDisp();
    d->setFrameWidth(4);
    EXPECT_EQ(d->captionLabel().geometry(), QRect(4, 4, 0, 42));
    EXPECT_EQ(d->valueLabel().geometry(), QRect(4, 4, 192, 42));

    d->setDenom(QStringLiteral("Druck"));
    d->setShowName(true);
    // The expected width is measured with the label's own font, so the test does not depend on
    // which font the machine provides.
    const int w = d->captionLabel().fontMetrics().horizontalAdvance(QStringLiteral("Druck="));
    EXPECT_EQ(d->captionLabel().geometry(), QRect(4, 4, w, 42));
    EXPECT_EQ(d->valueLabel().geometry(), QRect(4 + w, 4, 192 - w, 42));

    // A caption wider than the element leaves no room for the number.
    d->setDenom(QString(32, QLatin1Char('W')));
    EXPECT_EQ(d->valueLabel().width(), 0);

    d->setSizeW(300); // resizing lays out again
    const int w2 = d->captionLabel().width();
    // The inner width is now 300 - 8 = 292. The caption is still the long one, so the remainder is
    // held at 0 when it would turn negative.
    EXPECT_EQ(d->valueLabel().width(), std::max(300 - 8 - w2, 0));
}

// The command sets channel 5 to 12,3, and the formula adds 1. Until the refresh the text stays at
// 0, although the channel has already taken the command. The refresh also clears the changed mark,
// unlike the picture display, which keeps it set.
TEST_F(NumericDispTest, ValuesReachTheScreenOnlyThroughTheRefresh) {
    NumericDisplay* d = newDisp();
    d->setSource(QStringLiteral("#5+1"));
    // Has to follow setSource, because the dependencies are taken from the sources present at this
    // moment.
    buildChannelDependencies(sheets);
    EXPECT_TRUE(channelStore().decodeLocked("#5F12,3;"));
    EXPECT_EQ(d->valueText(), QStringLiteral("0"));
    sheets.refreshChangedElements();
    EXPECT_EQ(d->valueText(), QStringLiteral("13,3"));
    EXPECT_FALSE(d->valueChanged());
}

TEST_F(NumericDispTest, DecimalChangeRedrawsAtOnceAndResetShowsZero) {
    NumericDisplay* d = newDisp();
    d->setValue(3.14159);
    d->updateDisplay();
    // No updateDisplay follows: the setter redraws from the stored value. Rounding would have
    // given 3,1416, so the expected text also proves the cut.
    d->setDecimal(4);
    EXPECT_EQ(d->valueText(), QStringLiteral("3,1415"));

    d->setDecimal(2);
    d->setFixedDecimal(true);
    d->setUnitText(QStringLiteral("V"));
    d->setShowUnit(true);
    // The reset goes through the same formatting as a normal value, which is why the zero appears
    // with two padded decimals and the unit.
    d->resetValue();
    EXPECT_EQ(d->valueText(), QStringLiteral("0,00V"));
    EXPECT_EQ(d->value(), 0.0);
}

// Twelve characters go in and the first ten stay. The cut happens in the setter, so the getter and
// the project text agree. The record puts the unit in quotes and ends its lines with CR LF.
TEST_F(NumericDispTest, UnitKeepsTenCharactersAlsoThroughAFile) {
    NumericDisplay* d = newDisp();
    d->setUnitText(QStringLiteral("abcdefghijkl"));
    QString unit;
    unit = d->getUnitText();
    EXPECT_EQ(unit, QStringLiteral("abcdefghij"));
    const QByteArray text = projectText(sheets, *fileRecords);
    EXPECT_TRUE(text.contains("\r\nunit \"abcdefghij\"\r\n"));
}

// Every key of the record set to a non-default value, on two sheets.
void configure(NumericDisplay* d, int i) {
    // The umlauts here and the degree sign below make the round trip cover text outside ASCII. The
    // index goes into most values, so that displays swapped or mixed up on loading would be
    // noticed.
    d->setDenom(QStringLiteral("Anzeige %1 \u00e4\u00f6\u00fc").arg(i));
    d->setSource(QStringLiteral("#%1*2+max(#3;#4)").arg(i + 1));
    d->setUnitText(QStringLiteral("\u00b0C"));
    d->setPosX(10 + 30 * i);
    d->setPosY(20 + 7 * i);
    d->setSizeW(150 + i);
    d->setSizeH(40 + i);
    d->setShowName(true);
    // Even and odd indexes get opposite flags here and for the underline, so both states pass
    // through the file.
    d->setShowSource(i % 2 == 0);
    d->setShowUnit(true);
    d->setDecimal(i);
    d->setFixedDecimal(true);
    ElementFont f;
    f.name = QStringLiteral("DejaVu Sans");
    f.size = 11 + i;
    f.color = 0x0000FF;
    f.bold = true;
    f.underline = i % 2 == 1;
    d->setElementFont(f);
    d->setBackColor(0x102030 + i);
    d->setFrameColor(0x00AA00);
    d->setFrameWidth(2 + i);
}

// Indexes 0 to 2 go onto the first sheet, 3 and 4 onto the second. The text written after loading
// has to equal the text written before, which shows up any written key that loses its value on the
// way. A key that is not written at all would escape this comparison, hence the direct checks at
// the end.
TEST_F(NumericDispTest, ProjectWithTwoSheetsRoundTrips) {
    for (int i = 0; i < 3; ++i)
        configure(newDisp(), i);
    sheets.setCurrent(sheets.make());
    for (int i = 3; i < 5; ++i)
        configure(newDisp(), i);
    const QByteArray before = projectText(sheets, *fileRecords);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("anlage.tlrx"));
    ASSERT_TRUE(saveProjectFile(projectFile, sheets, *fileRecords).ok);

    // Back to one empty sheet, as a new project does.
    while (sheets.list().size() > 1)
        delete sheets.list().back();
    // The loop above may have deleted the sheet that was current, so the remaining one is made
    // current before its elements are cleared.
    sheets.setCurrent(sheets.list().front());
    sheets.current()->clearElements();
    sheets.firstPending = true;

    ASSERT_TRUE(loadProjectFile(sheets, projectFile, *fileRecords));
    // The empty sheet left over must not count as an extra one: the result is two sheets, not
    // three.
    ASSERT_EQ(sheets.list().size(), 2u);
    ASSERT_EQ(sheets.list()[0]->elementList.size(), 3u);
    ASSERT_EQ(sheets.list()[1]->elementList.size(), 2u);
    EXPECT_EQ(projectText(sheets, *fileRecords), before);

    // The second element of the second sheet was configured with index 4. That gives the position
    // 10 + 30 * 4 = 130 and 20 + 7 * 4 = 48, a font size of 11 + 4 = 15 and, the index being even,
    // no underline.
    auto* d = static_cast<NumericDisplay*>(sheets.list()[1]->elementList[1]);
    int decimal = 0;
    decimal = d->getDecimal();
    EXPECT_EQ(decimal, 4);
    EXPECT_EQ(d->pos(), QPoint(130, 48));
    EXPECT_EQ(d->denom, QStringLiteral("Anzeige 4 \u00e4\u00f6\u00fc"));
    ElementFont f;
    f = d->elementFont();
    EXPECT_EQ(f.size, 15);
    EXPECT_TRUE(f.bold);
    EXPECT_FALSE(f.underline);
    // No value was set, so the zero appears with the four fixed decimals and the unit that came
    // from the file.
    EXPECT_EQ(d->valueText(), QStringLiteral("0,0000\u00b0C"));
}

TEST_F(NumericDispTest, RecordKeysAreWrittenInOrder) {
    newDisp();
    const QList<QByteArray> lines = projectText(sheets, *fileRecords).split('\n');
    QStringList keys;
    // Trimming removes the carriage return left by the split at line feeds. The text ends with a
    // line break, so the last piece is empty and the expected list ends with an empty key.
    for (const QByteArray& l : lines)
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    const QStringList expected = {
        "PXSHEET",     "PXNUMERICDISP", "denom",        "source",     "unit",
        "position",    "size",          "showName",     "showSource", "showUnit",
        "decimal",     "fixedDecimal",  "font",         "bckGndColor", "frameColor",
        "framewidth",  ""};
    EXPECT_EQ(keys, expected);
}

// Index 2 places the original at 70, 34, so the check for 0, 0 can tell a reset position from a
// copied one. The clone also joins the current sheet's list, which then holds two elements.
TEST_F(NumericDispTest, CloneCopiesEveryPropertyToTheTopLeft) {
    NumericDisplay* d = newDisp();
    configure(d, 2);
    auto* c = static_cast<NumericDisplay*>(d->clone(sheets.current()->canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    EXPECT_EQ(c->size(), d->size());
    EXPECT_EQ(c->denom, d->denom);
    EXPECT_EQ(c->source, d->source);
    EXPECT_EQ(c->getBackColor(), d->getBackColor());
    ElementFont a, b;
    a = d->elementFont();
    b = c->elementFont();
    EXPECT_EQ(a, b);
    EXPECT_EQ(sheets.current()->elementList.size(), 2u);
}

// The listing's rows edit the display they are shown for.
class NumericDispEditorTest : public NumericDispTest {
protected:
    // The rows belong to the kind, not to one display, and are addressed by their place in the
    // listing. A row of another type records a failure and comes back as null; ASSERT_NE cannot be
    // used here, because it needs a function returning void.
    template <class Row>
    Row* rowAt(int I) {
        auto* row = dynamic_cast<Row*>(rowsOf(NumericDisplay::properties()).at(I));
        EXPECT_NE(row, nullptr) << "row " << I;
        return row;
    }
    // Selecting the old text makes the typed keys replace it, and Return applies the entry.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

// The other editor tests reach their rows by these numbers, so inserting a row means adjusting
// them as well.
TEST_F(NumericDispEditorTest, RowsFollowTheListingOrder) {
    const auto& rows = rowsOf(NumericDisplay::properties());
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rowAt<TitleRow>(0)->label()->text(), QStringLiteral("Numerische Digitalanzeige"));
    EXPECT_NE(dynamic_cast<InputChoiceField*>(rows[3]), nullptr);
    EXPECT_EQ(rows[3]->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xFE));
    EXPECT_EQ(rowAt<IntField>(9)->label()->text(), QStringLiteral("Nachkommastellen"));
    EXPECT_NE(dynamic_cast<DescriptionRow*>(rows[17]), nullptr);
}

// Valid input changes the display at once: three decimals turn 2.71828 into 2,718. Rejected input,
// such as -1 decimals or a position of 9001, leaves the property as it was, so y remains 0.
TEST_F(NumericDispEditorTest, TypingChangesTheDisplayAndBadTextIsIgnored) {
    NumericDisplay* d = newDisp();
    d->setValue(2.71828);
    d->updateDisplay();
    showEditor(d);
    auto* decimals = rowAt<IntField>(9);
    ASSERT_NE(decimals, nullptr);
    EXPECT_EQ(decimals->edit()->text(), QStringLiteral("2"));

    type(decimals->edit(), QStringLiteral("3"));
    EXPECT_EQ(d->valueText(), QStringLiteral("2,718"));
    type(decimals->edit(), QStringLiteral("-1"));
    int decimal = 0;
    decimal = d->getDecimal();
    EXPECT_EQ(decimal, 3);
    EXPECT_EQ(decimals->edit()->text(), QStringLiteral("-1")); // left as typed

    auto* position = rowAt<IntPair>(6);
    type(position->edit(0), QStringLiteral("40"));
    type(position->edit(1), QStringLiteral("9001"));
    EXPECT_EQ(d->pos(), QPoint(40, 0));

    auto* unit = rowAt<TextChoiceField>(4);
    type(unit->edit(), QStringLiteral("bar"));
    // The typed unit is stored already; ticking the box is what makes it appear behind the number.
    unit->checkBox()->click();
    EXPECT_EQ(d->valueText(), QStringLiteral("2,718bar"));

    // Focus loss applies as well; focus events need the active window.
    QWidget* form = editor.area()->window();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
    auto* name = rowAt<TextChoiceField>(2);
    name->edit()->setFocus();
    name->edit()->selectAll();
    QTest::keyClicks(name->edit(), QStringLiteral("Kessel"));
    // Return was not pressed for the name. Hiding the rows takes the focus from the field, and
    // that has to store the text in the display.
    editor.hideRows();
    EXPECT_EQ(d->denom, QStringLiteral("Kessel"));
}

// Both displays use the same row objects, so showing the second one has to refill them with its
// values.
TEST_F(NumericDispEditorTest, SecondDisplayShowsItsOwnValues) {
    NumericDisplay* a = newDisp();
    NumericDisplay* b = newDisp();
    a->setDecimal(1);
    b->setDecimal(5);
    showEditor(a);
    EXPECT_EQ(rowAt<IntField>(9)->edit()->text(), QStringLiteral("1"));
    showEditor(b);
    EXPECT_EQ(rowAt<IntField>(9)->edit()->text(), QStringLiteral("5"));
}

// The language changes the shown text, not the command: the channel still receives 12,3 with a
// comma, while the display shows 13.3.
TEST_F(NumericDispTest, InEnglishTheValueTakesAPoint) {
    const EnglishForTest english;
    ASSERT_TRUE(english.loaded);
    NumericDisplay* d = newDisp();
    d->setSource(QStringLiteral("#5+1"));
    buildChannelDependencies(sheets);
    EXPECT_TRUE(channelStore().decodeLocked("#5F12,3;"));
    sheets.refreshChangedElements();
    EXPECT_EQ(d->valueText(), QStringLiteral("13.3"));
    d->setDecimal(2);
    d->setFixedDecimal(true);
    d->setValue(7);
    d->updateDisplay();
    EXPECT_EQ(d->valueText(), QStringLiteral("7.00")); // padding adds the point too
}

} // namespace
