/*
 * A hidden element of zero size that passes each value to its base class before telling the chart
 * about it.
 */
#include "ChartInput.h"

#include "ChartBase.h"

ChartInput::ChartInput(ChartBase* chart, const QString& name, const QString& src)
    : Element(chart), chart_(chart) {
    typeName = name;
    source = src;
    isSubElement = true;
    cycleRefresh = false;
    sourceKind = SourceFormula;
    setGeometry(0, 0, 0, 0);
    hide();
}

void ChartInput::setValue(double V) {
    Element::setValue(V);
    chart_->inputArrived();
}
