#include "RemoteLabel.h"

#include "ElementAccessors.h"

#include <QPainter>

#include <algorithm>


namespace {

QString Empty() { return QStringLiteral("leer"); }


} // namespace

TRemoteLabel::TRemoteLabel(QWidget* Owner) : TElement(Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXRemoteLabel");
    SourceKind = SourceText;
    CycleRefresh = true;
    font_.Size = 12;
    resize(200, 50);
    PanelResize();
    SetText(Empty());
    UpdateDisplay();
}

TPropertyList TRemoteLabel::Properties() {
    using namespace ElementProps;
    using Self = TRemoteLabel;
    TPropertyList P = KindProperties<Self>("PXREMOTELABEL");
    P.Title(QStringLiteral("Fernanzeige"));
    P.Line();
    P.Text({"denom", NameRank}, QStringLiteral("Name"), ElementAcc::Denom());
    P.Input({"source", SourceRank}, ElementAcc::Source());
    P.Line();
    Placement(P);
    P.Line();
    Font<Self>(P);
    Background(P);
    Frame(P);
    P.Line();
    P.Description(100, QStringLiteral("Zeigt Zeichenfolge (\"S\") an, die über den in "
                                           "Signaleingang definierten Kanal eingeht.\n"
                                           "Bsp: Mit Eingang \"#5\" erscheint die Anzeige "
                                           "\"Eins\" beim Befehl \"#5SEins;\""));
    P.Line();
    return P;
}

void TRemoteLabel::UpdateDisplay() {
    TElement::UpdateDisplay();
    if (ValueIsNumber())
        return;
    QString t = TextValue();
    if (t == shown_)
        return;
    shown_ = std::move(t);
    update(textRect_);
}

void TRemoteLabel::ResetValue() {
    SetText(Empty());
    UpdateDisplay();
}

void TRemoteLabel::PanelResize() {
    const int f = FrameWidth;
    textRect_ = QRect(f, f, std::max(width() - 2 * f, 0), std::max(height() - 2 * f, 0));
    update();
}

void TRemoteLabel::SetFont(const TElementFont& V) {
    font_ = V;
    update();
    SyncEditComp();
}

void TRemoteLabel::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    if (shown_.isEmpty() || textRect_.isEmpty())
        return;
    P.save();
    P.setClipRect(textRect_);
    P.setFont(font_.ToQFont());
    P.setPen(ToQColor(font_.Color));
    P.drawText(textRect_, TextFlags, shown_);
    P.restore();
}
