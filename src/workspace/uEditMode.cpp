// The panel and the handles of edit mode, and what the mouse and the keys
// do to the session's marks.
#include "EditSession.h"

#include "uPXControls.h"
#include "uSheetBckgnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

// Positions from the panel and from every handle are compared in the
// current sheet's canvas coordinates.
QPoint SheetPos(const QPoint& Global) {
    return CurrentSheet ? CurrentSheet->Canvas()->mapFromGlobal(Global) : Global;
}

} // namespace

// ---------------------------------------------------------------------------
// TEditPanel

TEditPanel::TEditPanel(TSheet* ASheet, TEditSession& Session)
    : QWidget(ASheet->Canvas()), Sheet(ASheet), Bckgnd(ASheet->Bckgnd), session_(Session) {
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
    for (TPXElement* e : Sheet->ElementList)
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
    if (Bckgnd)
        Bckgnd->Paint(p, rect(), Bckgnd->EditColor);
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

TEditComp::TEditComp(TPXElement* AElement, TEditPanel* Panel)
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
    if (CurrentSheet)
        CurrentSheet->setFocus();
    if (!(Shift & Qt::ControlModifier))
        UnmarkAll();
    Mark(Sender);
    if (Button == Qt::LeftButton)
        leftDown_ = true;
    else if (Button == Qt::RightButton)
        rightDown_ = true;
    lastPos_ = SheetPos(Global);
    dragging_ = false;
}

void TEditSession::EditMouseMove(const QPoint& Global) {
    if (qtyMarked_ == 0 || !(leftDown_ || rightDown_))
        return;
    const QPoint p = SheetPos(Global);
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
        TPXElement* e = comp->Element;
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
                TPXElement* e = marked_[0]->Element;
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
