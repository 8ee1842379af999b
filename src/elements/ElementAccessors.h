#pragma once

#include "PropertyList.h"
#include "Accessor.h"
#include "Element.h"

// The accessors of the properties the element base owns.
namespace ElementAcc {

inline TAccessor<int> PosX() { return Bind<int>(&TElement::GetPosX, &TElement::SetPosX); }
inline TAccessor<int> PosY() { return Bind<int>(&TElement::GetPosY, &TElement::SetPosY); }
inline TAccessor<int> SizeW() { return Bind<int>(&TElement::GetSizeW, &TElement::SetSizeW); }
inline TAccessor<int> SizeH() { return Bind<int>(&TElement::GetSizeH, &TElement::SetSizeH); }
inline TAccessor<QString> Denom() {
    return Bind<QString>(&TElement::GetDenom, &TElement::SetDenom);
}
inline TAccessor<QString> Source() {
    return Bind<QString>(&TElement::GetSource, &TElement::SetSource);
}
inline TAccessor<TColor> FrameColor() {
    return Bind<TColor>(&TElement::GetFrameColor, &TElement::SetFrameColor);
}
inline TAccessor<int> FrameWidth() {
    return Bind<int>(&TElement::GetFrameWidth, &TElement::SetFrameWidth);
}
inline TAccessor<TColor> BackColor() {
    return Bind<TColor>(&TElement::GetBackColorAcc, &TElement::SetBackColorAcc);
}
inline TAccessor<double> InitValue() {
    return Bind<double>(&TElement::GetInitValueAcc, &TElement::SetInitValueAcc);
}

// The caption switches and the font that many kinds have under the same
// names; K is the kind.
template <class K>
TAccessor<bool> ShowDenom() { return Bind<bool>(&K::GetShowDenom, &K::SetShowDenom); }
template <class K>
TAccessor<bool> ShowName() { return Bind<bool>(&K::GetShowName, &K::SetShowName); }
template <class K>
TAccessor<bool> ShowSource() { return Bind<bool>(&K::GetShowSource, &K::SetShowSource); }
template <class K>
TAccessor<bool> ShowUnit() { return Bind<bool>(&K::GetShowUnit, &K::SetShowUnit); }
template <class K>
TAccessor<TElementFont> Font() { return Bind<TElementFont>(&K::GetFont, &K::SetFont); }

} // namespace ElementAcc

// What every kind declares the same way, each included by one line.
namespace ElementProps {

using TItem = TPropertyList::TItem;

// A record starts with the name and the formulas (ranks 1 to 3), then their
// "Zeigen" flags; the kinds say where their flags go.
inline constexpr int NameRank = 1;
inline constexpr int SourceRank = 2;
inline constexpr int ThirdRank = 3;

// "Name" with its "Zeigen" box.
inline TItem& Name(TPropertyList& P, TKey FlagKey, TAccessor<bool> Flag) {
    return P.TextWithCheck(QStringLiteral("Name"), QStringLiteral("Zeigen"), {"denom", NameRank},
                           ElementAcc::Denom(), std::move(FlagKey), std::move(Flag));
}

// The formula the instrument reads, or sends, with its "Zeigen" box.
inline TItem& Input(TPropertyList& P, TKey FlagKey, TAccessor<bool> Flag) {
    return P.InputWithCheck({"source", SourceRank}, ElementAcc::Source(), std::move(FlagKey),
                            std::move(Flag));
}
inline TItem& Output(TPropertyList& P, TKey FlagKey, TAccessor<bool> Flag) {
    return P.OutputWithCheck({"source", SourceRank}, ElementAcc::Source(), std::move(FlagKey),
                             std::move(Flag));
}

// "Position" and "Abmaße" ("position", "size"); returns the size.
inline TItem& Placement(TPropertyList& P, int Rank = TKey::Unranked) {
    P.IntXY({"position", Rank}, QStringLiteral("Position"), QStringLiteral("X ="),
            QStringLiteral("Y ="), ElementAcc::PosX(), ElementAcc::PosY());
    return P.IntXY({"size", Rank}, QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                   QStringLiteral("Höhe"), ElementAcc::SizeW(), ElementAcc::SizeH());
}

// "Schriftart" ("font") of kind K.
template <class K>
TItem& Font(TPropertyList& P) {
    return P.Font("font", QStringLiteral("Schriftart"), ElementAcc::Font<K>());
}

// "Hintergrundfarbe" ("bckGndColor").
inline TItem& Background(TPropertyList& P) {
    return P.Color("bckGndColor", QStringLiteral("Hintergrundfarbe"), ElementAcc::BackColor());
}

// "Rahmenfarbe" and "Rahmenbreite" ("frameColor", "framewidth").
inline void Frame(TPropertyList& P, int Rank = TKey::Unranked) {
    P.Color({"frameColor", Rank}, QStringLiteral("Rahmenfarbe"), ElementAcc::FrameColor());
    P.Int({"framewidth", Rank}, QStringLiteral("Rahmenbreite"), ElementAcc::FrameWidth());
}

} // namespace ElementProps
