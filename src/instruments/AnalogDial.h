#pragma once

#include "Color.h"
#include "Element.h"

#include <QImage>
#include <QWidget>

// The scale of an analog gauge: a horizontal linear scale from MinScale on
// the left to MaxScale on the right with major and minor ticks and a
// needle. The scale takes the middle three quarters of the width.
class TAnalogDial : public QWidget, public TDrawsItself {
    Q_OBJECT
public:
    explicit TAnalogDial(QWidget* Parent);

    double MinScale = 0.0;
    double MaxScale = 100.0;
    // What the needle shows; NaN is stored as MinScale.
    double Value = 0.0;
    int Spacing = 4;
    int SubSpacing = 5;
    double Thickness = 3.0;
    double SubThickness = 2.0;
    TColor ScaleBckGndColor = clWhite;
    TColor ScaleColor = clBlack;
    TColor NeedleColor = clRed;

    // Stores the value and repaints.
    void SetValue(double V);

    // Left and right end of the scale for a width W.
    static int ScaleLeft(int W) { return W / 8; }
    static int ScaleRight(int W) { return 7 * W / 8; }
    // Whether ticks and needle can be placed: at least one division and
    // two different bounds.
    bool Drawable() const;
    int NeedleX() const;
    // The whole scale as the control shows it.
    QImage Render() const;
    void DrawInto(QPainter& P) const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
