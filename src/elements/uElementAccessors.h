#pragma once

#include "uAccessors.h"
#include "uFileLoader.h"
#include "uPXControls.h"
#include "uPropertyEditor.h"

// The accessor pairs every kind's listing and file record bind for the
// properties the element base owns.
namespace ElementAcc {

inline TAccessor<int> PosX() { return Bind<int>(&TPXElement::GetPosX, &TPXElement::SetPosX); }
inline TAccessor<int> PosY() { return Bind<int>(&TPXElement::GetPosY, &TPXElement::SetPosY); }
inline TAccessor<int> SizeW() { return Bind<int>(&TPXElement::GetSizeW, &TPXElement::SetSizeW); }
inline TAccessor<int> SizeH() { return Bind<int>(&TPXElement::GetSizeH, &TPXElement::SetSizeH); }
inline TAccessor<QString> Denom() {
    return Bind<QString>(&TPXElement::GetDenom, &TPXElement::SetDenom);
}
inline TAccessor<QString> Source() {
    return Bind<QString>(&TPXElement::GetSource, &TPXElement::SetSource);
}
inline TAccessor<TColor> FrameColor() {
    return Bind<TColor>(&TPXElement::GetFrameColor, &TPXElement::SetFrameColor);
}
inline TAccessor<int> FrameWidth() {
    return Bind<int>(&TPXElement::GetFrameWidth, &TPXElement::SetFrameWidth);
}
inline TAccessor<TColor> BackColor() {
    return Bind<TColor>(&TPXElement::GetBackColorAcc, &TPXElement::SetBackColorAcc);
}
inline TAccessor<double> InitValue() {
    return Bind<double>(&TPXElement::GetInitValueAcc, &TPXElement::SetInitValueAcc);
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
TAccessor<TPXFont> Font() { return Bind<TPXFont>(&K::GetFont, &K::SetFont); }

} // namespace ElementAcc

// The rows and file entries for place and size that every kind has.
namespace ElementRows {

// "Position" and "Abmaße"; returns the size row.
inline TEEEIntPaar* AddPlacement() {
    using E = TPropertyEditor;
    E::AddIntPaar(QStringLiteral("Position"), QStringLiteral("X ="), QStringLiteral("Y ="),
                  ElementAcc::PosX(), ElementAcc::PosY());
    return E::AddIntPaar(QStringLiteral("Abmaße"), QStringLiteral("Breite"),
                         QStringLiteral("Höhe"), ElementAcc::SizeW(), ElementAcc::SizeH());
}

// "position" and "size".
inline void AddPlacementEntries() {
    AddIntXY("position", ElementAcc::PosX(), ElementAcc::PosY());
    AddIntXY("size", ElementAcc::SizeW(), ElementAcc::SizeH());
}

} // namespace ElementRows
