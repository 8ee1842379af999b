#include "uPXNumericDisp.h"

#include "uConvert.h"

#include <QLabel>

#include <algorithm>

TEEListing* TPXNumericDisp::Listing = nullptr;
TFLSet* TPXNumericDisp::Record = nullptr;

TPXNumericDisp::TPXNumericDisp(QWidget* Owner) : TPXElement(Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXNumericDisp");
    SourceKind = SourceFormula;
    FileRecord = Record;
    font_.Size = 16;

    resize(200, 50);
    valueLabel_ = new QLabel(this);
    valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captionLabel_ = new QLabel(this);
    captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {valueLabel_, captionLabel_}) {
        // Transparent: the frame's background shows behind the text.
        l->setAutoFillBackground(false);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setGeometry(8, 8, width() - 16, height() - 16);
        ApplyFont(l);
    }
    CycleRefresh = true;
    SetValue(0.0);
    PanelResize();
    UpdateDisplay();
}

TPXElement* TPXNumericDisp::ElemCreate() { return new TPXNumericDisp(); }

void TPXNumericDisp::UpdateDisplay() {
    TPXElement::UpdateDisplay();
    if (!ValueIsNumber())
        return;
    const std::string t = RealToText(Value());
    QString s = QString::fromLatin1(CutDecimals(t, decimal_, fixedDecimal_));
    if (showUnit_)
        s += unitText_;
    valueLabel_->setText(s);
}

void TPXNumericDisp::ResetValue() {
    SetValue(0.0);
    UpdateDisplay();
}

void TPXNumericDisp::DenomChanged() {
    QString s;
    if (showName_ && !Denom.isEmpty())
        s = Denom + QLatin1Char('=');
    if (showSource_ && !Source.isEmpty())
        s += Source + QLatin1Char('=');
    captionLabel_->setText(s);
    PanelResize();
}

void TPXNumericDisp::PanelResize() {
    const int f = FrameWidth;
    const QString caption = captionLabel_->text();
    const int w = caption.isEmpty() ? 0 : captionLabel_->fontMetrics().horizontalAdvance(caption);
    captionLabel_->setGeometry(f, f, w, height() - 2 * f);
    valueLabel_->setGeometry(f + w, f, std::max(width() - 2 * f - w, 0), height() - 2 * f);
}

void TPXNumericDisp::SetDecimal(int V) {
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

void TPXNumericDisp::SetFont(const TPXFont& V) {
    font_ = V;
    ApplyFont(valueLabel_);
    ApplyFont(captionLabel_);
    PanelResize();
    SyncEditComp();
}

void TPXNumericDisp::ApplyFont(QLabel* Label) const {
    Label->setFont(font_.ToQFont());
    QPalette pal = Label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(font_.Color));
    Label->setPalette(pal);
}

QString TPXNumericDisp::ValueText() const { return valueLabel_->text(); }
QString TPXNumericDisp::CaptionText() const { return captionLabel_->text(); }
