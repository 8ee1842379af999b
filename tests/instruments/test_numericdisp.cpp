#include "EditorKit.h"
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

class NumericDispTest : public ::testing::Test, public TEditorKit {
protected:
    static void SetUpTestSuite() {
        fileRecords = TestRecords<TNumericDisplay>(Sheets);
        InstallRecalcTarget();
    }
    static void TearDownTestSuite() { fileRecords.reset(); }
    void SetUp() override {
        Sheets.SetCurrent(Sheets.Make());
    }
    void TearDown() override {
        editor.Hide();
        Sheets.DeleteAll();
        Sheets.SetCurrent(nullptr);
        ChannelStore().ClearReaders();
    }
    static TNumericDisplay* NewDisp() {
        return static_cast<TNumericDisplay*>(
            TElement::Make<TNumericDisplay>(Sheets.Current()->Canvas()));
    }

    // The sheets the tests fill; emptied after each test.
    static inline TSheetSet Sheets;
    static inline std::unique_ptr<TProjectRecords> fileRecords;
};

TEST_F(NumericDispTest, NewDisplayShowsZeroAndHasTheKindDefaults) {
    TNumericDisplay* d = NewDisp();
    EXPECT_EQ(d->Kind, 2);
    EXPECT_EQ(d->SourceKind, SourceFormula);
    EXPECT_TRUE(d->CycleRefresh);
    EXPECT_EQ(d->size(), QSize(200, 50));
    EXPECT_EQ(d->ValueText(), QStringLiteral("0"));
    EXPECT_EQ(RecordKeyOf(*fileRecords, *d), "PXNUMERICDISP");
    EXPECT_EQ(d->PropertyList().RecordKey(), TNumericDisplay::Properties().RecordKey());
    EXPECT_EQ(d->ValueLabel().font().pointSize(), 16);
    EXPECT_EQ(d->ValueLabel().alignment(), Qt::AlignRight | Qt::AlignVCenter);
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
    TNumericDisplay* d = NewDisp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        d->SetDecimal(c.decimal);
        d->SetFixedDecimal(c.fixed);
        d->SetUnitText(QString::fromUtf8(c.unit));
        d->SetShowUnit(c.showUnit);
        d->SetValue(c.value);
        d->UpdateDisplay();
        EXPECT_EQ(d->ValueText(), QString::fromUtf8(c.text));
    }
}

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
    TNumericDisplay* d = NewDisp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        d->SetDenom(QString::fromUtf8(c.denom));
        d->SetSource(QString::fromUtf8(c.source));
        d->SetShowName(c.showName);
        d->SetShowSource(c.showSource);
        EXPECT_EQ(d->CaptionText(), QString::fromUtf8(c.caption));
    }
}

TEST_F(NumericDispTest, LayoutPutsTheCaptionLeftAndTheNumberInTheRest) {
    TNumericDisplay* d = NewDisp();
    d->SetFrameWidth(4);
    EXPECT_EQ(d->CaptionLabel().geometry(), QRect(4, 4, 0, 42));
    EXPECT_EQ(d->ValueLabel().geometry(), QRect(4, 4, 192, 42));

    d->SetDenom(QStringLiteral("Druck"));
    d->SetShowName(true);
    const int w = d->CaptionLabel().fontMetrics().horizontalAdvance(QStringLiteral("Druck="));
    EXPECT_EQ(d->CaptionLabel().geometry(), QRect(4, 4, w, 42));
    EXPECT_EQ(d->ValueLabel().geometry(), QRect(4 + w, 4, 192 - w, 42));

    // A caption wider than the element leaves no room for the number.
    d->SetDenom(QString(32, QLatin1Char('W')));
    EXPECT_EQ(d->ValueLabel().width(), 0);

    d->SetSizeW(300); // resizing lays out again
    const int w2 = d->CaptionLabel().width();
    EXPECT_EQ(d->ValueLabel().width(), std::max(300 - 8 - w2, 0));
}

TEST_F(NumericDispTest, ValuesReachTheScreenOnlyThroughTheRefresh) {
    TNumericDisplay* d = NewDisp();
    d->SetSource(QStringLiteral("#5+1"));
    BuildChannelDependencies(Sheets);
    EXPECT_TRUE(ChannelStore().DecodeLocked("#5F12,3;"));
    EXPECT_EQ(d->ValueText(), QStringLiteral("0"));
    Sheets.RefreshChangedElements();
    EXPECT_EQ(d->ValueText(), QStringLiteral("13,3"));
    EXPECT_FALSE(d->ValueChanged());
}

TEST_F(NumericDispTest, DecimalChangeRedrawsAtOnceAndResetShowsZero) {
    TNumericDisplay* d = NewDisp();
    d->SetValue(3.14159);
    d->UpdateDisplay();
    d->SetDecimal(4);
    EXPECT_EQ(d->ValueText(), QStringLiteral("3,1415"));

    d->SetDecimal(2);
    d->SetFixedDecimal(true);
    d->SetUnitText(QStringLiteral("V"));
    d->SetShowUnit(true);
    d->ResetValue();
    EXPECT_EQ(d->ValueText(), QStringLiteral("0,00V"));
    EXPECT_EQ(d->Value(), 0.0);
}

TEST_F(NumericDispTest, UnitKeepsTenCharactersAlsoThroughAFile) {
    TNumericDisplay* d = NewDisp();
    d->SetUnitText(QStringLiteral("abcdefghijkl"));
    QString unit;
    unit = d->GetUnitText();
    EXPECT_EQ(unit, QStringLiteral("abcdefghij"));
    const QByteArray text = ProjectText(Sheets, *fileRecords);
    EXPECT_TRUE(text.contains("\r\nunit \"abcdefghij\"\r\n"));
}

// Every key of the record set to a non-default value, on two sheets.
void Configure(TNumericDisplay* d, int i) {
    d->SetDenom(QStringLiteral("Anzeige %1 \u00e4\u00f6\u00fc").arg(i));
    d->SetSource(QStringLiteral("#%1*2+max(#3;#4)").arg(i + 1));
    d->SetUnitText(QStringLiteral("\u00b0C"));
    d->SetPosX(10 + 30 * i);
    d->SetPosY(20 + 7 * i);
    d->SetSizeW(150 + i);
    d->SetSizeH(40 + i);
    d->SetShowName(true);
    d->SetShowSource(i % 2 == 0);
    d->SetShowUnit(true);
    d->SetDecimal(i);
    d->SetFixedDecimal(true);
    TElementFont f;
    f.Name = QStringLiteral("DejaVu Sans");
    f.Size = 11 + i;
    f.Color = 0x0000FF;
    f.Bold = true;
    f.Underline = i % 2 == 1;
    d->SetFont(f);
    d->SetBackColor(0x102030 + i);
    d->SetFrameColor(0x00AA00);
    d->SetFrameWidth(2 + i);
}

TEST_F(NumericDispTest, ProjectWithTwoSheetsRoundTrips) {
    for (int i = 0; i < 3; ++i)
        Configure(NewDisp(), i);
    Sheets.SetCurrent(Sheets.Make());
    for (int i = 3; i < 5; ++i)
        Configure(NewDisp(), i);
    const QByteArray before = ProjectText(Sheets, *fileRecords);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString projectFile = dir.filePath(QStringLiteral("anlage.tlrx"));
    ASSERT_TRUE(SaveProjectFile(projectFile, Sheets, *fileRecords).Ok);

    // Back to one empty sheet, as a new project does.
    while (Sheets.List().size() > 1)
        delete Sheets.List().back();
    Sheets.SetCurrent(Sheets.List().front());
    Sheets.Current()->ClearElements();
    Sheets.FirstPending = true;

    ASSERT_TRUE(LoadProjectFile(Sheets, projectFile, *fileRecords));
    ASSERT_EQ(Sheets.List().size(), 2u);
    ASSERT_EQ(Sheets.List()[0]->ElementList.size(), 3u);
    ASSERT_EQ(Sheets.List()[1]->ElementList.size(), 2u);
    EXPECT_EQ(ProjectText(Sheets, *fileRecords), before);

    auto* d = static_cast<TNumericDisplay*>(Sheets.List()[1]->ElementList[1]);
    int decimal = 0;
    decimal = d->GetDecimal();
    EXPECT_EQ(decimal, 4);
    EXPECT_EQ(d->pos(), QPoint(130, 48));
    EXPECT_EQ(d->Denom, QStringLiteral("Anzeige 4 \u00e4\u00f6\u00fc"));
    TElementFont f;
    f = d->GetFont();
    EXPECT_EQ(f.Size, 15);
    EXPECT_TRUE(f.Bold);
    EXPECT_FALSE(f.Underline);
    EXPECT_EQ(d->ValueText(), QStringLiteral("0,0000\u00b0C"));
}

TEST_F(NumericDispTest, RecordKeysAreWrittenInOrder) {
    NewDisp();
    const QList<QByteArray> lines = ProjectText(Sheets, *fileRecords).split('\n');
    QStringList keys;
    for (const QByteArray& l : lines)
        keys << QString::fromUtf8(l.trimmed().split(' ').first());
    const QStringList expected = {
        "PXSHEET",     "PXNUMERICDISP", "denom",        "source",     "unit",
        "position",    "size",          "showName",     "showSource", "showUnit",
        "decimal",     "fixedDecimal",  "font",         "bckGndColor", "frameColor",
        "framewidth",  ""};
    EXPECT_EQ(keys, expected);
}

TEST_F(NumericDispTest, CloneCopiesEveryPropertyToTheTopLeft) {
    TNumericDisplay* d = NewDisp();
    Configure(d, 2);
    auto* c = static_cast<TNumericDisplay*>(d->Clone(Sheets.Current()->Canvas(), *fileRecords));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pos(), QPoint(0, 0));
    EXPECT_EQ(c->size(), d->size());
    EXPECT_EQ(c->Denom, d->Denom);
    EXPECT_EQ(c->Source, d->Source);
    EXPECT_EQ(c->GetBackColor(), d->GetBackColor());
    TElementFont a, b;
    a = d->GetFont();
    b = c->GetFont();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Sheets.Current()->ElementList.size(), 2u);
}

// The listing's rows edit the display they are shown for.
class NumericDispEditorTest : public NumericDispTest {
protected:
    template <class Row>
    Row* RowAt(int I) {
        auto* row = dynamic_cast<Row*>(RowsOf(TNumericDisplay::Properties()).at(I));
        EXPECT_NE(row, nullptr) << "row " << I;
        return row;
    }
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Return);
    }
};

TEST_F(NumericDispEditorTest, RowsFollowTheListingOrder) {
    const auto& rows = RowsOf(TNumericDisplay::Properties());
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(RowAt<TTitleRow>(0)->Label()->text(), QStringLiteral("Numerische Digitalanzeige"));
    EXPECT_NE(dynamic_cast<TInputChoiceField*>(rows[3]), nullptr);
    EXPECT_EQ(rows[3]->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xFE));
    EXPECT_EQ(RowAt<TIntField>(9)->Label()->text(), QStringLiteral("Nachkommastellen"));
    EXPECT_NE(dynamic_cast<TDescriptionRow*>(rows[17]), nullptr);
}

TEST_F(NumericDispEditorTest, TypingChangesTheDisplayAndBadTextIsIgnored) {
    TNumericDisplay* d = NewDisp();
    d->SetValue(2.71828);
    d->UpdateDisplay();
    ShowEditor(d);
    auto* decimals = RowAt<TIntField>(9);
    ASSERT_NE(decimals, nullptr);
    EXPECT_EQ(decimals->Edit()->text(), QStringLiteral("2"));

    Type(decimals->Edit(), QStringLiteral("3"));
    EXPECT_EQ(d->ValueText(), QStringLiteral("2,718"));
    Type(decimals->Edit(), QStringLiteral("-1"));
    int decimal = 0;
    decimal = d->GetDecimal();
    EXPECT_EQ(decimal, 3);
    EXPECT_EQ(decimals->Edit()->text(), QStringLiteral("-1")); // left as typed

    auto* position = RowAt<TIntPair>(6);
    Type(position->Edit(0), QStringLiteral("40"));
    Type(position->Edit(1), QStringLiteral("9001"));
    EXPECT_EQ(d->pos(), QPoint(40, 0));

    auto* unit = RowAt<TTextChoiceField>(4);
    Type(unit->Edit(), QStringLiteral("bar"));
    unit->CheckBox()->click();
    EXPECT_EQ(d->ValueText(), QStringLiteral("2,718bar"));

    // Focus loss applies as well; focus events need the active window.
    QWidget* form = editor.Area()->window();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
    auto* name = RowAt<TTextChoiceField>(2);
    name->Edit()->setFocus();
    name->Edit()->selectAll();
    QTest::keyClicks(name->Edit(), QStringLiteral("Kessel"));
    editor.Hide();
    EXPECT_EQ(d->Denom, QStringLiteral("Kessel"));
}

TEST_F(NumericDispEditorTest, SecondDisplayShowsItsOwnValues) {
    TNumericDisplay* a = NewDisp();
    TNumericDisplay* b = NewDisp();
    a->SetDecimal(1);
    b->SetDecimal(5);
    ShowEditor(a);
    EXPECT_EQ(RowAt<TIntField>(9)->Edit()->text(), QStringLiteral("1"));
    ShowEditor(b);
    EXPECT_EQ(RowAt<TIntField>(9)->Edit()->text(), QStringLiteral("5"));
}

} // namespace
