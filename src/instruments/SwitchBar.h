#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QString>

#include <array>

class QLabel;
class Switch;

// A row or column of 1 to 10 switches that send a number to one output
// channel when clicked: as a radio bar (the index of the switch down), as
// independent switches (index and new state) or as a DIP switch (the sum of
// 2^index over the switches down).
class SwitchBar : public Element {
    Q_OBJECT
public:
    explicit SwitchBar(QWidget* owner);

    static constexpr int kindNumber = 7;
    static constexpr int maxSwitches = 10;
    enum Mode { ModeRadio = 0, ModeIndependent = 1, ModeDip = 2 };

    static PropertyList properties();

    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;

    int getSwitchQty() const { return switchQty_; }
    void setSwitchQty(int V);
    // Captions of switches 0..9; only those of the switches in use are set.
    QString caption(int K) const;
    void setCaption(int K, const QString& V);
    // 0 horizontal, 1 vertical.
    int getOrientation() const { return isVert_ ? 1 : 0; }
    void setOrientation(int V);
    int getMode() const { return mode_; }
    void setMode(int V);
    bool getShowDenom() const { return showDenom_; }
    void setShowDenom(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    ElementFont elementFont() const;
    void setElementFont(const ElementFont& V);

    // What a click on switch I does; main thread.
    void switchClick(int I);

    int switchQty() const { return switchQty_; }
    int selected() const { return selected_; }
    bool isVert() const { return isVert_; }
    int captionHeight() const { return captionHeight_; }
    Switch* switchAt(int I) const { return switches_[static_cast<std::size_t>(I)]; }
    QLabel* captionLabel() const { return captionLabel_; }

private:
    std::array<Switch*, maxSwitches> switches_{};
    QLabel* captionLabel_;
    int switchQty_ = 2;
    int selected_ = 0;
    bool isVert_ = false;
    int mode_ = ModeRadio;
    bool showDenom_ = false;
    bool showSource_ = false;
    int captionHeight_ = 0;
};
