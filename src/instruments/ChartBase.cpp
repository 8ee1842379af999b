/*
 * Records values on a clock thread and plots them from the refresh tick. sample() pushes into
 * samples_, updateDisplay() drains that buffer into history_ and advances the time window, and
 * showView() sets the plot's ranges before feed() fetches the points for them. Zooming lays a
 * second rectangle over the scrolling window without moving it. Whatever changes ranges, size or
 * data ends in showView(), while colours and divisions only ask for a replot.
 */
#include "ChartBase.h"

#include "Dialogs.h"
#include "ChartExport.h"
#include "ChartPlot.h"
#include "FilePaths.h"
#include "Sheet.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color chartBackColor = 0xF0F0F0;
constexpr Color defaultCurveColor = 0x1C46F0;

} // namespace

ChartBase::ChartBase(int curves, QWidget* owner)
    : Element(owner), plot_(new ChartPlot(curves, this)),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      curveColors_(static_cast<std::size_t>(curves), defaultCurveColor), history_(curves),
      clock_([this](int64_t ms) { sample(ms); }) {
    // Curves read this chart until setInput() names another element, so sample() finds no null
    // pointer.
    inputs_.fill(this);
    cycleRefresh = true;
    hideInRun = false;
    wantsStream = true;
    sourceKind = SourceFormula;
    // The qualified call leaves out the replot in ChartBase::setBackColor(); the plot gets its
    // colour on the next line.
    Element::setBackColor(chartBackColor);
    plot_->setOuterColor(chartBackColor);
    plot_->setPlotColor(curveBack_);
    for (int c = 0; c < curves; ++c)
        plot_->setCurveColor(c, defaultCurveColor);
    connect(plot_, &ChartPlot::zoomRequested, this, &ChartBase::zoomTo);
    connect(plot_, &ChartPlot::unzoomRequested, this, &ChartBase::unzoom);
    connect(plot_, &ChartPlot::menuRequested, this, &ChartBase::showMenu);
    // Tooltip events go to the plot, not to the chart, so eventFilter() has to listen there.
    plot_->installEventFilter(this);
    resize(300, 200);
    showView();
    // In a constructor the virtual captionWanted() and captionLine() resolve to the versions of
    // this class; a derived override counts only from a later updateCaption().
    updateCaption();
}

ChartBase::~ChartBase() {
    // The clock's callback uses inputs_ and samples_, so it has to end before the members are
    // destroyed.
    clock_.shutdown();
}

void ChartBase::setInput(int curve, const Element* input) {
    // A curve number beyond the array throws std::out_of_range. The pointer is only kept, so the
    // element must outlive the sampling.
    inputs_.at(static_cast<std::size_t>(curve)) = input;
}

// --- sampling ---

void ChartBase::sample(int64_t elapsedMs) {
    // Milliseconds become seconds, 1250 giving 1.25. The empty braces set the values of unused
    // curves to 0.
    Sample s{static_cast<double>(elapsedMs) / 1000.0, {}};
    for (int c = 0; c < history_.curves(); ++c)
        s.V[static_cast<std::size_t>(c)] = inputs_[static_cast<std::size_t>(c)]->value();
    samples_.push(s);
}

void ChartBase::updateDisplay() {
    const std::vector<Sample>& taken = samples_.take();
    // Nothing new: nothing is drawn and the window stays.
    if (taken.empty()) return;
    for (const Sample& s : taken)
        history_.append(s.T, s.V.data());
    // The window follows the nominal time, not the samples' own stamps: three samples at 0.2 s
    // advance it by 0.6 s.
    sampleTime_ += runPeriod_ * static_cast<double>(taken.size());
    scrollOn();
    showView();
}

// Moves the window by whole widths. With a window of 0 to 20, a sample time of 20.2 leads to 20 to
// 40.
void ChartBase::scrollOn() {
    if (zoomed_) {
        // The jumps the window would have made, applied on return.
        if (sampleTime_ > winX1_ + scrollPending_) scrollPending_ += tRange_;
        // While zoomed only the debt grows: once the time has passed 20 and then 40, it is 40, and
        // the window goes from 0 to 20 straight to 40 to 60 on return.
        return;
    }
    if (scrollPending_ > 0) {
        winX0_ += scrollPending_;
        winX1_ += scrollPending_;
        scrollPending_ = 0;
    }
    // A time exactly at the end does not scroll yet. There is one jump here per call, so a window
    // far behind catches up over several refreshes.
    if (sampleTime_ > winX1_) {
        winX0_ += tRange_;
        winX1_ += tRange_;
    }
}

void ChartBase::resetValue() {
    clock_.resetClock();
    // Drains the samples still waiting so that the clear() below drops them too; otherwise they
    // would turn up in the emptied chart.
    updateDisplay();
    history_.clear();
    // Has to follow updateDisplay(), which may have advanced both the time and the window.
    sampleTime_ = 0;
    scrollPending_ = 0;
    zoomed_ = false;
    winX0_ = scaleTMin_;
    winX1_ = scaleTMax_;
    showView();
}

void ChartBase::streamStart() {
    // Halves to even, as the current rounding mode does.
    clock_.setInterval(static_cast<int32_t>(std::nearbyint(period_ * 1000.0)));
    // Kept apart from period_ so that a period changed during a run does not falsify the time
    // count; it applies from the next start.
    runPeriod_ = period_;
    clock_.start(); // once; a thread per chart only when it ever runs
    clock_.setRunning(true);
}

void ChartBase::streamStop() {
    // Only pauses the clock; its thread ends with shutdown().
    clock_.setRunning(false);
}

// --- view ---

void ChartBase::showView() {
    if (zoomed_)
        plot_->setRanges(zoomX0_, zoomX1_, zoomY0_, zoomY1_);
    else
        plot_->setRanges(winX0_, winX1_, scaleYMin_, scaleYMax_);
    // Must follow setRanges(), because feed() reads the visible range back from the plot.
    feed();
    // Queued replots requested in quick succession are drawn once, when control returns to the
    // event loop.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartBase::feed() {
    const QCPRange x = plot_->xRange();
    const int columns = plot_->plotColumns();
    for (int c = 0; c < history_.curves(); ++c) {
        // feed_ is one buffer refilled for each curve, so its points go to the plot before the
        // next pass.
        history_.window(c, x.lower, x.upper, columns, feed_);
        plot_->setCurvePoints(c, feed_);
    }
}

void ChartBase::zoomTo(double X0, double X1, double Y0, double Y1) {
    // Written as negated comparisons so that NaN is refused along with empty and reversed
    // rectangles.
    if (!(X1 > X0) || !(Y1 > Y0)) return;
    zoomed_ = true;
    zoomX0_ = X0;
    zoomX1_ = X1;
    zoomY0_ = Y0;
    zoomY1_ = Y1;
    showView();
}

void ChartBase::unzoom() {
    // The held-back scrolling follows with the next refresh tick.
    zoomed_ = false;
    showView();
}

QString ChartBase::zoomHint() {
    return tr("Ziehen nach rechts unten: vergrößern · Doppelklick: Zoom zurücksetzen");
}

bool ChartBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched != plot_ || event->type() != QEvent::ToolTip || inEditMode())
        return Element::eventFilter(watched, event);
    // What the chart's own tooltip says (a formula that does not compile)
    // follows below.
    QString tip = zoomHint();
    if (!toolTip().isEmpty()) tip += QLatin1Char('\n') + toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, plot_);
    // Marks the event as handled, so the plot does not process it further.
    return true;
}

// --- layout and caption ---

void ChartBase::panelResize() {
    // With height 200, frame 1 and caption 14, the plot starts at 20 and is 178 high, which leaves
    // one pixel free above the lower frame.
    const int f = frameWidth;
    const int w = std::max(width() - 2 * f, 0);
    if (captionHeight_ == 0)
        plot_->setGeometry(f, f, w, std::max(height() - 2 * f, 0));
    else
        plot_->setGeometry(f, f + captionHeight_ + 5, w,
                           std::max(height() - 2 * f - captionHeight_ - 6, 0));
    captionLabel_.setGeometry(f + 6, f + 3, std::max(w - 6, 0), captionHeight_);
    // A new width changes the number of plot columns, so the points are fetched again; an empty
    // history has none to fetch.
    if (!history_.empty()) showView();
}

QString ChartBase::captionLine() const {
    QString t;
    if (showName_) t += denom;
    // The joining blank stays when the name is off, so the line then starts with a space.
    if (showUnit_ && !unitText_.isEmpty()) t += QStringLiteral(" in ") + unitText_;
    return t;
}

void ChartBase::updateCaption() {
    if (captionWanted()) {
        captionLabel_.setText(captionLine());
        captionHeight_ = captionLabel_.fontMetrics().height();
    } else {
        captionLabel_.setText(QString());
        captionHeight_ = 0;
    }
    // The layout reads captionHeight_, so it runs only after the height is set.
    panelResize();
    update();
}

void ChartBase::paintFace(QPainter& P) {
    Element::paintFace(P);
    if (captionHeight_ > 0) captionLabel_.paint(P);
}

// --- accessors ---

void ChartBase::setPeriod(double V) {
    // std::clamp returns NaN unchanged, as both its comparisons fail; the next line turns that
    // into the minimum.
    period_ = std::clamp(V, minPeriod, maxPeriod);
    if (std::isnan(V)) period_ = minPeriod;
    syncEditComp();
}

namespace {

// One end of an axis set: the other end keeps the range when it would no
// longer lie beyond the new one.
void setAxisEnd(double& low, double& high, double& range, double V, bool isLow) {
    if (isLow) {
        // On an axis of 0 to 20, a new low end of 30 moves the high end to 50, while a low end of
        // 5 leaves it at 20 and shrinks the range to 15.
        if (high <= V) high = V + range;
        low = V;
    } else {
        if (low >= V) low = V - range;
        high = V;
    }
    // Renewed last, since the shift above needs the former width.
    range = high - low;
}

} // namespace

void ChartBase::setTimeAxisEnd(double V, bool isLow) {
    setAxisEnd(scaleTMin_, scaleTMax_, tRange_, V, isLow);
    // The scrolling window goes back to the axis as set, even in the middle of a run.
    winX0_ = scaleTMin_;
    winX1_ = scaleTMax_;
    zoomed_ = false;
    showView();
    syncEditComp();
}

void ChartBase::setValueAxisEnd(double V, bool isLow) {
    setAxisEnd(scaleYMin_, scaleYMax_, yRange_, V, isLow);
    // A zoom would hide the new axis. No window needs resetting here, as showView() reads the
    // value ends directly.
    zoomed_ = false;
    showView();
    syncEditComp();
}

void ChartBase::setScaleTMin(double V) {
    setTimeAxisEnd(V, true);
}
void ChartBase::setScaleTMax(double V) {
    setTimeAxisEnd(V, false);
}
void ChartBase::setScaleYMin(double V) {
    setValueAxisEnd(V, true);
}
void ChartBase::setScaleYMax(double V) {
    setValueAxisEnd(V, false);
}

int ChartBase::getSpacingX() const {
    return plot_->divisionsX();
}
int ChartBase::getSpacingY() const {
    return plot_->divisionsY();
}

void ChartBase::setSpacingX(int V) {
    // The plot keeps both division counts and takes them together, so the other one is passed back
    // unchanged.
    plot_->setDivisions(V, plot_->divisionsY());
    plot_->replot(QCustomPlot::rpQueuedReplot);
    syncEditComp();
}

void ChartBase::setSpacingY(int V) {
    plot_->setDivisions(plot_->divisionsX(), V);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    syncEditComp();
}

void ChartBase::setUnitText(const QString& V) {
    unitText_ = V.left(maxUnit);
    updateCaption();
    syncEditComp();
}

void ChartBase::setShowName(bool V) {
    showName_ = V;
    updateCaption();
    syncEditComp();
}

void ChartBase::setShowUnit(bool V) {
    showUnit_ = V;
    updateCaption();
    syncEditComp();
}

void ChartBase::setCurveBackColor(Color V) {
    curveBack_ = V;
    plot_->setPlotColor(V);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    syncEditComp();
}

void ChartBase::setCurveColor(int curve, Color C) {
    // An invalid curve number throws here, before the plot is touched.
    curveColors_.at(static_cast<std::size_t>(curve)) = C;
    plot_->setCurveColor(curve, C);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    syncEditComp();
}

void ChartBase::setBackColor(Color C) {
    plot_->setOuterColor(C);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    Element::setBackColor(C);
}

// --- saving ---

bool ChartBase::saveData(const QString& fileName, QString& error) const {
    return saveWhole(fileName, chartCsv(history_, curveHeadings()), error);
}

bool ChartBase::saveImage(const QString& fileName, QString& error) {
    // A queued replot may still be waiting, and the picture would then show an older state.
    plot_->replot(QCustomPlot::rpImmediateRefresh);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failure here returns before the target file is
    // touched.
    if (!grab().toImage().save(&buffer, "PNG")) {
        error = tr("Bild konnte nicht erzeugt werden");
        return false;
    }
    return saveWhole(fileName, png, error);
}

QMenu* ChartBase::newRunMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* reset = menu->addAction(tr("Zoom zurücksetzen"));
    // Reflects the zoom at the moment the menu is built, so a new menu is made for each opening.
    reset->setEnabled(zoomed_);
    connect(reset, &QAction::triggered, this, &ChartBase::unzoom);
    menu->addSeparator();
    connect(menu->addAction(tr("Daten speichern...")), &QAction::triggered, this,
            &ChartBase::askSaveData);
    connect(menu->addAction(tr("Bild speichern...")), &QAction::triggered, this,
            &ChartBase::askSaveImage);
    return menu;
}

void ChartBase::showMenu(const QPoint& globalPos) {
    if (inEditMode()) return;
    QMenu* menu = newRunMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void ChartBase::askSaveData() {
    askSave(tr("CSV-Dateien (*.csv)"),
            [this](const QString& name, QString& error) { return saveData(name, error); });
}

void ChartBase::askSaveImage() {
    askSave(tr("PNG-Bilder (*.png)"),
            [this](const QString& name, QString& error) { return saveImage(name, error); });
}

void ChartBase::askSave(const QString& filter,
                           const std::function<bool(const QString&, QString&)>& save) {
    const Dialogs* dialogs = dialogsOf(this);
    QString name;
    // Without dialogs, or when no file is chosen, nothing is saved and no message appears.
    if (!dialogs || !dialogs->chooseExportFile(filter, projectFolder(), name)) return;
    name = withFilterSuffix(name, filter);
    QString error;
    // The message names the file with its suffix applied, as that is the name the save was tried
    // with.
    if (!save(name, error))
        dialogs->message(tr("Fehler beim Speichern der Datei.\n\n%1: %2").arg(name, error),
                         MessageKind::Error);
}
