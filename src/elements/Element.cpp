/*
 * The common base of the elements on a sheet: a widget that enters itself in its canvas's list,
 * holds a number or a text and paints a framed panel. setValue and setText only store the value
 * and raise valueChanged_, using atomics and textLock_ so that another thread may call them;
 * updateDisplay takes the flag down again. Property setters store, repaint or move, then announce
 * the new look through syncEditComp. Construction has two steps: the constructor leaves that
 * announcement suspended until created is called. Before the element goes, unregister cuts it off
 * from the decoder.
 */
#include "Element.h"

#include "ProjectReader.h"
#include "ChannelStore.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

// Blue is the high byte: 0xAFD2AE is red AE, green D2, blue AF, a pale green, and compileBad with
// red D3 is a pale red.
constexpr Color compileGood = 0xAFD2AE;
constexpr Color compileEmpty = clSilver;
constexpr Color compileBad = 0xADADD3;

// The canvas an element created in Owner is placed on.
SheetCanvas* canvasOf(QWidget* owner) {
    if (auto* canvas = qobject_cast<SheetCanvas*>(owner))
        return canvas;
    // A sub-element: its parent element is on its canvas already.
    if (auto* parent = qobject_cast<Element*>(owner))
        return parent->canvas();
    // Any other owner, or none, gives no canvas, so canvas_ has to be tested before use.
    return nullptr;
}

} // namespace

Element::Element(QWidget* owner) : QWidget(owner), canvas_(canvasOf(owner)) {
    if (canvas_)
        canvas_->elementList.push_back(this);
    setGeometry(0, 0, 0, 0);
    setAutoFillBackground(false);
    outlineColor_ = frameColor;
    // No handle is touched before the kind is whole (Created).
    editSyncSuspended = true;
}

Element::~Element() {
    if (canvas_)
        eraseFromBack(canvas_->elementList, static_cast<const Element*>(this));
    delete editComp;
    editComp = nullptr;
    unregister();
}

void Element::unregister() {
    // Called just before the element goes, by the first of its destructors
    // (or its owner); once is enough.
    if (unregistered_)
        return;
    unregistered_ = true;
    if (canvas_)
        eraseFromBack(canvas_->refreshList, static_cast<const Element*>(this));
    // No decode may reach this element once it is gone.
    ChannelStore& t = channelStore();
    // Waits for a decode under way to finish. The mutex is not recursive, so an element must not
    // be destroyed by a thread that holds decodeLock.
    std::lock_guard<std::mutex> lock(t.decodeLock);
    t.removeInstrument(this);
}

QString Element::textValue() const {
    QMutexLocker lock(&textLock_);
    return textValue_;
}

void Element::setValue(double V) {
    value_.store(V, std::memory_order_relaxed);
    valueIsNumber_.store(true, std::memory_order_relaxed);
    // The flag is raised last and with release order, so a thread that reads it with acquire also
    // sees the value and its kind.
    valueChanged_.store(true, std::memory_order_release);
}

void Element::setText(const QString& text) {
    {
        QMutexLocker lock(&textLock_);
        textValue_ = text;
    }
    // The text is already in place here, so whoever sees the flag finds the new text and not the
    // old one.
    valueIsNumber_.store(false, std::memory_order_relaxed);
    valueChanged_.store(true, std::memory_order_release);
}

void Element::updateDisplay() { valueChanged_.store(false, std::memory_order_release); }

void Element::resetValue() {
    setValue(initValue_);
    updateDisplay();
}

void Element::showCompileState() {
    if (isSubElement)
        return;
    // An empty source does not compile either, but gets the neutral colour instead of the bad one.
    outlineColor_ = compileOK ? compileGood : (sourceEmpty ? compileEmpty : compileBad);
    update();
}

void Element::hideCompileState() {
    if (isSubElement)
        return;
    outlineColor_ = frameColor;
    update();
}

bool Element::formulaBroken() const {
    // An element without a source, or with an empty one, does not count as broken.
    return sourceKind != SourceNone && !compileOK && !sourceEmpty;
}

bool Element::anyFormulaBroken() const {
    if (formulaBroken())
        return true;
    // Looks at direct sub-elements only, not at parts of parts.
    for (QObject* child : children())
        if (auto* part = qobject_cast<const Element*>(child); part && part->isSubElement)
            if (part->formulaBroken())
                return true;
    return false;
}

void Element::showNoValue() {
    // Element's own setValue: a kind's would record or forward the value.
    if (sourceKind == SourceFormula)
        Element::setValue(std::numeric_limits<double>::quiet_NaN());
    else if (sourceKind == SourceText)
        setText(QString());
    else
        return;
    updateDisplay();
}

void Element::setBackColor(Color C) {
    backColor_ = C;
    update();
    syncEditComp();
}

void Element::setInitValue(double V) {
    initValue_ = V;
    // The current value follows at once, but valueChanged_ is not raised; resetValue goes through
    // setValue instead.
    value_.store(V, std::memory_order_release);
}

void Element::updateArea(const QRect& area) {
    // While the canvas gathers repaints the area goes to it; in all other cases Qt's own update
    // does the work.
    if (!canvas_ || !canvas_->gathersRepaints() || !isVisible()) {
        update(area);
        return;
    }
    const QPoint at = mapTo(canvas_, QPoint(0, 0));
    // Clipped to the element and moved into canvas coordinates: for an element at (100, 50), the
    // area (0, 0, 20, 10) becomes (100, 50, 20, 10).
    canvas_->gatherRepaint((area & rect()).translated(at));
}

void Element::updateSoon() {
    // If a gathering is already running, updateArea joins it; the delayed one is asked for only
    // when none is.
    if (!canvas_ || canvas_->gathersRepaints() || !isVisible()) {
        updateArea();
        return;
    }
    canvas_->gatherRepaintSoon(rect().translated(mapTo(canvas_, QPoint(0, 0))));
}

void Element::syncEditComp() {
    if (!editSyncSuspended)
        emit lookChanged();
}

void Element::created() {
    // Must come before the visibility is settled and after the derived constructors, as from here
    // on every change emits lookChanged.
    editSyncSuspended = false;
    if (canvas_ && !isSubElement)
        emit canvas_->elementAdded(this);
    applyVisibility();
}

void Element::applyVisibility() {
    // An element with hideInRun still shows in edit mode and while compile states are shown.
    // Sub-elements are left as they are.
    if (!isSubElement)
        setVisible(!hideInRun || inEditMode() || (canvas_ && canvas_->state().compileStateShown));
}

void Element::setEditSyncSuspended(bool suspended) {
    editSyncSuspended = suspended;
    // Changes made while suspended are announced by this one signal, so a caller can set many
    // properties and cause a single update.
    if (!suspended)
        syncEditComp();
}

namespace {

// Runs after every move or resize through the setters, even when the value stayed the same. The
// canvas hears only of top-level elements, while placeChanged is emitted for sub-elements too.
void afterMove(Element* e) {
    if (e->canvas() && !e->isSubElement)
        emit e->canvas()->elementMoved();
    e->syncEditComp();
    emit e->placeChanged();
}

} // namespace

void Element::setPosX(int V) {
    // A value above maxPos is ignored, not clamped; a negative position is accepted.
    if (V > maxPos)
        return;
    move(V, y());
    afterMove(this);
}

void Element::setPosY(int V) {
    if (V > maxPos)
        return;
    move(x(), V);
    afterMove(this);
}

void Element::setSizeW(int V) {
    if (V > maxPos)
        return;
    // Negative sizes become 0: -5 gives a width of 0.
    resize(std::max(V, 0), height());
    afterMove(this);
}

void Element::setSizeH(int V) {
    if (V > maxPos)
        return;
    resize(width(), std::max(V, 0));
    afterMove(this);
}

void Element::setDenom(const QString& V) {
    // Cut to length first, so denomChanged sees the text that is really kept.
    denom = V.left(maxDenom);
    denomChanged();
    syncEditComp();
}

void Element::setSource(const QString& V) {
    source = V.left(maxSource);
    sourceChanged();
    syncEditComp();
}

void Element::setFrameColor(Color V) {
    frameColor = V;
    // The outline follows at once, also replacing a compile colour shown by showCompileState.
    outlineColor_ = V;
    update();
    syncEditComp();
}

void Element::setFrameWidth(int V) {
    frameWidth = std::max(V, 0);
    update();
    // The widget's size is unchanged, so no resizeEvent would call this for the new frame width.
    panelResize();
    syncEditComp();
}

Element* Element::cloneWith(SheetCanvas* canvas, Element* (*create)(SheetCanvas*),
                                  const ProjectRecords& records) {
    // The factory makes a fresh element of the kind, then the kind's record copies the values
    // over. Without a record the copy keeps its initial values.
    Element* copy = create(canvas);
    if (const FileRecord* record = records.kindRecord(*this))
        record->valueCopy(copy, this);
    copy->move(0, 0);
    // Settled again, since the copied values may include hideInRun.
    copy->applyVisibility();
    copy->syncEditComp();
    return copy;
}

void Element::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFace(p);
}

void Element::drawPicture(QPainter& P) {
    // Save and restore keep pen, brush or clip changes of paintFace away from the children drawn
    // next.
    P.save();
    paintFace(P);
    P.restore();
    for (QObject* o : children()) {
        auto* child = qobject_cast<QWidget*>(o);
        // isHidden, not isVisible: a child of a window that is not on screen is invisible but not
        // hidden, and must still be drawn.
        if (!child || child->isHidden())
            continue;
        if (const auto* own = dynamic_cast<const DrawsItself*>(child)) {
            P.save();
            // drawInto paints from its own (0, 0), so the origin moves to the child's corner and
            // back afterwards.
            P.translate(child->pos());
            own->drawInto(P);
            P.restore();
        } else {
            // Costs a walk over the whole window; only kinds with standard
            // controls (text field, button, chart) come here.
            child->render(&P, child->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
}

void Element::paintFace(QPainter& P) {
    const QRect r = rect();
    // The limit is just over half of each side. A 10 by 4 element with frameWidth 20 gets min(20,
    // 6, 3) = 3; the inside would then be -2 high, is not valid, and the outline colour fills the
    // whole panel.
    const int fw = std::min({frameWidth, r.width() / 2 + 1, r.height() / 2 + 1});
    if (fw <= 0) {
        P.fillRect(r, toQColor(backColor_));
        return;
    }
    // The outline lies inside the panel: all of it in the outline colour,
    // the inside in the background's (two fills instead of five).
    P.fillRect(r, toQColor(outlineColor_));
    const QRect inside = r.adjusted(fw, fw, -fw, -fw);
    if (inside.isValid())
        P.fillRect(inside, toQColor(backColor_));
}

void Element::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panelResize();
}
