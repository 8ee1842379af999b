/*
 * Drives edit mode with simulated mouse and key input and checks what becomes of handles, marks,
 * property editor, menus and instruments. A test places instruments on the current sheet with
 * display(), fetches the handle lying over each one and sends clicks, drags or keys that the
 * session turns into marks, moves, deletions or signals. Results are often read from both sides,
 * the handle and its instrument, because the two keep separate geometry that has to agree. A
 * handle exists only once a session has the sheet, and mouse and keys act only while edit mode is
 * on. Frame checks rest on one rule: the mark frame reaches three pixels beyond its handle on each
 * side.
 */
#include "EditFixture.h"
#include "InstrumentKinds.h"
#include "SwitchBar.h"

#include <QImage>

#include <ostream>

namespace {

// X and Y must lie inside I, because QImage answers with an invalid colour outside it. The
// conversion to Color lets a pixel be compared with the same numbers that setBackColor and
// setFrameColor take.
Color pixel(const QImage& I, int X, int Y) { return fromQColor(I.pixelColor(X, Y)); }

// The instrument drawn topmost at P of the canvas (children of an
// instrument count as the instrument).
Element* elementAt(Sheet* sheet, QPoint P) {
    // childAt gives the deepest visible widget, which may be a part inside an instrument, so the
    // loop climbs the parents until one is an Element. In edit mode the hit would be a handle on
    // the panel instead, so callers leave edit mode first.
    for (QWidget* w = sheet->canvas()->childAt(P); w; w = w->parentWidget())
        if (auto* e = qobject_cast<Element*>(w))
            return e;
    return nullptr;
}

using EditModeTest = EditFixture;

// ---------------------------------------------------------------------------
// Handles and their pictures

TEST_F(EditModeTest, HandleLiesOverItsInstrumentAndShowsHowItLooks) {
    // The frame is read at the picture's corner and the fill at (8, 8), well inside it. The last
    // check uses canvas coordinates: (60, 40) is 20 right of and 10 below the handle's corner at
    // (40, 30).
    NumericDisplay* d = display(40, 30, 120, 50);
    d->setBackColor(0x0000FF);
    EditComp* h = handle(d);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->element, d);
    EXPECT_EQ(h->parentWidget(), panel());
    EXPECT_EQ(h->geometry(), QRect(40, 30, 120, 50));
    EXPECT_TRUE(h->isVisible());
    const QImage img = h->image().toImage();
    EXPECT_EQ(img.size(), QSize(120, 50));
    EXPECT_EQ(pixel(img, 0, 0), clSilver); // the frame
    EXPECT_EQ(pixel(img, 8, 8), 0x0000FF); // the fill
    // The panel lies over every instrument, so the handle is what is hit.
    EXPECT_EQ(sheets.current()->canvas()->childAt(60, 40), h);
}

// The handle draws the instrument again instead of rendering it through the
// window: the picture must be what the instrument shows, for every kind.
TEST_F(EditModeTest, HandlePictureOfEveryKindIsWhatTheInstrumentShows) {
    // Goes through the list of kinds itself, so a kind added to that list is tested here without a
    // change.
    for (const InstrumentKind* kind : addButtonKinds()) {
        SCOPED_TRACE(kind->caption.toStdString());
        Element* e = kind->create(sheets.current()->canvas());
        ASSERT_NE(handle(e), nullptr);
        // Value and display are brought up to date before takeImage, so that the picture and the
        // later grab() show the same state.
        e->setValue(42);
        e->updateDisplay();
        handle(e)->takeImage();
        // QImage counts images of different formats as unequal, so both are brought to one format
        // before they are compared.
        const QImage picture = handle(e)->image().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), shown.size());
        EXPECT_TRUE(picture == shown);
    }
}

TEST_F(EditModeTest, HandleMadeWithTheInstrumentShowsIt) {
    // Made directly through Element::make, with no size or position set afterwards. The handle
    // must therefore already show the instrument's own defaults, 200 by 50 at the origin, without
    // any later property change to bring it up to date.
    auto* d = static_cast<NumericDisplay*>(
        Element::make<NumericDisplay>(sheets.current()->canvas()));
    ASSERT_NE(handle(d), nullptr);
    EXPECT_EQ(handle(d)->geometry(), QRect(0, 0, 200, 50));
    const QImage img = handle(d)->image().toImage();
    ASSERT_EQ(img.size(), QSize(200, 50));
    EXPECT_EQ(pixel(img, 0, 0), clSilver);
    EXPECT_EQ(pixel(img, 10, 10), clWhite);
    EXPECT_EQ(sheets.current()->canvas()->childAt(5, 5), handle(d));
}

TEST_F(EditModeTest, HandleFollowsEveryPropertyChangeAtOnce) {
    NumericDisplay* d = display(10, 10);
    EditComp* h = handle(d);
    // The click marks the handle, which gives it the mark frame that is checked further down.
    click(h);

    // Each setter changes one number of the rectangle, so a single one that failed to reach the
    // handle would show in the comparison below.
    d->setPosX(33);
    d->setPosY(44);
    d->setSizeW(90);
    d->setSizeH(35);
    EXPECT_EQ(h->geometry(), QRect(33, 44, 90, 35));
    // The frame of a marked handle goes along.
    ASSERT_TRUE(session.markFrame(0));
    // Three pixels more on each side: 33 - 3 = 30, 44 - 3 = 41, 90 + 6 = 96 and 35 + 6 = 41.
    EXPECT_EQ(session.markFrame(0)->geometry(), QRect(30, 41, 96, 41));

    // Pixel (1, 1) lies in the frame at first and in the fill once the frame width is 0, so the
    // same spot shows both colours. No takeImage call stands between setter and check: the change
    // has to renew the picture by itself.
    d->setFrameColor(0x00FF00);
    EXPECT_EQ(pixel(h->image().toImage(), 1, 1), 0x00FF00);
    d->setFrameWidth(0);
    d->setBackColor(0xFF0000);
    EXPECT_EQ(pixel(h->image().toImage(), 1, 1), 0xFF0000);
}

TEST_F(EditModeTest, InstrumentChangedOutsideEditModeShowsItsLookOnReturn) {
    NumericDisplay* d = display(10, 10);
    // From here to the return the panel is hidden while one instrument changes its colour and
    // place and another one joins the sheet. All of it has to be caught up with afterwards.
    session.setEditMode(false);
    EXPECT_FALSE(panel()->isVisible());
    d->setBackColor(0xFF0000);
    d->setPosX(200);
    auto* late = display(300, 300); // added in run mode

    session.setEditMode(true);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(handle(d)->geometry(), QRect(200, 10, 60, 30));
    // A picture put off while the panel was hidden is taken when painted.
    EXPECT_EQ(pixel(panel()->grab().toImage(), 208, 18), 0xFF0000);
    session.refreshAllImages(sheets.current());
    EXPECT_EQ(pixel(handle(d)->image().toImage(), 8, 8), 0xFF0000);
    EXPECT_EQ(handle(late)->geometry(), late->geometry());
    // The instrument added in run mode covers x 300 to 359 and y 300 to 329, so (310, 310) has to
    // hit its handle.
    EXPECT_EQ(sheets.current()->canvas()->childAt(310, 310), handle(late));
}

TEST_F(EditModeTest, HandleGoesWithItsInstrument) {
    NumericDisplay* d = display(10, 10);
    NumericDisplay* e = display(100, 10);
    // Both handles are marked, so the deletion below has to take one entry out of the middle of
    // things and leave the other mark standing.
    click(handle(d));
    click(handle(e), Qt::ControlModifier);
    ASSERT_EQ(session.qtyMarked(), 2);
    delete d;
    // Three places must forget the handle: the panel's list, the marks and the panel's child
    // widgets. The last check would find a handle that had left the list but still existed as a
    // widget.
    EXPECT_EQ(panel()->editComponentsList, std::vector<EditComp*>{handle(e)});
    EXPECT_EQ(markedElements(), std::vector<Element*>{e});
    EXPECT_EQ(panel()->findChildren<EditComp*>().size(), 1);
}

TEST_F(EditModeTest, MarkFrameFollowsASwitchTurnedAround) {
    // The switch resizes itself with its handle held still; the frame must
    // come along once the handle did.
    auto* s = static_cast<SwitchBar*>(Element::make<SwitchBar>(sheets.current()->canvas()));
    // Several positions give the switch a size that differs between its two orientations.
    s->setSwitchQty(3);
    s->setPosX(40);
    s->setPosY(30);
    click(handle(s));
    const QSize before = s->size();
    s->setOrientation(1);
    // Had the size stayed the same, the checks below would pass without showing anything, so the
    // test stops here in that case.
    ASSERT_NE(s->size(), before);
    EXPECT_EQ(handle(s)->geometry(), s->geometry());
    ASSERT_TRUE(session.markFrame(0));
    EXPECT_EQ(session.markFrame(0)->geometry(), s->geometry().adjusted(-3, -3, 3, 3));
}

// ---------------------------------------------------------------------------
// Sessions

class SessionTest : public EditFixture {
protected:
    // A sheet that S edits, shown over the others and made current.
    Sheet* sheetOf(EditSession* S) {
        // With S null the sheet belongs to no session, and instruments placed on it get no handle.
        // The new sheet becomes the current one, so the display() calls that follow put their
        // instruments on it.
        auto* sheet = sheets.make(&window);
        sheet->setGeometry(0, 0, 900, 600);
        if (S)
            S->addSheet(sheet);
        sheet->show();
        made.push_back(sheet);
        sheets.setCurrent(sheet);
        return sheet;
    }
};

TEST_F(SessionTest, TwoSessionsKeepTheirOwnHandlesMarksAndMenus) {
    NumericDisplay* mine = display(10, 10);
    // The second session works on the same sheet manager and project records as the fixture's own,
    // so the two are kept apart only by which sheets each was given.
    EditSession other(sheets, fileRecords);
    int otherMenus = 0;
    QObject::connect(&other, &EditSession::elementMenuWanted, [&] { ++otherMenus; });
    Sheet* theirs = sheetOf(&other);
    NumericDisplay* their = display(10, 10);
    ASSERT_NE(handle(their), nullptr);
    EXPECT_EQ(handle(their)->parentWidget(), other.panelOf(theirs));
    // A session answers with null for a sheet that another session edits.
    EXPECT_EQ(session.panelOf(theirs), nullptr);

    // The left click marks and the right click asks for the menu. Both must reach only the session
    // that owns the handle, so the fixture's mark count and menu counter stay at zero.
    click(handle(their));
    click(handle(their), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(other.qtyMarked(), 1);
    EXPECT_EQ(other.rightClickedComp(), handle(their));
    EXPECT_EQ(otherMenus, 1);
    EXPECT_EQ(session.qtyMarked(), 0);
    EXPECT_EQ(elementMenus, 0);

    // Back to the fixture's first sheet. The marks of the other session must survive both the
    // change of sheet and the click made here.
    sheets.setCurrent(made[0]);
    click(handle(mine));
    EXPECT_EQ(markedElements(), std::vector<Element*>{mine});
    EXPECT_EQ(other.qtyMarked(), 1);
    // The keys of this session delete its own marks only.
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_TRUE(made[0]->elementList.empty());
    EXPECT_EQ(theirs->elementList, std::vector<Element*>{their});
    EXPECT_EQ(other.marked(0), handle(their));
}

TEST_F(SessionTest, ASheetTakenLaterGivesItsInstrumentsHandlesThatFollowThem) {
    Sheet* loose = sheetOf(nullptr);
    NumericDisplay* d = display(10, 10);
    EXPECT_EQ(d->editComp, nullptr);
    d->setPosX(20); // nobody listens yet

    // Refreshing a sheet that has no session yet also takes it over: the panel and the handles of
    // the instruments already on it are made now.
    session.refreshAllImages(loose);
    ASSERT_NE(handle(d), nullptr);
    EXPECT_EQ(handle(d)->parentWidget(), session.panelOf(loose));
    click(handle(d));
    // The position set before the takeover and the one set after it must both show: x = 20 from
    // the earlier call, y = 50 from this one. The frame follows at 20 - 3 = 17 and 50 - 3 = 47.
    d->setPosY(50);
    EXPECT_EQ(handle(d)->geometry(), QRect(20, 50, 60, 30));
    EXPECT_EQ(session.markFrame(0)->geometry(), QRect(17, 47, 66, 36));
    // Instruments joining it now get theirs at once.
    EXPECT_NE(display(200, 10)->editComp, nullptr);
}

TEST_F(SessionTest, SheetsOutlivingTheirSessionKeepTheirInstrumentsWithoutHandles) {
    // Held by pointer so that the session can end in the middle of the test while its sheet lives
    // on.
    auto other = std::make_unique<EditSession>(sheets, fileRecords);
    Sheet* sheet = sheetOf(other.get());
    NumericDisplay* d = display(10, 10);
    click(handle(d));
    ASSERT_EQ(other->qtyMarked(), 1);
    // The session goes while one of its handles is marked. It must clear the pointers that the
    // instrument and the sheet hold to handle and panel, or the setters called below could reach
    // objects that no longer exist.
    other.reset();
    EXPECT_EQ(d->editComp, nullptr);
    EXPECT_EQ(sheet->editPanel, nullptr);
    d->setPosX(30);
    d->setBackColor(0xFF0000);
    EXPECT_EQ(d->x(), 30);

    // Another session may take the sheet over.
    session.refreshAllImages(sheet);
    ASSERT_NE(handle(d), nullptr);
    EXPECT_EQ(handle(d)->geometry(), d->geometry());
}

// ---------------------------------------------------------------------------
// Marking

TEST_F(EditModeTest, MarkFrameIsAThreePixelBorderJustOutsideTheHandle) {
    // The handle covers x 50 to 109 and y 40 to 69, so the frame covers x 47 to 112 and y 37 to
    // 72.
    NumericDisplay* d = display(50, 40, 60, 30);
    click(handle(d));
    ASSERT_EQ(session.qtyMarked(), 1);
    ASSERT_TRUE(session.markFrame(0));
    EXPECT_EQ(session.markFrame(0)->geometry(), QRect(47, 37, 66, 36));

    const QImage img = panel()->grab().toImage();
    // Takes the outermost corner pixels (47, 37) and (112, 72), the innermost corner pixel (49,
    // 39), and one point on each of the top, left, right and bottom sides.
    for (const QPoint p : {QPoint(47, 37), QPoint(49, 39), QPoint(112, 72), QPoint(80, 38),
                           QPoint(48, 55), QPoint(111, 50), QPoint(80, 71)})
        EXPECT_EQ(pixel(img, p.x(), p.y()), markFrameColor) << p.x() << ',' << p.y();
    // Outside the frame the panel's colour, inside it the handle untouched.
    EXPECT_EQ(pixel(img, 46, 36), SheetBackground::defaultEditColor);
    EXPECT_EQ(pixel(img, 113, 73), SheetBackground::defaultEditColor);
    EXPECT_EQ(pixel(img, 50, 40), clSilver);
    EXPECT_EQ(pixel(img, 58, 48), clWhite);
}

TEST_F(EditModeTest, ClicksMarkCtrlClicksAddAndTheBackgroundClears) {
    NumericDisplay* a = display(10, 10);
    NumericDisplay* b = display(100, 10);
    NumericDisplay* c = display(200, 10);

    click(handle(a));
    EXPECT_EQ(markedElements(), std::vector<Element*>{a});
    click(handle(b));
    EXPECT_EQ(markedElements(), std::vector<Element*>{b});
    click(handle(c), Qt::ControlModifier);
    click(handle(a), Qt::ControlModifier);
    // Marks are kept in the order they were made, not in the order of the instruments: b by the
    // plain click, then c, then a.
    EXPECT_EQ(markedElements(), (std::vector<Element*>{b, c, a}));
    // Clicking a marked handle again does not unmark it.
    click(handle(c), Qt::ControlModifier);
    EXPECT_EQ(markedElements(), (std::vector<Element*>{b, c, a}));

    // No handle lies at (500, 400), so the panel itself gets the press.
    press(panel(), QPoint(500, 400));
    release(panel(), QPoint(500, 400));
    EXPECT_EQ(session.qtyMarked(), 0);
    EXPECT_EQ(panel()->findChildren<QWidget*>().size(), 3); // the handles, no frames
    EXPECT_EQ(backgroundMenus, 0);
}

TEST_F(EditModeTest, AHundredAndFirstHandleIsNotMarked) {
    std::vector<NumericDisplay*> all;
    // Rows of twenty, 40 pixels apart across and 30 down. At a size of 30 by 20 no two overlap;
    // number 20, for example, starts the second row at (0, 30).
    for (int i = 0; i < maxMarked + 1; ++i)
        all.push_back(display((i % 20) * 40, (i / 20) * 30, 30, 20));
    click(handle(all[0]));
    for (int i = 1; i <= maxMarked; ++i)
        click(handle(all[i]), Qt::ControlModifier);
    EXPECT_EQ(session.qtyMarked(), maxMarked);
    EXPECT_EQ(session.marked(maxMarked - 1)->element, all[maxMarked - 1]);
    // The limit has to hold for a direct call as well as for clicks.
    session.markElement(all[maxMarked]);
    EXPECT_EQ(session.qtyMarked(), maxMarked);
}

TEST_F(EditModeTest, LeavingEditModeUnmarksAndHidesEveryPanel) {
    // A second sheet of the same session, because the mode applies to all its panels and not just
    // to that of the current sheet.
    Sheet* second = addSheet();
    NumericDisplay* d = display(10, 10);
    click(handle(d));
    session.setEditMode(false);
    EXPECT_EQ(session.qtyMarked(), 0);
    EXPECT_TRUE(panel()->isHidden());
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // merely because a parent is not shown.
    EXPECT_TRUE(session.panelOf(second)->isHidden());

    // Nothing answers the mouse or the keys now.
    session.editMouseDown(handle(d), Qt::LeftButton, {}, handle(d)->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(session.qtyMarked(), 0);
    EXPECT_FALSE(session.editKeyDown(Qt::Key_Delete, {}));

    session.setEditMode(true);
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_FALSE(session.panelOf(second)->isHidden());
}

// ---------------------------------------------------------------------------
// Dragging

struct DragCase {
    // Also becomes the end of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores only.
    const char* name;
    std::vector<QPoint> steps; // relative to the press
    QPoint moved;              // where the instrument ends up, relative
};

// GoogleTest finds this by the argument's type and shows the name in its messages; without it the
// case would be printed as raw bytes.
void PrintTo(const DragCase& C, std::ostream* os) { *os << C.name; }

class DragThresholdTest : public EditFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, MovesOnlyFromFivePixels) {
    NumericDisplay* d = display(100, 100);
    const QPoint from = d->pos();
    drag(handle(d), GetParam().steps);
    EXPECT_EQ(d->pos(), from + GetParam().moved);
    EXPECT_EQ(handle(d)->pos(), d->pos());
    // Holds for the cases below the threshold too: the press alone marks the handle, whether or
    // not a move follows. The frame must be visible again after the release, since a drag hides
    // it.
    ASSERT_EQ(session.qtyMarked(), 1);
    ASSERT_TRUE(session.markFrame(0));
    EXPECT_TRUE(session.markFrame(0)->isVisible());
    EXPECT_EQ(session.markFrame(0)->geometry(), handle(d)->geometry().adjusted(-3, -3, 3, 3));
}

// The threshold is taken per axis, not along the diagonal: (4, 4) is more than five pixels long
// and still moves nothing. Once one axis reaches five, both parts count, so (-5, 4) moves the
// instrument by four downwards as well.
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
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditModeTest, ThreeMarkedHandlesMoveTogether) {
    NumericDisplay* a = display(10, 10);
    NumericDisplay* b = display(100, 10);
    NumericDisplay* c = display(10, 100);
    NumericDisplay* other = display(300, 300);
    click(handle(a));
    click(handle(b), Qt::ControlModifier);
    click(handle(c), Qt::ControlModifier);

    // Ctrl keeps the others marked when the drag starts on one of them.
    const QPoint start = handle(c)->geometry().center();
    press(handle(c), start, Qt::LeftButton, Qt::ControlModifier);
    moveTo(handle(c), start + QPoint(20, 7));
    EXPECT_FALSE(session.markFrame(0)->isVisible()); // hidden while moving
    // Offsets count from the press and do not add up over the moves: the result is (37, 21), not
    // (57, 28). So a goes from (10, 10) to (47, 31), and b and c shift by the same amount.
    moveTo(handle(c), start + QPoint(37, 21));
    release(handle(c), start + QPoint(37, 21));

    EXPECT_EQ(a->pos(), QPoint(47, 31));
    EXPECT_EQ(b->pos(), QPoint(137, 31));
    EXPECT_EQ(c->pos(), QPoint(47, 121));
    EXPECT_EQ(other->pos(), QPoint(300, 300));
    for (int i = 0; i < session.qtyMarked(); ++i)
        EXPECT_EQ(session.markFrame(i)->geometry(), session.marked(i)->geometry().adjusted(-3, -3, 3, 3));

    // Leaving and entering the mode and then refreshing lets the handles take their places from
    // the instruments again. They must not jump, which shows that the drop really reached the
    // instruments.
    session.setEditMode(false);
    session.setEditMode(true);
    session.refreshAllImages(sheets.current());
    for (Element* e : {static_cast<Element*>(a), static_cast<Element*>(b),
                          static_cast<Element*>(c)})
        EXPECT_EQ(handle(e)->geometry(), e->geometry());
}

TEST_F(EditModeTest, DropBeyondTheLimitLeavesTheInstrumentAndTheHandleGoesBack) {
    NumericDisplay* d = display(8990, 10);
    // The drop would put x at 9010. It is refused as a whole, and handle and frame return to where
    // the drag began. An arrow key does reach 9010, as the last row of the grid table shows.
    drag(handle(d), {{20, 0}});
    EXPECT_EQ(d->pos(), QPoint(8990, 10));
    EXPECT_EQ(handle(d)->pos(), QPoint(8990, 10));
    EXPECT_EQ(session.markFrame(0)->geometry(), QRect(8987, 7, 66, 36));
}

// ---------------------------------------------------------------------------
// Clicks, the property editor and the context menus

TEST_F(EditModeTest, ClickOpensTheEditorOnlyForASingleMarkedHandle) {
    NumericDisplay* a = display(10, 10);
    NumericDisplay* b = display(100, 10);
    click(handle(a));
    // The editor opens for one marked handle, closes when a second is added, and opens again when
    // a plain click reduces the marks to one.
    EXPECT_TRUE(editorShows(a));
    click(handle(b), Qt::ControlModifier);
    EXPECT_TRUE(editorHidden());
    click(handle(b));
    EXPECT_TRUE(editorShows(b));
    // A drag hides it, the release does not bring it back.
    drag(handle(b), {{10, 10}});
    EXPECT_TRUE(editorHidden());
    // So does a click on the background.
    click(handle(a));
    press(panel(), QPoint(500, 500));
    release(panel(), QPoint(500, 500));
    EXPECT_TRUE(editorHidden());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditModeTest, RightClickMarksOnlyThatHandleAndOpensTheElementMenu) {
    NumericDisplay* a = display(10, 10);
    NumericDisplay* b = display(100, 10);
    // Leaves a marked with its editor open, so the right click on b has both a mark and an open
    // editor to replace.
    click(handle(a));
    ASSERT_TRUE(editorShows(a));
    click(handle(b), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(markedElements(), std::vector<Element*>{b});
    EXPECT_EQ(elementMenus, 1);
    EXPECT_EQ(session.rightClickedComp(), handle(b));
    // The menu position is in global coordinates and is the point that was clicked, here the
    // middle of the handle.
    EXPECT_EQ(menuAt, handle(b)->mapToGlobal(handle(b)->rect().center()));
    EXPECT_TRUE(editorHidden());
}

TEST_F(EditModeTest, RightDragMovesNothingAndOpensNoMenu) {
    NumericDisplay* a = display(10, 10);
    drag(handle(a), {{30, 30}}, Qt::RightButton);
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_EQ(handle(a)->pos(), QPoint(10, 10));
    EXPECT_EQ(elementMenus, 0);
    // The right-clicked handle is set only when a menu is wanted, so a right drag must leave it
    // null.
    EXPECT_EQ(session.rightClickedComp(), nullptr);
    // The next plain left click is a click again.
    click(handle(a));
    EXPECT_TRUE(editorShows(a));
}

TEST_F(EditModeTest, MiddleButtonMarksButOpensNothing) {
    NumericDisplay* a = display(10, 10);
    drag(handle(a), {{30, 0}}, Qt::MiddleButton);
    EXPECT_EQ(markedElements(), std::vector<Element*>{a});
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_EQ(elementMenus, 0);
    EXPECT_TRUE(editorHidden());
}

TEST_F(EditModeTest, RightClickOnTheBackgroundOpensTheBackgroundMenu) {
    NumericDisplay* a = display(10, 10);
    click(handle(a));
    // A right click on the background drops the marks like a left click does, and in addition asks
    // for the background menu at the clicked point.
    press(panel(), QPoint(400, 300), Qt::RightButton);
    release(panel(), QPoint(400, 300), Qt::RightButton);
    EXPECT_EQ(backgroundMenus, 1);
    EXPECT_EQ(elementMenus, 0);
    EXPECT_EQ(menuAt, panel()->mapToGlobal(QPoint(400, 300)));
    EXPECT_EQ(session.qtyMarked(), 0);
}

// ---------------------------------------------------------------------------
// Keys

struct GridCase {
    int key;
    QPoint from;
    QPoint to;
};

void PrintTo(const GridCase& C, std::ostream* os) {
    *os << "key " << C.key << " from (" << C.from.x() << ',' << C.from.y() << ')';
}

class GridKeyTest : public EditFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridKeyTest, ArrowMovesToTheNextGridPoint) {
    NumericDisplay* d = display(GetParam().from.x(), GetParam().from.y());
    click(handle(d));
    // The key counts as used even when nothing moves, as in the rows that start at 0.
    EXPECT_TRUE(key(GetParam().key));
    EXPECT_EQ(handle(d)->pos(), GetParam().to);
    EXPECT_EQ(d->pos(), GetParam().to);
    EXPECT_EQ(session.markFrame(0)->geometry(), handle(d)->geometry().adjusted(-3, -3, 3, 3));
}

// The grid step is 10. Left goes down to the multiple below, 25 to 20, or one step on if already
// there, 20 to 10, but 0 stays 0. Right goes to the next multiple, 20 and 25 both to 30. For -5
// the division gives 0, so Left ends at 0 and Right at 0 + 10 = 10.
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
    NumericDisplay* a = display(25, 25);
    NumericDisplay* b = display(133, 47);
    NumericDisplay* c = display(300, 300);
    click(handle(a));
    click(handle(b), Qt::ControlModifier);
    // Each handle snaps from its own place, so distances between them may change: x goes 25, 20,
    // 10 for a and 133, 130, 120 for b, while Down takes y from 25 to 30 and from 47 to 50.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Down);
    EXPECT_EQ(a->pos(), QPoint(10, 30));
    EXPECT_EQ(b->pos(), QPoint(120, 50));
    EXPECT_EQ(c->pos(), QPoint(300, 300));
}

TEST_F(EditModeTest, KeysAreConsumedOnlyWhileSomethingIsMarked) {
    NumericDisplay* a = display(25, 25);
    EXPECT_FALSE(key(Qt::Key_A));
    EXPECT_FALSE(key(Qt::Key_Left));
    EXPECT_EQ(a->pos(), QPoint(25, 25));
    click(handle(a));
    // Keys that have no function here are consumed as well while a handle is marked, and they
    // leave the instrument where it is.
    for (int k : {int(Qt::Key_A), int(Qt::Key_Return), int(Qt::Key_PageDown), int(Qt::Key_Space)})
        EXPECT_TRUE(key(k)) << k;
    EXPECT_EQ(a->pos(), QPoint(25, 25));
    session.setEditMode(false);
    EXPECT_FALSE(key(Qt::Key_A));
}

// The parameter is how many of the three instruments are marked before the key is pressed.
class DeleteTest : public EditFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DeleteTest, DeleteRemovesExactlyTheMarkedInstruments) {
    const int n = GetParam();
    std::vector<Element*> all = {display(10, 10), display(100, 10), display(200, 10)};
    if (n > 0) {
        click(handle(all[0]));
        ASSERT_TRUE(editorShows(all[0]));
    }
    for (int i = 1; i < n; ++i)
        click(handle(all[i]), Qt::ControlModifier);
    EXPECT_EQ(key(Qt::Key_Delete), n > 0);

    // The first n instruments were marked, so the tail of the list must remain, in its old order.
    // With n = 0 that is the whole list, and the key reports that it was not used.
    const std::vector<Element*> rest(all.begin() + n, all.end());
    EXPECT_EQ(sheets.current()->elementList, rest);
    EXPECT_EQ(panel()->editComponentsList.size(), rest.size());
    EXPECT_EQ(session.qtyMarked(), 0);
    // Mark frames are children of the panel too, so a count equal to the remaining handles proves
    // that none was left behind.
    EXPECT_EQ(panel()->findChildren<QWidget*>().size(), rest.size()); // no frame left
    if (n > 0) {
        EXPECT_TRUE(editorHidden());
    }
}

INSTANTIATE_TEST_SUITE_P(Marked, DeleteTest, ::testing::Values(0, 1, 2));

// ---------------------------------------------------------------------------
// Stacking

TEST_F(EditModeTest, ToFrontAndToBackChangeStackingAndElementOrder) {
    // The two cover x 10 to 109, y 10 to 59 and x 50 to 149, y 30 to 79, so (70, 45) lies in both.
    // Whichever is on top there tells the stacking.
    NumericDisplay* low = display(10, 10, 100, 50);
    NumericDisplay* high = display(50, 30, 100, 50);
    const QPoint overlap(70, 45);
    EXPECT_EQ(sheets.current()->canvas()->childAt(overlap), handle(high));

    click(handle(low), Qt::NoModifier, Qt::RightButton);
    ASSERT_EQ(session.rightClickedComp(), handle(low));
    session.elementToFront();
    // The end of the element list is the top of the stack, so list order and widget order have to
    // change together.
    EXPECT_EQ(sheets.current()->elementList, (std::vector<Element*>{high, low}));
    EXPECT_EQ(sheets.current()->canvas()->childAt(overlap), handle(low)); // panel still on top
    EXPECT_TRUE(session.markFrame(0)->isVisible());
    // The panel covers the instruments in edit mode; only without it can childAt show which
    // instrument is on top.
    session.setEditMode(false);
    EXPECT_EQ(elementAt(sheets.current(), overlap), low);

    session.setEditMode(true);
    click(handle(low), Qt::NoModifier, Qt::RightButton);
    session.elementToBack();
    EXPECT_EQ(sheets.current()->elementList, (std::vector<Element*>{low, high}));
    EXPECT_EQ(sheets.current()->canvas()->childAt(overlap), handle(high));
    session.setEditMode(false);
    EXPECT_EQ(elementAt(sheets.current(), overlap), high);
}

TEST_F(EditModeTest, StackingWithoutARightClickedHandleDoesNothing) {
    NumericDisplay* a = display(10, 10);
    NumericDisplay* b = display(20, 20);
    click(handle(a), Qt::NoModifier, Qt::RightButton);
    // The right-clicked handle goes with its instrument. The session must forget it, since both
    // stacking calls below would otherwise use a deleted handle.
    delete a;
    EXPECT_EQ(session.rightClickedComp(), nullptr);
    session.elementToFront();
    session.elementToBack();
    EXPECT_EQ(sheets.current()->elementList, std::vector<Element*>{b});
}

} // namespace
