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

constexpr TColor BoxColor = 0x707070;
constexpr TColor GlyphBackground = 0xDDDDDD;
// The light blue of input rows, though this row holds the output.
constexpr TColor OutputRowBlue = 0xFEEDDC;

} // namespace

TTextSender::TTextSender(QWidget* Owner) : TElement(Owner) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXStringSend");
    SourceKind = SourceOutput;
    CycleRefresh = false;
    resize(200, 50);

    editBox_ = new QWidget(this);
    editBox_->setAutoFillBackground(true);
    QPalette pal = editBox_->palette();
    pal.setColor(QPalette::Window, ToQColor(BoxColor));
    editBox_->setPalette(pal);
    editBox_->setGeometry(6, 6, width() - 12, height() - 12);
    editBox_->show();

    sendButton_ = new QPushButton(this);
    sendButton_->setGeometry(8, 8, width() - 16, height() - 16);
    sendButton_->show();
    connect(sendButton_, &QPushButton::clicked, this, &TTextSender::SendText);

    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setGeometry(8, 8, width() - 16, height() - 16);
    edit_->show();
    // Enter sends; the text stays in the box.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &TTextSender::TextEdited);

    captionLabel_ = new QLabel(this);
    captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    captionLabel_->hide();

    if (const int size = QGuiApplication::font().pointSize(); size > 0)
        font_.Size = size;
    PanelResize();
}

namespace {

using Self = TTextSender;

} // namespace

TPropertyList TTextSender::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXSTRINGSEND");
    P.Title(QStringLiteral("Zeichenausgabe"));
    P.Line();
    Name(P, {"showName", 3}, ElementAcc::ShowName<Self>());
    Output(P, {"showSource", 4}, ElementAcc::ShowSource<Self>()).Finish = [](TPropertyRow* Row) {
        Row->SetColor(OutputRowBlue);
    };
    P.Line();
    Placement(P);
    P.Line();
    Font<Self>(P);
    Background(P);
    P.Color("editBackColor", QStringLiteral("Farbe Schriftfeld"),
            Bind<TColor>(&Self::GetEditColor, &Self::SetEditColor));
    Frame(P);
    P.Line();
    P.Description(120,
                  QStringLiteral("Sendet beliebige im Textfeld eingegebene Zeichenfolge an den in "
                                 "Signalausgang angegebenen Kanal.\n"
                                 "Bsp: Zeichenfolge \"Test12\" und Ausgang \"#5\" resultiert in "
                                 "Ausgabe \"#5STest12;\""));
    P.Line();
    P.StoredText("edittext", Bind<QString>(&Self::GetEditText, &Self::SetEditText));
    return P;
}

QString TTextSender::RefusalOf(const QString& Text, int Channel) {
    if (Text.contains(QLatin1Char(';')))
        return QStringLiteral("Nicht gesendet: Der Text enthält \";\". Das Gerät liest \";\" "
                              "als Ende des Befehls und den Rest als weiteren Befehl.");
    if (TCommandText::Text(Channel, ToDeviceText(Text)).View().size() > MaxCommandLength)
        return QStringLiteral("Nicht gesendet: Der Befehl wäre länger als %1 Zeichen, das Gerät "
                              "würde ihn abschneiden.")
            .arg(MaxCommandLength);
    return QString();
}

void TTextSender::SendText() {
    const QString text = edit_->text();
    TSendResult r = OutputReady(*this);
    if (r == SendSent) {
        const QString refusal = RefusalOf(text, OutChannel);
        edit_->setToolTip(refusal);
        if (!refusal.isEmpty())
            r = SendInvalid;
    }
    if (r == SendSent) {
        const std::string bytes = ToDeviceText(text);
        r = SendCommand(*this, TCommandText::Text(OutChannel, bytes).View());
    }
    ShowSendResult(*this, r);
}

bool TTextSender::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == edit_ && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // Swallowed: the box would pass it on to the sheet and the window.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SendText();
            return true;
        }
    }
    return TElement::eventFilter(Watched, Event);
}

// Until the output is compiled its channel is not known; sending checks
// again with the channel it goes to.
void TTextSender::TextEdited() { edit_->setToolTip(RefusalOf(edit_->text(), OutChannel)); }

void TTextSender::DenomChanged() {
    QString s;
    if (showName_ && !Denom.isEmpty())
        s = Denom + QLatin1Char(' ');
    if (showSource_ && !Source.isEmpty())
        s += QStringLiteral("=> ") + Source;
    captionLabel_->setText(s);
    if (showName_ || showSource_) {
        captionHeight_ = captionLabel_->fontMetrics().height();
        captionLabel_->show();
    } else {
        captionHeight_ = 0;
        captionLabel_->hide();
    }
    PanelResize();
}

void TTextSender::PanelResize() {
    const int f = FrameWidth;
    const int w = width();
    const int h = height();
    captionLabel_->setGeometry(f + 6, f + 3, std::max(w - 2 * f - 6, 0), captionHeight_);
    const int boxTop = captionHeight_ == 0 ? f : f + captionHeight_ + 5;
    const int boxW = std::max(w - 2 * f, 0);
    const int boxH = std::max(h - boxTop - f, 0);
    editBox_->setGeometry(f, boxTop, boxW, boxH);
    const int editW = std::max(boxW - boxH - 1, 0);
    edit_->setGeometry(f + 1, boxTop + 1, editW, std::max(boxH - 2, 0));
    const int side = boxH + 2;
    sendButton_->setGeometry(editW + f, boxTop - 1, side, side);

    const int a = std::max(side - 4, 1);
    if (glyph_.width() != a) {
        glyph_ = ScaledGlyph(a);
        sendButton_->setIcon(QIcon(QPixmap::fromImage(glyph_)));
    }
    sendButton_->setIconSize(QSize(a, a));
}

void TTextSender::SetShowName(bool V) {
    showName_ = V;
    DenomChanged();
    SyncEditComp();
}

void TTextSender::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TTextSender::SetEditColor(TColor V) {
    editColor_ = V;
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, V == clDefault ? QGuiApplication::palette().color(QPalette::Base)
                                                : ToQColor(V));
    edit_->setPalette(pal);
    SyncEditComp();
}

void TTextSender::SetFont(const TElementFont& V) {
    font_ = V;
    edit_->setFont(V.ToQFont());
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Text, V.Color == clDefault
                                     ? QGuiApplication::palette().color(QPalette::Text)
                                     : ToQColor(V.Color));
    edit_->setPalette(pal);
    SyncEditComp();
}

QString TTextSender::GetEditText() const { return edit_->text(); }

void TTextSender::SetEditText(const QString& V) {
    edit_->setText(V);
    SyncEditComp();
}

const QImage& TTextSender::GlyphSource() {
    static const QImage picture = [] {
        QImage img(120, 120, QImage::Format_RGB888);
        img.fill(ToQColor(GlyphBackground));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(BoxColor));
        for (const double dx : {0.0, 44.0})
            p.drawPolygon(QPolygonF({{14 + dx, 14}, {40 + dx, 14}, {66 + dx, 60},
                                     {40 + dx, 106}, {14 + dx, 106}, {40 + dx, 60}}));
        return img;
    }();
    return picture;
}

QImage TTextSender::ScaledGlyph(int Size) {
    // Smooth downscaling averages the source pixels each target pixel covers.
    QImage img = GlyphSource()
                     .scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32);
    const QRgb background = ToQColor(GlyphBackground).rgb();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return img;
}
