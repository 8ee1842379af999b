#include "PictureDisplay.h"

#include "RegularFile.h"

#include "ElementAccessors.h"
#include "NumberRows.h"
#include "FilePaths.h"
#include "ValueIndex.h"
#include "Sheet.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cmath>


namespace {

constexpr TColor PanelGrey = 0x808080;
constexpr TColor CaptionGreen = 0x00FF00;

// Nearest integer with halves to the even neighbour; a thin picture can ask
// for sizes beyond int, which no instrument takes anyway.
int RoundEven(double V) {
    if (!(std::fabs(V) < 1e9))
        return V < 0 ? -1'000'000'000 : 1'000'000'000;
    return static_cast<int>(std::nearbyint(V));
}

// Scaled copies up to this size are kept for painting; larger ones are
// scaled while painting rather than held in memory.
constexpr qint64 MaxCachedPixels = 4'000'000;

double Ratio(const QImage& Image) {
    return static_cast<double>(Image.width()) / Image.height();
}

} // namespace

TPictureDisplay::TPictureDisplay(QWidget* Owner)
    : TElement(Owner), captionLabel_(this, Qt::AlignLeft | Qt::AlignTop) {
    Kind = KindNumber;
    TypeName = QStringLiteral("PXPicture");
    SourceKind = SourceFormula;
    CycleRefresh = true;
    HideInRun = false;
    WantsStream = false;
    font_.Color = CaptionGreen;
    captionLabel_.setFont(font_.ToQFont());
    captionLabel_.setColor(ToQColor(font_.Color));
    resize(200, 200);
    TElement::SetInitValue(1.0);
    PanelResize();
}

namespace {

using Self = TPictureDisplay;

TAccessor<QString> PicFileAcc(int I) {
    return BindAt<QString>(&Self::PicFile, &Self::SetPicFile, I);
}
// Picture file I is used by displays of at least I pictures.
TInUse PicFileInUse(int I) {
    return [I](const QObject* Obj) { return I <= static_cast<const Self*>(Obj)->PicQty(); };
}

} // namespace

TPropertyList TPictureDisplay::Properties() {
    using namespace ElementProps;
    TPropertyList P = KindProperties<Self>("PXPICTURE");
    P.Title(QStringLiteral("Bildanzeige"));
    P.Line();
    Name(P, {"showDenom", 3}, ElementAcc::ShowDenom<Self>());
    Input(P, {"showSource", 4}, ElementAcc::ShowSource<Self>());
    P.Line();
    P.Choice({"viewMode", 5}, QStringLiteral("Bildmodus"),
             {QStringLiteral("Einpassen"), QStringLiteral("Strecken"),
              QStringLiteral("Feste Breite"), QStringLiteral("Feste Höhe"),
              QStringLiteral("Originalgröße")},
             {"fit", "stretch", "fixWidth", "fixHeight", "orig"},
             Bind<int>(&Self::GetViewMode, &Self::SetViewMode));
    P.Line();
    // A fixed side follows the picture.
    Placement(P).Finish = [](TPropertyRow* Row) {
        static_cast<TIntPair*>(Row)->ReadOnlyFor = FixedSidesReadOnly<Self>();
    };
    P.Line();
    P.Int("picQty", QStringLiteral("Anzahl Bilder"), Bind<int>(&Self::GetPicQty, &Self::SetPicQty));
    DeclareArray(
        MaxPictures,
        [&](int I) -> TItem& {
            return P.Picture("picFile" + std::to_string(I),
                             QStringLiteral("Bilddatei (=%1)").arg(I), PicFileAcc(I));
        },
        PicFileInUse);
    P.Line();
    P.Real("init", QStringLiteral("Anfangswert"), ElementAcc::InitValue());
    P.Line();
    Font<Self>(P);
    Frame(P);
    P.Line();
    P.Description(220,
                  QStringLiteral("Bildanzeige für PNG-, BMP- und JPG-Dateien. Bis zu 10 Bilder "
                                 "können geladen werden; jedes wird über seinen Index (1;2;3...) "
                                 "über den Eingang angewählt. Ein Eingangswert von 0 blendet die "
                                 "Anzeige aus, ein Wert von 1 zeigt Bild 1 usw.. Zwischenwerte "
                                 "werden aufgerundet. Auch für ein festes Bild geeignet: der "
                                 "Eingang bleibt dann leer, der Anfangswert wählt das Bild."));
    P.Line();
    return P;
}

QImage TPictureDisplay::ReadPicture(const QString& Path) {
    if (Path.isEmpty())
        return {};
    QByteArray data;
    QString reason;
    if (!ReadRegularFile(Path, data, reason, MaxFileBytes))
        return {};
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(MaxAllocationMB);
    const QByteArray format = reader.format();
    if (format != "png" && format != "bmp" && format != "jpeg")
        return {};
    // The decoder draws a cut-off JPEG as far as it goes; a whole one ends
    // its last scan with an end marker (scan data never holds one).
    if (format == "jpeg" && data.lastIndexOf("\xFF\xD9") < data.lastIndexOf("\xFF\xDA"))
        return {};
    // The header tells the size; a huge picture is refused before decoding.
    const QSize size = reader.size();
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > MaxPixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

int TPictureDisplay::PictureIndex(double Value, int Qty) { return ValueIndex(Value, Qty); }

void TPictureDisplay::UpdateDisplay() {
    const int index = PictureIndex(Value(), picQty_);
    if (index == 0) {
        HidePicture();
        return;
    }
    ShowPicture(index);
    if (HideInRun) {
        HideInRun = false;
        ApplyVisibility();
    }
}

void TPictureDisplay::SetInitValue(double V) {
    TElement::SetInitValue(V);
    UpdateDisplay();
    SyncEditComp();
}

void TPictureDisplay::DenomChanged() {
    QString s;
    if (showDenom_ && showSource_)
        s = Denom + QLatin1Char('=') + Source;
    else if (showDenom_)
        s = Denom;
    else if (showSource_)
        s = QLatin1Char('=') + Source;
    captionLabel_.setText(s);
    const QFontMetrics m = captionLabel_.fontMetrics();
    captionLabel_.setGeometry(panelRect_.x() + 4, panelRect_.y() + 2, m.horizontalAdvance(s),
                              m.height());
}

void TPictureDisplay::PanelResize() {
    const int f = FrameWidth;
    panelRect_ = QRect(f, f, std::max(width() - 2 * f, 0), std::max(height() - 2 * f, 0));
    DenomChanged(); // the caption moves with the display area
    FitImage(shownIndex_);
    FitInstrument();
    // The size a picture gave, and the fixed sides, show in an open editor.
    emit PropertiesChanged();
    SyncEditComp();
    emit PlaceChanged();
    update();
}

void TPictureDisplay::LoadPicture(int I) {
    if (I < 1 || I > MaxPictures)
        return;
    const std::size_t s = Slot(I);
    images_[s] = ReadPicture(MakeAbsolute(picFiles_[s], ProjectFolder()));
    imageRects_[s] = QRect();
    if (scaledIndex_ == I)
        scaledIndex_ = 0;
    update();
}

void TPictureDisplay::FitImage(int I) {
    if (I < 1 || I > MaxPictures || I > picQty_)
        return;
    const std::size_t s = Slot(I);
    const QImage& image = images_[s];
    if (image.isNull())
        return;
    const int dw = panelRect_.width();
    const int dh = panelRect_.height();
    QRect r(0, 0, dw, dh);
    if (viewMode_ == ModeFit) {
        // The control covers the whole area; what lies beyond is cut off.
        const double ratio = Ratio(image);
        const double area = static_cast<double>(dw) / dh; // dh 0: infinite
        if (ratio > area)
            r.setSize(QSize(RoundEven(dh * ratio), dh));
        else
            r.setSize(QSize(dw, RoundEven(dw / ratio)));
    }
    if (r != imageRects_[s]) {
        imageRects_[s] = r;
        if (scaledIndex_ == I)
            scaledIndex_ = 0;
        update();
    }
}

void TPictureDisplay::FitInstrument() {
    const QImage& image = images_[Slot(shownIndex_)];
    if (image.isNull() || shownIndex_ > picQty_)
        return;
    const int f = FrameWidth;
    const double ratio = Ratio(image);
    switch (viewMode_) {
    case ModeFixWidth: {
        const int h = 2 * f + RoundEven((width() - 2 * f) / ratio);
        if (h != height())
            SetSizeH(h);
        break;
    }
    case ModeFixHeight: {
        const int w = 2 * f + RoundEven(ratio * (height() - 2 * f));
        if (w != width())
            SetSizeW(w);
        break;
    }
    case ModeOrig:
        if (image.width() + 2 * f != width())
            SetSizeW(image.width() + 2 * f);
        if (image.height() + 2 * f != height())
            SetSizeH(image.height() + 2 * f);
        break;
    default:
        break;
    }
}

void TPictureDisplay::ShowPicture(int I) {
    if (I == shownIndex_)
        return;
    shownIndex_ = std::clamp(I, 1, MaxPictures);
    // The area may have changed while this picture was not on show.
    FitImage(shownIndex_);
    FitInstrument();
    update();
}

void TPictureDisplay::HidePicture() {
    if (HideInRun)
        return;
    HideInRun = true;
    if (EditMode)
        ShowPicture(1);
    ApplyVisibility();
}

bool TPictureDisplay::SideFixed(Qt::Orientation Side) const {
    if (Side == Qt::Horizontal)
        return viewMode_ == ModeFixHeight || viewMode_ == ModeOrig;
    return viewMode_ == ModeFixWidth || viewMode_ == ModeOrig;
}

void TPictureDisplay::SetViewMode(int V) {
    if (V < ModeFit || V > ModeOrig || V == viewMode_)
        return;
    viewMode_ = V;
    for (int i = 1; i <= picQty_; ++i)
        FitImage(i);
    scaledIndex_ = 0;
    FitInstrument();
    // The size a picture gave, and the fixed sides, show in an open editor.
    emit PropertiesChanged();
    SyncEditComp();
    emit PlaceChanged();
    update();
}

void TPictureDisplay::SetPicQty(int V) {
    picQty_ = std::clamp(V, 1, MaxPictures);
    SyncEditComp();
}

void TPictureDisplay::SetPicFile(int I, const QString& V) {
    if (I < 1 || I > MaxPictures)
        return;
    picFiles_[Slot(I)] = V;
    LoadPicture(I);
    FitImage(I);
    FitInstrument();
    SyncEditComp();
    emit PlaceChanged();
}

void TPictureDisplay::SetShowDenom(bool V) {
    showDenom_ = V;
    DenomChanged();
    SyncEditComp();
}

void TPictureDisplay::SetShowSource(bool V) {
    showSource_ = V;
    DenomChanged();
    SyncEditComp();
}

void TPictureDisplay::SetFont(const TElementFont& V) {
    font_ = V;
    captionLabel_.setFont(font_.ToQFont());
    captionLabel_.setColor(ToQColor(font_.Color));
    DenomChanged();
    SyncEditComp();
}

QStringList TPictureDisplay::UnreadablePictures() const {
    QStringList names;
    for (int i = 1; i <= picQty_; ++i) {
        const std::size_t s = Slot(i);
        if (!picFiles_[s].isEmpty() && images_[s].isNull())
            names << picFiles_[s];
    }
    return names;
}

QRect TPictureDisplay::DrawRect() const {
    const std::size_t s = Slot(shownIndex_);
    const QImage& image = images_[s];
    if (image.isNull() || shownIndex_ > picQty_)
        return {};
    const QSize control = imageRects_[s].size();
    QSize size = image.size();
    if (viewMode_ == ModeStretch)
        size = control;
    else if (viewMode_ != ModeOrig &&
             (size.width() > control.width() || size.height() > control.height()))
        size = size.scaled(control, Qt::KeepAspectRatio);
    return QRect(panelRect_.topLeft(), size);
}

void TPictureDisplay::PaintFace(QPainter& P) {
    TElement::PaintFace(P);
    P.fillRect(panelRect_, ToQColor(PanelGrey));
    const QRect r = DrawRect();
    if (!r.isEmpty()) {
        const QImage& image = images_[Slot(shownIndex_)];
        P.save();
        P.setClipRect(panelRect_);
        if (r.size() == image.size()) {
            P.drawImage(r.topLeft(), image);
        } else if (static_cast<qint64>(r.width()) * r.height() > MaxCachedPixels) {
            P.setRenderHint(QPainter::SmoothPixmapTransform);
            P.drawImage(r, image);
        } else {
            // Scaled once per size, not on every paint.
            if (scaledIndex_ != shownIndex_ || scaled_.size() != r.size()) {
                scaled_ = QPixmap::fromImage(image.scaled(r.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
                scaledIndex_ = shownIndex_;
            }
            P.drawPixmap(r.topLeft(), scaled_);
        }
        P.restore();
    }
    captionLabel_.Paint(P);
}
