#include "TextLabel.h"

#include "Element.h"

#include <QPainter>

TextLabel::TextLabel(Element* owner, Qt::Alignment alignment)
    : owner_(owner), alignment_(alignment), font_(owner->font()) {}

void TextLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    owner_->updateArea(rect_);
}

void TextLabel::setGeometry(int X, int Y, int W, int H) {
    const QRect r(X, Y, std::max(W, 0), std::max(H, 0));
    if (r == rect_)
        return;
    owner_->updateArea(rect_);
    rect_ = r;
    owner_->updateArea(rect_);
}

void TextLabel::setFont(const QFont& font) {
    font_ = font;
    owner_->updateArea(rect_);
}

void TextLabel::setColor(const QColor& color) {
    color_ = color;
    owner_->updateArea(rect_);
}

void TextLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    owner_->updateArea(rect_);
}

void TextLabel::paint(QPainter& P) const {
    if (text_.isEmpty() || rect_.isEmpty())
        return;
    P.save();
    P.setClipRect(rect_);
    P.setFont(font_);
    P.setPen(color_);
    P.drawText(rect_, static_cast<int>(alignment_) | Qt::TextSingleLine, text_);
    P.restore();
}
