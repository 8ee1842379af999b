#include "MultiTimeChart.h"

#include "ChartAccessors.h"
#include "ChartPlot.h"
#include "ElementAccessors.h"
#include "ChartInput.h"
#include "TextRows.h"


namespace {

constexpr TColor CurveColors[] = {0x1C46F0, 0x926221, 0x0F8815, 0x4E34A7};
constexpr TColor InputRowColour = 0xFEEDDC;
constexpr TColor StateEmpty = clSilver;
constexpr TColor StateGood = 0xAFD2AE;
constexpr TColor StateBad = 0xADADD3;

} // namespace

TMultiTimeChart::TMultiTimeChart(QWidget* Owner) : TChartBase(CurveCount, Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXMultiTimeChart");
    Source = QStringLiteral("#5");
    const char* const sources[] = {"#5+2", "#5+4", "#5+6"};
    for (int i = 1; i < CurveCount; ++i) {
        auto* in = new TChartInput(this, QStringLiteral("PXMulTimeChrtCH%1").arg(i + 1),
                                     QString::fromLatin1(sources[i - 1]));
        inputs_[static_cast<std::size_t>(i - 1)] = in;
        SetInput(i, in);
    }
    for (int c = 0; c < CurveCount; ++c)
        SetCurveColor(c, CurveColors[c]);
}

TMultiTimeChart::~TMultiTimeChart() {
    // The clock reads the parts' values: it ends before they go. No
    // decode may reach a part that is half destroyed.
    StopSampling();
    for (TChartInput*& in : inputs_) {
        in->Unregister();
        delete in;
        in = nullptr;
    }
}

namespace {

using Self = TMultiTimeChart;

TAccessor<QString> SourceAcc(int Curve) {
    return BindAt<QString>(&Self::CurveSource, &Self::SetCurveSource, Curve);
}
TAccessor<bool> ActiveAcc(int Curve) {
    return BindAt<bool>(&Self::CurveActive, &Self::SetCurveActive, Curve);
}
TAccessor<TColor> ColourAcc(int Curve) {
    return BindAt<TColor>(&Self::CurveColor, &Self::SetCurveColor, Curve);
}

} // namespace

TPropertyList TMultiTimeChart::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXMULTITIMECHART");
    P.Title(QStringLiteral("Mehrfach-Zeitdiagramm"));
    P.Line();
    Name(P, {"showName", 5}, ChartAcc::ShowName());
    for (int c = 0; c < CurveCount; ++c) {
        const std::string source = "source" + std::to_string(c + 1);
        P.InputWithCheck({source, SourceRank}, SourceAcc(c), {source + "Active", 7}, ActiveAcc(c))
            .Finish = [c](TPropertyRow* Row) {
            auto* row = static_cast<TInputChoiceField*>(Row);
            row->Label()->setText(QStringLiteral("Eingang Kanal %1").arg(c + 1));
            row->CheckBox()->setText(QStringLiteral("Aktiv"));
            row->SetColor(InputRowColour);
        };
    }
    P.TextWithCheck(QStringLiteral("Einheit"), QStringLiteral("Zeigen"), {"unit", ThirdRank},
                    ChartAcc::Unit(), {"showUnit", 6}, ChartAcc::ShowUnit());
    P.Line();
    Placement(P, 4);
    ChartAcc::DeclareScale(P, true);
    Background(P);
    P.Color("curveBackColor", QStringLiteral("Kurvenhintergrund"), ChartAcc::CurveBack());
    for (int c = 0; c < CurveCount; ++c)
        P.Color("curve" + std::to_string(c + 1) + "Color",
                QStringLiteral("Farbe Messkurve %1").arg(c + 1), ColourAcc(c));
    Frame(P);
    P.Line();
    P.Description(
        160, QStringLiteral("Zeichnet wie das Zeitdiagramm Zahlenwerte auf, aber vier Kurven, "
                            "jede aus ihrer eigenen Berechnungsvorschrift, im Abstand der "
                            "\"Abtastperiode\" (in Sekunden).\n"
                            "Bsp: Eingang \"#5\" zeichnet mit Befehl \"#5F12,3;\" den Wert "
                            "\"12,3\" auf."));
    P.Line();
    return P;
}

QString TMultiTimeChart::CurveSource(int Curve) const {
    return Curve == 0 ? Source : Input(Curve)->Source;
}

void TMultiTimeChart::SetCurveSource(int Curve, const QString& V) {
    if (Curve == 0) {
        SetSource(V);
        return;
    }
    Input(Curve)->Source = V.left(MaxSource);
    SourceChanged();
    SyncEditComp();
}

void TMultiTimeChart::SetCurveActive(int Curve, bool V) {
    active_.at(static_cast<std::size_t>(Curve)) = V;
    // A hidden curve is still sampled; shown again, it has its history.
    Plot().SetCurveVisible(Curve, V);
    Plot().replot(QCustomPlot::rpQueuedReplot);
    SyncEditComp();
}

void TMultiTimeChart::ShowCompileState() {
    if (IsSubElement)
        return;
    bool allEmpty = SourceEmpty;
    bool allGood = CompileOK || SourceEmpty;
    for (const TChartInput* in : inputs_) {
        allEmpty = allEmpty && in->SourceEmpty;
        allGood = allGood && (in->CompileOK || in->SourceEmpty);
    }
    const TColor c = allEmpty ? StateEmpty : (allGood ? StateGood : StateBad);
    // The outline in the state colour; FrameColor stays for HideCompileState.
    const TColor frame = FrameColor;
    const bool suspended = EditSyncSuspended;
    EditSyncSuspended = true;
    SetFrameColor(c);
    EditSyncSuspended = suspended;
    FrameColor = frame;
}

QStringList TMultiTimeChart::CurveHeadings() const {
    QStringList h;
    for (int c = 0; c < CurveCount; ++c) {
        h << CurveSource(c);
    }
    return h;
}
