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

TEditComp* CompOf(TElement* E) { return static_cast<TEditComp*>(E->EditComp); }

void PlaceMarkFrame(QWidget* Frame, const TEditComp* Comp) {
    const int b = MarkFrameWidth;
    const QRect r = Comp->geometry().adjusted(-b, -b, b, b);
    const bool reshape = Frame->size() != r.size() || Frame->mask().isEmpty();
    Frame->setGeometry(r);
    if (reshape)
        Frame->setMask(QRegion(0, 0, r.width(), r.height()) -
                       QRegion(b, b, Comp->width(), Comp->height()));
    Frame->show();
    Frame->raise();
}

bool InAnySheet(const TSheetSet& Sheets, const TElement* E) {
    for (const TSheet* sheet : Sheets.List())
        if (std::find(sheet->ElementList.begin(), sheet->ElementList.end(), E) !=
            sheet->ElementList.end())
            return true;
    return false;
}

} // namespace

TEditSession::TEditSession(TSheetSet& Sheets, const TProjectRecords& Records, QObject* Parent)
    : QObject(Parent), sheets_(Sheets), copyPaste_(Sheets, Records) {
    connect(&copyPaste_, &TCopyPaste::Pasted, this, &TEditSession::SelectElement);
}

TEditSession::~TEditSession() {
    UnmarkAll();
    // Sheets that outlive the session keep their instruments, without
    // handles that would reach back here.
    for (TSheet* sheet : sheets_.List())
        if (auto* panel = static_cast<TEditPanel*>(sheet->EditPanel);
            panel && &panel->Session() == this) {
            sheet->EditPanel = nullptr;
            delete panel;
        }
}

TUndoHistory& TEditSession::StartHistory(TFileHandling& Files) {
    history_ = std::make_unique<TUndoHistory>(&Files);
    return *history_;
}

void TEditSession::ConnectPropertyEditor(TPropertyEditor& Editor) {
    connect(this, &TEditSession::PropertiesWanted, &Editor,
            [&Editor](TElement* E) { Editor.Show(E, E->PropertyList()); });
    connect(this, &TEditSession::PropertiesRefreshWanted, &Editor,
            [&Editor] { Editor.Refresh(); });
    connect(this, &TEditSession::PropertiesCloseWanted, &Editor, &TPropertyEditor::Hide);
}

// ---------------------------------------------------------------------------
// Sheets and handles

TEditPanel* TEditSession::PanelOf(TSheet* Sheet) {
    if (!Sheet)
        return nullptr;
    if (Sheet->EditPanel) {
        auto* panel = static_cast<TEditPanel*>(Sheet->EditPanel);
        return &panel->Session() == this ? panel : nullptr;
    }
    connect(Sheet, &TSheet::ElementAdded, this, &TEditSession::MakeHandle);
    return new TEditPanel(Sheet, *this);
}

void TEditSession::MakeHandle(TElement* Element) {
    if (Element->EditComp || Element->IsSubElement)
        return;
    TEditPanel* panel = PanelOf(Element->Sheet());
    if (!panel)
        return;
    auto* comp = new TEditComp(Element, panel);
    Element->EditComp = comp;
    // Both end with the handle.
    connect(Element, &TElement::LookChanged, comp, &TEditComp::TakeImage);
    connect(Element, &TElement::PlaceChanged, comp, [this] { FramesAfterSetter(); });
}

void TEditSession::RefreshAllImages(TSheet* Sheet) {
    if (TEditPanel* panel = PanelOf(Sheet))
        panel->RefreshAllImages();
}

void TEditSession::SetEditMode(bool On) {
    if (On == EditMode)
        return;
    EditMode = On;
    for (TSheet* sheet : sheets_.List()) {
        TEditPanel* panel = PanelOf(sheet);
        if (!panel)
            continue;
        panel->setVisible(On);
        if (On)
            panel->raise();
        sheet->Canvas()->update();
    }
    if (!On)
        UnmarkAll();
}

// ---------------------------------------------------------------------------
// Selection

// A border 3 pixels wide just outside a handle. Clicks go through it to
// whatever lies below.
QWidget* TEditSession::NewMarkFrame() {
    TEditPanel* panel = PanelOf(sheets_.Current());
    if (!panel)
        return nullptr;
    auto* frame = new QWidget(panel);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    FillWidget(frame, MarkFrameColor);
    return frame;
}

void TEditSession::FramesAfterSetter() {
    if (!holdFrames_)
        RefreshMarkFrames();
}

// A handle that goes away leaves the marked set, so that nothing marked
// ever points to a destroyed handle.
void TEditSession::Unmark(TEditComp* Comp) {
    for (int i = 0; i < qtyMarked_; ++i) {
        if (marked_[i] != Comp)
            continue;
        delete markFrames_[i].data();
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

std::vector<TEditComp*> TEditSession::MarkedComps() const {
    return {marked_.begin(), marked_.begin() + qtyMarked_};
}

void TEditSession::Mark(TEditComp* Comp) {
    if (!Comp || qtyMarked_ >= MaxMarked)
        return;
    if (std::find(marked_.begin(), marked_.begin() + qtyMarked_, Comp) !=
        marked_.begin() + qtyMarked_)
        return;
    marked_[qtyMarked_] = Comp;
    markFrames_[qtyMarked_] = NewMarkFrame();
    if (markFrames_[qtyMarked_])
        PlaceMarkFrame(markFrames_[qtyMarked_], Comp);
    ++qtyMarked_;
}

void TEditSession::MarkElement(TElement* Element) {
    if (Element && Element->EditComp)
        Mark(CompOf(Element));
}

void TEditSession::SelectElement(TElement* Element) {
    if (!Element || !EditMode)
        return;
    UnmarkAll();
    emit ChannelListHideWanted();
    MarkElement(Element);
    emit PropertiesWanted(Element);
    if (sheets_.Current())
        sheets_.Current()->setFocus();
}

void TEditSession::UnmarkAll() {
    if (qtyMarked_ == 0)
        return;
    for (int i = 0; i < qtyMarked_; ++i) {
        delete markFrames_[i].data();
        markFrames_[i] = nullptr;
        marked_[i] = nullptr;
    }
    qtyMarked_ = 0;
}

void TEditSession::RefreshMarkFrames() {
    TEditPanel* panel = PanelOf(sheets_.Current());
    for (int i = 0; i < qtyMarked_; ++i) {
        // Frames belong to the current sheet; one left elsewhere is made anew.
        if (markFrames_[i] && markFrames_[i]->parentWidget() != panel) {
            delete markFrames_[i].data();
            markFrames_[i] = nullptr;
        }
        if (!markFrames_[i])
            markFrames_[i] = NewMarkFrame();
        if (markFrames_[i])
            PlaceMarkFrame(markFrames_[i], marked_[i]);
    }
}

void TEditSession::DeleteMarkedElements() {
    if (qtyMarked_ == 0)
        return;
    emit PropertiesCloseWanted();
    std::vector<TElement*> doomed;
    for (TEditComp* comp : MarkedComps())
        doomed.push_back(comp->Element);
    UnmarkAll();
    for (TElement* e : doomed) {
        TSheet* sheet = e->Sheet();
        delete e; // takes its handle with it
        if (sheet)
            sheet->UpdateExtent();
    }
}

void TEditSession::CopyFirstMarked() {
    if (qtyMarked_ == 0)
        return;
    TElement* e = marked_[0]->Element;
    if (InAnySheet(sheets_, e))
        emit CopyWanted(e);
}

void TEditSession::Restack(bool ToFront) {
    TEditComp* comp = rightClickedComp_;
    if (!comp)
        return;
    TElement* e = comp->Element;
    if (ToFront) {
        e->raise();
        comp->raise();
    } else {
        e->lower();
        comp->lower();
    }
    if (TSheet* sheet = e->Sheet()) {
        auto& list = sheet->ElementList;
        std::erase(list, e);
        list.insert(ToFront ? list.end() : list.begin(), e);
        if (TEditPanel* panel = PanelOf(sheet))
            panel->raise();
    }
    RefreshMarkFrames(); // a raised handle would cover the frames
}

void TEditSession::ElementToFront() { Restack(true); }

void TEditSession::ElementToBack() { Restack(false); }

// ---------------------------------------------------------------------------
// Panels, handles, and the mouse and keys on them

// The panel and the handles of edit mode, and what the mouse and the keys
// do to the session's marks.




namespace {

// Positions from the panel and from every handle are compared in the
// current sheet's canvas coordinates.
QPoint SheetPos(const TSheetSet& Sheets, const QPoint& Global) {
    const TSheet* current = Sheets.Current();
    return current ? current->Canvas()->mapFromGlobal(Global) : Global;
}

} // namespace

// ---------------------------------------------------------------------------
// TEditPanel

TEditPanel::TEditPanel(TSheet* ASheet, TEditSession& Session)
    : QWidget(ASheet->Canvas()), Sheet(ASheet), Background(ASheet->Background), session_(Session) {
    ASheet->EditPanel = this;
    // It paints every pixel: what lies below it is not painted at all.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(ASheet->Canvas()->rect());
    // The canvas grows and shrinks with the instruments; the panel follows.
    ASheet->Canvas()->installEventFilter(this);
    setVisible(EditMode);
    raise();
}

TEditPanel::~TEditPanel() {
    // The handles are the instruments'; they must not reach back here.
    for (TEditComp* comp : EditComponentsList)
        comp->panel_ = nullptr;
}

void TEditPanel::RefreshAllImages() {
    // A kind whose constructor made no handle still gets one here.
    for (TElement* e : Sheet->ElementList)
        if (!e->IsSubElement && !e->EditComp)
            session_.MakeHandle(e);
    // One repaint of the panel for all: a repaint asked for by each of
    // thousands of handles costs Qt a walk over their siblings each.
    for (TEditComp* comp : EditComponentsList)
        comp->MarkImageDue();
    update();
}

void TEditPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (Background)
        Background->Paint(p, rect(), Background->EditColor);
}

void TEditPanel::mousePressEvent(QMouseEvent* Event) {
    session_.BkgroundMouseDown(Event->button());
}

void TEditPanel::mouseMoveEvent(QMouseEvent* Event) {
    session_.EditMouseMove(Event->globalPosition().toPoint());
}

void TEditPanel::mouseReleaseEvent(QMouseEvent* Event) {
    session_.BkgroundMouseUp(Event->button(), Event->globalPosition().toPoint());
}

bool TEditPanel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    return QWidget::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------
// TEditComp

TEditComp::TEditComp(TElement* AElement, TEditPanel* Panel)
    : QWidget(Panel), Element(AElement), session_(Panel->Session()), panel_(Panel) {
    panel_->EditComponentsList.push_back(this);
    setGeometry(Element->geometry());
    show();
    // The new instrument lies above the panel until the panel is raised.
    panel_->raise();
    TakeImage();
}

TEditComp::~TEditComp() {
    session_.Unmark(this);
    if (panel_)
        EraseFromBack(panel_->EditComponentsList, static_cast<const TEditComp*>(this));
    if (Element && Element->EditComp == this)
        Element->EditComp = nullptr;
}

void TEditComp::TakeImage() {
    MarkImageDue();
    update();
}

void TEditComp::MarkImageDue() {
    setGeometry(Element->geometry());
    // The picture itself is taken when the handle is next painted: a
    // property change or a loaded project syncs a handle many times in a
    // row, and handles off screen need none.
    imageDue_ = true;
}

const QPixmap& TEditComp::Image() {
    if (imageDue_) {
        imageDue_ = false;
        const QSize size = Element->size();
        if (size.isEmpty()) {
            image_ = QPixmap();
        } else {
            // The old pixmap is drawn over when the size stayed.
            const qreal ratio = devicePixelRatioF();
            if (image_.size() != size * ratio || image_.devicePixelRatio() != ratio) {
                image_ = QPixmap(size * ratio);
                image_.setDevicePixelRatio(ratio);
            }
            image_.fill(Qt::transparent);
            QPainter p(&image_);
            Element->DrawPicture(p);
        }
    }
    return image_;
}

void TEditComp::paintEvent(QPaintEvent*) {
    const QPixmap& image = Image();
    QPainter p(this);
    p.drawPixmap(0, 0, image);
}

void TEditComp::mousePressEvent(QMouseEvent* Event) {
    session_.EditMouseDown(this, Event->button(), Event->modifiers(),
                           Event->globalPosition().toPoint());
}

void TEditComp::mouseMoveEvent(QMouseEvent* Event) {
    session_.EditMouseMove(Event->globalPosition().toPoint());
}

void TEditComp::mouseReleaseEvent(QMouseEvent* Event) {
    session_.EditMouseUp(this, Event->globalPosition().toPoint());
}

// ---------------------------------------------------------------------------
// Mouse and keys

void TEditSession::BkgroundMouseDown(Qt::MouseButton) {
    if (!EditMode)
        return;
    UnmarkAll();
    emit PropertiesCloseWanted();
    emit ChannelListHideWanted();
}

void TEditSession::BkgroundMouseUp(Qt::MouseButton Button, const QPoint& Global) {
    if (Button == Qt::RightButton)
        emit BackgroundMenuWanted(Global);
}

void TEditSession::EditMouseDown(TEditComp* Sender, Qt::MouseButton Button,
                                 Qt::KeyboardModifiers Shift, const QPoint& Global) {
    if (!EditMode)
        return;
    if (sheets_.Current())
        sheets_.Current()->setFocus();
    if (!(Shift & Qt::ControlModifier))
        UnmarkAll();
    Mark(Sender);
    if (Button == Qt::LeftButton)
        leftDown_ = true;
    else if (Button == Qt::RightButton)
        rightDown_ = true;
    lastPos_ = SheetPos(sheets_, Global);
    dragging_ = false;
}

void TEditSession::EditMouseMove(const QPoint& Global) {
    if (qtyMarked_ == 0 || !(leftDown_ || rightDown_))
        return;
    const QPoint p = SheetPos(sheets_, Global);
    const int dx = p.x() - lastPos_.x();
    const int dy = p.y() - lastPos_.y();
    if (std::abs(dx) >= DragThreshold || std::abs(dy) >= DragThreshold) {
        dragging_ = true;
        emit PropertiesCloseWanted();
        emit ChannelListHideWanted();
    }
    if (leftDown_ && dragging_) {
        lastPos_ = p;
        for (int i = 0; i < qtyMarked_; ++i) {
            marked_[i]->move(marked_[i]->pos() + QPoint(dx, dy));
            if (markFrames_[i])
                markFrames_[i]->hide();
        }
    }
}

void TEditSession::DropMarked() {
    holdFrames_ = true;
    for (TEditComp* comp : MarkedComps()) {
        TElement* e = comp->Element;
        const QPoint to = comp->pos();
        e->SetEditSyncSuspended(true);
        e->SetPosX(to.x());
        e->SetPosY(to.y());
        e->SetEditSyncSuspended(false);
    }
    holdFrames_ = false;
    // A place the instrument refused sent its handle back.
    RefreshMarkFrames();
}

void TEditSession::EditMouseUp(TEditComp* Sender, const QPoint& Global) {
    RefreshMarkFrames();
    if (leftDown_) {
        if (dragging_) {
            DropMarked();
        } else {
            emit ChannelListHideWanted();
            if (qtyMarked_ == 1) {
                TElement* e = marked_[0]->Element;
                emit PropertiesWanted(e);
            } else if (qtyMarked_ > 1) {
                emit PropertiesCloseWanted();
            }
        }
    } else if (rightDown_ && !dragging_) {
        emit PropertiesCloseWanted();
        emit ChannelListHideWanted();
        rightClickedComp_ = Sender;
        emit ElementMenuWanted(Global);
    }
    leftDown_ = false;
    rightDown_ = false;
}

namespace {

// Truncating division, as the grid rules are written.
int GridDown(int V) { return ((V - 1) / GridStep) * GridStep; }
int GridUp(int V) { return (V / GridStep) * GridStep + GridStep; }

} // namespace

void TEditSession::MoveMarkedByKey(int Key) {
    for (TEditComp* comp : MarkedComps()) {
        QPoint p = comp->pos();
        if (Key == Qt::Key_Left)
            p.setX(GridDown(p.x()));
        else if (Key == Qt::Key_Right)
            p.setX(GridUp(p.x()));
        else if (Key == Qt::Key_Up)
            p.setY(GridDown(p.y()));
        else
            p.setY(GridUp(p.y()));
        comp->move(p);
    }
    RefreshMarkFrames();
    // Straight to the instruments: no 9000 limit, no new picture.
    for (TEditComp* comp : MarkedComps()) {
        comp->Element->move(comp->pos());
        if (TSheet* sheet = comp->Element->Sheet())
            sheet->UpdateExtent();
    }
    // The "Position" row follows the instrument it shows.
    emit PropertiesRefreshWanted();
}

bool TEditSession::EditKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    if (!EditMode)
        return false;
    const bool ctrl = Shift & Qt::ControlModifier;
    if (ctrl && Key == Qt::Key_V) {
        emit PasteWanted();
        return true;
    }
    if (ctrl && (Key == Qt::Key_Z || Key == Qt::Key_Y)) {
        if (Key == Qt::Key_Z)
            emit UndoWanted();
        else
            emit RedoWanted();
        return true;
    }
    if (qtyMarked_ == 0)
        return false;
    if (ctrl && Key == Qt::Key_C)
        CopyFirstMarked();
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveMarkedByKey(Key);
        break;
    case Qt::Key_Delete:
        DeleteMarkedElements();
        break;
    default:
        break;
    }
    return true;
}
