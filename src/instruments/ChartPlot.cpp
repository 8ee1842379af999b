/*
 * Draws the curves the owner hands over and turns mouse gestures into signals, without changing
 * its own ranges. The setters change state but do not replot, so the caller has to. Legend entries
 * are rebuilt from the graphs whenever colour, visibility or the legend switch changes. After each
 * layout the side margins and the tick labels are fitted to each other, using the lengths the
 * tickers recorded when they made their labels.
 */
#include "ChartPlot.h"

#include "ChartTicker.h"

#include <QFontMetrics>
#include <QRubberBand>

namespace {

constexpr Color gridColor = 0x808080;
// A drag shorter than this is a click.
constexpr int minDrag = 4;

} // namespace

ChartPlot::ChartPlot(int curves, QWidget* parent)
    : QCustomPlot(parent), tickerX_(new ChartTicker(xAxis)), tickerY_(new ChartTicker(yAxis)) {
    // Legend entries come from updateLegend alone; automatic ones would appear while the legend is
    // switched off.
    setAutoAddPlottableToLegend(false);
    // Thin lines and square marks gain nothing from smoothing and cost.
    setNotAntialiasedElements(QCP::aeAll);
    setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTicker(axis == xAxis ? tickerX_ : tickerY_);
        axis->setTickLabelFont(QFont(QStringLiteral("Arial"), 10));
        axis->setSubTicks(false);
        // A pen of width 0 is cosmetic: one pixel wide at any scale.
        axis->grid()->setPen(QPen(toQColor(gridColor), 0, Qt::SolidLine));
        axis->grid()->setSubGridVisible(false);
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
    xAxis->setRange(0, 20);
    yAxis->setRange(0, 10);
    axisRect()->setBackground(Qt::white);
    for (int i = 0; i < curves; ++i) {
        QCPGraph* g = addGraph();
        g->setAdaptiveSampling(false); // the owner thins the points itself
        graphs_.push_back(g);
    }
    legend->setFont(QFont(QStringLiteral("Arial"), 8));
    legend->setIconSize(12, 8);
    legend->setIconTextPadding(4);
    legend->setRowSpacing(0);
    legend->setMargins(QMargins(4, 2, 4, 2));
    legend->setBorderPen(QPen(toQColor(gridColor), 0));
    // Index 0 of the inset layout is the legend, which QCustomPlot places there itself.
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    legend->setVisible(false);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
    // Kept as the floor for labelRoom, so the margins can shrink again when the outer labels get
    // narrower.
    baseMargins_ = axisRect()->minimumMargins();
    // Connected to afterLayout because the axis lengths are known only then.
    connect(this, &QCustomPlot::afterLayout, this, &ChartPlot::refitLabels);
}

ChartPlot::~ChartPlot() = default;

void ChartPlot::setRanges(double X0, double X1, double Y0, double Y1) {
    xAxis->setRange(X0, X1);
    yAxis->setRange(Y0, Y1);
}

QCPRange ChartPlot::xRange() const { return xAxis->range(); }
QCPRange ChartPlot::yRange() const { return yAxis->range(); }

void ChartPlot::setDivisions(int X, int Y) {
    tickerX_->setDivisions(X);
    tickerY_->setDivisions(Y);
}

int ChartPlot::divisionsX() const { return tickerX_->divisions(); }
int ChartPlot::divisionsY() const { return tickerY_->divisions(); }

void ChartPlot::setOuterColor(Color C) { setBackground(toQColor(C)); }
void ChartPlot::setPlotColor(Color C) {
    axisRect()->setBackground(toQColor(C));
    // The legend lets the curves behind it show through a little.
    QColor behind = toQColor(C);
    behind.setAlpha(210);
    legend->setBrush(behind);
}

// The curve index is checked by at(), which throws when it is out of range; the same holds for the
// other curve methods.
void ChartPlot::setCurveColor(int curve, Color C) {
    QCPGraph* g = graphs_.at(static_cast<std::size_t>(curve));
    const QColor c = toQColor(C);
    g->setPen(QPen(c, 1));
    // A filled square reaching 2 pixels from the point each way.
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(Qt::NoPen), QBrush(c), 5));
    // The legend text copies the pen's colour, so the entries must be made anew.
    updateLegend();
}

void ChartPlot::setCurveVisible(int curve, bool visible) {
    graphs_.at(static_cast<std::size_t>(curve))->setVisible(visible);
    updateLegend();
}

bool ChartPlot::curveVisible(int curve) const {
    return graphs_.at(static_cast<std::size_t>(curve))->visible();
}

void ChartPlot::setCurveName(int curve, const QString& name) {
    // No rebuild is needed here: a legend entry reads the name from its graph when it is drawn.
    graphs_.at(static_cast<std::size_t>(curve))->setName(name);
}

void ChartPlot::setLegendShown(bool shown) {
    legendShown_ = shown;
    updateLegend();
}

void ChartPlot::updateLegend() {
    legend->clearItems();
    if (legendShown_)
        for (QCPGraph* g : graphs_) {
            // Hidden curves get no entry, and a refused entry is skipped before its item is looked
            // up.
            if (!g->visible() || !g->addToLegend()) continue;
            QCPAbstractLegendItem* item = legend->itemWithPlottable(g);
            item->setTextColor(g->pen().color());
            item->setMargins(QMargins(2, 0, 2, 0));
        }
    // With no entries left the legend is hidden, so no empty frame stays in the corner.
    legend->setVisible(legend->itemCount() > 0);
}

void ChartPlot::setCurvePoints(int curve, const std::vector<ChartXY>& points) {
    QVector<QCPGraphData> data;
    data.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartXY& p : points)
        data.push_back(QCPGraphData(p.X, p.Y));
    // The true says the data is already sorted, so no sort is done; points out of order would
    // break the graph's lookups by time.
    graphs_.at(static_cast<std::size_t>(curve))->data()->set(data, true);
}

int ChartPlot::curvePointCount(int curve) const {
    return graphs_.at(static_cast<std::size_t>(curve))->dataCount();
}

int ChartPlot::plotColumns() const {
    // Before the first layout the plot area has no size yet.
    const int w = axisRect()->width();
    return w > 0 ? w : std::max(width(), 1);
}

void ChartPlot::refitLabels() {
    const auto fitted = [this] {
        // Settled when both tickers made their labels for the present lengths and the margins
        // match the outer labels. In a settled plot the loop below does nothing.
        return tickerX_->fittedLength() == tickerX_->axisLength() &&
               tickerY_->fittedLength() == tickerY_->axisLength() &&
               axisRect()->minimumMargins() == labelRoom();
    };
    // Room and labels depend on each other; they settle after a pass or two.
    for (int pass = 0; pass < 3 && !fitted(); ++pass) {
        axisRect()->setMinimumMargins(labelRoom());
        // Runs the phases on the axis rect alone. A full layout of the plot would emit afterLayout
        // and enter this method again.
        for (const auto phase : {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins,
                                 QCPLayoutElement::upLayout})
            axisRect()->update(phase);
    }
}

QMargins ChartPlot::labelRoom() const {
    // The plot leaves out a label that would cross its edge; the first and
    // last time labels stand half beyond the ends of the axis.
    const QVector<QString> labels = xAxis->tickVectorLabels();
    QMargins room = baseMargins_;
    if (labels.isEmpty()) return room;
    const QFontMetrics fm(xAxis->tickLabelFont());
    // Labels are centred on their ticks, so half the width sticks out, plus 2 pixels of air: a
    // label 41 wide needs 22. One blanked by the stride needs no room.
    const auto half = [&fm](const QString& l) {
        return l.isEmpty() ? 0 : ChartTicker::labelSize(fm, l).width() / 2 + 2;
    };
    room.setLeft(std::max(room.left(), half(labels.first())));
    room.setRight(std::max(room.right(), half(labels.last())));
    return room;
}

void ChartPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        origin_ = event->pos();
        dragging_ = true;
        // The band starts empty and grows with the first move.
        band_->setGeometry(QRect(origin_, QSize()));
        band_->show();
    }
    event->accept();
}

void ChartPlot::mouseMoveEvent(QMouseEvent* event) {
    // Normalized because a drag up or left would otherwise give a rectangle of negative size.
    if (dragging_)
        band_->setGeometry(QRect(origin_, event->pos()).normalized());
    event->accept();
}

void ChartPlot::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    // Cleared before the signals, so a slot that opens a dialog or replots finds the drag
    // finished.
    dragging_ = false;
    band_->hide();
    const QPoint end = event->pos();
    const QPoint d = end - origin_;
    // Leftward drags count whatever their height. A drag of (3, 3) is a click, and one of (80,
    // -20) goes up; both ask for nothing.
    if (d.x() <= -minDrag) {
        emit unzoomRequested();
    } else if (d.x() >= minDrag && d.y() >= minDrag) {
        // Pixels grow downwards while values grow upwards, so the end of the drag gives the lower
        // Y. From (100, 50) to (180, 120), Y0 comes from pixel 120 and Y1 from pixel 50.
        emit zoomRequested(xAxis->pixelToCoord(origin_.x()), xAxis->pixelToCoord(end.x()),
                           yAxis->pixelToCoord(end.y()), yAxis->pixelToCoord(origin_.y()));
    }
    event->accept();
}

void ChartPlot::mouseDoubleClickEvent(QMouseEvent* event) {
    // Stands for the second press of a double click: no drag starts.
    if (event->button() == Qt::LeftButton) {
        // With the flag cleared, the release that follows returns early and cannot ask a second
        // time.
        dragging_ = false;
        band_->hide();
        emit unzoomRequested();
    }
    event->accept();
}

void ChartPlot::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(event->globalPos());
    event->accept();
}
