#pragma once

#include "Element.h"
#include "ElementFont.h"
#include "TextLabel.h"

// Shows its formula's result as a number, right-aligned, with an optional
// caption (name and formula) in front and a unit behind.
class NumericDisplay : public Element {
    Q_OBJECT
public:
    std::vector<const TextLabel*> paintedTexts() const override { return {&valueLabel_, &captionLabel_}; }
    explicit NumericDisplay(QWidget* owner);

    static constexpr int kindNumber = 2;
    static constexpr int maxUnit = 10;

    // Build the kind's property listing and file record, once at start-up.
    static PropertyList properties();

    void updateDisplay() override;
    void resetValue() override;
    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;

    int getDecimal() const { return decimal_; }
    void setDecimal(int V);
    bool getFixedDecimal() const { return fixedDecimal_; }
    void setFixedDecimal(bool V);
    QString getUnitText() const { return unitText_; }
    void setUnitText(const QString& V);
    bool getShowName() const { return showName_; }
    void setShowName(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    bool getShowUnit() const { return showUnit_; }
    void setShowUnit(bool V);
    ElementFont elementFont() const { return font_; }
    void setElementFont(const ElementFont& V);

    // What the labels show; for tests and tools.
    QString valueText() const;
    QString captionText() const;
    const TextLabel& valueLabel() const { return valueLabel_; }
    const TextLabel& captionLabel() const { return captionLabel_; }

protected:
    void paintFace(QPainter& P) override;

private:
    void applyFont(TextLabel& label) const;

    TextLabel valueLabel_;
    TextLabel captionLabel_;
    int decimal_ = 2;
    bool fixedDecimal_ = false;
    QString unitText_;
    bool showName_ = false;
    bool showSource_ = false;
    bool showUnit_ = false;
    ElementFont font_;
};
