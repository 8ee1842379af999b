/*
 * Sends the text of an input box as one command, on a click on the button or on Enter. sendText
 * checks the output first, then lets refusalOf judge the text, and only then sends; the indicator
 * shows the outcome in each case. The same refusalOf runs whenever the text changes, so the tool
 * tip gives the reason before anything is sent. denomChanged settles the caption's height and
 * panelResize arranges caption, box and button around it.
 */
#include "TextSender.h"

#include "Convert.h"
#include "ElementAccessors.h"
#include "PropertyRow.h"
#include "SendOutput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>


namespace {

constexpr Color boxColor = 0x707070;
constexpr Color glyphBackground = 0xDDDDDD;
// The light blue of input rows, though this row holds the output.
constexpr Color outputRowBlue = 0xFEEDDC;

} // namespace

TextSender::TextSender(QWidget* owner) : Element(owner) {
    kind = kindNumber;
    typeName = QStringLiteral("PXStringSend");
    sourceKind = SourceOutput;
    cycleRefresh = false;
    resize(200, 50);

    // Made first because later siblings lie on top: the box is the coloured ground behind button
    // and input.
    editBox_ = new QWidget(this);
    editBox_->setAutoFillBackground(true);
    QPalette pal = editBox_->palette();
    pal.setColor(QPalette::Window, toQColor(boxColor));
    editBox_->setPalette(pal);
    editBox_->setGeometry(6, 6, width() - 12, height() - 12);
    editBox_->show();

    sendButton_ = new QPushButton(this);
    sendButton_->setGeometry(8, 8, width() - 16, height() - 16);
    sendButton_->show();
    connect(sendButton_, &QPushButton::clicked, this, &TextSender::sendText);

    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setGeometry(8, 8, width() - 16, height() - 16);
    edit_->show();
    // Enter sends; the text stays in the box.
    edit_->installEventFilter(this);
    // textChanged also fires when the program sets the text, so setEditText refreshes the tool tip
    // too.
    connect(edit_, &QLineEdit::textChanged, this, &TextSender::textEdited);

    captionLabel_ = new QLabel(this);
    captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    captionLabel_->hide();

    if (const int size = QGuiApplication::font().pointSize(); size > 0)
        font_.size = size;
    // Also makes the button's icon, which has not been set until here.
    panelResize();
}

namespace {

using Self = TextSender;

} // namespace

PropertyList TextSender::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXSTRINGSEND");
    P.title(tr("Zeichenausgabe"));
    P.line();
    name(P, {"showName", 3}, ElementAcc::showName<Self>());
    output(P, {"showSource", 4}, ElementAcc::showSource<Self>()).finish = [](PropertyRow* row) {
        row->setColor(outputRowBlue);
    };
    P.line();
    placement(P);
    P.line();
    ElementProps::font<Self>(P);
    background(P);
    P.color("editBackColor", tr("Farbe Schriftfeld"),
            bind<Color>(&Self::getEditColor, &Self::setEditColor));
    frame(P);
    P.line();
    P.description(120, tr("Sendet beliebige im Textfeld eingegebene Zeichenfolge an den in "
                          "Signalausgang angegebenen Kanal.\n"
                          "Bsp: Zeichenfolge \"Test12\" und Ausgang \"#5\" resultiert in "
                          "Ausgabe \"#5STest12;\""));
    P.line();
    P.operatedText("edittext", bind<QString>(&Self::getEditText, &Self::setEditText));
    return P;
}

// Returns the reason for not sending, or an empty string if the text may go.
QString TextSender::refusalOf(const QString& text, int channel) {
    if (text.contains(QLatin1Char(';')))
        return tr("Nicht gesendet: Der Text enthält \";\". Das Gerät liest \";\" "
                  "als Ende des Befehls und den Rest als weiteren Befehl.");
    // The whole command counts, not just the text: "Test12" on channel 5 becomes "#5STest12;", ten
    // characters for six. A longer channel number leaves less room, and a command of exactly
    // maxCommandLength still passes.
    if (CommandText::text(channel, toDeviceText(text)).view().size() > maxCommandLength)
        return tr("Nicht gesendet: Der Befehl wäre länger als %1 Zeichen, das Gerät "
                  "würde ihn abschneiden.")
            .arg(maxCommandLength);
    return QString();
}

void TextSender::sendText() {
    const QString text = edit_->text();
    // The text is judged only once the output is ready, since outChannel is then known to be a
    // valid channel.
    SendResult r = outputReady(*this);
    if (r == SendSent) {
        const QString refusal = refusalOf(text, outChannel);
        // Set even when empty, which clears the reason left by an earlier refusal.
        edit_->setToolTip(refusal);
        if (!refusal.isEmpty())
            r = SendInvalid;
    }
    if (r == SendSent) {
        const std::string bytes = toDeviceText(text);
        // The CommandText is a temporary that lives until sendCommand returns, so its view stays
        // valid for the call.
        r = sendCommand(*this, CommandText::text(outChannel, bytes).view());
    }
    showSendResult(*this, r);
}

bool TextSender::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Swallowed: the box would pass it on to the sheet and the window.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sendText();
            return true;
        }
    }
    return Element::eventFilter(watched, event);
}

// Until the output is compiled its channel is not known; sending checks
// again with the channel it goes to.
void TextSender::textEdited() { edit_->setToolTip(refusalOf(edit_->text(), outChannel)); }

// Name "Ventil" and source "#5" give "Ventil => #5"; the blank belongs to the name part, so a
// source alone starts with the arrow.
void TextSender::denomChanged() {
    QString s;
    if (showName_ && !denom.isEmpty())
        s = denom + QLatin1Char(' ');
    if (showSource_ && !source.isEmpty())
        s += QStringLiteral("=> ") + source;
    captionLabel_->setText(s);
    // Room is kept according to the two options, not the text: an option that is on with an empty
    // name still takes up a line.
    if (showName_ || showSource_) {
        // panelResize below reads this height, so it has to be set first.
        captionHeight_ = captionLabel_->fontMetrics().height();
        captionLabel_->show();
    } else {
        captionHeight_ = 0;
        captionLabel_->hide();
    }
    panelResize();
}

void TextSender::panelResize() {
    const int f = frameWidth;
    const int w = width();
    const int h = height();
    captionLabel_->setGeometry(f + 6, f + 3, std::max(w - 2 * f - 6, 0), captionHeight_);
    // At 200 by 50 with frame 5 and no caption, the box is 190 by 40 at (5, 5), the input 149 by
    // 38 at (6, 6) and the button 42 square at (154, 4). The button is two pixels taller than the
    // box and so covers its edges.
    const int boxTop = captionHeight_ == 0 ? f : f + captionHeight_ + 5;
    const int boxW = std::max(w - 2 * f, 0);
    const int boxH = std::max(h - boxTop - f, 0);
    editBox_->setGeometry(f, boxTop, boxW, boxH);
    const int editW = std::max(boxW - boxH - 1, 0);
    edit_->setGeometry(f + 1, boxTop + 1, editW, std::max(boxH - 2, 0));
    const int side = boxH + 2;
    sendButton_->setGeometry(editW + f, boxTop - 1, side, side);

    const int a = std::max(side - 4, 1);
    // The icon is rebuilt only when its size changes, as layout runs often while an element is
    // resized. An empty glyph_ has width 0 and never matches, because a is at least 1.
    if (glyph_.width() != a) {
        glyph_ = scaledGlyph(a);
        sendButton_->setIcon(QIcon(QPixmap::fromImage(glyph_)));
    }
    sendButton_->setIconSize(QSize(a, a));
}

void TextSender::setShowName(bool V) {
    showName_ = V;
    denomChanged();
    syncEditComp();
}

void TextSender::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

void TextSender::setEditColor(Color V) {
    editColor_ = V;
    QPalette pal = edit_->palette();
    // The default comes from the application's palette; the input's own palette still holds the
    // last colour set.
    pal.setColor(QPalette::Base, V == clDefault ? QGuiApplication::palette().color(QPalette::Base)
                                                : toQColor(V));
    edit_->setPalette(pal);
    syncEditComp();
}

void TextSender::setElementFont(const ElementFont& V) {
    font_ = V;
    edit_->setFont(V.toQFont());
    QPalette pal = edit_->palette();
    // The text colour is kept in the palette because a QFont carries none.
    pal.setColor(QPalette::Text, V.color == clDefault
                                     ? QGuiApplication::palette().color(QPalette::Text)
                                     : toQColor(V.color));
    edit_->setPalette(pal);
    syncEditComp();
}

QString TextSender::getEditText() const { return edit_->text(); }

void TextSender::setEditText(const QString& V) {
    edit_->setText(V);
    syncEditComp();
}

const QImage& TextSender::glyphSource() {
    // Drawn once, on first use, and then shared by all instruments of this kind.
    static const QImage picture = [] {
        QImage img(120, 120, QImage::Format_RGB888);
        img.fill(toQColor(glyphBackground));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(boxColor));
        // Two arrowheads pointing right, the second 44 pixels further on; together they span x 14
        // to 110 of the 120.
        for (const double dx : {0.0, 44.0})
            p.drawPolygon(QPolygonF({{14 + dx, 14}, {40 + dx, 14}, {66 + dx, 60},
                                     {40 + dx, 106}, {14 + dx, 106}, {40 + dx, 60}}));
        return img;
    }();
    return picture;
}

QImage TextSender::scaledGlyph(int size) {
    // Smooth downscaling averages the source pixels each target pixel covers.
    QImage img = glyphSource()
                     .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32);
    // rgb() has full alpha, as do the pixels converted from the opaque source, so the two can be
    // compared directly.
    const QRgb background = toQColor(glyphBackground).rgb();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Only pixels of exactly the background colour become transparent. The blended ones along
        // the arrow edges stay opaque and keep the edges smooth.
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return img;
}
