#pragma once

#include "ChartHistory.h"
#include "Color.h"

#include <qcustomplot.h>

#include <QPoint>
#include <QRectF>

#include <memory>
#include <vector>

class QRubberBand;
class TChartTicker;

// The plot of a time chart: time axis below, value axis left, a fixed
// number of divisions on each, one line with square marks per curve.
// Dragging a rectangle down and to the right asks to zoom into it, any
// drag to the left asks to return; the owner decides the ranges.
class TChartPlot : public QCustomPlot {
    Q_OBJECT
public:
    TChartPlot(int Curves, QWidget* Parent);
    ~TChartPlot() override;

    void SetRanges(double X0, double X1, double Y0, double Y1);
    QCPRange XRange() const;
    QCPRange YRange() const;
    void SetDivisions(int X, int Y);
    int DivisionsX() const;
    int DivisionsY() const;
    void SetOuterColor(TColor C);
    void SetPlotColor(TColor C);
    void SetCurveColor(int Curve, TColor C);
    void SetCurveVisible(int Curve, bool Visible);
    bool CurveVisible(int Curve) const;
    // Replaces a curve's points (sorted by time).
    void SetCurvePoints(int Curve, const std::vector<TChartXY>& Points);
    int CurvePointCount(int Curve) const;
    // Pixel columns of the plot area.
    int PlotColumns() const;

signals:
    void ZoomRequested(double X0, double X1, double Y0, double Y1);
    void UnzoomRequested();
    void MenuRequested(const QPoint& GlobalPos);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    std::vector<QCPGraph*> graphs_;
    QSharedPointer<TChartTicker> tickerX_;
    QSharedPointer<TChartTicker> tickerY_;
    QRubberBand* band_ = nullptr;
    QPoint origin_;
    bool dragging_ = false;
};
