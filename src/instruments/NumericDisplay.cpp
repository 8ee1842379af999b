#include "NumericDisplay.h"

#include "Convert.h"
#include "ElementAccessors.h"
#include "PropertyRow.h"

#include <QPainter>

#include <algorithm>


TNumericDisplay::TNumericDisplay(QWidget* Owner)
    : TElement(Owner), valueLabel_(this, Qt::AlignRight | Qt::AlignVCenter),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXNumericDisp");
    SourceKind = SourceFormula;
    font_.Size = 16;

    resize(200, 50);
    for (TTextLabel* l : {&valueLabel_, &captionLabel_}) {
        l->setGeometry(8, 8, width() - 16, height() - 16);
        ApplyFont(*l);
    }
    CycleRefresh = true;
    SetValue(0.0);
    PanelResize();
    UpdateDisplay();
}

namespace {

using Self = TNumericDisplay;

} // namespace

TPropertyList TNumericDisplay::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXNUMERICDISP");
    P.Title(QStringLiteral("Numerische Digitalanzeige"));
    P.Line();
    Name(P, {"showName", 5}, ElementAcc::ShowName<Self>());
    Input(P, {"showSource", 6}, ElementAcc::ShowSource<Self>());
    P.TextWithCheck(QStringLiteral("Einheit"), QStringLiteral("Zeigen"), {"unit", ThirdRank},
                    Bind<QString>(&Self::GetUnitText, &Self::SetUnitText), {"showUnit", 7},
                    ElementAcc::ShowUnit<Self>());
    P.Line();
    Placement(P, 4);
    P.Line();
    P.Int("decimal", QStringLiteral("Nachkommastellen"),
          Bind<int>(&Self::GetDecimal, &Self::SetDecimal));
    P.Check("fixedDecimal", QStringLiteral("Feste Kommastellen"), QString(),
            Bind<bool>(&Self::GetFixedDecimal, &Self::SetFixedDecimal));
    P.Line();
    Font<Self>(P);
    Background(P);
    Frame(P);
    P.Line();
    P.Description(140,
                  QStringLiteral("Zeigt Zahlenwert numerisch an, der sich aus der in Eingang "
                                 "definierten Berechnungsvorschrift bestimmt. Eingangswerte müssen "
                                 "als Zahlenwert (\"F\") formatiert sein \n"
                                 "Bsp: Eingang \"#5+1\" führt mit Befehl \"#5F12,3;\" zur Anzeige "
                                 "\"13,3\""));
    P.Line();
    return P;
}

void TNumericDisplay::UpdateDisplay() {
    TElement::UpdateDisplay();
    if (!ValueIsNumber())
        return;
    const std::string t = RealToText(Value());
    QString s = QString::fromLatin1(CutDecimals(t, decimal_, fixedDecimal_));
    if (showUnit_)
        s += unitText_;
    valueLabel_.setText(s);
}

void TNumericDisplay::ResetValue() {
    SetValue(0.0);
    UpdateDisplay();
}

void TNumericDisplay::DenomChanged() {
    QString s;
    if (showName_ && !Denom.isEmpty())
        s = Denom + QLatin1Char('=');
    if (showSource_ && !Source.isEmpty())
        s += Source + QLatin1Char('=');
    captionLabel_.setText(s);
    PanelResize();
}

void TNumericDisplay::PanelResize() {
    const int f = FrameWidth;
    const QString caption = captionLabel_.text();
    const int w = caption.isEmpty() ? 0 : captionLabel_.fontMetrics().horizontalAdvance(caption);
    captionLabel_.setGeometry(f, f, w, height() - 2 * f);
    valueLabel_.setGeometry(f + w, f, std::max(width() - 2 * f - w, 0), height() - 2 * f);
}

void TNumericDisplay::SetDecimal(int V) {
    decimal_ = std::max(V, 0);
    SetValue(Value());
    UpdateDisplay();
    SyncEditComp();
}

void TNumericDisplay::SetFixedDecimal(bool V) {
    fixedDecimal_ = V;
    UpdateDisplay();
    SyncEditComp();
}

void TNumericDisplay::SetUnitText(const QString& V) {
    unitText_ = V.left(MaxUnit);
    UpdateDisplay();
    SyncEditComp();
}

void TNumericDisplay::SetShowUnit(bool V) {
    showUnit_ = V;
    UpdateDisplay();
    SyncEditComp();
}

void TNumericDisplay::SetShowName(bool V) {
    showName_ = V;
    DenomChanged();
    SyncEditComp();
}

void TNumericDisplay::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TNumericDisplay::SetFont(const TElementFont& V) {
    font_ = V;
    ApplyFont(valueLabel_);
    ApplyFont(captionLabel_);
    PanelResize();
    SyncEditComp();
}

void TNumericDisplay::ApplyFont(TTextLabel& Label) const {
    Label.setFont(font_.ToQFont());
    Label.setColor(ToQColor(font_.Color));
}

void TNumericDisplay::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    captionLabel_.Paint(P);
    valueLabel_.Paint(P);
}

QString TNumericDisplay::ValueText() const { return valueLabel_.text(); }
QString TNumericDisplay::CaptionText() const { return captionLabel_.text(); }
