#pragma once

#include "PropertyList.h"
#include "Accessor.h"
#include "ChartBase.h"

// The accessors and properties both time chart kinds declare the same way.
namespace ChartAcc {

using C = TChartBase;

inline TAccessor<QString> Unit() { return Bind<QString>(&C::GetUnitText, &C::SetUnitText); }
inline TAccessor<bool> ShowName() { return Bind<bool>(&C::GetShowName, &C::SetShowName); }
inline TAccessor<bool> ShowUnit() { return Bind<bool>(&C::GetShowUnit, &C::SetShowUnit); }
inline TAccessor<double> Period() { return Bind<double>(&C::GetPeriod, &C::SetPeriod); }
inline TAccessor<double> TMin() { return Bind<double>(&C::GetScaleTMin, &C::SetScaleTMin); }
inline TAccessor<double> TMax() { return Bind<double>(&C::GetScaleTMax, &C::SetScaleTMax); }
inline TAccessor<double> YMin() { return Bind<double>(&C::GetScaleYMin, &C::SetScaleYMin); }
inline TAccessor<double> YMax() { return Bind<double>(&C::GetScaleYMax, &C::SetScaleYMax); }
inline TAccessor<int> SpacingX() { return Bind<int>(&C::GetSpacingX, &C::SetSpacingX); }
inline TAccessor<int> SpacingY() { return Bind<int>(&C::GetSpacingY, &C::SetSpacingY); }
inline TAccessor<TColor> CurveBack() {
    return Bind<TColor>(&C::GetCurveBackColor, &C::SetCurveBackColor);
}

// "Abtastperiode/Sek" ("dutycycle"), the two scales ("scaleTMin" ...
// "scaleYMax") and "Skalenteilung" ("spacing"); the multi chart puts lines
// between them.
void DeclareScale(TPropertyList& P, bool WithLines);

} // namespace ChartAcc
