#include "ChartAccessors.h"

namespace ChartAcc {

void declareScale(PropertyList& P, bool withLines) {
    if (withLines)
        P.line();
    P.real("dutycycle", QStringLiteral("Abtastperiode/Sek"), period());
    if (withLines)
        P.line();
    P.realPair(QStringLiteral("Zeitskala X"), QStringLiteral("Min"), QStringLiteral("Max"),
               "scaleTMin", tMin(), "scaleTMax", tMax());
    P.realPair(QStringLiteral("Werteskala Y"), QStringLiteral("Min"), QStringLiteral("Max"),
               "scaleYMin", yMin(), "scaleYMax", yMax());
    if (withLines)
        P.line();
    P.intXY("spacing", QStringLiteral("Skalenteilung"), QStringLiteral("Zeit X"),
            QStringLiteral("Wert Y"), spacingX(), spacingY());
    if (withLines)
        P.line();
}

} // namespace ChartAcc
