#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QFont>
#include <QRect>

// Shows the text a device sends on one channel ("#5SEins;" shows Eins),
// as it arrived, word-wrapped and centred. Only text commands reach it.
class RemoteLabel : public Element {
    Q_OBJECT
public:
    explicit RemoteLabel(QWidget* owner);

    static constexpr int kindNumber = 5;

    static PropertyList properties();

    void updateDisplay() override;
    void resetValue() override;
    // Also runs when the frame width changes, so the text fits at once.
    void panelResize() override;

    ElementFont elementFont() const { return font_; }
    void setElementFont(const ElementFont& V);

    // What the label shows and where; for tests and tools.
    const QString& shownText() const { return shown_; }
    QRect textRect() const { return textRect_; }
    static constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void paintFace(QPainter& P) override;

private:
    ElementFont font_;
    // font_ as Qt's font, made when it is set rather than on every paint.
    QFont shownFont_;
    QString shown_;
    QRect textRect_;
};
