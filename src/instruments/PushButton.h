#pragma once

#include "Element.h"
#include "ElementFont.h"

class QPushButton;

// A push button that sends 1 to its output channel when clicked. In the
// mode "Ein-Aus-Signal" it sends 1 when pressed and 0 when let go, so a
// device can follow it; a press that ends any other way (the window loses
// the focus, the button is hidden, the run ends) sends the 0 as well.
class TPushButton : public TElement {
    Q_OBJECT
public:
    explicit TPushButton(QWidget* Owner);
    ~TPushButton() override;

    static constexpr int KindNumber = 8;

    static TPropertyList Properties();

    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;
    void RunEnding() override;

    bool GetShowDenom() const { return showDenom_; }
    void SetShowDenom(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    bool GetDoubleNotify() const { return doubleNotify_; }
    void SetDoubleNotify(bool V);
    TElementFont GetFont() const { return font_; }
    void SetFont(const TElementFont& V);

    QPushButton* Button() const { return button_; }
    // A press in "Ein-Aus-Signal" mode that has not ended yet.
    bool Held() const { return press_ != TPress::Up; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class TPress { Up, Down, DownSent };

    void B1MouseClick();
    void B1MouseDown();
    void B1MouseUp();
    // Ends a press that did not end with a release; sends the 0 only if the
    // device got the 1.
    void AbortPress();

    QPushButton* button_;
    bool showDenom_ = false;
    bool showSource_ = false;
    bool doubleNotify_ = false;
    TPress press_ = TPress::Up;
    TElementFont font_;
};
