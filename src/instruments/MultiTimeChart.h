#pragma once

#include "ChartBase.h"

#include <array>

class ChartInput;

// The time chart with four curves in one plot, each from its own formula:
// curve 1 from the chart's own source, curves 2 to 4 from three parts.
// One clock samples all four at the same instants. A legend names the
// active curves in their colours.
class MultiTimeChart : public ChartBase {
    Q_OBJECT
public:
    explicit MultiTimeChart(QWidget* owner);
    ~MultiTimeChart() override;

    static constexpr int kindNumber = 4;
    static constexpr int curveCount = 4;

    static PropertyList properties();

    void showCompileState() override;
    void sourceChanged() override;

    // Curve is 0..3; curve 0's formula is Source.
    QString curveSource(int curve) const;
    void setCurveSource(int curve, const QString& V);
    bool curveActive(int curve) const { return active_.at(static_cast<std::size_t>(curve)); }
    void setCurveActive(int curve, bool V);
    ChartInput* input(int curve) const { return inputs_.at(static_cast<std::size_t>(curve - 1)); }
    // The name the user gave the curve, for the legend and the data file.
    QString curveName(int curve) const { return names_.at(static_cast<std::size_t>(curve)); }
    void setCurveName(int curve, const QString& V);
    // The name, or the formula where it has none.
    QString curveLabel(int curve) const;
    bool getShowLegend() const { return showLegend_; }
    void setShowLegend(bool V);

protected:
    QStringList curveHeadings() const override;

private:
    void updateLegend();

    std::array<ChartInput*, curveCount - 1> inputs_{};
    std::array<bool, curveCount> active_{true, true, true, true};
    std::array<QString, curveCount> names_;
    bool showLegend_ = true;
};
