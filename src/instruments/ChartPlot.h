#pragma once

#include "ChartHistory.h"
#include "Color.h"

#include <qcustomplot.h>

#include <QPoint>
#include <QRectF>

#include <memory>
#include <vector>

class QRubberBand;
class ChartTicker;

// The plot of a time chart: time axis below, value axis left, a fixed
// number of divisions on each, one line with square marks per curve, and
// on wish a legend in the top right corner. Dragging a rectangle down and
// to the right asks to zoom into it, any drag to the left or a double
// click asks to return; the owner decides the ranges.
class ChartPlot : public QCustomPlot {
    Q_OBJECT
public:
    ChartPlot(int curves, QWidget* parent);
    ~ChartPlot() override;

    void setRanges(double X0, double X1, double Y0, double Y1);
    QCPRange xRange() const;
    QCPRange yRange() const;
    void setDivisions(int X, int Y);
    int divisionsX() const;
    int divisionsY() const;
    void setOuterColor(Color C);
    void setPlotColor(Color C);
    void setCurveColor(int curve, Color C);
    void setCurveVisible(int curve, bool visible);
    bool curveVisible(int curve) const;
    // The legend names each visible curve in its colour.
    void setCurveName(int curve, const QString& name);
    void setLegendShown(bool shown);
    // Replaces a curve's points (sorted by time).
    void setCurvePoints(int curve, const std::vector<ChartXY>& points);
    int curvePointCount(int curve) const;
    // Pixel columns of the plot area.
    int plotColumns() const;

signals:
    void zoomRequested(double X0, double X1, double Y0, double Y1);
    void unzoomRequested();
    void menuRequested(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateLegend();
    // Labels are fitted to the axes' lengths before the layout sets them:
    // after a resize they are made once more for the lengths now set; and
    // the plot gets room beside it for the outer time labels.
    void refitLabels();
    // The side margins the outer time labels need.
    QMargins labelRoom() const;

    std::vector<QCPGraph*> graphs_;
    bool legendShown_ = false;
    QMargins baseMargins_;
    QSharedPointer<ChartTicker> tickerX_;
    QSharedPointer<ChartTicker> tickerY_;
    QRubberBand* band_ = nullptr;
    QPoint origin_;
    bool dragging_ = false;
};
