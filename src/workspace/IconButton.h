#pragma once

#include "Color.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// A flat panel that shows a picture and acts as a button: light blue while
// the mouse is over it, a darker blue and sunken while pressed.
class IconButton : public QWidget {
    Q_OBJECT
public:
    static constexpr Color hoverColour = 0xFBEDD2;
    static constexpr Color downColour = 0xFAE7C2;

    explicit IconButton(QWidget* owner = nullptr);

    QPixmap picture() const { return Picture_; }
    void setPicture(const QPixmap& P);
    // Pixels of this colour are left out of the picture; clDefault keeps all.
    Color alpha() const { return Alpha_; }
    void setAlpha(Color C);
    QString caption() const { return Caption_; }
    void setCaption(const QString& S);
    Color color() const { return Color_; }
    void setColor(Color C);
    bool sunken() const { return Sunken_; }
    // The picture as drawn: stretched to the button size less 2.
    const QPixmap& prepared() const { return Prepared_; }

signals:
    void click();

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    void enterEvent(QEnterEvent* E) override;
    void leaveEvent(QEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    void prepare();

    QPixmap Picture_;
    QPixmap Prepared_;
    Color Alpha_ = clDefault;
    QString Caption_;
    Color Color_ = clSilver;
    Color Saved_ = clSilver;
    bool Hover_ = false;
    bool Sunken_ = false;
};
