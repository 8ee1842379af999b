#include "EditFixture.h"
#include "InstrumentKinds.h"
#include "SwitchBar.h"

#include <QImage>

#include <ostream>

namespace {

TColor Pixel(const QImage& I, int X, int Y) { return FromQColor(I.pixelColor(X, Y)); }

// The instrument drawn topmost at P of the canvas (children of an
// instrument count as the instrument).
TElement* ElementAt(TSheet* Sheet, QPoint P) {
    for (QWidget* w = Sheet->Canvas()->childAt(P); w; w = w->parentWidget())
        if (auto* e = qobject_cast<TElement*>(w))
            return e;
    return nullptr;
}

using EditModeTest = EditFixture;

// ---------------------------------------------------------------------------
// Handles and their pictures

TEST_F(EditModeTest, HandleLiesOverItsInstrumentAndShowsHowItLooks) {
    TNumericDisplay* d = Display(40, 30, 120, 50);
    d->SetBackColor(0x0000FF);
    TEditComp* h = Handle(d);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Element, d);
    EXPECT_EQ(h->parentWidget(), Panel());
    EXPECT_EQ(h->geometry(), QRect(40, 30, 120, 50));
    EXPECT_TRUE(h->isVisible());
    const QImage img = h->Image().toImage();
    EXPECT_EQ(img.size(), QSize(120, 50));
    EXPECT_EQ(Pixel(img, 0, 0), clSilver); // the frame
    EXPECT_EQ(Pixel(img, 8, 8), 0x0000FF); // the fill
    // The panel lies over every instrument, so the handle is what is hit.
    EXPECT_EQ(Sheets.Current()->Canvas()->childAt(60, 40), h);
}

// The handle draws the instrument again instead of rendering it through the
// window: the picture must be what the instrument shows, for every kind.
TEST_F(EditModeTest, HandlePictureOfEveryKindIsWhatTheInstrumentShows) {
    for (const TInstrumentKind* kind : AddButtonKinds()) {
        SCOPED_TRACE(kind->Caption.toStdString());
        TElement* e = kind->Create(Sheets.Current()->Canvas());
        ASSERT_NE(Handle(e), nullptr);
        e->SetValue(42);
        e->UpdateDisplay();
        Handle(e)->TakeImage();
        const QImage picture = Handle(e)->Image().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), shown.size());
        EXPECT_TRUE(picture == shown);
    }
}

TEST_F(EditModeTest, HandleMadeWithTheInstrumentShowsIt) {
    auto* d = static_cast<TNumericDisplay*>(
        TElement::Make<TNumericDisplay>(Sheets.Current()->Canvas()));
    ASSERT_NE(Handle(d), nullptr);
    EXPECT_EQ(Handle(d)->geometry(), QRect(0, 0, 200, 50));
    const QImage img = Handle(d)->Image().toImage();
    ASSERT_EQ(img.size(), QSize(200, 50));
    EXPECT_EQ(Pixel(img, 0, 0), clSilver);
    EXPECT_EQ(Pixel(img, 10, 10), clWhite);
    EXPECT_EQ(Sheets.Current()->Canvas()->childAt(5, 5), Handle(d));
}

TEST_F(EditModeTest, HandleFollowsEveryPropertyChangeAtOnce) {
    TNumericDisplay* d = Display(10, 10);
    TEditComp* h = Handle(d);
    Click(h);

    d->SetPosX(33);
    d->SetPosY(44);
    d->SetSizeW(90);
    d->SetSizeH(35);
    EXPECT_EQ(h->geometry(), QRect(33, 44, 90, 35));
    // The frame of a marked handle goes along.
    ASSERT_TRUE(session.MarkFrame(0));
    EXPECT_EQ(session.MarkFrame(0)->geometry(), QRect(30, 41, 96, 41));

    d->SetFrameColor(0x00FF00);
    EXPECT_EQ(Pixel(h->Image().toImage(), 1, 1), 0x00FF00);
    d->SetFrameWidth(0);
    d->SetBackColor(0xFF0000);
    EXPECT_EQ(Pixel(h->Image().toImage(), 1, 1), 0xFF0000);
}

TEST_F(EditModeTest, InstrumentChangedOutsideEditModeShowsItsLookOnReturn) {
    TNumericDisplay* d = Display(10, 10);
    session.SetEditMode(false);
    EXPECT_FALSE(Panel()->isVisible());
    d->SetBackColor(0xFF0000);
    d->SetPosX(200);
    auto* late = Display(300, 300); // added in run mode

    session.SetEditMode(true);
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Handle(d)->geometry(), QRect(200, 10, 60, 30));
    // A picture put off while the panel was hidden is taken when painted.
    EXPECT_EQ(Pixel(Panel()->grab().toImage(), 208, 18), 0xFF0000);
    session.RefreshAllImages(Sheets.Current());
    EXPECT_EQ(Pixel(Handle(d)->Image().toImage(), 8, 8), 0xFF0000);
    EXPECT_EQ(Handle(late)->geometry(), late->geometry());
    EXPECT_EQ(Sheets.Current()->Canvas()->childAt(310, 310), Handle(late));
}

TEST_F(EditModeTest, HandleGoesWithItsInstrument) {
    TNumericDisplay* d = Display(10, 10);
    TNumericDisplay* e = Display(100, 10);
    Click(Handle(d));
    Click(Handle(e), Qt::ControlModifier);
    ASSERT_EQ(session.QtyMarked(), 2);
    delete d;
    EXPECT_EQ(Panel()->EditComponentsList, std::vector<TEditComp*>{Handle(e)});
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{e});
    EXPECT_EQ(Panel()->findChildren<TEditComp*>().size(), 1);
}

TEST_F(EditModeTest, MarkFrameFollowsASwitchTurnedAround) {
    // The switch resizes itself with its handle held still; the frame must
    // come along once the handle did.
    auto* s = static_cast<TSwitchBar*>(TElement::Make<TSwitchBar>(Sheets.Current()->Canvas()));
    s->SetSwitchQty(3);
    s->SetPosX(40);
    s->SetPosY(30);
    Click(Handle(s));
    const QSize before = s->size();
    s->SetOrientation(1);
    ASSERT_NE(s->size(), before);
    EXPECT_EQ(Handle(s)->geometry(), s->geometry());
    ASSERT_TRUE(session.MarkFrame(0));
    EXPECT_EQ(session.MarkFrame(0)->geometry(), s->geometry().adjusted(-3, -3, 3, 3));
}

// ---------------------------------------------------------------------------
// Sessions

class SessionTest : public EditFixture {
protected:
    // A sheet that S edits, shown over the others and made current.
    TSheet* SheetOf(TEditSession* S) {
        auto* sheet = Sheets.Make(&window);
        sheet->setGeometry(0, 0, 900, 600);
        if (S)
            S->AddSheet(sheet);
        sheet->show();
        sheets.push_back(sheet);
        Sheets.SetCurrent(sheet);
        return sheet;
    }
};

TEST_F(SessionTest, TwoSessionsKeepTheirOwnHandlesMarksAndMenus) {
    TNumericDisplay* mine = Display(10, 10);
    TEditSession other(Sheets, fileRecords);
    int otherMenus = 0;
    QObject::connect(&other, &TEditSession::ElementMenuWanted, [&] { ++otherMenus; });
    TSheet* theirs = SheetOf(&other);
    TNumericDisplay* their = Display(10, 10);
    ASSERT_NE(Handle(their), nullptr);
    EXPECT_EQ(Handle(their)->parentWidget(), other.PanelOf(theirs));
    EXPECT_EQ(session.PanelOf(theirs), nullptr);

    Click(Handle(their));
    Click(Handle(their), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(other.QtyMarked(), 1);
    EXPECT_EQ(other.RightClickedComp(), Handle(their));
    EXPECT_EQ(otherMenus, 1);
    EXPECT_EQ(session.QtyMarked(), 0);
    EXPECT_EQ(elementMenus, 0);

    Sheets.SetCurrent(sheets[0]);
    Click(Handle(mine));
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{mine});
    EXPECT_EQ(other.QtyMarked(), 1);
    // The keys of this session delete its own marks only.
    EXPECT_TRUE(Key(Qt::Key_Delete));
    EXPECT_TRUE(sheets[0]->ElementList.empty());
    EXPECT_EQ(theirs->ElementList, std::vector<TElement*>{their});
    EXPECT_EQ(other.Marked(0), Handle(their));
}

TEST_F(SessionTest, ASheetTakenLaterGivesItsInstrumentsHandlesThatFollowThem) {
    TSheet* loose = SheetOf(nullptr);
    TNumericDisplay* d = Display(10, 10);
    EXPECT_EQ(d->EditComp, nullptr);
    d->SetPosX(20); // nobody listens yet

    session.RefreshAllImages(loose);
    ASSERT_NE(Handle(d), nullptr);
    EXPECT_EQ(Handle(d)->parentWidget(), session.PanelOf(loose));
    Click(Handle(d));
    d->SetPosY(50);
    EXPECT_EQ(Handle(d)->geometry(), QRect(20, 50, 60, 30));
    EXPECT_EQ(session.MarkFrame(0)->geometry(), QRect(17, 47, 66, 36));
    // Instruments joining it now get theirs at once.
    EXPECT_NE(Display(200, 10)->EditComp, nullptr);
}

TEST_F(SessionTest, SheetsOutlivingTheirSessionKeepTheirInstrumentsWithoutHandles) {
    auto other = std::make_unique<TEditSession>(Sheets, fileRecords);
    TSheet* sheet = SheetOf(other.get());
    TNumericDisplay* d = Display(10, 10);
    Click(Handle(d));
    ASSERT_EQ(other->QtyMarked(), 1);
    other.reset();
    EXPECT_EQ(d->EditComp, nullptr);
    EXPECT_EQ(sheet->EditPanel, nullptr);
    d->SetPosX(30);
    d->SetBackColor(0xFF0000);
    EXPECT_EQ(d->x(), 30);

    // Another session may take the sheet over.
    session.RefreshAllImages(sheet);
    ASSERT_NE(Handle(d), nullptr);
    EXPECT_EQ(Handle(d)->geometry(), d->geometry());
}

// ---------------------------------------------------------------------------
// Marking

TEST_F(EditModeTest, MarkFrameIsAThreePixelBorderJustOutsideTheHandle) {
    TNumericDisplay* d = Display(50, 40, 60, 30);
    Click(Handle(d));
    ASSERT_EQ(session.QtyMarked(), 1);
    ASSERT_TRUE(session.MarkFrame(0));
    EXPECT_EQ(session.MarkFrame(0)->geometry(), QRect(47, 37, 66, 36));

    const QImage img = Panel()->grab().toImage();
    for (const QPoint p : {QPoint(47, 37), QPoint(49, 39), QPoint(112, 72), QPoint(80, 38),
                           QPoint(48, 55), QPoint(111, 50), QPoint(80, 71)})
        EXPECT_EQ(Pixel(img, p.x(), p.y()), MarkFrameColor) << p.x() << ',' << p.y();
    // Outside the frame the panel's colour, inside it the handle untouched.
    EXPECT_EQ(Pixel(img, 46, 36), TSheetBackground::DefaultEditColor);
    EXPECT_EQ(Pixel(img, 113, 73), TSheetBackground::DefaultEditColor);
    EXPECT_EQ(Pixel(img, 50, 40), clSilver);
    EXPECT_EQ(Pixel(img, 58, 48), clWhite);
}

TEST_F(EditModeTest, ClicksMarkCtrlClicksAddAndTheBackgroundClears) {
    TNumericDisplay* a = Display(10, 10);
    TNumericDisplay* b = Display(100, 10);
    TNumericDisplay* c = Display(200, 10);

    Click(Handle(a));
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{a});
    Click(Handle(b));
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{b});
    Click(Handle(c), Qt::ControlModifier);
    Click(Handle(a), Qt::ControlModifier);
    EXPECT_EQ(MarkedElements(), (std::vector<TElement*>{b, c, a}));
    // Clicking a marked handle again does not unmark it.
    Click(Handle(c), Qt::ControlModifier);
    EXPECT_EQ(MarkedElements(), (std::vector<TElement*>{b, c, a}));

    Press(Panel(), QPoint(500, 400));
    Release(Panel(), QPoint(500, 400));
    EXPECT_EQ(session.QtyMarked(), 0);
    EXPECT_EQ(Panel()->findChildren<QWidget*>().size(), 3); // the handles, no frames
    EXPECT_EQ(backgroundMenus, 0);
}

TEST_F(EditModeTest, AHundredAndFirstHandleIsNotMarked) {
    std::vector<TNumericDisplay*> all;
    for (int i = 0; i < MaxMarked + 1; ++i)
        all.push_back(Display((i % 20) * 40, (i / 20) * 30, 30, 20));
    Click(Handle(all[0]));
    for (int i = 1; i <= MaxMarked; ++i)
        Click(Handle(all[i]), Qt::ControlModifier);
    EXPECT_EQ(session.QtyMarked(), MaxMarked);
    EXPECT_EQ(session.Marked(MaxMarked - 1)->Element, all[MaxMarked - 1]);
    session.MarkElement(all[MaxMarked]);
    EXPECT_EQ(session.QtyMarked(), MaxMarked);
}

TEST_F(EditModeTest, LeavingEditModeUnmarksAndHidesEveryPanel) {
    TSheet* second = AddSheet();
    TNumericDisplay* d = Display(10, 10);
    Click(Handle(d));
    session.SetEditMode(false);
    EXPECT_EQ(session.QtyMarked(), 0);
    EXPECT_TRUE(Panel()->isHidden());
    EXPECT_TRUE(session.PanelOf(second)->isHidden());

    // Nothing answers the mouse or the keys now.
    session.EditMouseDown(Handle(d), Qt::LeftButton, {}, Handle(d)->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(session.QtyMarked(), 0);
    EXPECT_FALSE(session.EditKeyDown(Qt::Key_Delete, {}));

    session.SetEditMode(true);
    EXPECT_FALSE(Panel()->isHidden());
    EXPECT_FALSE(session.PanelOf(second)->isHidden());
}

// ---------------------------------------------------------------------------
// Dragging

struct DragCase {
    const char* Name;
    std::vector<QPoint> Steps; // relative to the press
    QPoint Moved;              // where the instrument ends up, relative
};

void PrintTo(const DragCase& C, std::ostream* Os) { *Os << C.Name; }

class DragThresholdTest : public EditFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, MovesOnlyFromFivePixels) {
    TNumericDisplay* d = Display(100, 100);
    const QPoint from = d->pos();
    Drag(Handle(d), GetParam().Steps);
    EXPECT_EQ(d->pos(), from + GetParam().Moved);
    EXPECT_EQ(Handle(d)->pos(), d->pos());
    ASSERT_EQ(session.QtyMarked(), 1);
    ASSERT_TRUE(session.MarkFrame(0));
    EXPECT_TRUE(session.MarkFrame(0)->isVisible());
    EXPECT_EQ(session.MarkFrame(0)->geometry(), Handle(d)->geometry().adjusted(-3, -3, 3, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DragThresholdTest,
    ::testing::Values(DragCase{"FourAndFour", {{4, 4}}, {0, 0}},
                      DragCase{"FiveRight", {{5, 0}}, {5, 0}},
                      DragCase{"FiveUp", {{0, -5}}, {0, -5}},
                      DragCase{"FiveLeftFourDown", {{-5, 4}}, {-5, 4}},
                      // The threshold counts from the press, not from the last move.
                      DragCase{"SmallStepsStayBelow", {{3, 0}, {4, 4}, {2, -4}}, {0, 0}},
                      // The first step past it jumps by the whole distance.
                      DragCase{"JumpsByGatheredDistance", {{3, 0}, {6, 2}}, {6, 2}},
                      DragCase{"BackBelowAfterStart", {{10, 0}, {12, 1}}, {12, 1}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(EditModeTest, ThreeMarkedHandlesMoveTogether) {
    TNumericDisplay* a = Display(10, 10);
    TNumericDisplay* b = Display(100, 10);
    TNumericDisplay* c = Display(10, 100);
    TNumericDisplay* other = Display(300, 300);
    Click(Handle(a));
    Click(Handle(b), Qt::ControlModifier);
    Click(Handle(c), Qt::ControlModifier);

    // Ctrl keeps the others marked when the drag starts on one of them.
    const QPoint start = Handle(c)->geometry().center();
    Press(Handle(c), start, Qt::LeftButton, Qt::ControlModifier);
    MoveTo(Handle(c), start + QPoint(20, 7));
    EXPECT_FALSE(session.MarkFrame(0)->isVisible()); // hidden while moving
    MoveTo(Handle(c), start + QPoint(37, 21));
    Release(Handle(c), start + QPoint(37, 21));

    EXPECT_EQ(a->pos(), QPoint(47, 31));
    EXPECT_EQ(b->pos(), QPoint(137, 31));
    EXPECT_EQ(c->pos(), QPoint(47, 121));
    EXPECT_EQ(other->pos(), QPoint(300, 300));
    for (int i = 0; i < session.QtyMarked(); ++i)
        EXPECT_EQ(session.MarkFrame(i)->geometry(), session.Marked(i)->geometry().adjusted(-3, -3, 3, 3));

    session.SetEditMode(false);
    session.SetEditMode(true);
    session.RefreshAllImages(Sheets.Current());
    for (TElement* e : {static_cast<TElement*>(a), static_cast<TElement*>(b),
                          static_cast<TElement*>(c)})
        EXPECT_EQ(Handle(e)->geometry(), e->geometry());
}

TEST_F(EditModeTest, DropBeyondTheLimitLeavesTheInstrumentAndTheHandleGoesBack) {
    TNumericDisplay* d = Display(8990, 10);
    Drag(Handle(d), {{20, 0}});
    EXPECT_EQ(d->pos(), QPoint(8990, 10));
    EXPECT_EQ(Handle(d)->pos(), QPoint(8990, 10));
    EXPECT_EQ(session.MarkFrame(0)->geometry(), QRect(8987, 7, 66, 36));
}

// ---------------------------------------------------------------------------
// Clicks, the property editor and the context menus

TEST_F(EditModeTest, ClickOpensTheEditorOnlyForASingleMarkedHandle) {
    TNumericDisplay* a = Display(10, 10);
    TNumericDisplay* b = Display(100, 10);
    Click(Handle(a));
    EXPECT_TRUE(EditorShows(a));
    Click(Handle(b), Qt::ControlModifier);
    EXPECT_TRUE(EditorHidden());
    Click(Handle(b));
    EXPECT_TRUE(EditorShows(b));
    // A drag hides it, the release does not bring it back.
    Drag(Handle(b), {{10, 10}});
    EXPECT_TRUE(EditorHidden());
    // So does a click on the background.
    Click(Handle(a));
    Press(Panel(), QPoint(500, 500));
    Release(Panel(), QPoint(500, 500));
    EXPECT_TRUE(EditorHidden());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditModeTest, RightClickMarksOnlyThatHandleAndOpensTheElementMenu) {
    TNumericDisplay* a = Display(10, 10);
    TNumericDisplay* b = Display(100, 10);
    Click(Handle(a));
    ASSERT_TRUE(EditorShows(a));
    Click(Handle(b), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{b});
    EXPECT_EQ(elementMenus, 1);
    EXPECT_EQ(session.RightClickedComp(), Handle(b));
    EXPECT_EQ(menuAt, Handle(b)->mapToGlobal(Handle(b)->rect().center()));
    EXPECT_TRUE(EditorHidden());
}

TEST_F(EditModeTest, RightDragMovesNothingAndOpensNoMenu) {
    TNumericDisplay* a = Display(10, 10);
    Drag(Handle(a), {{30, 30}}, Qt::RightButton);
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_EQ(Handle(a)->pos(), QPoint(10, 10));
    EXPECT_EQ(elementMenus, 0);
    EXPECT_EQ(session.RightClickedComp(), nullptr);
    // The next plain left click is a click again.
    Click(Handle(a));
    EXPECT_TRUE(EditorShows(a));
}

TEST_F(EditModeTest, MiddleButtonMarksButOpensNothing) {
    TNumericDisplay* a = Display(10, 10);
    Drag(Handle(a), {{30, 0}}, Qt::MiddleButton);
    EXPECT_EQ(MarkedElements(), std::vector<TElement*>{a});
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_EQ(elementMenus, 0);
    EXPECT_TRUE(EditorHidden());
}

TEST_F(EditModeTest, RightClickOnTheBackgroundOpensTheBackgroundMenu) {
    TNumericDisplay* a = Display(10, 10);
    Click(Handle(a));
    Press(Panel(), QPoint(400, 300), Qt::RightButton);
    Release(Panel(), QPoint(400, 300), Qt::RightButton);
    EXPECT_EQ(backgroundMenus, 1);
    EXPECT_EQ(elementMenus, 0);
    EXPECT_EQ(menuAt, Panel()->mapToGlobal(QPoint(400, 300)));
    EXPECT_EQ(session.QtyMarked(), 0);
}

// ---------------------------------------------------------------------------
// Keys

struct GridCase {
    int Key;
    QPoint From;
    QPoint To;
};

void PrintTo(const GridCase& C, std::ostream* Os) {
    *Os << "key " << C.Key << " from (" << C.From.x() << ',' << C.From.y() << ')';
}

class GridKeyTest : public EditFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridKeyTest, ArrowMovesToTheNextGridPoint) {
    TNumericDisplay* d = Display(GetParam().From.x(), GetParam().From.y());
    Click(Handle(d));
    EXPECT_TRUE(Key(GetParam().Key));
    EXPECT_EQ(Handle(d)->pos(), GetParam().To);
    EXPECT_EQ(d->pos(), GetParam().To);
    EXPECT_EQ(session.MarkFrame(0)->geometry(), Handle(d)->geometry().adjusted(-3, -3, 3, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridKeyTest,
    ::testing::Values(GridCase{Qt::Key_Left, {25, 7}, {20, 7}},
                      GridCase{Qt::Key_Left, {20, 7}, {10, 7}},
                      GridCase{Qt::Key_Left, {0, 7}, {0, 7}},
                      GridCase{Qt::Key_Right, {20, 7}, {30, 7}},
                      GridCase{Qt::Key_Right, {25, 7}, {30, 7}},
                      GridCase{Qt::Key_Up, {7, 25}, {7, 20}},
                      GridCase{Qt::Key_Up, {7, 20}, {7, 10}},
                      GridCase{Qt::Key_Up, {7, 0}, {7, 0}},
                      GridCase{Qt::Key_Down, {7, 20}, {7, 30}},
                      GridCase{Qt::Key_Down, {7, 25}, {7, 30}},
                      // The division truncates toward zero.
                      GridCase{Qt::Key_Left, {-5, 7}, {0, 7}},
                      GridCase{Qt::Key_Left, {-15, 7}, {-10, 7}},
                      GridCase{Qt::Key_Right, {-5, 7}, {10, 7}},
                      // Straight to the instrument, without the setter's limit.
                      GridCase{Qt::Key_Right, {9000, 7}, {9010, 7}}));

TEST_F(EditModeTest, ArrowMovesEveryMarkedHandleAndNothingElse) {
    TNumericDisplay* a = Display(25, 25);
    TNumericDisplay* b = Display(133, 47);
    TNumericDisplay* c = Display(300, 300);
    Click(Handle(a));
    Click(Handle(b), Qt::ControlModifier);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    EXPECT_EQ(a->pos(), QPoint(10, 30));
    EXPECT_EQ(b->pos(), QPoint(120, 50));
    EXPECT_EQ(c->pos(), QPoint(300, 300));
}

TEST_F(EditModeTest, KeysAreConsumedOnlyWhileSomethingIsMarked) {
    TNumericDisplay* a = Display(25, 25);
    EXPECT_FALSE(Key(Qt::Key_A));
    EXPECT_FALSE(Key(Qt::Key_Left));
    EXPECT_EQ(a->pos(), QPoint(25, 25));
    Click(Handle(a));
    for (int k : {int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_PageDown), int(Qt::Key_Space)})
        EXPECT_TRUE(Key(k)) << k;
    EXPECT_EQ(a->pos(), QPoint(25, 25));
    session.SetEditMode(false);
    EXPECT_FALSE(Key(Qt::Key_A));
}

class DeleteTest : public EditFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DeleteTest, DeleteRemovesExactlyTheMarkedInstruments) {
    const int n = GetParam();
    std::vector<TElement*> all = {Display(10, 10), Display(100, 10), Display(200, 10)};
    if (n > 0) {
        Click(Handle(all[0]));
        ASSERT_TRUE(EditorShows(all[0]));
    }
    for (int i = 1; i < n; ++i)
        Click(Handle(all[i]), Qt::ControlModifier);
    EXPECT_EQ(Key(Qt::Key_Delete), n > 0);

    const std::vector<TElement*> rest(all.begin() + n, all.end());
    EXPECT_EQ(Sheets.Current()->ElementList, rest);
    EXPECT_EQ(Panel()->EditComponentsList.size(), rest.size());
    EXPECT_EQ(session.QtyMarked(), 0);
    EXPECT_EQ(Panel()->findChildren<QWidget*>().size(), rest.size()); // no frame left
    if (n > 0) {
        EXPECT_TRUE(EditorHidden());
    }
}

INSTANTIATE_TEST_SUITE_P(Marked, DeleteTest, ::testing::Values(0, 1, 2));

// ---------------------------------------------------------------------------
// Stacking

TEST_F(EditModeTest, ToFrontAndToBackChangeStackingAndElementOrder) {
    TNumericDisplay* low = Display(10, 10, 100, 50);
    TNumericDisplay* high = Display(50, 30, 100, 50);
    const QPoint overlap(70, 45);
    EXPECT_EQ(Sheets.Current()->Canvas()->childAt(overlap), Handle(high));

    Click(Handle(low), Qt::NoModifier, Qt::RightButton);
    ASSERT_EQ(session.RightClickedComp(), Handle(low));
    session.ElementToFront();
    EXPECT_EQ(Sheets.Current()->ElementList, (std::vector<TElement*>{high, low}));
    EXPECT_EQ(Sheets.Current()->Canvas()->childAt(overlap), Handle(low)); // panel still on top
    EXPECT_TRUE(session.MarkFrame(0)->isVisible());
    session.SetEditMode(false);
    EXPECT_EQ(ElementAt(Sheets.Current(), overlap), low);

    session.SetEditMode(true);
    Click(Handle(low), Qt::NoModifier, Qt::RightButton);
    session.ElementToBack();
    EXPECT_EQ(Sheets.Current()->ElementList, (std::vector<TElement*>{low, high}));
    EXPECT_EQ(Sheets.Current()->Canvas()->childAt(overlap), Handle(high));
    session.SetEditMode(false);
    EXPECT_EQ(ElementAt(Sheets.Current(), overlap), high);
}

TEST_F(EditModeTest, StackingWithoutARightClickedHandleDoesNothing) {
    TNumericDisplay* a = Display(10, 10);
    TNumericDisplay* b = Display(20, 20);
    Click(Handle(a), Qt::NoModifier, Qt::RightButton);
    delete a;
    EXPECT_EQ(session.RightClickedComp(), nullptr);
    session.ElementToFront();
    session.ElementToBack();
    EXPECT_EQ(Sheets.Current()->ElementList, std::vector<TElement*>{b});
}

} // namespace
