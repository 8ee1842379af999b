#include "ChartInput.h"

#include "ChartBase.h"

TChartInput::TChartInput(TChartBase* Chart, const QString& Name, const QString& Src)
    : TElement(Chart), chart_(Chart) {
    TypeName = Name;
    Source = Src;
    IsSubElement = true;
    CycleRefresh = false;
    SourceKind = SourceFormula;
    setGeometry(0, 0, 0, 0);
    hide();
}

void TChartInput::SetValue(double V) {
    TElement::SetValue(V);
    chart_->InputArrived();
}
