/*
 * Declares an instrument made of a gauge and the texts around it. The scale and needle settings
 * are stored in the gauge, display_, and the getters read them from there; caption, unit, decimals
 * and scale numbers belong to the element itself. A change of the formula reaches the caption
 * through DenomChanged(), and only while the formula is shown.
 */
#pragma once

#include "uAnalogDisp.h"
#include "uPXControls.h"
#include "uTextLabel.h"

#include <vector>

// Shows its formula's result as a needle on a horizontal linear scale, with
// an optional caption line above (name, unit, formula) and optional numbers
// under the major ticks.
class TPXAnalogDisp : public TPXElement {
    Q_OBJECT
public:
    explicit TPXAnalogDisp(QWidget* Owner = nullptr);

    static constexpr int KindNumber = 1;
    static constexpr int MaxUnit = 10;
    // Beyond this many divisions a scale is solid ink; the cap keeps the
    // labels and the drawing bounded whatever a file says.
    static constexpr int MaxDivisions = 1000;

    static TPropertyList Properties();
    // Listing and Record are static: one of each serves all displays of this class, so nothing
    // that belongs to a single instrument may be kept in them.
    static TEEListing* Listing;
    static TFLSet* Record;

    void UpdateDisplay() override;
    void ResetValue() override;
    void DenomChanged() override;
    // A caption showing the formula follows it at once.
    void SourceChanged() override {
        if (showSource_)
            DenomChanged();
    }
    void PanelResize() override;

    void CreateScaleLabels();
    void PlaceScaleLabels();

    // The getters from here on hand their value out through the reference and leave the instrument
    // unchanged.
    void GetUnitText(QString& V) const { V = unitText_; }
    void SetUnitText(const QString& V);
    void GetShowName(bool& V) const { V = showName_; }
    void SetShowName(bool V);
    void GetShowUnit(bool& V) const { V = showUnit_; }
    void SetShowUnit(bool V);
    void GetShowSource(bool& V) const { V = showSource_; }
    void SetShowSource(bool V);
    void GetScaleLabeling(bool& V) const { V = scaleLabeling_; }
    void SetScaleLabeling(bool V);
    void GetDecimal(int& V) const { V = decimal_; }
    void SetDecimal(int V);
    // The gauge holds the only copy of this and the other scale settings, so there is no second
    // value here to keep in step. It also means display_ must be set before one of these getters
    // runs.
    void GetSpacing(int& V) const { V = display_->Spacing; }
    void SetSpacing(int V);
    void GetSubSpacing(int& V) const { V = display_->SubSpacing; }
    void SetSubSpacing(int V);
    void GetMinScale(double& V) const { V = display_->MinScale; }
    void SetMinScale(double V);
    void GetMaxScale(double& V) const { V = display_->MaxScale; }
    void SetMaxScale(double V);
    void GetThickness(double& V) const { V = display_->Thickness; }
    void SetThickness(double V);
    void GetSubThickness(double& V) const { V = display_->SubThickness; }
    void SetSubThickness(double V);
    void GetScaleBckGndColor(TColor& V) const { V = display_->ScaleBckGndColor; }
    void SetScaleBckGndColor(TColor V);
    void GetScaleColor(TColor& V) const { V = display_->ScaleColor; }
    void SetScaleColor(TColor V);
    void GetNeedleColor(TColor& V) const { V = display_->NeedleColor; }
    void SetNeedleColor(TColor V);

    // For tests and tools.
    const TAnalogDisp& Display() const { return *display_; }
    const TTextLabel& CaptionLabel() const { return captionLabel_; }
    // The height doubles as the flag: 0 means no caption, so whoever hides the caption must also
    // set the height to 0.
    bool CaptionShown() const { return captionHeight_ > 0; }
    int CaptionHeight() const { return captionHeight_; }
    int ScaleLabelHeight() const { return scaleLabelHeight_; }
    int LabelsTop() const { return labelsTop_; }
    int ScaleLabelCount() const { return static_cast<int>(scaleLabels_.size()); }
    const TTextLabel& ScaleLabel(int I) const { return scaleLabels_.at(static_cast<std::size_t>(I)); }
    bool ScaleLabelShown(int I) const { return labelShown_.at(static_cast<std::size_t>(I)); }

protected:
    void PaintFace(QPainter& P) override;

private:
    // Asks only the gauge to redraw. Qt merges several such requests into one paint event, so
    // setters may call this freely.
    void Repaint() { display_->update(); }
    void ShowLabel(std::size_t I, int Left, const QString& Text);
    QString ScaleText(double V) const;

    // Has no default value, unlike the plain fields below, so the constructor must set it.
    TAnalogDisp* display_;
    TTextLabel captionLabel_;
    int captionHeight_ = 0;
    QString unitText_;
    bool showName_ = false;
    bool showUnit_ = false;
    bool showSource_ = false;
    bool scaleLabeling_ = false;
    int decimal_ = 2;
    std::vector<TTextLabel> scaleLabels_;
    std::vector<bool> labelShown_;
    int scaleLabelHeight_ = 0;
    int labelsTop_ = 0;
};
