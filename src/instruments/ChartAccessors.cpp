#include "ChartAccessors.h"

namespace ChartAcc {

void DeclareScale(TPropertyList& P, bool WithLines) {
    if (WithLines)
        P.Line();
    P.Real("dutycycle", QStringLiteral("Abtastperiode/Sek"), Period());
    if (WithLines)
        P.Line();
    P.RealPair(QStringLiteral("Zeitskala X"), QStringLiteral("Min"), QStringLiteral("Max"),
               "scaleTMin", TMin(), "scaleTMax", TMax());
    P.RealPair(QStringLiteral("Werteskala Y"), QStringLiteral("Min"), QStringLiteral("Max"),
               "scaleYMin", YMin(), "scaleYMax", YMax());
    if (WithLines)
        P.Line();
    P.IntXY("spacing", QStringLiteral("Skalenteilung"), QStringLiteral("Zeit X"),
            QStringLiteral("Wert Y"), SpacingX(), SpacingY());
    if (WithLines)
        P.Line();
}

} // namespace ChartAcc
