#pragma once

#include "AnalogDial.h"
#include "Element.h"
#include "TextLabel.h"

#include <vector>

// Shows its formula's result as a needle on a horizontal linear scale, with
// an optional caption line above (name, unit, formula) and optional numbers
// under the major ticks.
class TAnalogDisplay : public TElement {
    Q_OBJECT
public:
    explicit TAnalogDisplay(QWidget* Owner);

    static constexpr int KindNumber = 1;
    static constexpr int MaxUnit = 10;
    // Beyond this many divisions a scale is solid ink; the cap keeps the
    // labels and the drawing bounded whatever a file says.
    static constexpr int MaxDivisions = 1000;

    static TPropertyList Properties();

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

    QString GetUnitText() const { return unitText_; }
    void SetUnitText(const QString& V);
    bool GetShowName() const { return showName_; }
    void SetShowName(bool V);
    bool GetShowUnit() const { return showUnit_; }
    void SetShowUnit(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    bool GetScaleLabeling() const { return scaleLabeling_; }
    void SetScaleLabeling(bool V);
    int GetDecimal() const { return decimal_; }
    void SetDecimal(int V);
    int GetSpacing() const { return display_->Spacing; }
    void SetSpacing(int V);
    int GetSubSpacing() const { return display_->SubSpacing; }
    void SetSubSpacing(int V);
    double GetMinScale() const { return display_->MinScale; }
    void SetMinScale(double V);
    double GetMaxScale() const { return display_->MaxScale; }
    void SetMaxScale(double V);
    double GetThickness() const { return display_->Thickness; }
    void SetThickness(double V);
    double GetSubThickness() const { return display_->SubThickness; }
    void SetSubThickness(double V);
    TColor GetScaleBckGndColor() const { return display_->ScaleBckGndColor; }
    void SetScaleBckGndColor(TColor V);
    TColor GetScaleColor() const { return display_->ScaleColor; }
    void SetScaleColor(TColor V);
    TColor GetNeedleColor() const { return display_->NeedleColor; }
    void SetNeedleColor(TColor V);

    // For tests and tools.
    const TAnalogDial& Display() const { return *display_; }
    const TTextLabel& CaptionLabel() const { return captionLabel_; }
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
    void Repaint() { display_->update(); }
    void ShowLabel(std::size_t I, int Left, const QString& Text);
    QString ScaleText(double V) const;

    TAnalogDial* display_;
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
