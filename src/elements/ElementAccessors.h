#pragma once

#include "PropertyList.h"
#include "Accessor.h"
#include "Element.h"

#include <QCoreApplication>

// The accessors of the properties the element base owns.
namespace ElementAcc {

inline Accessor<int> posX() { return bind<int>(&Element::getPosX, &Element::setPosX); }
inline Accessor<int> posY() { return bind<int>(&Element::getPosY, &Element::setPosY); }
inline Accessor<int> sizeW() { return bind<int>(&Element::getSizeW, &Element::setSizeW); }
inline Accessor<int> sizeH() { return bind<int>(&Element::getSizeH, &Element::setSizeH); }
inline Accessor<QString> denom() {
    return bind<QString>(&Element::getDenom, &Element::setDenom);
}
inline Accessor<QString> source() {
    return bind<QString>(&Element::getSource, &Element::setSource);
}
inline Accessor<Color> frameColor() {
    return bind<Color>(&Element::getFrameColor, &Element::setFrameColor);
}
inline Accessor<int> frameWidth() {
    return bind<int>(&Element::getFrameWidth, &Element::setFrameWidth);
}
inline Accessor<Color> backColor() {
    return bind<Color>(&Element::getBackColorAcc, &Element::setBackColorAcc);
}
inline Accessor<double> initValue() {
    return bind<double>(&Element::getInitValueAcc, &Element::setInitValueAcc);
}

// The caption switches and the font that many kinds have under the same
// names; K is the kind.
template <class K>
Accessor<bool> showDenom() { return bind<bool>(&K::getShowDenom, &K::setShowDenom); }
template <class K>
Accessor<bool> showName() { return bind<bool>(&K::getShowName, &K::setShowName); }
template <class K>
Accessor<bool> showSource() { return bind<bool>(&K::getShowSource, &K::setShowSource); }
template <class K>
Accessor<bool> showUnit() { return bind<bool>(&K::getShowUnit, &K::setShowUnit); }
template <class K>
Accessor<ElementFont> font() { return bind<ElementFont>(&K::elementFont, &K::setElementFont); }

} // namespace ElementAcc

// What every kind declares the same way, each included by one line.
namespace ElementProps {

using Item = PropertyList::Item;

// A record starts with the name and the formulas (ranks 1 to 3), then their
// "Zeigen" flags; the kinds say where their flags go.
inline constexpr int nameRank = 1;
inline constexpr int sourceRank = 2;
inline constexpr int thirdRank = 3;

// "Name" with its "Zeigen" box.
inline Item& name(PropertyList& P, Key flagKey, Accessor<bool> flag) {
    return P.textWithCheck(QCoreApplication::translate("ElementProps", "Name"),
                           QCoreApplication::translate("ElementProps", "Zeigen"),
                           {"denom", nameRank}, ElementAcc::denom(), std::move(flagKey),
                           std::move(flag));
}

// The formula the instrument reads, or sends, with its "Zeigen" box.
inline Item& input(PropertyList& P, Key flagKey, Accessor<bool> flag) {
    return P.inputWithCheck({"source", sourceRank}, ElementAcc::source(), std::move(flagKey),
                            std::move(flag));
}
inline Item& output(PropertyList& P, Key flagKey, Accessor<bool> flag) {
    return P.outputWithCheck({"source", sourceRank}, ElementAcc::source(), std::move(flagKey),
                             std::move(flag));
}

// "Position" and "Abmaße" ("position", "size"); returns the size.
inline Item& placement(PropertyList& P, int rank = Key::unranked) {
    P.intXY({"position", rank}, QCoreApplication::translate("ElementProps", "Position"),
            QCoreApplication::translate("ElementProps", "X ="),
            QCoreApplication::translate("ElementProps", "Y ="), ElementAcc::posX(),
            ElementAcc::posY());
    return P.intXY({"size", rank}, QCoreApplication::translate("ElementProps", "Abmaße"),
                   QCoreApplication::translate("ElementProps", "Breite"),
                   QCoreApplication::translate("ElementProps", "Höhe"), ElementAcc::sizeW(),
                   ElementAcc::sizeH());
}

// "Schriftart" ("font") of kind K.
template <class K>
Item& font(PropertyList& P) {
    return P.font("font", QCoreApplication::translate("ElementProps", "Schriftart"),
                  ElementAcc::font<K>());
}

// "Hintergrundfarbe" ("bckGndColor").
inline Item& background(PropertyList& P) {
    return P.color("bckGndColor", QCoreApplication::translate("ElementProps", "Hintergrundfarbe"),
                   ElementAcc::backColor());
}

// "Rahmenfarbe" and "Rahmenbreite" ("frameColor", "framewidth").
inline void frame(PropertyList& P, int rank = Key::unranked) {
    P.color({"frameColor", rank}, QCoreApplication::translate("ElementProps", "Rahmenfarbe"),
            ElementAcc::frameColor());
    P.integer({"framewidth", rank}, QCoreApplication::translate("ElementProps", "Rahmenbreite"),
              ElementAcc::frameWidth());
}

} // namespace ElementProps
