#include "IconButton.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TIconButton::TIconButton(QWidget* Owner) : QWidget(Owner) {}

void TIconButton::SetPicture(const QPixmap& P) {
    Picture_ = P;
    Prepare();
}

void TIconButton::SetAlpha(TColor C) {
    if (C == Alpha_)
        return;
    Alpha_ = C;
    Prepare();
}

void TIconButton::SetCaption(const QString& S) {
    Caption_ = S;
    update();
}

void TIconButton::SetColor(TColor C) {
    Color_ = C;
    // While hovered the new colour is what leaving brings back.
    Saved_ = C;
    if (Hover_)
        Color_ = HoverColour;
    update();
}

void TIconButton::Prepare() {
    const QSize Size(width() - 2, height() - 2);
    if (Picture_.isNull() || Size.isEmpty()) {
        Prepared_ = QPixmap();
    } else {
        QImage Img = Picture_.toImage().convertToFormat(QImage::Format_ARGB32);
        if (Alpha_ != clDefault) {
            // Keyed out before scaling, so smoothing cannot blend the key
            // colour into the picture's edges.
            const QRgb Key = ToQColor(Alpha_).rgb() & 0xFFFFFF;
            for (int Y = 0; Y < Img.height(); ++Y) {
                auto* Line = reinterpret_cast<QRgb*>(Img.scanLine(Y));
                for (int X = 0; X < Img.width(); ++X)
                    if ((Line[X] & 0xFFFFFF) == Key && qAlpha(Line[X]) == 255)
                        Line[X] = 0;
            }
        }
        Img = Img.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        Prepared_ = QPixmap::fromImage(Img);
    }
    update();
}

void TIconButton::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), ToQColor(Color_));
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

void TIconButton::resizeEvent(QResizeEvent*) {
    Prepare();
}

void TIconButton::enterEvent(QEnterEvent*) {
    if (Hover_)
        return; // a second enter must not remember the hover colour
    Hover_ = true;
    Saved_ = Color_;
    Color_ = HoverColour;
    update();
}

void TIconButton::leaveEvent(QEvent*) {
    Hover_ = false;
    Color_ = Saved_;
    update();
}

void TIconButton::mousePressEvent(QMouseEvent* E) {
    if (E->button() != Qt::LeftButton)
        return;
    Sunken_ = true;
    Color_ = DownColour;
    update();
}

void TIconButton::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() != Qt::LeftButton || !Sunken_)
        return;
    Sunken_ = false;
    Color_ = Saved_;
    update();
    if (rect().contains(E->position().toPoint()))
        emit Click();
}
