/*
 * Adds the rows for sampling period, axis ranges and divisions to a chart's property list, with
 * the accessors bound to ChartBase doing the reading and writing.
 */
#include "ChartAccessors.h"

#include <QCoreApplication>

namespace ChartAcc {

// withLines changes only the separators, not keys or order: one goes before the period, one after
// it, one after both ranges and one after the divisions.
void declareScale(PropertyList& P, bool withLines) {
    if (withLines)
        P.line();
    P.real("dutycycle", QCoreApplication::translate("ChartAcc", "Abtastperiode/Sek"), period());
    if (withLines)
        P.line();
    P.realPair(QCoreApplication::translate("ChartAcc", "Zeitskala X"),
               QCoreApplication::translate("ChartAcc", "Min"),
               QCoreApplication::translate("ChartAcc", "Max"), "scaleTMin", tMin(), "scaleTMax",
               tMax());
    P.realPair(QCoreApplication::translate("ChartAcc", "Werteskala Y"),
               QCoreApplication::translate("ChartAcc", "Min"),
               QCoreApplication::translate("ChartAcc", "Max"), "scaleYMin", yMin(), "scaleYMax",
               yMax());
    if (withLines)
        P.line();
    P.intXY("spacing", QCoreApplication::translate("ChartAcc", "Skalenteilung"),
            QCoreApplication::translate("ChartAcc", "Zeit X"),
            QCoreApplication::translate("ChartAcc", "Wert Y"), spacingX(), spacingY());
    if (withLines)
        P.line();
}

} // namespace ChartAcc
