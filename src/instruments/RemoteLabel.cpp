/*
 * Shows the latest text of its input channel inside the frame. updateDisplay fetches the value and
 * asks for a repaint only when the text differs from shown_, which is what paintFace draws.
 * Resetting goes the same way, with the placeholder set as the value first.
 */
#include "RemoteLabel.h"

#include "ElementAccessors.h"

#include <QPainter>

#include <algorithm>


namespace {

// What the label shows until a text arrives.
QString empty() {
    return RemoteLabel::tr("leer");
}

} // namespace

RemoteLabel::RemoteLabel(QWidget* owner) : Element(owner) {
    kind = kindNumber;
    typeName = QStringLiteral("PXRemoteLabel");
    sourceKind = SourceText;
    cycleRefresh = true;
    font_.size = 12;
    shownFont_ = font_.toQFont();
    resize(200, 50);
    // Sets textRect_ before the first updateDisplay, which passes it on for repainting.
    panelResize();
    setText(empty());
    updateDisplay();
}

PropertyList RemoteLabel::properties() {
    using namespace ElementProps;
    using Self = RemoteLabel;
    PropertyList P = kindProperties<Self>("PXREMOTELABEL");
    P.title(tr("Fernanzeige"));
    P.line();
    P.text({"denom", nameRank}, tr("Name"), ElementAcc::denom());
    P.input({"source", sourceRank}, ElementAcc::source());
    P.line();
    placement(P);
    P.line();
    ElementProps::font<Self>(P);
    background(P);
    frame(P);
    P.line();
    P.description(100, tr("Zeigt Zeichenfolge (\"S\") an, die über den in "
                          "Signaleingang definierten Kanal eingeht.\n"
                          "Bsp: Mit Eingang \"#5\" erscheint die Anzeige "
                          "\"Eins\" beim Befehl \"#5SEins;\""));
    P.line();
    return P;
}

void RemoteLabel::updateDisplay() {
    Element::updateDisplay();
    // A number leaves the last text standing.
    if (valueIsNumber())
        return;
    QString t = textValue();
    if (t == shown_)
        return;
    shown_ = std::move(t);
    updateArea(textRect_);
}

void RemoteLabel::resetValue() {
    setText(empty());
    updateDisplay();
}

void RemoteLabel::panelResize() {
    const int f = frameWidth;
    // A 200 by 50 label with frame 5 gets 190 by 40 at (5, 5). A frame wider than the label gives
    // an empty rectangle, and paintFace then draws no text.
    textRect_ = QRect(f, f, std::max(width() - 2 * f, 0), std::max(height() - 2 * f, 0));
    update();
}

void RemoteLabel::setElementFont(const ElementFont& V) {
    font_ = V;
    shownFont_ = font_.toQFont();
    update();
    syncEditComp();
}

void RemoteLabel::paintFace(QPainter& P) {
    Element::paintFace(P);
    if (shown_.isEmpty() || textRect_.isEmpty())
        return;
    P.save();
    // Wrapped text can be taller than the area; it is cut at the frame.
    P.setClipRect(textRect_);
    P.setFont(shownFont_);
    P.setPen(toQColor(font_.color));
    P.drawText(textRect_, textFlags, shown_);
    P.restore();
}
