#pragma once

#include "Element.h"
#include "ElementFont.h"

class QPushButton;

// A push button that sends 1 to its output channel when clicked. In the
// mode "Ein-Aus-Signal" it sends 1 when pressed and 0 when let go, so a
// device can follow it; a press that ends any other way (the window loses
// the focus, the button is hidden, the run ends) sends the 0 as well.
class PushButton : public Element {
    Q_OBJECT
public:
    explicit PushButton(QWidget* owner);
    ~PushButton() override;

    static constexpr int kindNumber = 8;

    static PropertyList properties();

    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;
    void runEnding() override;

    bool getShowDenom() const { return showDenom_; }
    void setShowDenom(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    bool getDoubleNotify() const { return doubleNotify_; }
    void setDoubleNotify(bool V);
    ElementFont elementFont() const { return font_; }
    void setElementFont(const ElementFont& V);

    QPushButton* button() const { return button_; }
    // A press in "Ein-Aus-Signal" mode that has not ended yet.
    bool held() const { return press_ != Press::Up; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Press { Up, Down, DownSent };

    void b1MouseClick();
    void b1MouseDown();
    void b1MouseUp();
    // Ends a press that did not end with a release; sends the 0 only if the
    // device got the 1.
    void abortPress();

    QPushButton* button_;
    bool showDenom_ = false;
    bool showSource_ = false;
    bool doubleNotify_ = false;
    Press press_ = Press::Up;
    ElementFont font_;
};
