#pragma once

#include "Element.h"

class ChartBase;

// The formula of one further curve of a four-curve chart: a part of the
// chart, in its sheet's element list so that the dependency build compiles
// it and the decoder recalculates it like any instrument; never saved or
// shown on its own. A new value tells the chart.
class ChartInput : public Element {
    Q_OBJECT
public:
    ChartInput(ChartBase* chart, const QString& typeName, const QString& source);

    void setValue(double V) override;

private:
    ChartBase* chart_;
};
