/*
 * Paints a flat button from a colour, a picture and a caption, and turns a left press and release
 * inside it into click(). A new picture, key colour or widget size runs prepare(), which keeps a
 * ready pixmap so that painting only copies it. Color_ is the colour painted now; Saved_ is the
 * one that leaving or releasing brings back.
 */
#include "IconButton.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

IconButton::IconButton(QWidget* owner) : QWidget(owner) {}

void IconButton::setPicture(const QPixmap& P) {
    Picture_ = P;
    prepare();
}

void IconButton::setAlpha(Color C) {
    if (C == Alpha_)
        return;
    Alpha_ = C;
    prepare();
}

void IconButton::setCaption(const QString& S) {
    Caption_ = S;
    update();
}

void IconButton::setColor(Color C) {
    Color_ = C;
    // While hovered the new colour is what leaving brings back.
    Saved_ = C;
    if (Hover_)
        Color_ = hoverColour;
    update();
}

void IconButton::prepare() {
    // One pixel stays free on each side, so a 42 by 22 button stretches its picture to 40 by 20. A
    // button 2 pixels wide or less has no room and gets a null pixmap, which paintEvent skips.
    const QSize size(width() - 2, height() - 2);
    if (Picture_.isNull() || size.isEmpty()) {
        Prepared_ = QPixmap();
    } else {
        QImage img = Picture_.toImage().convertToFormat(QImage::Format_ARGB32);
        if (Alpha_ != clDefault) {
            // Keyed out before scaling, so smoothing cannot blend the key
            // colour into the picture's edges.
            const QRgb key = toQColor(Alpha_).rgb() & 0xFFFFFF;
            for (int Y = 0; Y < img.height(); ++Y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(Y));
                // Only fully opaque pixels match the key; 0 makes them wholly transparent.
                for (int X = 0; X < img.width(); ++X)
                    if ((line[X] & 0xFFFFFF) == key && qAlpha(line[X]) == 255)
                        line[X] = 0;
            }
        }
        img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Prepared_ = QPixmap::fromImage(img);
    }
    update();
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), toQColor(Color_));
    if (!Prepared_.isNull())
        P.drawPixmap(1, 1, Prepared_);
    if (!Caption_.isEmpty())
        P.drawText(rect(), Qt::AlignCenter, Caption_);
    if (Sunken_) {
        P.setPen(QColor(0x80, 0x80, 0x80));
        P.drawLine(0, 0, width() - 1, 0);
        P.drawLine(0, 0, 0, height() - 1);
        P.setPen(Qt::white);
        P.drawLine(1, height() - 1, width() - 1, height() - 1);
        P.drawLine(width() - 1, 1, width() - 1, height() - 1);
    }
}

void IconButton::resizeEvent(QResizeEvent*) {
    prepare();
}

void IconButton::enterEvent(QEnterEvent*) {
    if (Hover_)
        return; // a second enter must not remember the hover colour
    Hover_ = true;
    Saved_ = Color_;
    Color_ = hoverColour;
    update();
}

void IconButton::leaveEvent(QEvent*) {
    Hover_ = false;
    Color_ = Saved_;
    update();
}

// Saved_ is left alone here, since the release takes its colour from it.
void IconButton::mousePressEvent(QMouseEvent* E) {
    if (E->button() != Qt::LeftButton)
        return;
    Sunken_ = true;
    Color_ = downColour;
    update();
}

void IconButton::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() != Qt::LeftButton || !Sunken_)
        return;
    Sunken_ = false;
    Color_ = Saved_;
    update();
    // Dragging off the button before letting go cancels the click. The signal comes last, so a
    // directly connected slot already finds sunken() false.
    if (rect().contains(E->position().toPoint()))
        emit click();
}
