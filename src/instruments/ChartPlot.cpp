#include "ChartPlot.h"

#include "ChartTicker.h"

#include <QRubberBand>

namespace {

constexpr TColor GridColor = 0x808080;
// A drag shorter than this is a click.
constexpr int MinDrag = 4;

} // namespace

TChartPlot::TChartPlot(int Curves, QWidget* Parent)
    : QCustomPlot(Parent), tickerX_(new TChartTicker), tickerY_(new TChartTicker) {
    setAutoAddPlottableToLegend(false);
    // Thin lines and square marks gain nothing from smoothing and cost.
    setNotAntialiasedElements(QCP::aeAll);
    setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTicker(axis == xAxis ? tickerX_ : tickerY_);
        axis->setTickLabelFont(QFont(QStringLiteral("Arial"), 10));
        axis->setSubTicks(false);
        axis->grid()->setPen(QPen(ToQColor(GridColor), 0, Qt::SolidLine));
        axis->grid()->setSubGridVisible(false);
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
    xAxis->setRange(0, 20);
    yAxis->setRange(0, 10);
    axisRect()->setBackground(Qt::white);
    for (int i = 0; i < Curves; ++i) {
        QCPGraph* g = addGraph();
        g->setAdaptiveSampling(false); // the owner thins the points itself
        graphs_.push_back(g);
    }
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
}

TChartPlot::~TChartPlot() = default;

void TChartPlot::SetRanges(double X0, double X1, double Y0, double Y1) {
    xAxis->setRange(X0, X1);
    yAxis->setRange(Y0, Y1);
}

QCPRange TChartPlot::XRange() const { return xAxis->range(); }
QCPRange TChartPlot::YRange() const { return yAxis->range(); }

void TChartPlot::SetDivisions(int X, int Y) {
    tickerX_->SetDivisions(X);
    tickerY_->SetDivisions(Y);
}

int TChartPlot::DivisionsX() const { return tickerX_->Divisions(); }
int TChartPlot::DivisionsY() const { return tickerY_->Divisions(); }

void TChartPlot::SetOuterColor(TColor C) { setBackground(ToQColor(C)); }
void TChartPlot::SetPlotColor(TColor C) { axisRect()->setBackground(ToQColor(C)); }

void TChartPlot::SetCurveColor(int Curve, TColor C) {
    QCPGraph* g = graphs_.at(static_cast<std::size_t>(Curve));
    const QColor c = ToQColor(C);
    g->setPen(QPen(c, 1));
    // A filled square reaching 2 pixels from the point each way.
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(Qt::NoPen), QBrush(c), 5));
}

void TChartPlot::SetCurveVisible(int Curve, bool Visible) {
    graphs_.at(static_cast<std::size_t>(Curve))->setVisible(Visible);
}

bool TChartPlot::CurveVisible(int Curve) const {
    return graphs_.at(static_cast<std::size_t>(Curve))->visible();
}

void TChartPlot::SetCurvePoints(int Curve, const std::vector<TChartXY>& Points) {
    QVector<QCPGraphData> data;
    data.reserve(static_cast<qsizetype>(Points.size()));
    for (const TChartXY& p : Points)
        data.push_back(QCPGraphData(p.X, p.Y));
    graphs_.at(static_cast<std::size_t>(Curve))->data()->set(data, true);
}

int TChartPlot::CurvePointCount(int Curve) const {
    return graphs_.at(static_cast<std::size_t>(Curve))->dataCount();
}

int TChartPlot::PlotColumns() const {
    // Before the first layout the plot area has no size yet.
    const int w = axisRect()->width();
    return w > 0 ? w : std::max(width(), 1);
}

void TChartPlot::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) {
        origin_ = Event->pos();
        dragging_ = true;
        band_->setGeometry(QRect(origin_, QSize()));
        band_->show();
    }
    Event->accept();
}

void TChartPlot::mouseMoveEvent(QMouseEvent* Event) {
    if (dragging_)
        band_->setGeometry(QRect(origin_, Event->pos()).normalized());
    Event->accept();
}

void TChartPlot::mouseReleaseEvent(QMouseEvent* Event) {
    if (!dragging_ || Event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    band_->hide();
    const QPoint end = Event->pos();
    const QPoint d = end - origin_;
    if (d.x() <= -MinDrag) {
        emit UnzoomRequested();
    } else if (d.x() >= MinDrag && d.y() >= MinDrag) {
        emit ZoomRequested(xAxis->pixelToCoord(origin_.x()), xAxis->pixelToCoord(end.x()),
                           yAxis->pixelToCoord(end.y()), yAxis->pixelToCoord(origin_.y()));
    }
    Event->accept();
}

void TChartPlot::contextMenuEvent(QContextMenuEvent* Event) {
    emit MenuRequested(Event->globalPos());
    Event->accept();
}
