#include "Element.h"

#include "ProjectReader.h"
#include "ChannelStore.h"

#include <QPainter>

#include <algorithm>
#include <mutex>

bool CompileStateEnabled = true;
bool CompileStateShown = false;

namespace {

constexpr TColor CompileGood = 0xAFD2AE;
constexpr TColor CompileEmpty = clSilver;
constexpr TColor CompileBad = 0xADADD3;

// The canvas an element created in Owner is placed on.
TSheetCanvas* CanvasOf(QWidget* Owner) {
    if (auto* canvas = qobject_cast<TSheetCanvas*>(Owner))
        return canvas;
    // A sub-element: its parent element is on its canvas already.
    if (auto* parent = qobject_cast<TElement*>(Owner))
        return parent->Canvas();
    return nullptr;
}

} // namespace

TElement::TElement(QWidget* Owner) : QWidget(Owner), canvas_(CanvasOf(Owner)) {
    if (canvas_)
        canvas_->ElementList.push_back(this);
    setGeometry(0, 0, 0, 0);
    setAutoFillBackground(false);
    outlineColor_ = FrameColor;
    // No handle is touched before the kind is whole (Created).
    EditSyncSuspended = true;
}

TElement::~TElement() {
    if (canvas_)
        EraseFromBack(canvas_->ElementList, static_cast<const TElement*>(this));
    delete EditComp;
    EditComp = nullptr;
    Unregister();
}

void TElement::Unregister() {
    // Called just before the element goes, by the first of its destructors
    // (or its owner); once is enough.
    if (unregistered_)
        return;
    unregistered_ = true;
    if (canvas_)
        EraseFromBack(canvas_->RefreshList, static_cast<const TElement*>(this));
    // No decode may reach this element once it is gone.
    TChannelStore& t = ChannelStore();
    std::lock_guard<std::mutex> lock(t.DecodeLock);
    t.RemoveInstrument(this);
}

QString TElement::TextValue() const {
    QMutexLocker lock(&textLock_);
    return textValue_;
}

void TElement::SetValue(double V) {
    value_.store(V, std::memory_order_relaxed);
    valueIsNumber_.store(true, std::memory_order_relaxed);
    valueChanged_.store(true, std::memory_order_release);
}

void TElement::SetText(const QString& Text) {
    {
        QMutexLocker lock(&textLock_);
        textValue_ = Text;
    }
    valueIsNumber_.store(false, std::memory_order_relaxed);
    valueChanged_.store(true, std::memory_order_release);
}

void TElement::UpdateDisplay() { valueChanged_.store(false, std::memory_order_release); }

void TElement::ResetValue() {
    SetValue(initValue_);
    UpdateDisplay();
}

void TElement::ShowCompileState() {
    if (IsSubElement)
        return;
    outlineColor_ = CompileOK ? CompileGood : (SourceEmpty ? CompileEmpty : CompileBad);
    update();
}

void TElement::HideCompileState() {
    if (IsSubElement)
        return;
    outlineColor_ = FrameColor;
    update();
}

void TElement::SetBackColor(TColor C) {
    backColor_ = C;
    update();
    SyncEditComp();
}

void TElement::SetInitValue(double V) {
    initValue_ = V;
    value_.store(V, std::memory_order_release);
}

void TElement::SyncEditComp() {
    if (!EditSyncSuspended)
        emit LookChanged();
}

void TElement::Created() {
    EditSyncSuspended = false;
    if (canvas_ && !IsSubElement)
        emit canvas_->ElementAdded(this);
    ApplyVisibility();
}

void TElement::ApplyVisibility() {
    if (!IsSubElement)
        setVisible(!HideInRun || EditMode || CompileStateShown);
}

void TElement::SetEditSyncSuspended(bool Suspended) {
    EditSyncSuspended = Suspended;
    if (!Suspended)
        SyncEditComp();
}

namespace {

void AfterMove(TElement* e) {
    if (e->Canvas() && !e->IsSubElement)
        emit e->Canvas()->ElementMoved();
    e->SyncEditComp();
    emit e->PlaceChanged();
}

} // namespace

void TElement::SetPosX(int V) {
    if (V > MaxPos)
        return;
    move(V, y());
    AfterMove(this);
}

void TElement::SetPosY(int V) {
    if (V > MaxPos)
        return;
    move(x(), V);
    AfterMove(this);
}

void TElement::SetSizeW(int V) {
    if (V > MaxPos)
        return;
    resize(std::max(V, 0), height());
    AfterMove(this);
}

void TElement::SetSizeH(int V) {
    if (V > MaxPos)
        return;
    resize(width(), std::max(V, 0));
    AfterMove(this);
}

void TElement::SetDenom(const QString& V) {
    Denom = V.left(MaxDenom);
    DenomChanged();
    SyncEditComp();
}

void TElement::SetSource(const QString& V) {
    Source = V.left(MaxSource);
    SourceChanged();
    SyncEditComp();
}

void TElement::SetFrameColor(TColor V) {
    FrameColor = V;
    outlineColor_ = V;
    update();
    SyncEditComp();
}

void TElement::SetFrameWidth(int V) {
    FrameWidth = std::max(V, 0);
    update();
    PanelResize();
    SyncEditComp();
}

TElement* TElement::CloneWith(TSheetCanvas* Canvas, TElement* (*Create)(TSheetCanvas*),
                                  const TProjectRecords& Records) {
    TElement* copy = Create(Canvas);
    if (const TFileRecord* record = Records.KindRecord(*this))
        record->ValueCopy(copy, this);
    copy->move(0, 0);
    copy->ApplyVisibility();
    copy->SyncEditComp();
    return copy;
}

void TElement::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintFace(p);
}

void TElement::DrawPicture(QPainter& P) {
    P.save();
    PaintFace(P);
    P.restore();
    for (QObject* o : children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isHidden())
            continue;
        if (const auto* own = dynamic_cast<const TDrawsItself*>(child)) {
            P.save();
            P.translate(child->pos());
            own->DrawInto(P);
            P.restore();
        } else {
            // Costs a walk over the whole window; only kinds with standard
            // controls (text field, button, chart) come here.
            child->render(&P, child->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
}

void TElement::PaintFace(QPainter& P) {
    QPainter& p = P;
    const QRect r = rect();
    p.fillRect(r, ToQColor(backColor_));
    const int fw = std::min({FrameWidth, r.width() / 2 + 1, r.height() / 2 + 1});
    if (fw <= 0)
        return;
    // The outline lies inside the panel, mitred corners.
    const QColor c = ToQColor(outlineColor_);
    p.fillRect(QRect(0, 0, r.width(), fw), c);
    p.fillRect(QRect(0, r.height() - fw, r.width(), fw), c);
    p.fillRect(QRect(0, fw, fw, r.height() - 2 * fw), c);
    p.fillRect(QRect(r.width() - fw, fw, fw, r.height() - 2 * fw), c);
}

void TElement::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    PanelResize();
}
