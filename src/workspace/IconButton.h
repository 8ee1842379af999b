#pragma once

#include "Color.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// A flat panel that shows a picture and acts as a button: light blue while
// the mouse is over it, a darker blue and sunken while pressed.
class TIconButton : public QWidget {
    Q_OBJECT
public:
    static constexpr TColor HoverColour = 0xFBEDD2;
    static constexpr TColor DownColour = 0xFAE7C2;

    explicit TIconButton(QWidget* Owner = nullptr);

    QPixmap Picture() const { return Picture_; }
    void SetPicture(const QPixmap& P);
    // Pixels of this colour are left out of the picture; clDefault keeps all.
    TColor Alpha() const { return Alpha_; }
    void SetAlpha(TColor C);
    QString Caption() const { return Caption_; }
    void SetCaption(const QString& S);
    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    bool Sunken() const { return Sunken_; }
    // The picture as drawn: stretched to the button size less 2.
    const QPixmap& Prepared() const { return Prepared_; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    void enterEvent(QEnterEvent* E) override;
    void leaveEvent(QEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    void Prepare();

    QPixmap Picture_;
    QPixmap Prepared_;
    TColor Alpha_ = clDefault;
    QString Caption_;
    TColor Color_ = clSilver;
    TColor Saved_ = clSilver;
    bool Hover_ = false;
    bool Sunken_ = false;
};
