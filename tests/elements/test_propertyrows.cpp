#include "PropertyEditorFixture.h"

namespace {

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

} // namespace
