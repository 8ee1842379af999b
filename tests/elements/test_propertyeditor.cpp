#include "PropertyList.h"
#include "TestDialogs.h"
#include "FilePaths.h"
#include "PropertyEditor.h"
#include "PropertyForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}

namespace {

// An object with one property of each kind the rows edit. Setters count
// their calls so that "changes nothing" can be checked; some clamp, so a
// row must show the value the object kept.
class TTestObj : public QObject {
public:
    int Count = 3;
    int Width = 200;
    int Height = 100;
    double Ratio = 1.0;
    double Low = 0.0;
    double High = 10.0;
    bool On = false;
    TColor Back = clWhite;
    TElementFont Font;
    QString Name = QStringLiteral("Erster");
    QString FileName;
    int Mode = 0;
    std::array<TColor, 3> Colors{clBlack, clRed, clLime};
    int Sets = 0;

    int GetCount() const { return Count; }
    void SetCount(int V) { ++Sets, Count = std::min(V, 100); }
    int GetWidth() const { return Width; }
    void SetWidth(int V) { ++Sets, Width = V; }
    int GetHeight() const { return Height; }
    void SetHeight(int V) { ++Sets, Height = V; }
    double GetRatio() const { return Ratio; }
    void SetRatio(double V) { ++Sets, Ratio = std::min(V, 10.0); }
    double GetLow() const { return Low; }
    void SetLow(double V) { ++Sets, Low = V; }
    double GetHigh() const { return High; }
    void SetHigh(double V) { ++Sets, High = V; }
    bool GetOn() const { return On; }
    void SetOn(bool V) { ++Sets, On = V; }
    TColor GetBack() const { return Back; }
    void SetBack(TColor V) { ++Sets, Back = V; }
    TElementFont GetFont() const { return Font; }
    void SetFont(const TElementFont& V) { ++Sets, Font = V; }
    QString GetName() const { return Name; }
    void SetName(const QString& V) { ++Sets, Name = V; }
    QString GetFileName() const { return FileName; }
    void SetFileName(const QString& V) { ++Sets, FileName = V; }
    int GetMode() const { return Mode; }
    void SetMode(int V) { ++Sets, Mode = V; }
    TColor Color(int I) const { return Colors.at(I); }
    void SetColor(int I, TColor V) { ++Sets, Colors.at(I) = V; }
};

const auto CountAcc = Bind<int>(&TTestObj::GetCount, &TTestObj::SetCount);
const auto WidthAcc = Bind<int>(&TTestObj::GetWidth, &TTestObj::SetWidth);
const auto HeightAcc = Bind<int>(&TTestObj::GetHeight, &TTestObj::SetHeight);
const auto RatioAcc = Bind<double>(&TTestObj::GetRatio, &TTestObj::SetRatio);
const auto LowAcc = Bind<double>(&TTestObj::GetLow, &TTestObj::SetLow);
const auto HighAcc = Bind<double>(&TTestObj::GetHigh, &TTestObj::SetHigh);
const auto OnAcc = Bind<bool>(&TTestObj::GetOn, &TTestObj::SetOn);
const auto BackAcc = Bind<TColor>(&TTestObj::GetBack, &TTestObj::SetBack);
const auto FontAcc = Bind<TElementFont>(&TTestObj::GetFont, &TTestObj::SetFont);
const auto NameAcc = Bind<QString>(&TTestObj::GetName, &TTestObj::SetName);
const auto FileAcc = Bind<QString>(&TTestObj::GetFileName, &TTestObj::SetFileName);
const auto ModeAcc = Bind<int>(&TTestObj::GetMode, &TTestObj::SetMode);
TAccessor<TColor> ColorAcc(int I) {
    return BindAt<TColor>(&TTestObj::Color, &TTestObj::SetColor, I);
}

// Stands in for the main window: its property area carries the editor's
// form. It is shown and activated once and never hidden, because focus
// events reach widgets only in the active window and the offscreen
// platform does not activate a window again after it was hidden.
QWidget* StubArea() {
    static QWidget* area = [] {
        auto* window = new QWidget;
        window->resize(600, 260);
        auto* a = new QWidget(window);
        a->setGeometry(200, 0, 400, 240);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return a;
    }();
    return area;
}

// Each test makes its rows and shows them on an object in a fresh editor.
// A dialog fails the test unless the test expects it; messages are
// collected.
class PropertyEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StubArea();
        editor = std::make_unique<TPropertyEditor>(StubArea(), dialogs);
    }

    void TearDown() override {
        editor.reset();
        for (TPropertyRow* r : pending)
            delete r;
        SetProjectFolder(QString());
    }

    // A row for the next Show, as a kind's declaration makes it.
    template <class R, class... A> R* Add(const A&... Args) {
        auto* row = new R(Args...);
        pending.push_back(row);
        return row;
    }
    // Opens the editor on Obj with the rows made since the last Show.
    void Show(TTestObj& Obj) {
        editor->ShowRows(&Obj, std::move(pending));
        pending.clear();
    }

    void ExpectActive() const { ASSERT_EQ(QApplication::activeWindow(), StubArea()->window()); }

    // Replaces the edit's text as a user would.
    static void Type(QLineEdit* Edit, const QString& Text) {
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Backspace);
        QTest::keyClicks(Edit, Text);
    }

    // On the box itself: without a caption only the box takes clicks.
    static void Click(QCheckBox* Box) {
        QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
    }

    static void TypeEnter(QLineEdit* Edit, const QString& Text) {
        Type(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Return);
    }

    QStringList Messages;
    TTestDialogs dialogs{&Messages};
    std::unique_ptr<TPropertyEditor> editor;
    std::vector<TPropertyRow*> pending;
};

QString TextOf(const QWidget* W) {
    if (auto* l = qobject_cast<const QLabel*>(W)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(W)) return e->text();
    if (auto* c = qobject_cast<const QCheckBox*>(W)) return c->text();
    return QString();
}

// --- Layout of the rows

struct Ctl {
    const QWidget* Widget;
    QRect Bounds;
    QString Text;
};

struct LayoutCase {
    const char* Kind;
    std::function<std::vector<Ctl>(TPropertyRow*&)> Build;
    int Height;
    TColor Color;
};

TEST_F(PropertyEditorTest, RowsPlaceTheirControlsAndStackDownwards) {
    const QRect arrow(332, 7, 28, 28);
    const LayoutCase cases[] = {
        {"Titel",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TTitleRow>(QStringLiteral("LED"));
             R = r;
             EXPECT_TRUE(r->Label()->font().bold());
             return {{r->Label(), {10, 10, 200, 20}, "LED"}};
         },
         40, clDefault},
        {"Linie",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TLineRow>();
             R = r;
             EXPECT_EQ(r->Line()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
             return {{r->Line(), {10, 0, 350, 1}, ""}};
         },
         1, clDefault},
        {"Zeichenfeld",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TTextField>(QStringLiteral("Name"), NameAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Name"},
                     {r->Edit(), {140, 7, 220, 20}, "Input"}};
         },
         40, clDefault},
        {"ZeichenUAuswahl",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TTextChoiceField>(QStringLiteral("Einheit"), QStringLiteral("Zeigen"),
                                                NameAcc, OnAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Einheit"},
                     {r->Edit(), {140, 7, 145, 20}, "Input"},
                     {r->CheckBox(), {292, 9, 74, 20}, "Zeigen"}};
         },
         40, clDefault},
        {"EingangUAuswahl",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TInputChoiceField>(NameAcc, OnAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Eingang"},
                     {r->Sign(), {127, 10, 12, 20}, "="},
                     {r->Edit(), {140, 7, 145, 20}, "Input"},
                     {r->CheckBox(), {292, 9, 74, 20}, "Zeigen"}};
         },
         40, 0xFEEDDC},
        {"AusgangUAuswahl",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TOutputChoiceField>(NameAcc, OnAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Signalausgang"},
                     {r->Sign(), {118, 10, 21, 20}, "=>"},
                     {r->CheckBox(), {292, 9, 74, 20}, "Zeigen"}};
         },
         40, 0xDCFEDF},
        {"Eingang",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TInputField>(NameAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Signaleingang"},
                     {r->Sign(), {127, 10, 12, 20}, "="},
                     {r->Edit(), {140, 7, 220, 20}, "Input"}};
         },
         40, 0xFEEDDC},
        {"Ausgang",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TOutputField>(NameAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Ausgang"},
                     {r->Sign(), {118, 10, 21, 20}, "=>"},
                     {r->Edit(), {140, 7, 220, 20}, "Input"}};
         },
         40, 0xDCFEDF},
        {"IntPaar",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TIntPair>(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                                        QStringLiteral("Höhe"), WidthAcc, HeightAcc);
             R = r;
             return {{r->Label(0), {10, 10, 130, 20}, "Abmaße"},
                     {r->Label(1), {145, 10, 50, 20}, "Breite"},
                     {r->Edit(0), {195, 7, 50, 20}, "Input1"},
                     {r->Label(2), {260, 10, 50, 20}, "Höhe"},
                     {r->Edit(1), {310, 7, 50, 20}, "Input2"}};
         },
         40, clDefault},
        {"RealDoppel",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TRealRange>(QStringLiteral("Skalenstärke"), QStringLiteral("Fein"),
                                           LowAcc, HighAcc);
             R = r;
             return {{r->Label(0), {10, 10, 130, 20}, "Skalenstärke"},
                     {r->Edit(0), {140, 7, 50, 20}, "Input1"},
                     {r->Label(1), {200, 10, 310, 20}, "Fein"},
                     {r->Edit(1), {310, 7, 50, 20}, "Input2"}};
         },
         40, clDefault},
        {"IntFeld",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TIntField>(QStringLiteral("Rahmenbreite"), CountAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Rahmenbreite"},
                     {r->Edit(), {140, 7, 90, 20}, "Input"}};
         },
         40, clDefault},
        {"Farbe",
         [this, arrow](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TColorRow>(QStringLiteral("Rahmenfarbe"), BackAcc);
             R = r;
             EXPECT_FALSE(r->Button()->icon().isNull());
             return {{r->Label(), {10, 10, 130, 20}, "Rahmenfarbe"},
                     {r->Edit(), {140, 7, 90, 20}, "Farbe"},
                     {r->Swatch(), {235, 8, 92, 26}, ""},
                     {r->Button(), arrow, ""}};
         },
         40, clDefault},
        {"Font",
         [this, arrow](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TFontRow>(QStringLiteral("Schriftart"), FontAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Schriftart"},
                     {r->NameEdit(), {140, 7, 90, 20}, "Input1"},
                     {r->SizeEdit(), {235, 7, 35, 20}, "Input2"},
                     {r->Swatch(), {275, 8, 52, 26}, ""},
                     {r->Button(), arrow, ""}};
         },
         40, clDefault},
        {"AuswahlFeld",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TChoiceField>(QStringLiteral("Ein-Aus-Signal"),
                                            QStringLiteral("Aktiv"), OnAcc);
             R = r;
             return {{r->Label(), {10, 10, 140, 20}, "Ein-Aus-Signal"},
                     {r->CheckBox(), {152, 9, 208, 20}, "Aktiv"}};
         },
         40, clDefault},
        {"Beschreibung",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TDescriptionRow>(140, QStringLiteral("Zeile eins\r\nZeile zwei"));
             R = r;
             EXPECT_TRUE(r->Memo()->isReadOnly());
             EXPECT_EQ(r->Memo()->frameShape(), QFrame::NoFrame);
             EXPECT_EQ(r->Memo()->toPlainText(), "Zeile eins\nZeile zwei");
             return {{r->Memo(), {6, 10, 360, 140}, ""}};
         },
         140, clDefault},
        {"Dateiauswahl",
         [this, arrow](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TFileField>(QStringLiteral("Dateiname"), FileAcc);
             R = r;
             return {{r->Label(), {10, 10, 130, 20}, "Dateiname"},
                     {r->Edit(), {140, 7, 187, 20}, "Input"},
                     {r->Button(), arrow, ""}};
         },
         40, clDefault},
        {"Auswahlbox",
         [this](TPropertyRow*& R) -> std::vector<Ctl> {
             auto* r = Add<TChoiceBox>(
                 QStringLiteral("Modus"),
                 QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}, ModeAcc);
             R = r;
             EXPECT_FALSE(r->ComboBox()->isEditable());
             EXPECT_EQ(r->ComboBox()->count(), 2);
             return {{r->Label(), {10, 10, 130, 20}, "Modus"},
                     {r->ComboBox(), {140, 6, 220, 20}, ""}};
         },
         40, clDefault},
    };

    std::vector<TPropertyRow*> rows;
    std::vector<std::vector<Ctl>> controls;
    for (const auto& c : cases) {
        TPropertyRow* row = nullptr;
        controls.push_back(c.Build(row));
        ASSERT_NE(row, nullptr) << c.Kind;
        rows.push_back(row);
        // As made, before an object's values fill them.
        for (const Ctl& ctl : controls.back())
            EXPECT_EQ(TextOf(ctl.Widget), ctl.Text) << c.Kind;
    }
    TTestObj obj;
    Show(obj);
    ASSERT_EQ(editor->Rows(), rows);
    int top = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        TPropertyRow* row = rows[i];
        SCOPED_TRACE(c.Kind);
        EXPECT_EQ(row->geometry(), QRect(0, top, 380, c.Height));
        EXPECT_EQ(row->parentWidget(), editor->Box()->widget());
        EXPECT_EQ(row->Color(), c.Color);
        EXPECT_EQ(row->autoFillBackground(), c.Color != clDefault);
        if (c.Color != clDefault) {
            EXPECT_EQ(row->palette().color(QPalette::Window), ToQColor(c.Color));
        }
        for (const Ctl& ctl : controls[i]) {
            SCOPED_TRACE(TextOf(ctl.Widget).toStdString());
            EXPECT_EQ(ctl.Widget->parentWidget(), row);
            EXPECT_EQ(ctl.Widget->geometry(), ctl.Bounds);
        }
        top += c.Height;
    }
    EXPECT_EQ(editor->Box()->widget()->height(), top);
}

TEST_F(PropertyEditorTest, BoxFillsTheFormAndStartsHidden) {
    TPropertyForm* form = editor->Form();
    EXPECT_EQ(form->size(), QSize(400, 240));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->parentWidget(), StubArea());
    EXPECT_EQ(editor->Box()->parentWidget(), form);
    EXPECT_TRUE(StubArea()->isHidden());
    EXPECT_FALSE(editor->IsShown());
    EXPECT_EQ(editor->Box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(editor->Box()->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));

    TTestObj obj;
    Add<TIntField>(QStringLiteral("Anzahl"), CountAcc);
    Show(obj);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->Box()->geometry(), form->rect());
}

// The rows of a kind declared once make a listing for each object shown.
TEST_F(PropertyEditorTest, DeclaredPropertiesMakeTheRowsForEachObjectShown) {
    TPropertyList props("PXTEST", {});
    props.Title(QStringLiteral("Test"));
    props.Int("count", QStringLiteral("Anzahl"), CountAcc);
    props.Text("name", QStringLiteral("Name"), NameAcc);
    TTestObj first, second;
    second.Count = 42;
    editor->Show(&first, props);
    ASSERT_EQ(editor->Rows().size(), 3u);
    const QPointer<TPropertyRow> firstRow = editor->Rows()[1];
    EXPECT_EQ(static_cast<TIntField*>(editor->Rows()[1])->Edit()->text(), "3");
    editor->Show(&second, props);
    ASSERT_EQ(editor->Rows().size(), 3u);
    EXPECT_NE(editor->Rows()[1], firstRow.data());
    EXPECT_EQ(static_cast<TIntField*>(editor->Rows()[1])->Edit()->text(), "42");
    // The first object's rows go once the event that replaced them is done.
    EXPECT_TRUE(firstRow->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstRow.isNull());
}

// --- Number rows

struct EditCase {
    const char* Typed;
    double Stored; // what the object holds afterwards
    const char* Shown;
    bool SetterCalled;
};

TEST_F(PropertyEditorTest, IntegerRowTakesDigitsOnlyAndShowsWhatWasKept) {
    const EditCase cases[] = {
        {"12", 12, "12", true},   {"-5", 3, "-5", false}, // no sign allowed: left as typed
        {"+5", 3, "+5", false},   {"abc", 3, "abc", false},
        {"", 3, "", false},       {" 7", 3, " 7", false},
        {"2,5", 3, "2,5", false}, {"150", 100, "100", true}, // clamped by the object
        {"007", 7, "7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* row = Add<TIntField>(QStringLiteral("Anzahl"), CountAcc);
        TTestObj obj;
        Show(obj);
        EXPECT_EQ(row->Edit()->text(), "3");
        TypeEnter(row->Edit(), c.Typed);
        EXPECT_EQ(obj.Count, c.Stored);
        EXPECT_EQ(obj.Sets, c.SetterCalled ? 1 : 0);
        EXPECT_EQ(row->Edit()->text(), c.Shown);
    }
}

TEST_F(PropertyEditorTest, RealRowReadsCommaOrPointAndShowsComma) {
    const EditCase cases[] = {
        {"2,5", 2.5, "2,5", true},      {"2.5", 2.5, "2,5", true}, {"-0,25", -0.25, "-0,25", true},
        {"1e-3", 0.001, "0,001", true}, {"20", 10, "10", true}, // clamped by the object
        {"2,5,1", 1, "2,5,1", false},   {"x", 1, "x", false},      {"", 1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* row = Add<TRealField>(QStringLiteral("Faktor"), RatioAcc);
        TTestObj obj;
        Show(obj);
        EXPECT_EQ(row->Edit()->text(), "1");
        TypeEnter(row->Edit(), c.Typed);
        EXPECT_DOUBLE_EQ(obj.Ratio, c.Stored);
        EXPECT_EQ(obj.Sets, c.SetterCalled ? 1 : 0);
        EXPECT_EQ(row->Edit()->text(), c.Shown);
    }
}

TEST_F(PropertyEditorTest, PairAppliesOnlyTheFinishedEdit) {
    auto* pair = Add<TIntPair>(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                                  QStringLiteral("Höhe"), WidthAcc, HeightAcc);
    auto* reals = Add<TRealPair>(QStringLiteral("Bereich"), QStringLiteral("Min"),
                                    QStringLiteral("Max"), LowAcc, HighAcc);
    TTestObj obj;
    Show(obj);
    EXPECT_EQ(pair->Edit(0)->text(), "200");
    EXPECT_EQ(pair->Edit(1)->text(), "100");
    EXPECT_EQ(reals->Edit(1)->text(), "10");

    // The other edit holds an invalid text that must not reach its setter.
    Type(pair->Edit(1), "x");
    TypeEnter(pair->Edit(0), "250");
    EXPECT_EQ(obj.Width, 250);
    EXPECT_EQ(obj.Height, 100);
    EXPECT_EQ(obj.Sets, 1);

    TypeEnter(pair->Edit(1), "-1");
    EXPECT_EQ(obj.Height, 100);
    EXPECT_EQ(pair->Edit(1)->text(), "-1");

    TypeEnter(reals->Edit(1), "7,5");
    EXPECT_DOUBLE_EQ(obj.High, 7.5);
    EXPECT_DOUBLE_EQ(obj.Low, 0.0);
    EXPECT_EQ(reals->Edit(1)->text(), "7,5");
}

TEST_F(PropertyEditorTest, PairReadOnlyEditIsNeverApplied) {
    // The sheet background shows a derived size in a read-only field;
    // writing it back would change the stored size.
    auto* pair = Add<TIntPair>(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                                  QStringLiteral("Höhe"), WidthAcc, HeightAcc);
    TTestObj obj;
    Show(obj);
    pair->SetReadOnly(false, true);
    EXPECT_FALSE(pair->Edit(0)->isReadOnly());
    EXPECT_TRUE(pair->Edit(1)->isReadOnly());

    pair->Edit(1)->setText("55");
    QTest::keyClick(pair->Edit(1), Qt::Key_Return);
    EXPECT_EQ(obj.Sets, 0);
    EXPECT_EQ(obj.Height, 100);

    pair->SetReadOnly(false, false);
    TypeEnter(pair->Edit(1), "55");
    EXPECT_EQ(obj.Height, 55);
}

TEST_F(PropertyEditorTest, DoubleRowAppliesEveryValidEdit) {
    auto* ints = Add<TIntRange>(QStringLiteral("Teilung"), QStringLiteral("Feinteilung"),
                                    WidthAcc, HeightAcc);
    auto* reals =
        Add<TRealRange>(QStringLiteral("Stärke"), QStringLiteral("Fein"), LowAcc, HighAcc);
    TTestObj obj;
    Show(obj);

    ints->Edit(0)->setText("12");
    TypeEnter(ints->Edit(1), "34");
    EXPECT_EQ(obj.Width, 12);
    EXPECT_EQ(obj.Height, 34);

    // An invalid first edit is skipped, the second still applies.
    reals->Edit(0)->setText("abc");
    TypeEnter(reals->Edit(1), "0.5");
    EXPECT_DOUBLE_EQ(obj.Low, 0.0);
    EXPECT_DOUBLE_EQ(obj.High, 0.5);
    EXPECT_EQ(reals->Edit(0)->text(), "0");
    EXPECT_EQ(reals->Edit(1)->text(), "0,5");
}

// --- Colour and font rows

TEST_F(PropertyEditorTest, ColourRowReadsHexOrDecimalAndPaintsTheSwatch) {
    const struct {
        const char* Typed;
        TColor Stored;
        QColor Swatch;
    } cases[] = {
        {"$0000FF", 0x0000FF, Qt::red}, {"$FF0000", 0xFF0000, Qt::blue},
        {"65280", 0x00FF00, Qt::green}, {"abc", clWhite, Qt::white},
        {"$XYZ", clWhite, Qt::white},   {"", clWhite, Qt::white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* row = Add<TColorRow>(QStringLiteral("Hintergrundfarbe"), BackAcc);
        TTestObj obj;
        Show(obj);
        EXPECT_EQ(row->Edit()->text(), "$00FFFFFF");
        TypeEnter(row->Edit(), c.Typed);
        EXPECT_EQ(obj.Back, c.Stored);
        EXPECT_EQ(obj.Sets, c.Stored != clWhite ? 1 : 0);
        EXPECT_EQ(row->Swatch()->FillColor(), c.Swatch);
        EXPECT_EQ(row->Edit()->text(), c.Typed);
    }
}

TEST_F(PropertyEditorTest, ColourDialogStartsOnTheColourAndStoresTheChoice) {
    auto* row = Add<TColorRow>(QStringLiteral("Hintergrundfarbe"), BackAcc);
    TTestObj obj;
    obj.Back = 0x123456;
    Show(obj);

    QColor offered;
    bool confirm = false;
    dialogs.Color = [&](QColor& C) {
        offered = C;
        if (confirm) C = QColor(0x00, 0x80, 0xFF);
        return confirm;
    };

    row->Button()->click();
    EXPECT_EQ(offered, ToQColor(0x123456));
    EXPECT_EQ(obj.Sets, 0);
    EXPECT_EQ(row->Edit()->text(), "$00123456");

    confirm = true;
    QTest::mouseClick(row->Swatch(), Qt::LeftButton);
    EXPECT_EQ(obj.Back, 0xFF8000);
    EXPECT_EQ(row->Edit()->text(), "$00FF8000");
    EXPECT_EQ(row->Swatch()->FillColor(), QColor(0x00, 0x80, 0xFF));

    // A typed colour is what the dialog opens on next.
    TypeEnter(row->Edit(), "$000000FF");
    confirm = false;
    row->Button()->click();
    EXPECT_EQ(offered, QColor(Qt::red));
}

TEST_F(PropertyEditorTest, FontRowEditsNameAndSizeAndRunsItsDialogs) {
    auto* row = Add<TFontRow>(QStringLiteral("Schriftart"), FontAcc);
    TTestObj obj;
    obj.Font.Name = "Sans";
    obj.Font.Size = 12;
    obj.Font.Bold = true;
    Show(obj);
    EXPECT_EQ(row->NameEdit()->text(), "Sans");
    EXPECT_EQ(row->SizeEdit()->text(), "12");
    EXPECT_EQ(row->Swatch()->FillColor(), QColor(Qt::black)); // toolkit default colour

    TypeEnter(row->NameEdit(), "Serif");
    EXPECT_EQ(obj.Font.Name, "Serif");
    EXPECT_EQ(obj.Font.Size, 12);
    EXPECT_TRUE(obj.Font.Bold);

    // Size must be digits; otherwise the edit goes back, the name still counts.
    row->NameEdit()->setText("Mono");
    TypeEnter(row->SizeEdit(), "-3");
    EXPECT_EQ(row->SizeEdit()->text(), "12");
    EXPECT_EQ(obj.Font.Size, 12);
    EXPECT_EQ(obj.Font.Name, "Mono");
    TypeEnter(row->SizeEdit(), "20");
    EXPECT_EQ(obj.Font.Size, 20);

    TElementFont offered;
    dialogs.Font = [&](TElementFont& F) {
        offered = F;
        F.Name.clear();
        F.Size = 9;
        F.Italic = true;
        return true;
    };
    row->Button()->click();
    EXPECT_EQ(offered.Name, "Mono");
    EXPECT_EQ(offered.Size, 20);
    EXPECT_EQ(obj.Font.Name, "default");
    EXPECT_EQ(obj.Font.Size, 9);
    EXPECT_TRUE(obj.Font.Italic);
    EXPECT_EQ(row->NameEdit()->text(), "default");
    EXPECT_EQ(row->SizeEdit()->text(), "9");

    dialogs.Font = [](TElementFont& F) {
        F.Name = "Anders";
        return false;
    };
    const int sets = obj.Sets;
    row->Button()->click();
    EXPECT_EQ(obj.Sets, sets);
    EXPECT_EQ(obj.Font.Name, "default");

    dialogs.Color = [](QColor& C) {
        C = Qt::red;
        return true;
    };
    QTest::mouseClick(row->Swatch(), Qt::LeftButton);
    EXPECT_EQ(obj.Font.Color, clRed);
    EXPECT_EQ(obj.Font.Name, "default");
    EXPECT_EQ(row->Swatch()->FillColor(), QColor(Qt::red));
}

// --- Text, check box and choice rows

TEST_F(PropertyEditorTest, TextRowsPassTheTextOnEnterAndOnFocusLoss) {
    auto* field = Add<TTextField>(QStringLiteral("Name"), NameAcc);
    auto* input = Add<TInputField>(FileAcc);
    TTestObj obj;
    Show(obj);
    ExpectActive();
    EXPECT_EQ(field->Edit()->text(), "Erster");

    TypeEnter(field->Edit(), "Zweiter");
    EXPECT_EQ(obj.Name, "Zweiter");

    field->Edit()->setFocus();
    Type(field->Edit(), "Dritter");
    EXPECT_EQ(obj.Name, "Zweiter");
    input->Edit()->setFocus();
    EXPECT_EQ(obj.Name, "Dritter");

    Type(input->Edit(), "#5");
    field->Edit()->setFocus();
    EXPECT_EQ(obj.FileName, "#5");
}

TEST_F(PropertyEditorTest, CheckBoxesCallTheSetterOnlyWhenClicked) {
    auto* named =
        Add<TTextChoiceField>(QStringLiteral("Name"), QStringLiteral("Zeigen"), NameAcc, OnAcc);
    auto* flag =
        Add<TChoiceField>(QStringLiteral("Feste Kommastellen"), QStringLiteral(""), OnAcc);
    TTestObj obj;
    obj.On = true;
    Show(obj);
    EXPECT_TRUE(named->CheckBox()->isChecked());
    EXPECT_TRUE(flag->CheckBox()->isChecked());
    EXPECT_EQ(obj.Sets, 0);

    Click(flag->CheckBox());
    EXPECT_FALSE(obj.On);
    // Every row shows what the object holds now, also one bound to the
    // same property.
    EXPECT_FALSE(named->CheckBox()->isChecked());
    Click(named->CheckBox());
    EXPECT_EQ(obj.Sets, 2);
    EXPECT_TRUE(obj.On);
    EXPECT_TRUE(flag->CheckBox()->isChecked());

    TypeEnter(named->Edit(), "Neu");
    EXPECT_EQ(obj.Name, "Neu");
    EXPECT_EQ(obj.Sets, 3);
}

TEST_F(PropertyEditorTest, ChoiceRowSelectsTheGetterIndexAndReportsChanges) {
    auto* row = Add<TChoiceBox>(QStringLiteral("Modus"),
                                    QStringList{QStringLiteral("XOR - Radioleiste"),
                                                QStringLiteral("Schalterleiste"),
                                                QStringLiteral("DIP-Schalter")},
                                    ModeAcc);
    TTestObj obj;
    obj.Mode = 2;
    Show(obj);
    EXPECT_EQ(row->ComboBox()->currentIndex(), 2);
    EXPECT_EQ(obj.Sets, 0);

    row->ComboBox()->setFocus();
    QTest::keyClick(row->ComboBox(), Qt::Key_Up);
    EXPECT_EQ(obj.Mode, 1);
    EXPECT_EQ(obj.Sets, 1);

    TTestObj odd;
    odd.Mode = 7;
    auto* oddRow =
        Add<TChoiceBox>(QStringLiteral("Modus"), QStringList{QStringLiteral("a")}, ModeAcc);
    Show(odd);
    EXPECT_EQ(oddRow->ComboBox()->currentIndex(), -1);
    EXPECT_EQ(odd.Sets, 0);
}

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
