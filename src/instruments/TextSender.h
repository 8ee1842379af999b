#pragma once

#include "Element.h"
#include "ElementFont.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-line text box with a send button beside it: the text goes to the
// output channel as a text command when the button is clicked or Enter is
// pressed in the box ("#5" and Test12 give "#5STest12;").
//
// A text holding ";" is never sent: the device would end the command there
// and read the rest as a command of its own. Nor is one whose command would
// be longer than a device takes. The box says why in its tooltip and the
// indicator shows red.
class TTextSender : public TElement {
    Q_OBJECT
public:
    explicit TTextSender(QWidget* Owner);

    static constexpr int KindNumber = 6;

    static TPropertyList Properties();

    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;

    bool GetShowName() const { return showName_; }
    void SetShowName(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    // clDefault: the toolkit's colour for text boxes.
    TColor GetEditColor() const { return editColor_; }
    void SetEditColor(TColor V);
    TElementFont GetFont() const { return font_; }
    void SetFont(const TElementFont& V);
    QString GetEditText() const;
    void SetEditText(const QString& V);

    // Sends the text as the button and Enter do.
    void SendText();

    // Why Text cannot be sent to Channel, in the user's words; empty when
    // it can.
    static QString RefusalOf(const QString& Text, int Channel);

    QWidget* EditBox() const { return editBox_; }
    QLineEdit* Edit() const { return edit_; }
    QPushButton* SendButton() const { return sendButton_; }
    QLabel* CaptionLabel() const { return captionLabel_; }
    int CaptionHeight() const { return captionHeight_; }
    const QImage& Glyph() const { return glyph_; }

    // Two dark grey chevrons pointing right on 0xDDDDDD, 120 x 120.
    static const QImage& GlyphSource();
    // GlyphSource scaled to Size x Size, its background transparent.
    static QImage ScaledGlyph(int Size);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void TextEdited();

    QWidget* editBox_;
    QPushButton* sendButton_;
    QLineEdit* edit_;
    QLabel* captionLabel_;
    QImage glyph_;
    bool showName_ = false;
    bool showSource_ = false;
    int captionHeight_ = 0;
    TColor editColor_ = clDefault;
    TElementFont font_;
};
