#pragma once

#include "PropertyList.h"
#include "Accessor.h"
#include "ChartBase.h"

// The accessors and properties both time chart kinds declare the same way.
namespace ChartAcc {

using C = ChartBase;

inline Accessor<QString> unit() { return bind<QString>(&C::getUnitText, &C::setUnitText); }
inline Accessor<bool> showName() { return bind<bool>(&C::getShowName, &C::setShowName); }
inline Accessor<bool> showUnit() { return bind<bool>(&C::getShowUnit, &C::setShowUnit); }
inline Accessor<double> period() { return bind<double>(&C::getPeriod, &C::setPeriod); }
inline Accessor<double> tMin() { return bind<double>(&C::getScaleTMin, &C::setScaleTMin); }
inline Accessor<double> tMax() { return bind<double>(&C::getScaleTMax, &C::setScaleTMax); }
inline Accessor<double> yMin() { return bind<double>(&C::getScaleYMin, &C::setScaleYMin); }
inline Accessor<double> yMax() { return bind<double>(&C::getScaleYMax, &C::setScaleYMax); }
inline Accessor<int> spacingX() { return bind<int>(&C::getSpacingX, &C::setSpacingX); }
inline Accessor<int> spacingY() { return bind<int>(&C::getSpacingY, &C::setSpacingY); }
inline Accessor<Color> curveBack() {
    return bind<Color>(&C::getCurveBackColor, &C::setCurveBackColor);
}

// "Abtastperiode/Sek" ("dutycycle"), the two scales ("scaleTMin" ...
// "scaleYMax") and "Skalenteilung" ("spacing"); the multi chart puts lines
// between them.
void declareScale(PropertyList& P, bool withLines);

} // namespace ChartAcc
