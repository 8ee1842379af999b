#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QRect>

// Shows the text a device sends on one channel ("#5SEins;" shows Eins),
// as it arrived, word-wrapped and centred. Only text commands reach it.
class TRemoteLabel : public TElement {
    Q_OBJECT
public:
    explicit TRemoteLabel(QWidget* Owner);

    static constexpr int KindNumber = 5;

    static TPropertyList Properties();

    void UpdateDisplay() override;
    void ResetValue() override;
    // Also runs when the frame width changes, so the text fits at once.
    void PanelResize() override;

    TElementFont GetFont() const { return font_; }
    void SetFont(const TElementFont& V);

    // What the label shows and where; for tests and tools.
    const QString& ShownText() const { return shown_; }
    QRect TextRect() const { return textRect_; }
    static constexpr int TextFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void PaintFace(QPainter& P) override;

private:
    TElementFont font_;
    QString shown_;
    QRect textRect_;
};
