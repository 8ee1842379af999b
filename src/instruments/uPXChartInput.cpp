/*
 * Sets up a hidden element of zero size that works out one formula for its chart.
 */
#include "uPXChartInput.h"

#include "uPXChartBase.h"

TPXChartInput::TPXChartInput(TPXChartBase* Chart, const QString& Name, const QString& Src)
    : TPXElement(Chart), chart_(Chart) {
    TypeName = Name;
    Source = Src;
    IsSubElement = true;
    CycleRefresh = false;
    SourceKind = SourceFormula;
    setGeometry(0, 0, 0, 0);
    hide();
}

// The base class takes the value first, so the chart is told only afterwards.
void TPXChartInput::SetValue(double V) {
    TPXElement::SetValue(V);
    chart_->InputArrived();
}
