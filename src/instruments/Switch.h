#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

// One switch of a switch bar: raised and grey while up, sunken and blue
// while down, its caption centred. Two quick clicks are two clicks.
class TSwitch : public QWidget, public TDrawsItself {
    Q_OBJECT
public:
    explicit TSwitch(QWidget* Parent);

    bool Pressed() const { return pressed_; }
    // 1 down, 2 up; follows Pressed.
    int Style() const { return pressed_ ? 1 : 2; }
    // Repaints at once when the state changes.
    void SetPressed(bool B);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& C);
    const TElementFont& SwitchFont() const { return font_; }
    void SetSwitchFont(const TElementFont& F);

    // What Paint draws for the current style at the current size.
    QImage Image() const;
    void DrawInto(QPainter& P) const override { P.drawImage(0, 0, Image()); }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool pressed_ = false;
    bool mouseDown_ = false;
    QString caption_;
    TElementFont font_;
};
