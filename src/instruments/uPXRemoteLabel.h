#pragma once

#include "uPXControls.h"
#include "uPXFont.h"

#include <QRect>

// Shows the text a device sends on one channel ("#5SEins;" shows Eins),
// as it arrived, word-wrapped and centred. Only text commands reach it.
class TPXRemoteLabel : public TPXElement {
    Q_OBJECT
public:
    explicit TPXRemoteLabel(QWidget* Owner);

    static constexpr int KindNumber = 5;

    static TPropertyList Properties();

    void UpdateDisplay() override;
    void ResetValue() override;
    // Also runs when the frame width changes, so the text fits at once.
    void PanelResize() override;

    TPXFont GetFont() const { return font_; }
    void SetFont(const TPXFont& V);

    // What the label shows and where; for tests and tools.
    const QString& ShownText() const { return shown_; }
    QRect TextRect() const { return textRect_; }
    static constexpr int TextFlags = Qt::AlignCenter | Qt::TextWordWrap;

protected:
    void PaintFace(QPainter& P) override;

private:
    TPXFont font_;
    QString shown_;
    QRect textRect_;
};
