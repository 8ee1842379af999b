#pragma once

#include <qcustomplot.h>

// Divides an axis's range into a fixed number of equal intervals with a
// mark label at every division, numbers with a decimal comma.
class TChartTicker : public QCPAxisTicker {
public:
    void SetDivisions(int N) { divisions_ = N; }
    int Divisions() const { return divisions_; }

protected:
    double getTickStep(const QCPRange& Range) override;
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double Tick, const QLocale&, QChar, int) override;
    QVector<double> createTickVector(double Step, const QCPRange& Range) override;

private:
    int divisions_ = 5;
};
