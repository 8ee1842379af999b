#pragma once

#include "Color.h"
#include "Element.h"

#include <QImage>
#include <QWidget>

// The scale of an analog gauge: a horizontal linear scale from minScale on
// the left to maxScale on the right with major and minor ticks and a
// needle. The scale takes the middle three quarters of the width.
class AnalogDial : public QWidget, public DrawsItself {
    Q_OBJECT
public:
    explicit AnalogDial(QWidget* parent);

    double minScale = 0.0;
    double maxScale = 100.0;
    // What the needle shows; naN is stored as minScale.
    double value = 0.0;
    int spacing = 4;
    int subSpacing = 5;
    double thickness = 3.0;
    double subThickness = 2.0;
    Color scaleBckGndColor = clWhite;
    Color scaleColor = clBlack;
    Color needleColor = clRed;

    // Stores the value; true when the needle moved (the owner repaints).
    bool setValue(double V);

    // Left and right end of the scale for a width W.
    static int scaleLeft(int W) { return W / 8; }
    static int scaleRight(int W) { return 7 * W / 8; }
    // Whether ticks and needle can be placed: at least one division and
    // two different bounds.
    bool drawable() const;
    int needleX() const;
    // The whole scale as the control shows it.
    QImage renderImage() const;
    void drawInto(QPainter& P) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the ticks are drawn from.
    struct ScaleKey {
        QSize size;
        bool drawable = false;
        int spacing = 0;
        int subSpacing = 0;
        double thickness = 0;
        double subThickness = 0;
        Color scaleColor = 0;
        bool operator==(const ScaleKey&) const = default;
    };
    ScaleKey scaleKey() const;
    // The ticks alone on a transparent image, drawn again only when what
    // they are drawn from changed.
    const QImage& ticks() const;

    mutable QImage ticks_;
    mutable ScaleKey ticksKey_;
};
