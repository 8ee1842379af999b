/*
 * Builds a chart of several curves, each with a formula of its own. Curve 0 uses the chart's own
 * source; every further curve gets a hidden TPXChartInput that the chart creates, hands to the
 * base class with SetInput() and deletes itself. Teardown therefore has a fixed order: sampling
 * stops, then each part is unregistered and deleted.
 */
#include "uPXMultiTimeChart.h"

#include "uChartAccessors.h"
#include "uChartPlot.h"
#include "uElementAccessors.h"
#include "uPXChartInput.h"
#include "uPropertyRowsText.h"

TEEListing* TPXMultiTimeChart::Listing = nullptr;
TFLSet* TPXMultiTimeChart::Record = nullptr;

namespace {

// Start colours, indexed by curve number, so there must be at least CurveCount of them.
constexpr TColor CurveColors[] = {0x1C46F0, 0x926221, 0x0F8815, 0x4E34A7};
constexpr TColor InputRowColour = 0xFEEDDC;
constexpr TColor StateEmpty = clSilver;
constexpr TColor StateGood = 0xAFD2AE;
constexpr TColor StateBad = 0xADADD3;

} // namespace

TPXMultiTimeChart::TPXMultiTimeChart(QWidget* Owner) : TPXChartBase(CurveCount, Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXMultiTimeChart");
    Source = QStringLiteral("#5");
    const char* const sources[] = {"#5+2", "#5+4", "#5+6"};
    // Starts at 1 because curve 0 has no part of its own; the arrays of parts and sources are
    // therefore one behind. Curve 1 gets the name "PXMulTimeChrtCH2", the source "#5+2" and slot 0
    // of inputs_.
    for (int i = 1; i < CurveCount; ++i) {
        auto* in = new TPXChartInput(this, QStringLiteral("PXMulTimeChrtCH%1").arg(i + 1),
                                     QString::fromLatin1(sources[i - 1]));
        inputs_[static_cast<std::size_t>(i - 1)] = in;
        SetInput(i, in);
    }
    for (int c = 0; c < CurveCount; ++c)
        SetCurveColor(c, CurveColors[c]);
}

TPXMultiTimeChart::~TPXMultiTimeChart() {
    // The clock reads the parts' values: it ends before they go. No
    // decode may reach a part that is half destroyed.
    StopSampling();
    // The loop variable is a reference to the slot, so setting it to null clears the member and
    // not a copy.
    for (TPXChartInput*& in : inputs_) {
        in->Unregister();
        delete in;
        in = nullptr;
    }
}

namespace {

using Self = TPXMultiTimeChart;

TAccessor<QString> SourceAcc(int Curve) {
    return BindAt<QString>(&Self::CurveSource, &Self::SetCurveSource, Curve);
}
TAccessor<bool> ActiveAcc(int Curve) {
    return BindAt<bool>(&Self::CurveActive, &Self::SetCurveActive, Curve);
}
TAccessor<TColor> ColourAcc(int Curve) {
    return BindAt<TColor>(&Self::CurveColor, &Self::SetCurveColor, Curve);
}

}

// The formulas in curve order, one heading for each curve.
QStringList TPXMultiTimeChart::CurveHeadings() const {
    QStringList h;
    for (int c = 0; c < CurveCount; ++c) {
        h << CurveSource(c);
    }
    return h;
}
