#include "EditSession.h"

#include "uPropertyEditor.h"

#include "uPXControls.h"
#include "uUndo.h"
#include "uWidgetColor.h"

#include <QRegion>

#include <algorithm>

namespace {

TEditComp* CompOf(TPXElement* E) { return static_cast<TEditComp*>(E->EditComp); }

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

bool InAnySheet(const TPXElement* E) {
    for (const TSheet* sheet : SheetList)
        if (std::find(sheet->ElementList.begin(), sheet->ElementList.end(), E) !=
            sheet->ElementList.end())
            return true;
    return false;
}

} // namespace

TEditSession::TEditSession(const TProjectRecords& Records, QObject* Parent)
    : QObject(Parent), copyPaste_(Records) {
    connect(&copyPaste_, &TCopyPaste::Pasted, this, &TEditSession::SelectElement);
}

TEditSession::~TEditSession() {
    UnmarkAll();
    // Sheets that outlive the session keep their instruments, without
    // handles that would reach back here.
    for (TSheet* sheet : SheetList)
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
            [&Editor](TPXElement* E) { Editor.Show(E, E->PropertyList()); });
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

void TEditSession::MakeHandle(TPXElement* Element) {
    if (Element->EditComp || Element->IsSubElement)
        return;
    TEditPanel* panel = PanelOf(Element->Sheet());
    if (!panel)
        return;
    auto* comp = new TEditComp(Element, panel);
    Element->EditComp = comp;
    // Both end with the handle.
    connect(Element, &TPXElement::LookChanged, comp, &TEditComp::TakeImage);
    connect(Element, &TPXElement::PlaceChanged, comp, [this] { FramesAfterSetter(); });
}

void TEditSession::RefreshAllImages(TSheet* Sheet) {
    if (TEditPanel* panel = PanelOf(Sheet))
        panel->RefreshAllImages();
}

void TEditSession::SetEditMode(bool On) {
    if (On == EditMode)
        return;
    EditMode = On;
    for (TSheet* sheet : SheetList) {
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
    TEditPanel* panel = PanelOf(CurrentSheet);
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

void TEditSession::MarkElement(TPXElement* Element) {
    if (Element && Element->EditComp)
        Mark(CompOf(Element));
}

void TEditSession::SelectElement(TPXElement* Element) {
    if (!Element || !EditMode)
        return;
    UnmarkAll();
    emit ChannelListHideWanted();
    MarkElement(Element);
    emit PropertiesWanted(Element);
    if (CurrentSheet)
        CurrentSheet->setFocus();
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
    TEditPanel* panel = PanelOf(CurrentSheet);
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

void TEditSession::CopyFirstMarked() {
    if (qtyMarked_ == 0)
        return;
    TPXElement* e = marked_[0]->Element;
    if (InAnySheet(e))
        emit CopyWanted(e);
}

void TEditSession::Restack(bool ToFront) {
    TEditComp* comp = rightClickedComp_;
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
        if (TEditPanel* panel = PanelOf(sheet))
            panel->raise();
    }
    RefreshMarkFrames(); // a raised handle would cover the frames
}

void TEditSession::ElementToFront() { Restack(true); }

void TEditSession::ElementToBack() { Restack(false); }
