/*
 * Shows the result of a formula as a number, with an optional caption to its left. Two labels
 * share the space inside the frame: the caption takes the width of its text and the value gets the
 * rest. Setters that affect the number end in UpdateDisplay(); those that affect the caption go
 * through DenomChanged(), which rebuilds its text and then calls PanelResize(), because a new
 * caption width moves the value. The editor rows and the record entries are set up once for the
 * whole class and use the same accessors.
 */
#include "uPXNumericDisp.h"

#include "uConvert.h"
#include "uElementAccessors.h"
#include "uFileLoader.h"
#include "uPropertyEditor.h"
#include "uPropertyRowsBase.h"

#include <QPainter>

#include <algorithm>

// Both stay null until EEInit() and FLInit() fill them, and are then shared by all numeric
// displays.
TEEListing* TPXNumericDisp::Listing = nullptr;
TFLSet* TPXNumericDisp::Record = nullptr;

TPXNumericDisp::TPXNumericDisp(QWidget* Owner)
    : TPXElement(Owner), valueLabel_(this, Qt::AlignRight | Qt::AlignVCenter),
      captionLabel_(this, Qt::AlignLeft | Qt::AlignVCenter) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXNumericDisp");
    SourceKind = SourceFormula;
    font_.Size = 16;

    resize(200, 50);
    for (TTextLabel* l : {&valueLabel_, &captionLabel_}) {
        // A first placement only: PanelResize() below replaces it with one that follows the frame
        // width and the caption.
        l->setGeometry(8, 8, width() - 16, height() - 16);
        ApplyFont(*l);
    }
    CycleRefresh = true;
    // Gives the display a number to start from, since UpdateDisplay() writes no text for a value
    // that is not a number.
    SetValue(0.0);
    PanelResize();
    UpdateDisplay();
}

namespace {

using Self = TPXNumericDisp;

TAccessor<int> DecimalAcc() { return Bind<int>(&Self::GetDecimal, &Self::SetDecimal); }
TAccessor<bool> FixedDecimalAcc() {
    return Bind<bool>(&Self::GetFixedDecimal, &Self::SetFixedDecimal);
}
TAccessor<QString> UnitAcc() { return Bind<QString>(&Self::GetUnitText, &Self::SetUnitText); }

} // namespace

// Later calls return at once, so the rows are not added a second time. They hold accessors and not
// values, which is why one listing can serve every display.
void TPXNumericDisp::EEInit() {
    if (Listing)
        return;
    using E = TPropertyEditor;
    Listing = new TEEListing();
    E::AddTitel(QStringLiteral("Numerische Digitalanzeige"));
    E::AddLinie();
    E::AddZeichenUAuswahl(QStringLiteral("Name"), QStringLiteral("Zeigen"), ElementAcc::Denom(),
                          ElementAcc::ShowName<Self>());
    E::AddEingangUAuswahl(ElementAcc::Source(), ElementAcc::ShowSource<Self>());
    E::AddZeichenUAuswahl(QStringLiteral("Einheit"), QStringLiteral("Zeigen"), UnitAcc(),
                          ElementAcc::ShowUnit<Self>());
    E::AddLinie();
    ElementRows::AddPlacement();
    E::AddLinie();
    E::AddIntFeld(QStringLiteral("Nachkommastellen"), DecimalAcc());
    E::AddAuswahlFeld(QStringLiteral("Feste Kommastellen"), QString(), FixedDecimalAcc());
    E::AddLinie();
    E::AddFont(QStringLiteral("Schriftart"), ElementAcc::Font<Self>());
    E::AddFarbe(QStringLiteral("Hintergrundfarbe"), ElementAcc::BackColor());
    E::AddFarbe(QStringLiteral("Rahmenfarbe"), ElementAcc::FrameColor());
    E::AddIntFeld(QStringLiteral("Rahmenbreite"), ElementAcc::FrameWidth());
    E::AddLinie();
    E::AddBeschreibung(
        140, QStringLiteral("Zeigt Zahlenwert numerisch an, der sich aus der in Eingang "
                            "definierten Berechnungsvorschrift bestimmt. Eingangswerte müssen "
                            "als Zahlenwert (\"F\") formatiert sein \n"
                            "Bsp: Eingang \"#5+1\" führt mit Befehl \"#5F12,3;\" zur Anzeige "
                            "\"13,3\""));
    E::AddLinie();
    E::Relayout();
}

// Guarded like EEInit(). Values set through these entries use the same setters as the editor, so
// the same limits hold: decimals not below 0, the unit cut to MaxUnit characters.
void TPXNumericDisp::FLInit() {
    if (Record)
        return;
    Record = NewKindSet<TPXNumericDisp>("PXNUMERICDISP");
    AddString("denom", ElementAcc::Denom());
    AddString("source", ElementAcc::Source());
    AddString("unit", UnitAcc());
    ElementRows::AddPlacementEntries();
    AddBool("showName", ElementAcc::ShowName<Self>());
    AddBool("showSource", ElementAcc::ShowSource<Self>());
    AddBool("showUnit", ElementAcc::ShowUnit<Self>());
    AddInteger("decimal", DecimalAcc());
    AddBool("fixedDecimal", FixedDecimalAcc());
    AddFont("font", ElementAcc::Font<Self>());
    AddColor("bckGndColor", ElementAcc::BackColor());
    AddColor("frameColor", ElementAcc::FrameColor());
    AddInteger("framewidth", ElementAcc::FrameWidth());
}

void TPXNumericDisp::UpdateDisplay() {
    TPXElement::UpdateDisplay();
    // A value that is not a number leaves the last shown number standing.
    if (!ValueIsNumber())
        return;
    const std::string t = RealToText(Value());
    QString s = QString::fromLatin1(CutDecimals(t, decimal_, fixedDecimal_));
    // The unit follows the digits directly; a gap between them has to be part of the unit text,
    // where it counts towards MaxUnit.
    if (showUnit_)
        s += unitText_;
    valueLabel_.setText(s);
}

void TPXNumericDisp::ResetValue() {
    SetValue(0.0);
    UpdateDisplay();
}

// Each shown part brings its own "=": name "U" and source "#5" give "U=#5=", the name alone "U=".
// An empty part is left out together with its sign, so no lone "=" appears.
void TPXNumericDisp::DenomChanged() {
    QString s;
    if (showName_ && !Denom.isEmpty())
        s = Denom + QLatin1Char('=');
    if (showSource_ && !Source.isEmpty())
        s += Source + QLatin1Char('=');
    captionLabel_.setText(s);
    // The caption may now be wider or narrower, so both labels have to be placed again.
    PanelResize();
}

// Example: with width 200, frame 2 and a caption 40 wide, the caption starts at 2, the value at 42
// and is 200 - 4 - 40 = 156 wide. A caption that fills the whole panel leaves the value a width of
// 0, never a negative one.
void TPXNumericDisp::PanelResize() {
    const int f = FrameWidth;
    const QString caption = captionLabel_.text();
    // Measured in the label's own font, so a new font must be applied before this runs.
    const int w = caption.isEmpty() ? 0 : captionLabel_.fontMetrics().horizontalAdvance(caption);
    captionLabel_.setGeometry(f, f, w, height() - 2 * f);
    valueLabel_.setGeometry(f + w, f, std::max(width() - 2 * f - w, 0), height() - 2 * f);
}

void TPXNumericDisp::SetDecimal(int V) {
    // Negative input counts as 0 decimals.
    decimal_ = std::max(V, 0);
    SetValue(Value());
    UpdateDisplay();
    SyncEditComp();
}

void TPXNumericDisp::SetFixedDecimal(bool V) {
    fixedDecimal_ = V;
    UpdateDisplay();
    SyncEditComp();
}

void TPXNumericDisp::SetUnitText(const QString& V) {
    // Longer text is cut without notice.
    unitText_ = V.left(MaxUnit);
    UpdateDisplay();
    SyncEditComp();
}

void TPXNumericDisp::SetShowUnit(bool V) {
    showUnit_ = V;
    UpdateDisplay();
    SyncEditComp();
}

void TPXNumericDisp::SetShowName(bool V) {
    showName_ = V;
    DenomChanged();
    SyncEditComp();
}

void TPXNumericDisp::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

// Both labels need the new font before PanelResize() measures the caption; the other way round the
// value would be placed by the old width.
void TPXNumericDisp::SetFont(const TPXFont& V) {
    font_ = V;
    ApplyFont(valueLabel_);
    ApplyFont(captionLabel_);
    PanelResize();
    SyncEditComp();
}

// Can be const because it changes only the label passed in. The constructor and SetFont() use it
// for both labels, which keeps their font and colour alike.
void TPXNumericDisp::ApplyFont(TTextLabel& Label) const {
    Label.setFont(font_.ToQFont());
    Label.setColor(ToQColor(font_.Color));
}

// The base class paints first, so that the texts lie on top of what it draws.
void TPXNumericDisp::PaintFace(QPainter& P) {
    TPXElement::PaintFace(P);
    captionLabel_.Paint(P);
    valueLabel_.Paint(P);
}

// The text as displayed, with the unit when it is shown; the caption likewise includes its "="
// signs.
QString TPXNumericDisp::ValueText() const { return valueLabel_.text(); }
QString TPXNumericDisp::CaptionText() const { return captionLabel_.text(); }
