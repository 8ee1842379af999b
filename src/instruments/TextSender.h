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
class TextSender : public Element {
    Q_OBJECT
public:
    explicit TextSender(QWidget* owner);

    static constexpr int kindNumber = 6;

    static PropertyList properties();

    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;

    bool getShowName() const { return showName_; }
    void setShowName(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    // clDefault: the toolkit's colour for text boxes.
    Color getEditColor() const { return editColor_; }
    void setEditColor(Color V);
    ElementFont elementFont() const { return font_; }
    void setElementFont(const ElementFont& V);
    QString getEditText() const;
    void setEditText(const QString& V);

    // Sends the text as the button and Enter do.
    void sendText();

    // Why Text cannot be sent to Channel, in the user's words; empty when
    // it can.
    static QString refusalOf(const QString& text, int channel);

    QWidget* editBox() const { return editBox_; }
    QLineEdit* edit() const { return edit_; }
    QPushButton* sendButton() const { return sendButton_; }
    QLabel* captionLabel() const { return captionLabel_; }
    int captionHeight() const { return captionHeight_; }
    const QImage& glyph() const { return glyph_; }

    // Two dark grey chevrons pointing right on 0xDDDDDD, 120 x 120.
    static const QImage& glyphSource();
    // glyphSource scaled to Size x Size, its background transparent.
    static QImage scaledGlyph(int size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textEdited();

    QWidget* editBox_;
    QPushButton* sendButton_;
    QLineEdit* edit_;
    QLabel* captionLabel_;
    QImage glyph_;
    bool showName_ = false;
    bool showSource_ = false;
    int captionHeight_ = 0;
    Color editColor_ = clDefault;
    ElementFont font_;
};
