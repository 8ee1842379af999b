#include "ChartBase.h"

#include "Dialogs.h"
#include "ChartExport.h"
#include "ChartPlot.h"
#include "Sheet.h"

#include <QBuffer>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor ChartBackColor = 0xF0F0F0;
constexpr TColor DefaultCurveColor = 0x1C46F0;

} // namespace

TChartBase::TChartBase(int Curves, QWidget* Owner)
    : TElement(Owner), plot_(new TChartPlot(Curves, this)),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter),
      curveColors_(static_cast<std::size_t>(Curves), DefaultCurveColor), history_(Curves),
      clock_([this](int64_t Ms) { Sample(Ms); }) {
    inputs_.fill(this);
    CycleRefresh = true;
    HideInRun = false;
    WantsStream = true;
    SourceKind = SourceFormula;
    TElement::SetBackColor(ChartBackColor);
    plot_->SetOuterColor(ChartBackColor);
    plot_->SetPlotColor(curveBack_);
    for (int c = 0; c < Curves; ++c)
        plot_->SetCurveColor(c, DefaultCurveColor);
    connect(plot_, &TChartPlot::ZoomRequested, this, &TChartBase::ZoomTo);
    connect(plot_, &TChartPlot::UnzoomRequested, this, &TChartBase::Unzoom);
    connect(plot_, &TChartPlot::MenuRequested, this, &TChartBase::ShowMenu);
    resize(300, 200);
    ShowView();
    UpdateCaption();
}

TChartBase::~TChartBase() {
    clock_.Shutdown();
}

void TChartBase::SetInput(int Curve, const TElement* Input) {
    inputs_.at(static_cast<std::size_t>(Curve)) = Input;
}

// --- sampling ---

void TChartBase::Sample(int64_t ElapsedMs) {
    TSample s{static_cast<double>(ElapsedMs) / 1000.0, {}};
    for (int c = 0; c < history_.Curves(); ++c)
        s.V[static_cast<std::size_t>(c)] = inputs_[static_cast<std::size_t>(c)]->Value();
    samples_.Push(s);
}

void TChartBase::UpdateDisplay() {
    const std::vector<TSample>& taken = samples_.Take();
    // Nothing new: nothing is drawn and the window stays.
    if (taken.empty()) return;
    for (const TSample& s : taken)
        history_.Append(s.T, s.V.data());
    sampleTime_ += runPeriod_ * static_cast<double>(taken.size());
    Scroll();
    ShowView();
}

void TChartBase::Scroll() {
    if (zoomed_) {
        // The jumps the window would have made, applied on return.
        if (sampleTime_ > winX1_ + scrollPending_) scrollPending_ += tRange_;
        return;
    }
    if (scrollPending_ > 0) {
        winX0_ += scrollPending_;
        winX1_ += scrollPending_;
        scrollPending_ = 0;
    }
    if (sampleTime_ > winX1_) {
        winX0_ += tRange_;
        winX1_ += tRange_;
    }
}

void TChartBase::ResetValue() {
    clock_.ResetClock();
    UpdateDisplay();
    history_.Clear();
    sampleTime_ = 0;
    scrollPending_ = 0;
    zoomed_ = false;
    winX0_ = scaleTMin_;
    winX1_ = scaleTMax_;
    ShowView();
}

void TChartBase::StreamStart() {
    // Halves to even, as the current rounding mode does.
    clock_.SetInterval(static_cast<int32_t>(std::nearbyint(period_ * 1000.0)));
    runPeriod_ = period_;
    clock_.Start(); // once; a thread per chart only when it ever runs
    clock_.SetRunning(true);
}

void TChartBase::StreamStop() {
    clock_.SetRunning(false);
}

// --- view ---

void TChartBase::ShowView() {
    if (zoomed_)
        plot_->SetRanges(zoomX0_, zoomX1_, zoomY0_, zoomY1_);
    else
        plot_->SetRanges(winX0_, winX1_, scaleYMin_, scaleYMax_);
    Feed();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TChartBase::Feed() {
    const QCPRange x = plot_->XRange();
    const int columns = plot_->PlotColumns();
    for (int c = 0; c < history_.Curves(); ++c) {
        history_.Window(c, x.lower, x.upper, columns, feed_);
        plot_->SetCurvePoints(c, feed_);
    }
}

void TChartBase::ZoomTo(double X0, double X1, double Y0, double Y1) {
    if (!(X1 > X0) || !(Y1 > Y0)) return;
    zoomed_ = true;
    zoomX0_ = X0;
    zoomX1_ = X1;
    zoomY0_ = Y0;
    zoomY1_ = Y1;
    ShowView();
}

void TChartBase::Unzoom() {
    // The held-back scrolling follows with the next refresh tick.
    zoomed_ = false;
    ShowView();
}

// --- layout and caption ---

void TChartBase::PanelResize() {
    const int f = FrameWidth;
    const int w = std::max(width() - 2 * f, 0);
    if (captionHeight_ == 0)
        plot_->setGeometry(f, f, w, std::max(height() - 2 * f, 0));
    else
        plot_->setGeometry(f, f + captionHeight_ + 5, w,
                           std::max(height() - 2 * f - captionHeight_ - 6, 0));
    captionLabel_.setGeometry(f + 6, f + 3, std::max(w - 6, 0), captionHeight_);
    if (!history_.Empty()) ShowView();
}

QString TChartBase::CaptionLine() const {
    QString t;
    if (showName_) t += Denom;
    if (showUnit_ && !unitText_.isEmpty()) t += QStringLiteral(" in ") + unitText_;
    return t;
}

void TChartBase::UpdateCaption() {
    if (CaptionWanted()) {
        captionLabel_.setText(CaptionLine());
        captionHeight_ = captionLabel_.fontMetrics().height();
    } else {
        captionLabel_.setText(QString());
        captionHeight_ = 0;
    }
    PanelResize();
    update();
}

void TChartBase::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    if (captionHeight_ > 0) captionLabel_.Paint(P);
}

// --- accessors ---

void TChartBase::SetPeriod(double V) {
    period_ = std::clamp(V, MinPeriod, MaxPeriod);
    if (std::isnan(V)) period_ = MinPeriod;
    SyncEditComp();
}

namespace {

// One end of an axis set: the other end keeps the range when it would no
// longer lie beyond the new one.
void SetAxisEnd(double& Low, double& High, double& Range, double V, bool IsLow) {
    if (IsLow) {
        if (High <= V) High = V + Range;
        Low = V;
    } else {
        if (Low >= V) Low = V - Range;
        High = V;
    }
    Range = High - Low;
}

} // namespace

void TChartBase::SetTimeAxisEnd(double V, bool IsLow) {
    SetAxisEnd(scaleTMin_, scaleTMax_, tRange_, V, IsLow);
    winX0_ = scaleTMin_;
    winX1_ = scaleTMax_;
    zoomed_ = false;
    ShowView();
    SyncEditComp();
}

void TChartBase::SetValueAxisEnd(double V, bool IsLow) {
    SetAxisEnd(scaleYMin_, scaleYMax_, yRange_, V, IsLow);
    zoomed_ = false;
    ShowView();
    SyncEditComp();
}

void TChartBase::SetScaleTMin(double V) {
    SetTimeAxisEnd(V, true);
}
void TChartBase::SetScaleTMax(double V) {
    SetTimeAxisEnd(V, false);
}
void TChartBase::SetScaleYMin(double V) {
    SetValueAxisEnd(V, true);
}
void TChartBase::SetScaleYMax(double V) {
    SetValueAxisEnd(V, false);
}

int TChartBase::GetSpacingX() const {
    return plot_->DivisionsX();
}
int TChartBase::GetSpacingY() const {
    return plot_->DivisionsY();
}

void TChartBase::SetSpacingX(int V) {
    plot_->SetDivisions(V, plot_->DivisionsY());
    plot_->replot(QCustomPlot::rpQueuedReplot);
    SyncEditComp();
}

void TChartBase::SetSpacingY(int V) {
    plot_->SetDivisions(plot_->DivisionsX(), V);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    SyncEditComp();
}

void TChartBase::SetUnitText(const QString& V) {
    unitText_ = V.left(MaxUnit);
    UpdateCaption();
    SyncEditComp();
}

void TChartBase::SetShowName(bool V) {
    showName_ = V;
    UpdateCaption();
    SyncEditComp();
}

void TChartBase::SetShowUnit(bool V) {
    showUnit_ = V;
    UpdateCaption();
    SyncEditComp();
}

void TChartBase::SetCurveBackColor(TColor V) {
    curveBack_ = V;
    plot_->SetPlotColor(V);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    SyncEditComp();
}

void TChartBase::SetCurveColor(int Curve, TColor C) {
    curveColors_.at(static_cast<std::size_t>(Curve)) = C;
    plot_->SetCurveColor(Curve, C);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    SyncEditComp();
}

void TChartBase::SetBackColor(TColor C) {
    plot_->SetOuterColor(C);
    plot_->replot(QCustomPlot::rpQueuedReplot);
    TElement::SetBackColor(C);
}

// --- saving ---

bool TChartBase::SaveData(const QString& FileName, QString& Error) const {
    return SaveWhole(FileName, ChartCsv(history_, CurveHeadings()), Error);
}

bool TChartBase::SaveImage(const QString& FileName, QString& Error) {
    plot_->replot(QCustomPlot::rpImmediateRefresh);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!grab().toImage().save(&buffer, "PNG")) {
        Error = QStringLiteral("Bild konnte nicht erzeugt werden");
        return false;
    }
    return SaveWhole(FileName, png, Error);
}

QMenu* TChartBase::NewRunMenu(QWidget* Parent) {
    auto* menu = new QMenu(Parent);
    connect(menu->addAction(QStringLiteral("Daten speichern...")), &QAction::triggered, this,
            &TChartBase::AskSaveData);
    connect(menu->addAction(QStringLiteral("Bild speichern...")), &QAction::triggered, this,
            &TChartBase::AskSaveImage);
    return menu;
}

void TChartBase::ShowMenu(const QPoint& GlobalPos) {
    if (EditMode) return;
    QMenu* menu = NewRunMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(GlobalPos);
}

void TChartBase::AskSaveData() {
    AskSave(QStringLiteral("CSV-Dateien (*.csv)"),
            [this](const QString& Name, QString& Error) { return SaveData(Name, Error); });
}

void TChartBase::AskSaveImage() {
    AskSave(QStringLiteral("PNG-Bilder (*.png)"),
            [this](const QString& Name, QString& Error) { return SaveImage(Name, Error); });
}

void TChartBase::AskSave(const QString& Filter,
                           const std::function<bool(const QString&, QString&)>& Save) {
    const TDialogs* dialogs = DialogsOf(this);
    QString name;
    if (!dialogs || !dialogs->ChooseExportFile(Filter, name)) return;
    QString error;
    if (!Save(name, error))
        dialogs->Message(
            QStringLiteral("Fehler beim Speichern der Datei.\n\n%1: %2").arg(name, error));
}
