#include "ChartTicker.h"

#include <algorithm>
#include <cmath>

double ChartTicker::getTickStep(const QCPRange& range) {
    return range.size() / std::max(divisions_, 1);
}

QVector<double> ChartTicker::createTickVector(double step, const QCPRange& range) {
    QVector<double> ticks;
    const int n = std::max(divisions_, 1);
    // A silly count typed into the editor must not stall the drawing.
    if (n > 1000 || !(step > 0))
        return {range.lower, range.upper};
    ticks.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        ticks.push_back(i == n ? range.upper : range.lower + i * step);
    return ticks;
}

QString ChartTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    // Ten digits hide the noise of lower + i * step.
    if (std::abs(tick) < 1e-12)
        tick = 0;
    return QString::number(tick, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}
