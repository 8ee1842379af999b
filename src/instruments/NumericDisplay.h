#pragma once

#include "Element.h"
#include "ElementFont.h"
#include "TextLabel.h"

// Shows its formula's result as a number, right-aligned, with an optional
// caption (name and formula) in front and a unit behind.
class TNumericDisplay : public TElement {
    Q_OBJECT
public:
    explicit TNumericDisplay(QWidget* Owner);

    static constexpr int KindNumber = 2;
    static constexpr int MaxUnit = 10;

    // Build the kind's property listing and file record, once at start-up.
    static TPropertyList Properties();

    void UpdateDisplay() override;
    void ResetValue() override;
    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;

    int GetDecimal() const { return decimal_; }
    void SetDecimal(int V);
    bool GetFixedDecimal() const { return fixedDecimal_; }
    void SetFixedDecimal(bool V);
    QString GetUnitText() const { return unitText_; }
    void SetUnitText(const QString& V);
    bool GetShowName() const { return showName_; }
    void SetShowName(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    bool GetShowUnit() const { return showUnit_; }
    void SetShowUnit(bool V);
    TElementFont GetFont() const { return font_; }
    void SetFont(const TElementFont& V);

    // What the labels show; for tests and tools.
    QString ValueText() const;
    QString CaptionText() const;
    const TTextLabel& ValueLabel() const { return valueLabel_; }
    const TTextLabel& CaptionLabel() const { return captionLabel_; }

protected:
    void PaintFace(QPainter& P) override;

private:
    void ApplyFont(TTextLabel& Label) const;

    TTextLabel valueLabel_;
    TTextLabel captionLabel_;
    int decimal_ = 2;
    bool fixedDecimal_ = false;
    QString unitText_;
    bool showName_ = false;
    bool showSource_ = false;
    bool showUnit_ = false;
    TElementFont font_;
};
