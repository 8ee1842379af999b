#include "ChartTicker.h"

#include <algorithm>
#include <cmath>

double TChartTicker::getTickStep(const QCPRange& Range) {
    return Range.size() / std::max(divisions_, 1);
}

QVector<double> TChartTicker::createTickVector(double Step, const QCPRange& Range) {
    QVector<double> ticks;
    const int n = std::max(divisions_, 1);
    // A silly count typed into the editor must not stall the drawing.
    if (n > 1000 || !(Step > 0))
        return {Range.lower, Range.upper};
    ticks.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        ticks.push_back(i == n ? Range.upper : Range.lower + i * Step);
    return ticks;
}

QString TChartTicker::getTickLabel(double Tick, const QLocale&, QChar, int) {
    // Ten digits hide the noise of lower + i * step.
    if (std::abs(Tick) < 1e-12)
        Tick = 0;
    return QString::number(Tick, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}
