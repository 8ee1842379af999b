/*
 * Declares the gauge, whose state is split in two: range, divisions, pens and colours live in the
 * dial and are read through display_, while caption and labelling settings are fields of the
 * gauge. From these it derives captionHeight_, scaleLabelHeight_ and labelsTop_, where a height of
 * 0 means that the part takes no room. The overridden hooks bring the derived values up to date
 * when name, formula or size change.
 */
#pragma once

#include "AnalogDial.h"
#include "Element.h"
#include "TextLabel.h"

#include <vector>

// Shows its formula's result as a needle on a horizontal linear scale, with
// an optional caption line above (name, unit, formula) and optional numbers
// under the major ticks.
class AnalogDisplay : public Element {
    Q_OBJECT
public:
    // The pointer leads to a member and is good only while the gauge lives. The scale numbers are
    // not part of the list.
    std::vector<const TextLabel*> paintedTexts() const override { return {&captionLabel_}; }
    explicit AnalogDisplay(QWidget* owner);

    static constexpr int kindNumber = 1;
    // Longer units are cut to their first 10 characters, not refused.
    static constexpr int maxUnit = 10;
    // Beyond this many divisions a scale is solid ink; the cap keeps the
    // labels and the drawing bounded whatever a file says.
    static constexpr int maxDivisions = 1000;

    static PropertyList properties();

    void updateDisplay() override;
    void resetValue() override;
    void denomChanged() override;
    // A caption showing the formula follows it at once.
    void sourceChanged() override {
        // Without the formula in the caption nothing depends on it, so the layout is left alone.
        if (showSource_)
            denomChanged();
    }
    void panelResize() override;

    void createScaleLabels();
    void placeScaleLabels();

    QString getUnitText() const { return unitText_; }
    void setUnitText(const QString& V);
    bool getShowName() const { return showName_; }
    void setShowName(bool V);
    bool getShowUnit() const { return showUnit_; }
    void setShowUnit(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    bool getScaleLabeling() const { return scaleLabeling_; }
    void setScaleLabeling(bool V);
    int getDecimal() const { return decimal_; }
    void setDecimal(int V);
    int getSpacing() const { return display_->spacing; }
    void setSpacing(int V);
    int getSubSpacing() const { return display_->subSpacing; }
    void setSubSpacing(int V);
    double getMinScale() const { return display_->minScale; }
    void setMinScale(double V);
    double getMaxScale() const { return display_->maxScale; }
    void setMaxScale(double V);
    double getThickness() const { return display_->thickness; }
    void setThickness(double V);
    double getSubThickness() const { return display_->subThickness; }
    void setSubThickness(double V);
    Color getScaleBckGndColor() const { return display_->scaleBckGndColor; }
    void setScaleBckGndColor(Color V);
    Color getScaleColor() const { return display_->scaleColor; }
    void setScaleColor(Color V);
    Color getNeedleColor() const { return display_->needleColor; }
    void setNeedleColor(Color V);

    // For tests and tools.
    const AnalogDial& display() const { return *display_; }
    const TextLabel& captionLabel() const { return captionLabel_; }
    bool captionShown() const { return captionHeight_ > 0; }
    int captionHeight() const { return captionHeight_; }
    int scaleLabelHeight() const { return scaleLabelHeight_; }
    int labelsTop() const { return labelsTop_; }
    int scaleLabelCount() const { return static_cast<int>(scaleLabels_.size()); }
    // An index out of range throws std::out_of_range; a negative one does too, as the cast turns
    // it into a huge number.
    const TextLabel& scaleLabel(int I) const { return scaleLabels_.at(static_cast<std::size_t>(I)); }
    bool scaleLabelShown(int I) const { return labelShown_.at(static_cast<std::size_t>(I)); }

protected:
    void paintFace(QPainter& P) override;

private:
    // Repaints the dial alone. Changes that touch caption or numbers need update() on the gauge as
    // well, which denomChanged() and placeScaleLabels() call.
    void redraw() { display_->update(); }
    void showLabel(std::size_t I, int left, const QString& text);
    QString scaleText(double V) const;

    // Set in the constructor and not replaced later, which is why the getters use it without a
    // null check.
    AnalogDial* display_;
    TextLabel captionLabel_;
    // In pixels, and at the same time the flag for showing the caption.
    int captionHeight_ = 0;
    QString unitText_;
    bool showName_ = false;
    bool showUnit_ = false;
    bool showSource_ = false;
    bool scaleLabeling_ = false;
    int decimal_ = 2;
    // Holds one label per tick, spacing + 1 in all. Label 0 is kept when the others are remade.
    std::vector<TextLabel> scaleLabels_;
    // Entry i tells whether scaleLabels_[i] is painted; numbers without enough room are off.
    std::vector<bool> labelShown_;
    int scaleLabelHeight_ = 0;
    // Top edge of the number row in the gauge's coordinates, renewed only while scaleLabelHeight_
    // is above 0.
    int labelsTop_ = 0;
};
