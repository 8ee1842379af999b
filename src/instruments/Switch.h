#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

// One switch of a switch bar: raised and grey while up, sunken and blue
// while down, its caption centred. Two quick clicks are two clicks.
class Switch : public QWidget, public DrawsItself {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent);

    bool pressed() const { return pressed_; }
    // 1 down, 2 up; follows Pressed.
    int bevelStyle() const { return pressed_ ? 1 : 2; }
    // Repaints at once when the state changes.
    void setPressed(bool B);

    QString caption() const { return caption_; }
    void setCaption(const QString& C);
    const ElementFont& switchFont() const { return font_; }
    void setSwitchFont(const ElementFont& F);

    // What Paint draws for the current style at the current size.
    QImage image() const;
    void drawInto(QPainter& P) const override { P.drawImage(0, 0, image()); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool mouseDown_ = false;
    QString caption_;
    ElementFont font_;
};
