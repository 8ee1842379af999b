#pragma once

#include <qcustomplot.h>

// Divides an axis's range into a fixed number of equal intervals with a
// mark label at every division, numbers with a decimal comma.
class ChartTicker : public QCPAxisTicker {
public:
    void setDivisions(int N) { divisions_ = N; }
    int divisions() const { return divisions_; }

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override;
    QVector<double> createTickVector(double step, const QCPRange& range) override;

private:
    int divisions_ = 5;
};
