/*
 * Shows the text that arrives as the element's value, inside the frame. UpdateDisplay() copies a
 * changed text into shown_ and asks for a repaint, PanelResize() works out the area in textRect_,
 * and PaintFace() draws the one into the other. Font and colour are read at paint time, so
 * changing them needs a repaint but no new layout.
 */
#include "uPXRemoteLabel.h"

#include "uElementAccessors.h"
#include "uFileLoader.h"
#include "uPropertyEditor.h"

#include <QPainter>

#include <algorithm>

TEEListing* TPXRemoteLabel::Listing = nullptr;
TFLSet* TPXRemoteLabel::Record = nullptr;

namespace {

// The placeholder at the start and after a reset. It is a visible word and not an empty string, so
// PaintFace() draws it.
QString Empty() { return QStringLiteral("leer"); }


} // namespace

TPXRemoteLabel::TPXRemoteLabel(QWidget* Owner) : TPXElement(Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXRemoteLabel");
    SourceKind = SourceText;
    CycleRefresh = true;
    font_.Size = 12;
    resize(200, 50);
    // Sets the text area before the first UpdateDisplay(), which asks for a repaint of just that
    // area.
    PanelResize();
    SetText(Empty());
    UpdateDisplay();
}

// Fills the listing on the first call only; all labels of this class share it.
void TPXRemoteLabel::EEInit() {
    if (Listing)
        return;
    using E = TPropertyEditor;
    Listing = new TEEListing();
    E::AddTitel(QStringLiteral("Fernanzeige"));
    E::AddLinie();
    E::AddZeichenfeld(QStringLiteral("Name"), ElementAcc::Denom());
    E::AddEingang(ElementAcc::Source());
    E::AddLinie();
    ElementRows::AddPlacement();
    E::AddLinie();
    E::AddFont(QStringLiteral("Schriftart"), ElementAcc::Font<TPXRemoteLabel>());
    E::AddFarbe(QStringLiteral("Hintergrundfarbe"), ElementAcc::BackColor());
    E::AddFarbe(QStringLiteral("Rahmenfarbe"), ElementAcc::FrameColor());
    E::AddIntFeld(QStringLiteral("Rahmenbreite"), ElementAcc::FrameWidth());
    E::AddLinie();
    E::AddBeschreibung(100, QStringLiteral("Zeigt Zeichenfolge (\"S\") an, die über den in "
                                           "Signaleingang definierten Kanal eingeht.\n"
                                           "Bsp: Mit Eingang \"#5\" erscheint die Anzeige "
                                           "\"Eins\" beim Befehl \"#5SEins;\""));
    E::AddLinie();
    E::Relayout();
}

// Also runs its body once. The entries use the same accessors as the editor rows, so both reach
// the same settings.
void TPXRemoteLabel::FLInit() {
    if (Record)
        return;
    Record = NewKindSet<TPXRemoteLabel>("PXREMOTELABEL");
    AddString("denom", ElementAcc::Denom());
    AddString("source", ElementAcc::Source());
    ElementRows::AddPlacementEntries();
    AddFont("font", ElementAcc::Font<TPXRemoteLabel>());
    AddColor("bckGndColor", ElementAcc::BackColor());
    AddColor("frameColor", ElementAcc::FrameColor());
    AddInteger("framewidth", ElementAcc::FrameWidth());
}

void TPXRemoteLabel::UpdateDisplay() {
    TPXElement::UpdateDisplay();
    // A number is not shown here: the last text stays.
    if (ValueIsNumber())
        return;
    QString t = TextValue();
    // A device may send the same text again and again; only a different one costs a repaint.
    if (t == shown_)
        return;
    shown_ = std::move(t);
    // The frame lies outside this area and need not be drawn again.
    update(textRect_);
}

void TPXRemoteLabel::ResetValue() {
    SetText(Empty());
    UpdateDisplay();
}

void TPXRemoteLabel::PanelResize() {
    const int f = FrameWidth;
    // Example: 200 x 50 with frame 3 gives an area of 194 x 44 at (3, 3). A frame too thick for
    // the panel gives a width or height of 0, and PaintFace() then draws no text.
    textRect_ = QRect(f, f, std::max(width() - 2 * f, 0), std::max(height() - 2 * f, 0));
    // The whole element and not just the text area, because the frame itself may have changed.
    update();
}

void TPXRemoteLabel::SetFont(const TPXFont& V) {
    font_ = V;
    update();
    SyncEditComp();
}

void TPXRemoteLabel::PaintFace(QPainter& P) {
    TPXElement::PaintFace(P);
    if (shown_.isEmpty() || textRect_.isEmpty())
        return;
    // Clip, font and pen are set for this text alone; restore() hands the painter back as it came.
    P.save();
    P.setClipRect(textRect_);
    P.setFont(font_.ToQFont());
    P.setPen(ToQColor(font_.Color));
    P.drawText(textRect_, TextFlags, shown_);
    P.restore();
}
