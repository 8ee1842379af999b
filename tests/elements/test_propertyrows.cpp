/*
 * Checks each kind of row by itself: where its controls sit, what it accepts, what it shows
 * afterwards and how often it calls the object's setter. The rows are built through the fixture,
 * filled by showing a TestObj, and then driven by simulated keys and clicks or by dialog
 * callbacks. Many cases compare three things, the stored value, the text left in the edit and the
 * setter count, because the kinds of row treat invalid input differently. Loops over input tables
 * use a new row and a new object per case, so that no case depends on the one before.
 */
#include "PropertyEditorFixture.h"

namespace {

// --- Layout of the rows

struct Ctl {
    // The row owns the widget; this pointer just serves for looking it up again. The bounds are
    // relative to the row, not to the box.
    const QWidget* widget;
    QRect bounds;
    QString text;
};

// One kind of row with its expected look. build() makes the row, hands it out through its
// reference parameter and returns the controls to check. The height is that of the whole row, and
// clDefault as the colour means that the row paints no background of its own.
struct LayoutCase {
    const char* kind;
    std::function<std::vector<Ctl>(PropertyRow*&)> build;
    int height;
    Color color;
};

TEST_F(PropertyEditorTest, RowsPlaceTheirControlsAndStackDownwards) {
    // Shared by the rows that end in a dialog button. Its right edge is 332 + 28 = 360, where
    // full-width edits (140 + 220) end as well.
    const QRect arrow(332, 7, 28, 28);
    const LayoutCase cases[] = {
        {"Titel",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<TitleRow>(QStringLiteral("LED"));
             R = r;
             EXPECT_TRUE(r->label()->font().bold());
             return {{r->label(), {10, 10, 200, 20}, "LED"}};
         },
         40, clDefault},
        {"Linie",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // Just one pixel high, so the row below starts right under it.
             auto* r = add<LineRow>();
             R = r;
             EXPECT_EQ(r->line()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
             return {{r->line(), {10, 0, 350, 1}, ""}};
         },
         1, clDefault},
        {"Zeichenfeld",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<TextField>(QStringLiteral("Name"), nameAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Name"},
                     {r->edit(), {140, 7, 220, 20}, "Input"}};
         },
         40, clDefault},
        {"ZeichenUAuswahl",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // The edit is shorter than in a plain text row: it ends at 140 + 145 = 285 and leaves
             // a gap of 7 before the check box at 292.
             auto* r = add<TextChoiceField>(QStringLiteral("Einheit"), QStringLiteral("Zeigen"),
                                                nameAcc, onAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Einheit"},
                     {r->edit(), {140, 7, 145, 20}, "Input"},
                     {r->checkBox(), {292, 9, 74, 20}, "Zeigen"}};
         },
         40, clDefault},
        {"EingangUAuswahl",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // The sign sits between label and edit: 127 + 12 = 139, one pixel short of the edit
             // at 140. The label's area reaches below it.
             auto* r = add<InputChoiceField>(nameAcc, onAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Eingang"},
                     {r->sign(), {127, 10, 12, 20}, "="},
                     {r->edit(), {140, 7, 145, 20}, "Input"},
                     {r->checkBox(), {292, 9, 74, 20}, "Zeigen"}};
         },
         40, 0xFEEDDC},
        {"AusgangUAuswahl",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // The wider arrow starts further left than the equals sign, 118 + 21 = 139, so that
             // both kinds of sign end at the same place.
             auto* r = add<OutputChoiceField>(nameAcc, onAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Signalausgang"},
                     {r->sign(), {118, 10, 21, 20}, "=>"},
                     {r->checkBox(), {292, 9, 74, 20}, "Zeigen"}};
         },
         40, 0xDCFEDF},
        {"Eingang",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<InputField>(nameAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Signaleingang"},
                     {r->sign(), {127, 10, 12, 20}, "="},
                     {r->edit(), {140, 7, 220, 20}, "Input"}};
         },
         40, 0xFEEDDC},
        {"Ausgang",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<OutputField>(nameAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Ausgang"},
                     {r->sign(), {118, 10, 21, 20}, "=>"},
                     {r->edit(), {140, 7, 220, 20}, "Input"}};
         },
         40, 0xDCFEDF},
        {"IntPaar",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // Label 0 names the whole row, labels 1 and 2 belong to edits 0 and 1. Each of these
             // labels touches its edit: 145 + 50 = 195 and 260 + 50 = 310. The edits start with
             // the placeholder texts Input1 and Input2 until an object fills them.
             auto* r = add<IntPair>(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                                        QStringLiteral("Höhe"), widthAcc, heightAcc);
             R = r;
             return {{r->label(0), {10, 10, 130, 20}, "Abmaße"},
                     {r->label(1), {145, 10, 50, 20}, "Breite"},
                     {r->edit(0), {195, 7, 50, 20}, "Input1"},
                     {r->label(2), {260, 10, 50, 20}, "Höhe"},
                     {r->edit(1), {310, 7, 50, 20}, "Input2"}};
         },
         40, clDefault},
        {"RealDoppel",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<RealRange>(QStringLiteral("Skalenstärke"), QStringLiteral("Fein"),
                                           lowAcc, highAcc);
             R = r;
             return {{r->label(0), {10, 10, 130, 20}, "Skalenstärke"},
                     {r->edit(0), {140, 7, 50, 20}, "Input1"},
                     {r->label(1), {200, 10, 310, 20}, "Fein"},
                     {r->edit(1), {310, 7, 50, 20}, "Input2"}};
         },
         40, clDefault},
        {"IntFeld",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<IntField>(QStringLiteral("Rahmenbreite"), countAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Rahmenbreite"},
                     {r->edit(), {140, 7, 90, 20}, "Input"}};
         },
         40, clDefault},
        {"Farbe",
         [this, arrow](PropertyRow*& R) -> std::vector<Ctl> {
             // The swatch fills the space between edit and button with 5 pixels on either side:
             // the edit ends at 230, the swatch runs from 235 to 327, the button starts at 332.
             auto* r = add<ColorRow>(QStringLiteral("Rahmenfarbe"), backAcc);
             R = r;
             EXPECT_FALSE(r->button()->icon().isNull());
             return {{r->label(), {10, 10, 130, 20}, "Rahmenfarbe"},
                     {r->edit(), {140, 7, 90, 20}, "Farbe"},
                     {r->swatch(), {235, 8, 92, 26}, ""},
                     {r->button(), arrow, ""}};
         },
         40, clDefault},
        {"Font",
         [this, arrow](PropertyRow*& R) -> std::vector<Ctl> {
             // Name, size and swatch share the width that a colour row gives to edit and swatch.
             // Again there are 5 pixels between neighbours: 230 to 235, 270 to 275 and 327 to 332.
             auto* r = add<FontRow>(QStringLiteral("Schriftart"), fontAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Schriftart"},
                     {r->nameEdit(), {140, 7, 90, 20}, "Input1"},
                     {r->sizeEdit(), {235, 7, 35, 20}, "Input2"},
                     {r->swatch(), {275, 8, 52, 26}, ""},
                     {r->button(), arrow, ""}};
         },
         40, clDefault},
        {"AuswahlFeld",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // The label is 10 wider than in the other rows and ends at 150, so the check box
             // starts at 152 and not at 140. It still ends at 360.
             auto* r = add<ChoiceField>(QStringLiteral("Ein-Aus-Signal"),
                                            QStringLiteral("Aktiv"), onAcc);
             R = r;
             return {{r->label(), {10, 10, 140, 20}, "Ein-Aus-Signal"},
                     {r->checkBox(), {152, 9, 208, 20}, "Aktiv"}};
         },
         40, clDefault},
        {"Beschreibung",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             // The first argument is the height of the row. The text comes with CR LF line ends,
             // each of which has to become a single line break and not an empty line in between.
             auto* r = add<DescriptionRow>(140, QStringLiteral("Zeile eins\r\nZeile zwei"));
             R = r;
             EXPECT_TRUE(r->memo()->isReadOnly());
             EXPECT_EQ(r->memo()->frameShape(), QFrame::NoFrame);
             EXPECT_EQ(r->memo()->toPlainText(), "Zeile eins\nZeile zwei");
             return {{r->memo(), {6, 10, 360, 140}, ""}};
         },
         140, clDefault},
        {"Dateiauswahl",
         [this, arrow](PropertyRow*& R) -> std::vector<Ctl> {
             // The edit stops at 140 + 187 = 327, which leaves 5 pixels before the button.
             auto* r = add<FileField>(QStringLiteral("Dateiname"), fileAcc);
             R = r;
             return {{r->label(), {10, 10, 130, 20}, "Dateiname"},
                     {r->edit(), {140, 7, 187, 20}, "Input"},
                     {r->button(), arrow, ""}};
         },
         40, clDefault},
        {"Auswahlbox",
         [this](PropertyRow*& R) -> std::vector<Ctl> {
             auto* r = add<ChoiceBox>(
                 QStringLiteral("Modus"),
                 QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}, modeAcc);
             R = r;
             EXPECT_FALSE(r->comboBox()->isEditable());
             EXPECT_EQ(r->comboBox()->count(), 2);
             return {{r->label(), {10, 10, 130, 20}, "Modus"},
                     {r->comboBox(), {140, 6, 220, 20}, ""}};
         },
         40, clDefault},
    };

    // Both run parallel to cases: entry i is the row, and the controls, made by case i.
    std::vector<PropertyRow*> rows;
    std::vector<std::vector<Ctl>> controls;
    for (const auto& c : cases) {
        // Stays null if a build function forgets to hand out its row; the check below then stops
        // the test before the pointer is used.
        PropertyRow* row = nullptr;
        controls.push_back(c.build(row));
        ASSERT_NE(row, nullptr) << c.kind;
        rows.push_back(row);
        // As made, before an object's values fill them.
        for (const Ctl& ctl : controls.back())
            EXPECT_EQ(textOf(ctl.widget), ctl.text) << c.kind;
    }
    // Showing an object places the rows and fills them, so positions are checked after this and
    // the initial texts before it.
    TestObj obj;
    showFor(obj);
    ASSERT_EQ(editor->rows(), rows);
    // The expected top of the next row, a running sum of the heights: the title at 0, the line at
    // 40, the text row at 41, the one after it at 81.
    int top = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        PropertyRow* row = rows[i];
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(row->geometry(), QRect(0, top, 380, c.height));
        EXPECT_EQ(row->parentWidget(), editor->box()->widget());
        EXPECT_EQ(row->color(), c.color);
        // A row without a colour of its own must not fill its background, so that the one of the
        // box shows through.
        EXPECT_EQ(row->autoFillBackground(), c.color != clDefault);
        // The numbers have blue in the high byte: 0xFEEDDC means red 0xDC, green 0xED and blue
        // 0xFE. Hence the conversion before the comparison.
        if (c.color != clDefault) {
            EXPECT_EQ(row->palette().color(QPalette::Window), toQColor(c.color));
        }
        for (const Ctl& ctl : controls[i]) {
            SCOPED_TRACE(textOf(ctl.widget).toStdString());
            EXPECT_EQ(ctl.widget->parentWidget(), row);
            EXPECT_EQ(ctl.widget->geometry(), ctl.bounds);
        }
        top += c.height;
    }
    // After the loop the sum is the height of all rows together, and the content of the scroll
    // area has to be exactly that high.
    EXPECT_EQ(editor->box()->widget()->height(), top);
}

TEST_F(PropertyEditorTest, BoxFillsTheFormAndStartsHidden) {
    PropertyForm* form = editor->form();
    EXPECT_EQ(form->size(), QSize(400, 240));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->parentWidget(), stubArea());
    EXPECT_EQ(editor->box()->parentWidget(), form);
    // Area and editor start hidden; the first object shown brings them up.
    EXPECT_TRUE(stubArea()->isHidden());
    EXPECT_FALSE(editor->isShown());
    EXPECT_EQ(editor->box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(editor->box()->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));

    TestObj obj;
    add<IntField>(QStringLiteral("Anzahl"), countAcc);
    showFor(obj);
    // Resizing may depend on events that are still queued after showing, so they are delivered
    // before the geometry is compared.
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->isShown());
    EXPECT_EQ(editor->box()->geometry(), form->rect());
}

// The rows of a kind declared once make a listing for each object shown.
TEST_F(PropertyEditorTest, DeclaredPropertiesMakeTheRowsForEachObjectShown) {
    PropertyList props("PXTEST", {});
    props.title(QStringLiteral("Test"));
    props.integer("count", QStringLiteral("Anzahl"), countAcc);
    props.text("name", QStringLiteral("Name"), nameAcc);
    // The first object has the default count of 3, the second gets 42, so the text tells whose row
    // is on show.
    TestObj first, second;
    second.count = 42;
    editor->showFor(&first, props);
    ASSERT_EQ(editor->rows().size(), 3u);
    // A QPointer turns null when its widget is deleted, which lets the test watch the row go
    // without touching freed memory.
    const QPointer<PropertyRow> firstRow = editor->rows()[1];
    EXPECT_EQ(static_cast<IntField*>(editor->rows()[1])->edit()->text(), "3");
    editor->showFor(&second, props);
    ASSERT_EQ(editor->rows().size(), 3u);
    // The old row still exists at this point, so the new one cannot have got the same address by
    // chance.
    EXPECT_NE(editor->rows()[1], firstRow.data());
    EXPECT_EQ(static_cast<IntField*>(editor->rows()[1])->edit()->text(), "42");
    // The first object's rows go once the event that replaced them is done.
    EXPECT_TRUE(firstRow->isHidden());
    // Deferred deletes normally wait for the event loop, which does not run inside a test; this
    // call delivers them by hand. The delay matters because the switch can come from a signal of
    // the very row that is being replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstRow.isNull());
}

// --- Number rows

struct EditCase {
    // One input for a number row and all its effects, shared by the integer and the real rows.
    const char* typed;
    // A double holds the small integers of the integer cases exactly, so one type serves both
    // tables.
    double stored; // what the object holds afterwards
    const char* shown;
    // False stands for input the row rejects itself. A value that the object clamps still counts
    // as a call.
    bool setterCalled;
};

// Accepted text is read back from the object after the setter ran: "007" becomes "7", and "150"
// shows the 100 that the object kept. Rejected text stays in the edit as typed, and the object
// keeps its default of 3.
TEST_F(PropertyEditorTest, IntegerRowTakesDigitsOnlyAndShowsWhatWasKept) {
    const EditCase cases[] = {
        {"12", 12, "12", true},   {"-5", 3, "-5", false}, // no sign allowed: left as typed
        {"+5", 3, "+5", false},   {"abc", 3, "abc", false},
        {"", 3, "", false},       {" 7", 3, " 7", false},
        {"2,5", 3, "2,5", false}, {"150", 100, "100", true}, // clamped by the object
        {"007", 7, "7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* row = add<IntField>(QStringLiteral("Anzahl"), countAcc);
        // New for each case, so the default value holds again and the setter counter starts at 0.
        TestObj obj;
        showFor(obj);
        EXPECT_EQ(row->edit()->text(), "3");
        typeEnter(row->edit(), c.typed);
        EXPECT_EQ(obj.count, c.stored);
        // Exactly one call per accepted edit. Enter must not store the value a second time.
        EXPECT_EQ(obj.sets, c.setterCalled ? 1 : 0);
        EXPECT_EQ(row->edit()->text(), c.shown);
    }
}

// Both separators are read, but the value always comes back with a comma, so "2.5" shows as "2,5"
// and "1e-3" as "0,001". Text with two commas is no number and is left standing, with the default
// of 1 kept.
TEST_F(PropertyEditorTest, RealRowReadsCommaOrPointAndShowsComma) {
    const EditCase cases[] = {
        {"2,5", 2.5, "2,5", true},      {"2.5", 2.5, "2,5", true}, {"-0,25", -0.25, "-0,25", true},
        {"1e-3", 0.001, "0,001", true}, {"20", 10, "10", true}, // clamped by the object
        {"2,5,1", 1, "2,5,1", false},   {"x", 1, "x", false},      {"", 1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* row = add<RealField>(QStringLiteral("Faktor"), ratioAcc);
        TestObj obj;
        showFor(obj);
        EXPECT_EQ(row->edit()->text(), "1");
        typeEnter(row->edit(), c.typed);
        // Compared with a small tolerance, since values such as 0.001 have no exact binary form.
        EXPECT_DOUBLE_EQ(obj.ratio, c.stored);
        EXPECT_EQ(obj.sets, c.setterCalled ? 1 : 0);
        EXPECT_EQ(row->edit()->text(), c.shown);
    }
}

TEST_F(PropertyEditorTest, PairAppliesOnlyTheFinishedEdit) {
    // In a pair the two edits are independent: finishing one stores that one alone. The range rows
    // further down store both at once.
    auto* pair = add<IntPair>(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                                  QStringLiteral("Höhe"), widthAcc, heightAcc);
    auto* reals = add<RealPair>(QStringLiteral("Bereich"), QStringLiteral("Min"),
                                    QStringLiteral("Max"), lowAcc, highAcc);
    TestObj obj;
    showFor(obj);
    EXPECT_EQ(pair->edit(0)->text(), "200");
    EXPECT_EQ(pair->edit(1)->text(), "100");
    EXPECT_EQ(reals->edit(1)->text(), "10");

    // The other edit holds an invalid text that must not reach its setter.
    type(pair->edit(1), "x");
    typeEnter(pair->edit(0), "250");
    EXPECT_EQ(obj.width, 250);
    EXPECT_EQ(obj.height, 100);
    // One call for the width. The waiting "x" caused none, and the height was not stored again
    // either.
    EXPECT_EQ(obj.sets, 1);

    // The sign makes the text invalid, so the height stays 100 and the edit keeps what was typed.
    typeEnter(pair->edit(1), "-1");
    EXPECT_EQ(obj.height, 100);
    EXPECT_EQ(pair->edit(1)->text(), "-1");

    typeEnter(reals->edit(1), "7,5");
    EXPECT_DOUBLE_EQ(obj.high, 7.5);
    EXPECT_DOUBLE_EQ(obj.low, 0.0);
    EXPECT_EQ(reals->edit(1)->text(), "7,5");
}

TEST_F(PropertyEditorTest, PairReadOnlyEditIsNeverApplied) {
    // The sheet background shows a derived size in a read-only field;
    // writing it back would change the stored size.
    auto* pair = add<IntPair>(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                                  QStringLiteral("Höhe"), widthAcc, heightAcc);
    TestObj obj;
    showFor(obj);
    // One flag for each edit, in order: the width can still be changed, the height cannot.
    pair->setReadOnly(false, true);
    EXPECT_FALSE(pair->edit(0)->isReadOnly());
    EXPECT_TRUE(pair->edit(1)->isReadOnly());

    // setText() works on a read-only edit too, so the edit holds a changed text when Return is
    // pressed. Being read-only has to stop the row from storing it.
    pair->edit(1)->setText("55");
    QTest::keyClick(pair->edit(1), Qt::Key_Return);
    EXPECT_EQ(obj.sets, 0);
    EXPECT_EQ(obj.height, 100);

    // The same text goes through once the edit is writable again, which shows that the flag, not
    // the value, held it back.
    pair->setReadOnly(false, false);
    typeEnter(pair->edit(1), "55");
    EXPECT_EQ(obj.height, 55);
}

TEST_F(PropertyEditorTest, DoubleRowAppliesEveryValidEdit) {
    auto* ints = add<IntRange>(QStringLiteral("Teilung"), QStringLiteral("Feinteilung"),
                                    widthAcc, heightAcc);
    auto* reals =
        add<RealRange>(QStringLiteral("Stärke"), QStringLiteral("Fein"), lowAcc, highAcc);
    TestObj obj;
    showFor(obj);

    // Set without Enter. It is stored all the same, because finishing either edit of this row
    // applies both.
    ints->edit(0)->setText("12");
    typeEnter(ints->edit(1), "34");
    EXPECT_EQ(obj.width, 12);
    EXPECT_EQ(obj.height, 34);

    // An invalid first edit is skipped, the second still applies.
    reals->edit(0)->setText("abc");
    typeEnter(reals->edit(1), "0.5");
    EXPECT_DOUBLE_EQ(obj.low, 0.0);
    EXPECT_DOUBLE_EQ(obj.high, 0.5);
    // After the valid half was stored the row shows the object's values again, so the rejected
    // "abc" gives way to 0. A pair would have left it standing.
    EXPECT_EQ(reals->edit(0)->text(), "0");
    EXPECT_EQ(reals->edit(1)->text(), "0,5");
}

// --- Colour and font rows

TEST_F(PropertyEditorTest, ColourRowReadsHexOrDecimalAndPaintsTheSwatch) {
    // Red is the low byte and blue the high one, so "$0000FF" paints red and "$FF0000" blue.
    // Without the dollar sign the text is decimal: 65280 is 255 * 256, pure green. Input that is
    // no number leaves the white the object started with.
    const struct {
        const char* typed;
        Color stored;
        QColor swatch;
    } cases[] = {
        {"$0000FF", 0x0000FF, Qt::red}, {"$FF0000", 0xFF0000, Qt::blue},
        {"65280", 0x00FF00, Qt::green}, {"abc", clWhite, Qt::white},
        {"$XYZ", clWhite, Qt::white},   {"", clWhite, Qt::white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* row = add<ColorRow>(QStringLiteral("Hintergrundfarbe"), backAcc);
        TestObj obj;
        showFor(obj);
        EXPECT_EQ(row->edit()->text(), "$00FFFFFF");
        typeEnter(row->edit(), c.typed);
        EXPECT_EQ(obj.back, c.stored);
        // A stored colour other than white marks the valid inputs. This works as long as no case
        // in the table types white itself.
        EXPECT_EQ(obj.sets, c.stored != clWhite ? 1 : 0);
        EXPECT_EQ(row->swatch()->fillColor(), c.swatch);
        // The text is left as typed, valid or not. The eight-digit form appears when the row is
        // filled from the object.
        EXPECT_EQ(row->edit()->text(), c.typed);
    }
}

TEST_F(PropertyEditorTest, ColourDialogStartsOnTheColourAndStoresTheChoice) {
    auto* row = add<ColorRow>(QStringLiteral("Hintergrundfarbe"), backAcc);
    TestObj obj;
    // Three different bytes, so a swap of red and blue on the way to the dialog would be noticed:
    // red is 0x56, green 0x34, blue 0x12.
    obj.back = 0x123456;
    showFor(obj);

    QColor offered;
    bool confirm = false;
    // Notes the colour the dialog opens on and changes it only when the test wants the choice
    // confirmed.
    dialogs.color = [&](QColor& C) {
        offered = C;
        if (confirm) C = QColor(0x00, 0x80, 0xFF);
        return confirm;
    };

    // The first round is cancelled: the colour is offered, but nothing is stored and the text
    // stays.
    row->button()->click();
    EXPECT_EQ(offered, toQColor(0x123456));
    EXPECT_EQ(obj.sets, 0);
    EXPECT_EQ(row->edit()->text(), "$00123456");

    confirm = true;
    // The swatch opens the same dialog as the button. The choice of red 0x00, green 0x80 and blue
    // 0xFF is stored with its bytes turned round, as 0xFF8000.
    QTest::mouseClick(row->swatch(), Qt::LeftButton);
    EXPECT_EQ(obj.back, 0xFF8000);
    EXPECT_EQ(row->edit()->text(), "$00FF8000");
    EXPECT_EQ(row->swatch()->fillColor(), QColor(0x00, 0x80, 0xFF));

    // A typed colour is what the dialog opens on next.
    typeEnter(row->edit(), "$000000FF");
    confirm = false;
    row->button()->click();
    EXPECT_EQ(offered, QColor(Qt::red));
}

TEST_F(PropertyEditorTest, FontRowEditsNameAndSizeAndRunsItsDialogs) {
    auto* row = add<FontRow>(QStringLiteral("Schriftart"), fontAcc);
    TestObj obj;
    // Set before showing, so the row starts with values that differ from a new font and later
    // checks can see which parts survive.
    obj.font.name = "Sans";
    obj.font.size = 12;
    obj.font.bold = true;
    showFor(obj);
    EXPECT_EQ(row->nameEdit()->text(), "Sans");
    EXPECT_EQ(row->sizeEdit()->text(), "12");
    EXPECT_EQ(row->swatch()->fillColor(), QColor(Qt::black)); // toolkit default colour

    // The row has no control for bold, so the edit has to change the name within the existing
    // font. Building a new one from the two texts would lose the flag.
    typeEnter(row->nameEdit(), "Serif");
    EXPECT_EQ(obj.font.name, "Serif");
    EXPECT_EQ(obj.font.size, 12);
    EXPECT_TRUE(obj.font.bold);

    // Size must be digits; otherwise the edit goes back, the name still counts.
    row->nameEdit()->setText("Mono");
    // Enter in one edit applies both, so "Mono" is stored although the size is rejected. The size
    // edit goes back to the stored 12 and does not keep the wrong text.
    typeEnter(row->sizeEdit(), "-3");
    EXPECT_EQ(row->sizeEdit()->text(), "12");
    EXPECT_EQ(obj.font.size, 12);
    EXPECT_EQ(obj.font.name, "Mono");
    typeEnter(row->sizeEdit(), "20");
    EXPECT_EQ(obj.font.size, 20);

    // Keeps what the dialog was given, to show that it opens on the edited font and not on the one
    // first shown.
    ElementFont offered;
    dialogs.font = [&](ElementFont& F) {
        offered = F;
        // A dialog can come back without a font name. The object must not end up with an empty
        // one, so "default" is stored and shown instead.
        F.name.clear();
        F.size = 9;
        F.italic = true;
        return true;
    };
    row->button()->click();
    EXPECT_EQ(offered.name, "Mono");
    EXPECT_EQ(offered.size, 20);
    EXPECT_EQ(obj.font.name, "default");
    EXPECT_EQ(obj.font.size, 9);
    EXPECT_TRUE(obj.font.italic);
    EXPECT_EQ(row->nameEdit()->text(), "default");
    EXPECT_EQ(row->sizeEdit()->text(), "9");

    // Changes the font it was handed and then cancels. Neither the changed name nor a setter call
    // may reach the object.
    dialogs.font = [](ElementFont& F) {
        F.name = "Anders";
        return false;
    };
    const int sets = obj.sets;
    row->button()->click();
    EXPECT_EQ(obj.sets, sets);
    EXPECT_EQ(obj.font.name, "default");

    dialogs.color = [](QColor& C) {
        C = Qt::red;
        return true;
    };
    // Here the swatch does not do the same as the button: it asks for a colour alone, and name and
    // size stay as they are.
    QTest::mouseClick(row->swatch(), Qt::LeftButton);
    EXPECT_EQ(obj.font.color, clRed);
    EXPECT_EQ(obj.font.name, "default");
    EXPECT_EQ(row->swatch()->fillColor(), QColor(Qt::red));
}

// --- Text, check box and choice rows

TEST_F(PropertyEditorTest, TextRowsPassTheTextOnEnterAndOnFocusLoss) {
    auto* field = add<TextField>(QStringLiteral("Name"), nameAcc);
    // Bound to another property, so each field's text can be followed separately. It also gives
    // the focus somewhere to go.
    auto* input = add<InputField>(fileAcc);
    TestObj obj;
    showFor(obj);
    // Without an active window the focus changes below would not reach the edits, and leaving a
    // field would store nothing.
    expectActive();
    EXPECT_EQ(field->edit()->text(), "Erster");

    typeEnter(field->edit(), "Zweiter");
    EXPECT_EQ(obj.name, "Zweiter");

    field->edit()->setFocus();
    type(field->edit(), "Dritter");
    // Typing alone stores nothing; the object follows when the edit is finished, here by the focus
    // moving to the other field.
    EXPECT_EQ(obj.name, "Zweiter");
    input->edit()->setFocus();
    EXPECT_EQ(obj.name, "Dritter");

    // The way back: leaving the second field stores its text too, without any Enter.
    type(input->edit(), "#5");
    field->edit()->setFocus();
    EXPECT_EQ(obj.fileName, "#5");
}

TEST_F(PropertyEditorTest, CheckBoxesCallTheSetterOnlyWhenClicked) {
    // Both rows are bound to the same flag, so a click on one has to show up in the other.
    auto* named =
        add<TextChoiceField>(QStringLiteral("Name"), QStringLiteral("Zeigen"), nameAcc, onAcc);
    auto* flag =
        add<ChoiceField>(QStringLiteral("Feste Kommastellen"), QStringLiteral(""), onAcc);
    TestObj obj;
    obj.on = true;
    showFor(obj);
    EXPECT_TRUE(named->checkBox()->isChecked());
    EXPECT_TRUE(flag->checkBox()->isChecked());
    // Ticking both boxes for display changed their state from code, and that must not count as a
    // click.
    EXPECT_EQ(obj.sets, 0);

    // The first click turns the flag off, the one on the other row turns it on again: two setter
    // calls. Updating the partner box each time must not add a third and fourth.
    click(flag->checkBox());
    EXPECT_FALSE(obj.on);
    // Every row shows what the object holds now, also one bound to the
    // same property.
    EXPECT_FALSE(named->checkBox()->isChecked());
    click(named->checkBox());
    EXPECT_EQ(obj.sets, 2);
    EXPECT_TRUE(obj.on);
    EXPECT_TRUE(flag->checkBox()->isChecked());

    // The edit of this row has its own property. The count goes from 2 to 3 for the name, and the
    // check box next to it is not stored along with it.
    typeEnter(named->edit(), "Neu");
    EXPECT_EQ(obj.name, "Neu");
    EXPECT_EQ(obj.sets, 3);
}

TEST_F(PropertyEditorTest, ChoiceRowSelectsTheGetterIndexAndReportsChanges) {
    auto* row = add<ChoiceBox>(QStringLiteral("Modus"),
                                    QStringList{QStringLiteral("XOR - Radioleiste"),
                                                QStringLiteral("Schalterleiste"),
                                                QStringLiteral("DIP-Schalter")},
                                    modeAcc);
    TestObj obj;
    // The last of three entries, so the key press below has an entry to move up to.
    obj.mode = 2;
    showFor(obj);
    EXPECT_EQ(row->comboBox()->currentIndex(), 2);
    EXPECT_EQ(obj.sets, 0);

    row->comboBox()->setFocus();
    // On a closed combo box the arrow key changes the selection at once, from 2 to 1, as a user's
    // choice that has to be stored.
    QTest::keyClick(row->comboBox(), Qt::Key_Up);
    EXPECT_EQ(obj.mode, 1);
    EXPECT_EQ(obj.sets, 1);

    // A value beyond the list: with a single entry, 7 selects nothing and the index is -1. The
    // setter stays silent, so merely showing such an object does not overwrite its 7.
    TestObj odd;
    odd.mode = 7;
    auto* oddRow =
        add<ChoiceBox>(QStringLiteral("Modus"), QStringList{QStringLiteral("a")}, modeAcc);
    showFor(odd);
    EXPECT_EQ(oddRow->comboBox()->currentIndex(), -1);
    EXPECT_EQ(odd.sets, 0);
}

} // namespace
