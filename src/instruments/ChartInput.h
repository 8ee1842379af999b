#pragma once

#include "Element.h"

class TChartBase;

// The formula of one further curve of a four-curve chart: a part of the
// chart, in its sheet's element list so that the dependency build compiles
// it and the decoder recalculates it like any instrument; never saved or
// shown on its own. A new value tells the chart.
class TChartInput : public TElement {
    Q_OBJECT
public:
    TChartInput(TChartBase* Chart, const QString& TypeName, const QString& Source);

    void SetValue(double V) override;

private:
    TChartBase* chart_;
};
