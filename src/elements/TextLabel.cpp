#include "TextLabel.h"

#include <QPainter>
#include <QWidget>

TTextLabel::TTextLabel(QWidget* Owner, Qt::Alignment Alignment)
    : owner_(Owner), alignment_(Alignment), font_(Owner->font()) {}

void TTextLabel::setText(const QString& Text) {
    if (Text == text_)
        return;
    text_ = Text;
    owner_->update(rect_);
}

void TTextLabel::setGeometry(int X, int Y, int W, int H) {
    const QRect r(X, Y, std::max(W, 0), std::max(H, 0));
    if (r == rect_)
        return;
    owner_->update(rect_);
    rect_ = r;
    owner_->update(rect_);
}

void TTextLabel::setFont(const QFont& Font) {
    font_ = Font;
    owner_->update(rect_);
}

void TTextLabel::setColor(const QColor& Color) {
    color_ = Color;
    owner_->update(rect_);
}

void TTextLabel::setAlignment(Qt::Alignment Alignment) {
    if (Alignment == alignment_)
        return;
    alignment_ = Alignment;
    owner_->update(rect_);
}

void TTextLabel::Paint(QPainter& P) const {
    if (text_.isEmpty() || rect_.isEmpty())
        return;
    P.save();
    P.setClipRect(rect_);
    P.setFont(font_);
    P.setPen(color_);
    P.drawText(rect_, static_cast<int>(alignment_) | Qt::TextSingleLine, text_);
    P.restore();
}
