#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QString>

#include <array>

class QLabel;
class TSwitch;

// A row or column of 1 to 10 switches that send a number to one output
// channel when clicked: as a radio bar (the index of the switch down), as
// independent switches (index and new state) or as a DIP switch (the sum of
// 2^index over the switches down).
class TSwitchBar : public TElement {
    Q_OBJECT
public:
    explicit TSwitchBar(QWidget* Owner);

    static constexpr int KindNumber = 7;
    static constexpr int MaxSwitches = 10;
    enum TMode { ModeRadio = 0, ModeIndependent = 1, ModeDip = 2 };

    static TPropertyList Properties();

    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;

    int GetSwitchQty() const { return switchQty_; }
    void SetSwitchQty(int V);
    // Captions of switches 0..9; only those of the switches in use are set.
    QString Caption(int K) const;
    void SetCaption(int K, const QString& V);
    // 0 horizontal, 1 vertical.
    int GetOrientation() const { return isVert_ ? 1 : 0; }
    void SetOrientation(int V);
    int GetMode() const { return mode_; }
    void SetMode(int V);
    bool GetShowDenom() const { return showDenom_; }
    void SetShowDenom(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    TElementFont GetFont() const;
    void SetFont(const TElementFont& V);

    // What a click on switch I does; main thread.
    void SwitchClick(int I);

    int SwitchQty() const { return switchQty_; }
    int Selected() const { return selected_; }
    bool IsVert() const { return isVert_; }
    int CaptionHeight() const { return captionHeight_; }
    TSwitch* Switch(int I) const { return switches_[static_cast<std::size_t>(I)]; }
    QLabel* CaptionLabel() const { return captionLabel_; }

private:
    std::array<TSwitch*, MaxSwitches> switches_{};
    QLabel* captionLabel_;
    int switchQty_ = 2;
    int selected_ = 0;
    bool isVert_ = false;
    int mode_ = ModeRadio;
    bool showDenom_ = false;
    bool showSource_ = false;
    int captionHeight_ = 0;
};
