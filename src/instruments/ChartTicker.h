#pragma once

#include <qcustomplot.h>

// Divides an axis's range into a fixed number of equal intervals, a grid
// line at every division. The labels are rounded to what the division step
// needs and, where they would run together at the axis's length and label
// font, stand only at every few divisions; the shown decimal separator.
class ChartTicker : public QCPAxisTicker {
public:
    // The axis whose length and label font the labels are fitted to.
    explicit ChartTicker(const QCPAxis* axis) : axis_(axis) {}

    void setDivisions(int N) { divisions_ = N; }
    int divisions() const { return divisions_; }
    // The axis length in pixels the last labels were fitted to.
    int fittedLength() const { return fittedLength_; }
    // The axis length in pixels now.
    int axisLength() const;

    // Decimals a label needs for divisions Step apart: those of the step
    // rounded to three significant digits.
    static int labelDecimals(double step);
    // Value rounded to Decimals, written without trailing zeros.
    static QString labelText(double value, int decimals);
    // A label's size as the plot measures it, in the label font's metrics.
    static QSize labelSize(const QFontMetrics& fm, const QString& text);

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double) override { return 0; }
    QVector<double> createTickVector(double step, const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale&, QChar,
                                       int) override;

private:
    // Every how many divisions a label fits without touching the next;
    // more than Divisions when only the first fits.
    int labelStride(const QVector<QString>& labels, int divisions);

    const QCPAxis* axis_;
    int divisions_ = 5;
    int fittedLength_ = 0;
};
