#pragma once

#include "ChartBase.h"

#include <array>

class TChartInput;

// The time chart with four curves in one plot, each from its own formula:
// curve 1 from the chart's own source, curves 2 to 4 from three parts.
// One clock samples all four at the same instants.
class TMultiTimeChart : public TChartBase {
    Q_OBJECT
public:
    explicit TMultiTimeChart(QWidget* Owner);
    ~TMultiTimeChart() override;

    static constexpr int KindNumber = 4;
    static constexpr int CurveCount = 4;

    static TPropertyList Properties();

    void ShowCompileState() override;

    // Curve is 0..3; curve 0's formula is Source.
    QString CurveSource(int Curve) const;
    void SetCurveSource(int Curve, const QString& V);
    bool CurveActive(int Curve) const { return active_.at(static_cast<std::size_t>(Curve)); }
    void SetCurveActive(int Curve, bool V);
    TChartInput* Input(int Curve) const { return inputs_.at(static_cast<std::size_t>(Curve - 1)); }

protected:
    QStringList CurveHeadings() const override;

private:
    std::array<TChartInput*, CurveCount - 1> inputs_{};
    std::array<bool, CurveCount> active_{true, true, true, true};
};
