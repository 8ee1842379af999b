/*
 * Places ticks at equal divisions and writes their labels. QCustomPlot asks for the step, then the
 * ticks, then the labels; the label pass picks the decimals from the tick spacing, measures the
 * texts and blanks those that would collide. It also records the axis length it used, which lets
 * the plot notice labels made for an outdated size.
 */
#include "ChartTicker.h"

#include "Convert.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this the text has no more digits to show.
constexpr int maxDecimals = 15;

} // namespace

int ChartTicker::axisLength() const {
    const QCPAxisRect* rect = axis_ ? axis_->axisRect() : nullptr;
    if (!rect) return 0;
    return axis_->orientation() == Qt::Horizontal ? rect->width() : rect->height();
}

int ChartTicker::labelDecimals(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 0;
    // Starts with the decimals for three significant digits, then drops trailing zeros. A step of
    // 0.25 starts at 3 decimals with digits 250, which become 25 at 2 decimals. A step of 1250
    // needs none.
    int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(step))), 0, maxDecimals);
    double digits = std::round(step * std::pow(10.0, decimals));
    while (decimals > 0 && std::fmod(digits, 10.0) == 0) {
        digits /= 10;
        --decimals;
    }
    return decimals;
}

QString ChartTicker::labelText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Removes the noise of adding steps: 0.30000000000000004 at one decimal becomes 3 / 10, shown
    // as 0.3.
    double rounded = std::round(value * scale) / scale;
    // Beyond a double's digits rounding has nothing left to do.
    if (!std::isfinite(rounded)) rounded = value;
    return shownNumber(rounded);
}

QSize ChartTicker::labelSize(const QFontMetrics& fm, const QString& text) {
    return fm.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignHCenter, text).size();
}

double ChartTicker::getTickStep(const QCPRange& range) {
    // A count below 1 is treated as one division, here and in createTickVector, so nothing divides
    // by zero.
    return range.size() / std::max(divisions_, 1);
}

QVector<double> ChartTicker::createTickVector(double step, const QCPRange& range) {
    QVector<double> ticks;
    const int n = std::max(divisions_, 1);
    // A silly count typed into the editor must not stall the drawing.
    if (n > 1000 || !(step > 0))
        return {range.lower, range.upper};
    ticks.reserve(n + 1);
    // The last tick is the upper bound itself; a computed one could land just beyond the range and
    // be left out.
    for (int i = 0; i <= n; ++i)
        ticks.push_back(i == n ? range.upper : range.lower + i * step);
    return ticks;
}

QVector<QString> ChartTicker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar,
                                                int) {
    QVector<QString> labels;
    if (ticks.isEmpty()) return labels;
    const int decimals = labelDecimals(ticks.size() > 1 ? ticks[1] - ticks[0] : 0);
    labels.reserve(ticks.size());
    for (double t : ticks)
        labels.push_back(labelText(t, decimals));
    const int stride = labelStride(labels, static_cast<int>(ticks.size()) - 1);
    // Texts are blanked, not removed, because labels and ticks are matched by index.
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (i % stride != 0) labels[i].clear();
    return labels;
}

int ChartTicker::labelStride(const QVector<QString>& labels, int divisions) {
    // Recorded before the early returns, so the plot's comparison also works for an axis without
    // room for labels.
    fittedLength_ = axisLength();
    if (divisions < 1 || fittedLength_ <= 0 || !axis_) return 1;
    const bool horizontal = axis_->orientation() == Qt::Horizontal;
    const QFontMetrics fm(axis_->tickLabelFont());
    int widest = 0;
    for (const QString& l : labels) {
        const QSize size = labelSize(fm, l);
        widest = std::max(widest, horizontal ? size.width() : size.height());
    }
    // A digit's width between numbers side by side, a little air above each other.
    const int gap = horizontal ? fm.horizontalAdvance(QLatin1Char('0')) : fm.height() / 4;
    const double perDivision = static_cast<double>(fittedLength_) / divisions;
    // On 400 pixels with 10 divisions each gets 40; a label of 50 plus a gap of 6 needs 1.4 of
    // them, so every second one is labelled.
    const int needed = static_cast<int>(std::ceil((widest + gap) / perDivision));
    if (needed <= 1) return 1;
    // A stride beyond the last index leaves only the first label.
    if (needed > divisions) return divisions + 1;
    // A stride that divides the count labels both ends, when not much sparser.
    for (int s = needed; s < 2 * needed && s <= divisions; ++s)
        if (divisions % s == 0) return s;
    // Reached when no near stride divides the count: for 10 divisions a need of 3 becomes 5, but
    // for 11 it stays 3 and the last tick has no label.
    return needed;
}
