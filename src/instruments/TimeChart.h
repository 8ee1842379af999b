#pragma once

#include "ChartBase.h"

// Records its formula's value every sampling period while a run goes on
// and draws it over time.
class TTimeChart : public TChartBase {
    Q_OBJECT
public:
    explicit TTimeChart(QWidget* Owner);

    static constexpr int KindNumber = 3;

    static TPropertyList Properties();

    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    TColor GetCurveColorAcc() const { return CurveColor(0); }
    void SetCurveColorAcc(TColor V) { SetCurveColor(0, V); }

protected:
    QString CaptionLine() const override;
    bool CaptionWanted() const override;
    QStringList CurveHeadings() const override;

private:
    bool showSource_ = false;
};
