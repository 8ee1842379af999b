#pragma once

#include "uPXControls.h"

class TPXChartBase;

// The formula of one further curve of a four-curve chart: a part of the
// chart, in its sheet's element list so that the dependency build compiles
// it and the decoder recalculates it like any instrument; never saved or
// shown on its own. A new value tells the chart.
class TPXChartInput : public TPXElement {
    Q_OBJECT
public:
    TPXChartInput(TPXChartBase* Chart, const QString& TypeName, const QString& Source);

    void SetValue(double V) override;

private:
    TPXChartBase* chart_;
};
