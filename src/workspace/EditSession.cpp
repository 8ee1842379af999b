/*
 * Turns mouse and key events on the panels and handles into changes to the instruments. Panels and
 * handles pass their events to the session, which moves the marked handles first and writes the
 * places to the instruments afterwards, at the drop or right after an arrow key. The marked
 * handles stand without gaps at the front of a fixed array, each with its frame at the same index
 * of a second array, so both must shift together. A handle and its instrument point at each other,
 * and the destructors cut these links whichever goes first.
 */
#include "EditSession.h"

#include "PropertyEditor.h"
#include "SheetBackground.h"
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "UndoHistory.h"
#include "WidgetColor.h"

#include <QRegion>

#include <algorithm>

namespace {

// The cast is unchecked: it relies on editComp holding nothing but the EditComp that makeHandle
// stores there. A null stays null.
EditComp* compOf(Element* E) { return static_cast<EditComp*>(E->editComp); }

// Handle and frame must share a parent, since the handle's geometry is used as it stands. A handle
// at (20, 30) of 50 x 40 gives a frame at (17, 27) of 56 x 46, with a hole of 50 x 40 cut at (3,
// 3).
void placeMarkFrame(QWidget* frame, const EditComp* comp) {
    const int b = markFrameWidth;
    const QRect r = comp->geometry().adjusted(-b, -b, b, b);
    // The mask is in the frame's own coordinates, so a mere move leaves it valid. The test for an
    // empty mask catches a new frame whose first size happens to match already.
    const bool reshape = frame->size() != r.size() || frame->mask().isEmpty();
    frame->setGeometry(r);
    if (reshape)
        frame->setMask(QRegion(0, 0, r.width(), r.height()) -
                       QRegion(b, b, comp->width(), comp->height()));
    frame->show();
    frame->raise();
}

bool inAnySheet(const SheetSet& sheets, const Element* E) {
    for (const Sheet* sheet : sheets.list())
        if (std::find(sheet->elementList.begin(), sheet->elementList.end(), E) !=
            sheet->elementList.end())
            return true;
    return false;
}

} // namespace

EditSession::EditSession(SheetSet& sheets, const ProjectRecords& records, QObject* parent)
    : QObject(parent), sheets_(sheets), copyPaste_(sheets, records) {
    connect(&copyPaste_, &CopyPaste::pasted, this, &EditSession::selectElement);
}

// Walks the sheet set once more, so the set must still exist when the session is destroyed.
EditSession::~EditSession() {
    unmarkAll();
    // Sheets that outlive the session keep their instruments, without
    // handles that would reach back here.
    for (Sheet* sheet : sheets_.list())
        if (auto* panel = static_cast<EditPanel*>(sheet->editPanel);
            panel && &panel->session() == this) {
            // The sheet forgets the panel before it is deleted. Deleting it also deletes the
            // handles, its child widgets, and each of them calls unmark on this session, whose
            // arrays still exist while this body runs.
            sheet->editPanel = nullptr;
            delete panel;
        }
}

// A second call would destroy the former history, and with it whatever the reference returned
// earlier points to.
UndoHistory& EditSession::startHistory(FileHandling& files) {
    history_ = std::make_unique<UndoHistory>(&files);
    return *history_;
}

void EditSession::connectPropertyEditor(PropertyEditor& editor) {
    // The editor is the context object of the connection, so Qt drops the connection when the
    // editor is destroyed and the captured reference is not used after that.
    connect(this, &EditSession::propertiesWanted, &editor,
            [&editor](Element* E) { editor.showFor(E, E->propertyList()); });
    connect(this, &EditSession::propertiesRefreshWanted, &editor,
            [&editor] { editor.refresh(); });
    connect(this, &EditSession::propertiesCloseWanted, &editor, &PropertyEditor::hideRows);
}

// ---------------------------------------------------------------------------
// Sheets and handles

EditPanel* EditSession::panelOf(Sheet* sheet) {
    if (!sheet)
        return nullptr;
    if (sheet->editPanel) {
        auto* panel = static_cast<EditPanel*>(sheet->editPanel);
        // A sheet has room for one panel. If another session made it, the callers get null and
        // leave the sheet alone.
        return &panel->session() == this ? panel : nullptr;
    }
    // Reached only while the sheet has no panel, so repeated calls do not connect a second time.
    connect(sheet, &Sheet::elementAdded, this, &EditSession::makeHandle);
    // The constructor enters the panel in sheet->editPanel, and the canvas owns it as its Qt
    // parent. Elements already on the sheet get no handles here; refreshAllImages makes up for
    // them.
    return new EditPanel(sheet, *this);
}

// May be called repeatedly for the same element: one that has a handle, or is a sub-element, is
// left as it is.
void EditSession::makeHandle(Element* element) {
    if (element->editComp || element->isSubElement)
        return;
    EditPanel* panel = panelOf(element->sheet());
    if (!panel)
        return;
    auto* comp = new EditComp(element, panel);
    element->editComp = comp;
    // Both end with the handle.
    connect(element, &Element::lookChanged, comp, &EditComp::takeImage);
    // With the handle as context object the connection ends with it, though the lambda itself
    // works on the session.
    connect(element, &Element::placeChanged, comp, [this] { framesAfterSetter(); });
}

void EditSession::refreshAllImages(Sheet* sheet) {
    if (EditPanel* panel = panelOf(sheet))
        panel->refreshAllImages();
}

void EditSession::setEditMode(bool on) {
    if (on == sheets_.state().editMode)
        return;
    // Written before the loop, because panelOf may make a panel here and its constructor reads
    // this state to decide whether to show itself.
    sheets_.state().editMode = on;
    for (Sheet* sheet : sheets_.list()) {
        EditPanel* panel = panelOf(sheet);
        if (!panel)
            continue;
        panel->setVisible(on);
        // Instruments share the canvas with the panel, and one raised while edit mode was off
        // would otherwise lie above it and take the clicks.
        if (on)
            panel->raise();
        sheet->canvas()->update();
    }
    if (!on)
        unmarkAll();
}

// ---------------------------------------------------------------------------
// Selection

// A border 3 pixels wide just outside a handle. Clicks go through it to
// whatever lies below.
QWidget* EditSession::newMarkFrame() {
    EditPanel* panel = panelOf(sheets_.current());
    // Without a current sheet there is no parent for a frame. A handle can then be marked with no
    // frame, and refreshMarkFrames tries again later.
    if (!panel)
        return nullptr;
    auto* frame = new QWidget(panel);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    fillWidget(frame, markFrameColor);
    return frame;
}

// Each setter of a drop can signal a changed place. Without the hold, every one of them would
// place all frames again, some around handles not yet dropped.
void EditSession::framesAfterSetter() {
    if (!holdFrames_)
        refreshMarkFrames();
}

// A handle that goes away leaves the marked set, so that nothing marked
// ever points to a destroyed handle.
void EditSession::unmark(EditComp* comp) {
    for (int i = 0; i < qtyMarked_; ++i) {
        if (marked_[i] != comp)
            continue;
        delete markFrames_[i].data();
        // Closes the gap in both arrays and keeps the marking order. With A, B, C marked, removing
        // B puts C and its frame at index 1, and index 2 is cleared below.
        for (int j = i; j + 1 < qtyMarked_; ++j) {
            marked_[j] = marked_[j + 1];
            markFrames_[j] = markFrames_[j + 1];
        }
        --qtyMarked_;
        marked_[qtyMarked_] = nullptr;
        markFrames_[qtyMarked_] = nullptr;
        return;
    }
}

// Returns a copy, so loops over it are not disturbed when the marks change while they run.
std::vector<EditComp*> EditSession::markedComps() const {
    return {marked_.begin(), marked_.begin() + qtyMarked_};
}

// Null, a handle already marked, and any handle beyond maxMarked are ignored without notice;
// callers that need to know must look at qtyMarked.
void EditSession::mark(EditComp* comp) {
    if (!comp || qtyMarked_ >= maxMarked)
        return;
    if (std::find(marked_.begin(), marked_.begin() + qtyMarked_, comp) !=
        marked_.begin() + qtyMarked_)
        return;
    marked_[qtyMarked_] = comp;
    markFrames_[qtyMarked_] = newMarkFrame();
    if (markFrames_[qtyMarked_])
        placeMarkFrame(markFrames_[qtyMarked_], comp);
    ++qtyMarked_;
}

void EditSession::markElement(Element* element) {
    if (element && element->editComp)
        mark(compOf(element));
}

// Does nothing outside edit mode. The properties are asked for even if the element has no handle
// and so ends up unmarked.
void EditSession::selectElement(Element* element) {
    if (!element || !sheets_.state().editMode)
        return;
    unmarkAll();
    emit channelListHideWanted();
    markElement(element);
    emit propertiesWanted(element);
    // Comes last, so that whatever the receivers of the signals did with the focus, the keys go to
    // the sheet.
    if (sheets_.current())
        sheets_.current()->setFocus();
}

void EditSession::unmarkAll() {
    if (qtyMarked_ == 0)
        return;
    for (int i = 0; i < qtyMarked_; ++i) {
        delete markFrames_[i].data();
        markFrames_[i] = nullptr;
        marked_[i] = nullptr;
    }
    qtyMarked_ = 0;
}

// Brings the frames back in line with the handles after any move, restacking or change of sheet.
// With no current sheet the old frames are deleted and none replace them, while the marks
// themselves stay.
void EditSession::refreshMarkFrames() {
    EditPanel* panel = panelOf(sheets_.current());
    for (int i = 0; i < qtyMarked_; ++i) {
        // Frames belong to the current sheet; one left elsewhere is made anew.
        if (markFrames_[i] && markFrames_[i]->parentWidget() != panel) {
            delete markFrames_[i].data();
            markFrames_[i] = nullptr;
        }
        if (!markFrames_[i])
            markFrames_[i] = newMarkFrame();
        if (markFrames_[i])
            placeMarkFrame(markFrames_[i], marked_[i]);
    }
}

void EditSession::deleteMarkedElements() {
    if (qtyMarked_ == 0)
        return;
    emit propertiesCloseWanted();
    // The elements are collected first: unmarkAll empties the marked array, and deleting an
    // element destroys the handle through which it was found.
    std::vector<Element*> doomed;
    for (EditComp* comp : markedComps())
        doomed.push_back(comp->element);
    unmarkAll();
    for (Element* e : doomed) {
        // Fetched before the delete, as the element cannot be asked for its sheet afterwards.
        Sheet* sheet = e->sheet();
        delete e; // takes its handle with it
        if (sheet)
            sheet->updateExtent();
    }
}

// Only the handle marked first is copied, however many are marked.
void EditSession::copyFirstMarked() {
    if (qtyMarked_ == 0)
        return;
    Element* e = marked_[0]->element;
    if (inAnySheet(sheets_, e))
        emit copyWanted(e);
}

void EditSession::restack(bool toFront) {
    // A QPointer, so it reads as null if the handle was destroyed after its menu was asked for.
    EditComp* comp = rightClickedComp_;
    if (!comp)
        return;
    Element* e = comp->element;
    if (toFront) {
        e->raise();
        comp->raise();
    } else {
        e->lower();
        comp->lower();
    }
    if (Sheet* sheet = e->sheet()) {
        auto& list = sheet->elementList;
        // The list runs from back to front like the stacking. The element is taken out before
        // begin or end is read, since the removal invalidates iterators and a plain insert would
        // list it twice.
        std::erase(list, e);
        list.insert(toFront ? list.end() : list.begin(), e);
        // Raising the element put it above the panel as well; the panel must cover it again, or
        // clicks would reach the instrument instead of its handle.
        if (EditPanel* panel = panelOf(sheet))
            panel->raise();
    }
    refreshMarkFrames(); // a raised handle would cover the frames
}

void EditSession::elementToFront() { restack(true); }

void EditSession::elementToBack() { restack(false); }

// ---------------------------------------------------------------------------
// Panels, handles, and the mouse and keys on them

// The panel and the handles of edit mode, and what the mouse and the keys
// do to the session's marks.




namespace {

// Positions from the panel and from every handle are compared in the
// current sheet's canvas coordinates.
QPoint sheetPos(const SheetSet& sheets, const QPoint& global) {
    // Positions local to a handle would shift while the handle follows the mouse; canvas
    // coordinates stay put during a drag.
    const Sheet* current = sheets.current();
    return current ? current->canvas()->mapFromGlobal(global) : global;
}

} // namespace

// ---------------------------------------------------------------------------
// EditPanel

EditPanel::EditPanel(Sheet* aSheet, EditSession& session)
    : QWidget(aSheet->canvas()), sheet(aSheet), background(aSheet->background), session_(session) {
    aSheet->editPanel = this;
    // It paints every pixel: what lies below it is not painted at all.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(aSheet->canvas()->rect());
    // The canvas grows and shrinks with the instruments; the panel follows.
    aSheet->canvas()->installEventFilter(this);
    setVisible(aSheet->state().editMode);
    raise();
}

// Runs before Qt deletes the child widgets. With panel_ null, the handles' destructors do not
// touch a list that is already destroyed by then.
EditPanel::~EditPanel() {
    // The handles are the instruments'; they must not reach back here.
    for (EditComp* comp : editComponentsList)
        comp->panel_ = nullptr;
}

void EditPanel::refreshAllImages() {
    // A kind whose constructor made no handle still gets one here.
    for (Element* e : sheet->elementList)
        if (!e->isSubElement && !e->editComp)
            session_.makeHandle(e);
    // One repaint of the panel for all: a repaint asked for by each of
    // thousands of handles costs Qt a walk over their siblings each.
    for (EditComp* comp : editComponentsList)
        comp->markImageDue();
    update();
}

void EditPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background)
        background->paint(p, rect(), background->editColor);
}

void EditPanel::mousePressEvent(QMouseEvent* event) {
    session_.bkgroundMouseDown(event->button());
}

void EditPanel::mouseMoveEvent(QMouseEvent* event) {
    session_.editMouseMove(event->globalPosition().toPoint());
}

void EditPanel::mouseReleaseEvent(QMouseEvent* event) {
    session_.bkgroundMouseUp(event->button(), event->globalPosition().toPoint());
}

// Only watches: the base class returns false, so the canvas still handles its resize itself.
bool EditPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// EditComp

EditComp::EditComp(Element* aElement, EditPanel* panel)
    : QWidget(panel), element(aElement), session_(panel->session()), panel_(panel) {
    panel_->editComponentsList.push_back(this);
    setGeometry(element->geometry());
    show();
    // The new instrument lies above the panel until the panel is raised.
    panel_->raise();
    takeImage();
}

// Handles both orders of destruction. If the element is deleted first, it takes the handle with
// it; if the panel goes first, editComp must be cleared here or the element would delete the
// handle a second time.
EditComp::~EditComp() {
    session_.unmark(this);
    if (panel_)
        eraseFromBack(panel_->editComponentsList, static_cast<const EditComp*>(this));
    if (element && element->editComp == this)
        element->editComp = nullptr;
}

void EditComp::takeImage() {
    markImageDue();
    update();
}

// The geometry is taken at once, because mark frames and mouse hits depend on it; only the drawing
// waits.
void EditComp::markImageDue() {
    setGeometry(element->geometry());
    // The picture itself is taken when the handle is next painted: a
    // property change or a loaded project syncs a handle many times in a
    // row, and handles off screen need none.
    imageDue_ = true;
}

const QPixmap& EditComp::image() {
    if (imageDue_) {
        // Cleared before drawing, so that a change signalled while the element draws itself leaves
        // the next picture due.
        imageDue_ = false;
        const QSize size = element->size();
        if (size.isEmpty()) {
            image_ = QPixmap();
        } else {
            // The old pixmap is drawn over when the size stayed.
            const qreal ratio = devicePixelRatioF();
            // The pixmap is measured in device pixels. An element of 100 x 40 at a ratio of 1.5
            // needs 150 x 60, while the painter still works in 100 x 40. A window moved to a
            // screen with another ratio gets a new pixmap at its next due picture.
            if (image_.size() != size * ratio || image_.devicePixelRatio() != ratio) {
                image_ = QPixmap(size * ratio);
                image_.setDevicePixelRatio(ratio);
            }
            image_.fill(Qt::transparent);
            QPainter p(&image_);
            element->drawPicture(p);
        }
    }
    return image_;
}

void EditComp::paintEvent(QPaintEvent*) {
    const QPixmap& shown = image();
    QPainter p(this);
    p.drawPixmap(0, 0, shown);
}

void EditComp::mousePressEvent(QMouseEvent* event) {
    session_.editMouseDown(this, event->button(), event->modifiers(),
                           event->globalPosition().toPoint());
}

void EditComp::mouseMoveEvent(QMouseEvent* event) {
    session_.editMouseMove(event->globalPosition().toPoint());
}

// Qt sends moves and the release to the widget that got the press, so the sender is the pressed
// handle even when the mouse is let go elsewhere.
void EditComp::mouseReleaseEvent(QMouseEvent* event) {
    session_.editMouseUp(this, event->globalPosition().toPoint());
}

// ---------------------------------------------------------------------------
// Mouse and keys

void EditSession::bkgroundMouseDown(Qt::MouseButton) {
    if (!sheets_.state().editMode)
        return;
    // Any button clears the marks on the press; the background menu waits for the release of the
    // right one.
    unmarkAll();
    emit propertiesCloseWanted();
    emit channelListHideWanted();
}

void EditSession::bkgroundMouseUp(Qt::MouseButton button, const QPoint& global) {
    if (button == Qt::RightButton)
        emit backgroundMenuWanted(global);
}

void EditSession::editMouseDown(EditComp* sender, Qt::MouseButton button,
                                 Qt::KeyboardModifiers shift, const QPoint& global) {
    if (!sheets_.state().editMode)
        return;
    if (sheets_.current())
        sheets_.current()->setFocus();
    // Ctrl adds to the marks and never takes one away. With A and B marked, a plain press on B
    // leaves B alone, while a press with Ctrl keeps both, and they are dragged together.
    if (!(shift & Qt::ControlModifier))
        unmarkAll();
    mark(sender);
    if (button == Qt::LeftButton)
        leftDown_ = true;
    else if (button == Qt::RightButton)
        rightDown_ = true;
    lastPos_ = sheetPos(sheets_, global);
    dragging_ = false;
}

void EditSession::editMouseMove(const QPoint& global) {
    if (qtyMarked_ == 0 || !(leftDown_ || rightDown_))
        return;
    const QPoint p = sheetPos(sheets_, global);
    // Measured from the last position used, not the last event. After a press at x = 100, a move
    // to 104 does nothing and keeps 100; a move to 105 starts the drag and shifts the handles by
    // the full 5. From then on dragging_ stays set, and single pixels count too.
    const int dx = p.x() - lastPos_.x();
    const int dy = p.y() - lastPos_.y();
    if (std::abs(dx) >= dragThreshold || std::abs(dy) >= dragThreshold) {
        dragging_ = true;
        emit propertiesCloseWanted();
        emit channelListHideWanted();
    }
    if (leftDown_ && dragging_) {
        lastPos_ = p;
        for (int i = 0; i < qtyMarked_; ++i) {
            marked_[i]->move(marked_[i]->pos() + QPoint(dx, dy));
            // Frames stay hidden while the handles move; editMouseUp places and shows them again.
            if (markFrames_[i])
                markFrames_[i]->hide();
        }
    }
}

void EditSession::dropMarked() {
    holdFrames_ = true;
    for (EditComp* comp : markedComps()) {
        Element* e = comp->element;
        // Both coordinates are copied before the first setter. Should a setter make the handle
        // take its element's geometry again, a handle dropped at (45, 60) from (20, 30) would
        // stand at (45, 30), and its y would be lost.
        const QPoint to = comp->pos();
        e->setEditSyncSuspended(true);
        e->setPosX(to.x());
        e->setPosY(to.y());
        e->setEditSyncSuspended(false);
    }
    holdFrames_ = false;
    // A place the instrument refused sent its handle back.
    refreshMarkFrames();
}

void EditSession::editMouseUp(EditComp* sender, const QPoint& global) {
    refreshMarkFrames();
    // With both buttons down the left one decides. A right drag moves nothing and opens no menu.
    if (leftDown_) {
        if (dragging_) {
            dropMarked();
        } else {
            emit channelListHideWanted();
            if (qtyMarked_ == 1) {
                Element* e = marked_[0]->element;
                emit propertiesWanted(e);
            } else if (qtyMarked_ > 1) {
                emit propertiesCloseWanted();
            }
        }
    } else if (rightDown_ && !dragging_) {
        emit propertiesCloseWanted();
        emit channelListHideWanted();
        // Set before the signal, because the menu's entries act on this handle through restack.
        rightClickedComp_ = sender;
        emit elementMenuWanted(global);
    }
    // The first release ends the gesture for both buttons.
    leftDown_ = false;
    rightDown_ = false;
}

namespace {

// Truncating division, as the grid rules are written.
int gridDown(int V) { return ((V - 1) / gridStep) * gridStep; }
// A place already on the grid goes a whole step: 20 gives 10 downwards and 30 upwards. One between
// lines goes to the next line: 23 gives 20 or 30. gridDown(0) is 0, so the key stops at the edge.
int gridUp(int V) { return (V / gridStep) * gridStep + gridStep; }

} // namespace

// Expects one of the four arrow keys; anything else would count as Down. Each handle snaps by
// itself, so distances can change: handles at x = 23 and x = 28 both go to 30 on Right.
void EditSession::moveMarkedByKey(int key) {
    for (EditComp* comp : markedComps()) {
        QPoint p = comp->pos();
        if (key == Qt::Key_Left)
            p.setX(gridDown(p.x()));
        else if (key == Qt::Key_Right)
            p.setX(gridUp(p.x()));
        else if (key == Qt::Key_Up)
            p.setY(gridDown(p.y()));
        else
            p.setY(gridUp(p.y()));
        comp->move(p);
    }
    refreshMarkFrames();
    // Straight to the instruments: no 9000 limit, no new picture.
    for (EditComp* comp : markedComps()) {
        comp->element->move(comp->pos());
        if (Sheet* sheet = comp->element->sheet())
            sheet->updateExtent();
    }
    // The "Position" row follows the instrument it shows.
    emit propertiesRefreshWanted();
}

bool EditSession::command(EditCommand c) {
    if (!sheets_.state().editMode)
        return false;
    // Read before the switch, since deleting empties the marks and the key must still count as
    // consumed.
    const bool anyMarked = qtyMarked_ > 0;
    switch (c) {
    case EditCommand::Paste:
        emit pasteWanted();
        return true;
    case EditCommand::Undo:
        emit undoWanted();
        return true;
    case EditCommand::Redo:
        emit redoWanted();
        return true;
    case EditCommand::Copy:
        copyFirstMarked();
        break;
    case EditCommand::Delete:
        deleteMarkedElements();
        break;
    }
    return anyMarked;
}

bool EditSession::editKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (!sheets_.state().editMode)
        return false;
    const bool ctrl = shift & Qt::ControlModifier;
    if (ctrl && key == Qt::Key_V)
        return command(EditCommand::Paste);
    if (ctrl && key == Qt::Key_Z)
        return command(EditCommand::Undo);
    if (ctrl && key == Qt::Key_Y)
        return command(EditCommand::Redo);
    // Past this point every key is consumed while something is marked, even one that does nothing
    // here.
    if (qtyMarked_ == 0)
        return false;
    if (ctrl && key == Qt::Key_C)
        return command(EditCommand::Copy);
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveMarkedByKey(key);
        break;
    case Qt::Key_Delete:
        return command(EditCommand::Delete);
    default:
        break;
    }
    return true;
}
