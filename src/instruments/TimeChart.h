#pragma once

#include "ChartBase.h"

// Records its formula's value every sampling period while a run goes on
// and draws it over time.
class TimeChart : public ChartBase {
    Q_OBJECT
public:
    explicit TimeChart(QWidget* owner);

    static constexpr int kindNumber = 3;

    static PropertyList properties();

    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    Color getCurveColorAcc() const { return curveColor(0); }
    void setCurveColorAcc(Color V) { setCurveColor(0, V); }

protected:
    QString captionLine() const override;
    bool captionWanted() const override;
    QStringList curveHeadings() const override;

private:
    bool showSource_ = false;
};
