#include "uEditMode.h"

#include "uPropertyEditor.h"

#include "uPXControls.h"
#include "uSheetBckgnd.h"
#include "uWidgetColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

int QtyMarked = 0;
std::array<TEditComp*, MaxMarked> Marked{};
std::array<QPointer<QWidget>, MaxMarked> MarkFrames{};
bool LeftDown = false;
bool RightDown = false;
bool Dragging = false;
QPoint LastPos;
QPointer<TEditComp> RightClickedComp;

TEditEvents& EditEvents() {
    static TEditEvents events;
    return events;
}

namespace {

// Positions from the panel and from every handle are compared in the
// current sheet's canvas coordinates.
QPoint SheetPos(const QPoint& Global) {
    return CurrentSheet ? CurrentSheet->Canvas()->mapFromGlobal(Global) : Global;
}

TEditComp* CompOf(TPXElement* E) { return static_cast<TEditComp*>(E->EditComp); }

// A border 3 pixels wide just outside a handle. Clicks go through it to
// whatever lies below.
QWidget* NewMarkFrame() {
    if (!CurrentSheet)
        return nullptr;
    auto* frame = new QWidget(EditPanelOf(CurrentSheet));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    FillWidget(frame, MarkFrameColor);
    return frame;
}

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

// While a drop hands the new places to many instruments, their setters
// leave the frames alone; they are placed once afterwards.
bool holdFrames = false;

void FramesAfterSetter() {
    if (!holdFrames)
        RefreshMarkFrames();
}

// A handle that goes away leaves the marked set, so that nothing marked
// ever points to a destroyed handle.
void Unmark(TEditComp* Comp) {
    for (int i = 0; i < QtyMarked; ++i) {
        if (Marked[i] != Comp)
            continue;
        delete MarkFrames[i].data();
        for (int j = i; j + 1 < QtyMarked; ++j) {
            Marked[j] = Marked[j + 1];
            MarkFrames[j] = MarkFrames[j + 1];
        }
        --QtyMarked;
        Marked[QtyMarked] = nullptr;
        MarkFrames[QtyMarked] = nullptr;
        return;
    }
}

std::vector<TEditComp*> MarkedComps() {
    return {Marked.begin(), Marked.begin() + QtyMarked};
}

bool InAnySheet(const TPXElement* E) {
    for (const TSheet* sheet : SheetList)
        if (std::find(sheet->ElementList.begin(), sheet->ElementList.end(), E) !=
            sheet->ElementList.end())
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// TEditPanel

TEditPanel::TEditPanel(TSheet* ASheet)
    : QWidget(ASheet->Canvas()), Sheet(ASheet), Bckgnd(ASheet->Bckgnd) {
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
            e->CreateEditComp();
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

void TEditPanel::mousePressEvent(QMouseEvent* Event) { BkgroundMouseDown(Event->button()); }

void TEditPanel::mouseMoveEvent(QMouseEvent* Event) {
    EditMouseMove(Event->globalPosition().toPoint());
}

void TEditPanel::mouseReleaseEvent(QMouseEvent* Event) {
    BkgroundMouseUp(Event->button(), Event->globalPosition().toPoint());
}

bool TEditPanel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        resize(parentWidget()->size());
    return QWidget::eventFilter(Watched, Event);
}

TEditPanel* EditPanelOf(TSheet* Sheet) {
    if (!Sheet)
        return nullptr;
    if (Sheet->EditPanel)
        return static_cast<TEditPanel*>(Sheet->EditPanel);
    return new TEditPanel(Sheet);
}

// ---------------------------------------------------------------------------
// TEditComp

TEditComp::TEditComp(TPXElement* AElement)
    : QWidget(EditPanelOf(AElement->Sheet() ? AElement->Sheet() : CurrentSheet)),
      Element(AElement), panel_(static_cast<TEditPanel*>(parentWidget())) {
    panel_->EditComponentsList.push_back(this);
    setGeometry(Element->geometry());
    show();
    // The new instrument lies above the panel until the panel is raised.
    panel_->raise();
    TakeImage();
}

TEditComp::~TEditComp() {
    Unmark(this);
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
    EditMouseDown(this, Event->button(), Event->modifiers(), Event->globalPosition().toPoint());
}

void TEditComp::mouseMoveEvent(QMouseEvent* Event) {
    EditMouseMove(Event->globalPosition().toPoint());
}

void TEditComp::mouseReleaseEvent(QMouseEvent* Event) {
    EditMouseUp(this, Event->globalPosition().toPoint());
}

// ---------------------------------------------------------------------------
// Module operations

void InitEditMode() {
    TPXElement::EditCompCreateHook = [](TPXElement* E) {
        if (E->EditComp || E->IsSubElement || !(E->Sheet() || CurrentSheet))
            return;
        E->EditComp = new TEditComp(E);
    };
    TPXElement::EditCompSyncHook = [](TPXElement* E) {
        if (E->EditComp)
            CompOf(E)->TakeImage();
    };
    TPXElement::MarkFramesHook = &FramesAfterSetter;
}

void ConnectPropertyEditor(TPropertyEditor& Editor) {
    QObject::connect(&EditEvents(), &TEditEvents::PropertiesWanted, &Editor,
                     [&Editor](TPXElement* E) { Editor.Show(E, E->PropertyList()); });
    QObject::connect(&EditEvents(), &TEditEvents::PropertiesRefreshWanted, &Editor,
                     [&Editor] { Editor.Refresh(); });
    QObject::connect(&EditEvents(), &TEditEvents::PropertiesCloseWanted, &Editor,
                     &TPropertyEditor::Hide);
}

void SetEditMode(bool On) {
    if (On == EditMode)
        return;
    EditMode = On;
    for (TSheet* sheet : SheetList) {
        TEditPanel* panel = EditPanelOf(sheet);
        panel->setVisible(On);
        if (On)
            panel->raise();
        sheet->Canvas()->update();
    }
    if (!On)
        UnmarkAll();
}

void Mark(TEditComp* Comp) {
    if (!Comp || QtyMarked >= MaxMarked)
        return;
    if (std::find(Marked.begin(), Marked.begin() + QtyMarked, Comp) != Marked.begin() + QtyMarked)
        return;
    Marked[QtyMarked] = Comp;
    MarkFrames[QtyMarked] = NewMarkFrame();
    if (MarkFrames[QtyMarked])
        PlaceMarkFrame(MarkFrames[QtyMarked], Comp);
    ++QtyMarked;
}

void MarkElement(TPXElement* Element) {
    if (Element && Element->EditComp)
        Mark(CompOf(Element));
}

void SelectElement(TPXElement* Element) {
    if (!Element || !EditMode)
        return;
    UnmarkAll();
    emit EditEvents().ChannelListHideWanted();
    MarkElement(Element);
    emit EditEvents().PropertiesWanted(Element);
    if (CurrentSheet)
        CurrentSheet->setFocus();
}

void UnmarkAll() {
    if (QtyMarked == 0)
        return;
    for (int i = 0; i < QtyMarked; ++i) {
        delete MarkFrames[i].data();
        MarkFrames[i] = nullptr;
        Marked[i] = nullptr;
    }
    QtyMarked = 0;
}

void RefreshMarkFrames() {
    TEditPanel* panel = EditPanelOf(CurrentSheet);
    for (int i = 0; i < QtyMarked; ++i) {
        // Frames belong to the current sheet; one left elsewhere is made anew.
        if (MarkFrames[i] && MarkFrames[i]->parentWidget() != panel) {
            delete MarkFrames[i].data();
            MarkFrames[i] = nullptr;
        }
        if (!MarkFrames[i])
            MarkFrames[i] = NewMarkFrame();
        if (MarkFrames[i])
            PlaceMarkFrame(MarkFrames[i], Marked[i]);
    }
}

void DeleteMarkedElements() {
    if (QtyMarked == 0)
        return;
    emit EditEvents().PropertiesCloseWanted();
    std::vector<TPXElement*> doomed;
    for (TEditComp* comp : MarkedComps())
        doomed.push_back(comp->Element);
    UnmarkAll();
    for (TPXElement* e : doomed) {
        TSheet* sheet = e->Sheet();
        delete e; // takes its handle with it
        if (sheet)
            sheet->UpdateExtent();
    }
}

void CopyFirstMarked() {
    if (QtyMarked == 0)
        return;
    TPXElement* e = Marked[0]->Element;
    if (InAnySheet(e))
        emit EditEvents().CopyWanted(e);
}

namespace {

void Restack(bool ToFront) {
    TEditComp* comp = RightClickedComp;
    if (!comp)
        return;
    TPXElement* e = comp->Element;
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
        EditPanelOf(sheet)->raise();
    }
    RefreshMarkFrames(); // a raised handle would cover the frames
}

} // namespace

void ElementToFront() { Restack(true); }

void ElementToBack() { Restack(false); }

void RefreshAllImages(TSheet* Sheet) {
    if (TEditPanel* panel = EditPanelOf(Sheet))
        panel->RefreshAllImages();
}

// ---------------------------------------------------------------------------
// Mouse and keys

void BkgroundMouseDown(Qt::MouseButton) {
    if (!EditMode)
        return;
    UnmarkAll();
    emit EditEvents().PropertiesCloseWanted();
    emit EditEvents().ChannelListHideWanted();
}

void BkgroundMouseUp(Qt::MouseButton Button, const QPoint& Global) {
    if (Button == Qt::RightButton)
        emit EditEvents().BackgroundMenuWanted(Global);
}

void EditMouseDown(TEditComp* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                   const QPoint& Global) {
    if (!EditMode)
        return;
    if (CurrentSheet)
        CurrentSheet->setFocus();
    if (!(Shift & Qt::ControlModifier))
        UnmarkAll();
    Mark(Sender);
    if (Button == Qt::LeftButton)
        LeftDown = true;
    else if (Button == Qt::RightButton)
        RightDown = true;
    LastPos = SheetPos(Global);
    Dragging = false;
}

void EditMouseMove(const QPoint& Global) {
    if (QtyMarked == 0 || !(LeftDown || RightDown))
        return;
    const QPoint p = SheetPos(Global);
    const int dx = p.x() - LastPos.x();
    const int dy = p.y() - LastPos.y();
    if (std::abs(dx) >= DragThreshold || std::abs(dy) >= DragThreshold) {
        Dragging = true;
        emit EditEvents().PropertiesCloseWanted();
        emit EditEvents().ChannelListHideWanted();
    }
    if (LeftDown && Dragging) {
        LastPos = p;
        for (int i = 0; i < QtyMarked; ++i) {
            Marked[i]->move(Marked[i]->pos() + QPoint(dx, dy));
            if (MarkFrames[i])
                MarkFrames[i]->hide();
        }
    }
}

void EditMouseUp(TEditComp* Sender, const QPoint& Global) {
    RefreshMarkFrames();
    if (LeftDown) {
        if (Dragging) {
            holdFrames = true;
            for (TEditComp* comp : MarkedComps()) {
                TPXElement* e = comp->Element;
                const QPoint to = comp->pos();
                e->SetEditSyncSuspended(true);
                e->SetPosX(to.x());
                e->SetPosY(to.y());
                e->SetEditSyncSuspended(false);
            }
            holdFrames = false;
            // A place the instrument refused sent its handle back.
            RefreshMarkFrames();
        } else {
            emit EditEvents().ChannelListHideWanted();
            if (QtyMarked == 1) {
                TPXElement* e = Marked[0]->Element;
                emit EditEvents().PropertiesWanted(e);
            } else if (QtyMarked > 1) {
                emit EditEvents().PropertiesCloseWanted();
            }
        }
    } else if (RightDown && !Dragging) {
        emit EditEvents().PropertiesCloseWanted();
        emit EditEvents().ChannelListHideWanted();
        RightClickedComp = Sender;
        emit EditEvents().ElementMenuWanted(Global);
    }
    LeftDown = false;
    RightDown = false;
}

namespace {

// Truncating division, as the grid rules are written.
int GridDown(int V) { return ((V - 1) / GridStep) * GridStep; }
int GridUp(int V) { return (V / GridStep) * GridStep + GridStep; }

} // namespace

bool EditKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    if (!EditMode)
        return false;
    const bool ctrl = Shift & Qt::ControlModifier;
    if (ctrl && Key == Qt::Key_V) {
        emit EditEvents().PasteWanted();
        return true;
    }
    if (ctrl && (Key == Qt::Key_Z || Key == Qt::Key_Y)) {
        if (Key == Qt::Key_Z)
            emit EditEvents().UndoWanted();
        else
            emit EditEvents().RedoWanted();
        return true;
    }
    if (QtyMarked == 0)
        return false;
    if (ctrl && Key == Qt::Key_C)
        CopyFirstMarked();
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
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
        emit EditEvents().PropertiesRefreshWanted();
        break;
    }
    case Qt::Key_Delete:
        DeleteMarkedElements();
        break;
    default:
        break;
    }
    return true;
}
