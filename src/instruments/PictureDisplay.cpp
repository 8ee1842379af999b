/*
 * Shows one of up to ten pictures, picked by the element's value. updateDisplay turns the value
 * into an index: 0 hides the element, any other goes to showPicture. setPicFile reads a file into
 * its slot; fitImage then derives that picture's rectangle from the display area, while
 * fitInstrument works the other way and sizes the element after the picture in the modes that ask
 * for it. paintFace draws what drawRect returns and keeps one scaled copy, which is dropped by
 * setting scaledIndex_ to 0.
 */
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

constexpr Color panelGrey = 0x808080;
constexpr Color captionGreen = 0x00FF00;

// Nearest integer with halves to the even neighbour; a thin picture can ask
// for sizes beyond int, which no instrument takes anyway.
int roundEven(double V) {
    // The test is negated so that NaN is caught as well, since it fails every comparison; it comes
    // back as 1'000'000'000. Converting such values to int directly would be undefined. In the
    // normal range 2.5 gives 2 and 3.5 gives 4.
    if (!(std::fabs(V) < 1e9))
        return V < 0 ? -1'000'000'000 : 1'000'000'000;
    return static_cast<int>(std::nearbyint(V));
}

// Scaled copies up to this size are kept for painting; larger ones are
// scaled while painting rather than held in memory.
constexpr qint64 maxCachedPixels = 4'000'000;

double ratio(const QImage& image) {
    // The cast makes this a floating-point division: 300 by 200 gives 1.5, not 1. Callers rule out
    // a null image first, so the height is not 0.
    return static_cast<double>(image.width()) / image.height();
}

} // namespace

PictureDisplay::PictureDisplay(QWidget* owner)
    : Element(owner), captionLabel_(this, Qt::AlignLeft | Qt::AlignTop) {
    kind = kindNumber;
    typeName = QStringLiteral("PXPicture");
    sourceKind = SourceFormula;
    cycleRefresh = true;
    hideInRun = false;
    wantsStream = false;
    font_.color = captionGreen;
    captionLabel_.setFont(font_.toQFont());
    captionLabel_.setColor(toQColor(font_.color));
    resize(200, 200);
    // The base's version is named on purpose: this class's own also selects a picture and syncs
    // the editor, which is too early before panelResize has set the display area.
    Element::setInitValue(1.0);
    panelResize();
}

namespace {

using Self = PictureDisplay;

Accessor<QString> picFileAcc(int I) {
    return bindAt<QString>(&Self::picFile, &Self::setPicFile, I);
}
// Picture file I is used by displays of at least I pictures.
InUse picFileInUse(int I) {
    return [I](const QObject* obj) { return I <= static_cast<const Self*>(obj)->picQty(); };
}

} // namespace

PropertyList PictureDisplay::properties() {
    using namespace ElementProps;
    PropertyList P = kindProperties<Self>("PXPICTURE");
    P.title(tr("Bildanzeige"));
    P.line();
    name(P, {"showDenom", 3}, ElementAcc::showDenom<Self>());
    input(P, {"showSource", 4}, ElementAcc::showSource<Self>());
    P.line();
    P.choice({"viewMode", 5}, tr("Bildmodus"),
             {tr("Einpassen"), tr("Strecken"), tr("Feste Breite"), tr("Feste Höhe"),
              tr("Originalgröße")},
             {"fit", "stretch", "fixWidth", "fixHeight", "orig"},
             bind<int>(&Self::getViewMode, &Self::setViewMode));
    P.line();
    // A fixed side follows the picture.
    placement(P).finish = [](PropertyRow* row) {
        static_cast<IntPair*>(row)->readOnlyFor = fixedSidesReadOnly<Self>();
    };
    P.line();
    P.integer("picQty", tr("Anzahl Bilder"), bind<int>(&Self::getPicQty, &Self::setPicQty));
    declareArray(
        maxPictures,
        [&](int I) -> Item& {
            return P.picture("picFile" + std::to_string(I), tr("Bilddatei (=%1)").arg(I),
                             picFileAcc(I));
        },
        picFileInUse);
    P.line();
    P.real("init", tr("Anfangswert"), ElementAcc::initValue());
    P.line();
    ElementProps::font<Self>(P);
    frame(P);
    P.line();
    P.description(220, tr("Bildanzeige für PNG-, BMP- und JPG-Dateien. Bis zu 10 Bilder "
                          "können geladen werden; jedes wird über seinen Index (1;2;3...) "
                          "über den Eingang angewählt. Ein Eingangswert von 0 blendet die "
                          "Anzeige aus, ein Wert von 1 zeigt Bild 1 usw.. Zwischenwerte "
                          "werden aufgerundet. Auch für ein festes Bild geeignet: der "
                          "Eingang bleibt dann leer, der Anfangswert wählt das Bild."));
    P.line();
    return P;
}

// Every failure returns a null image, which the other methods take as "no picture" and
// unreadablePictures reports. A JPEG cut off in its scan has no end marker, so that search gives
// -1, which is less than the scan's position, and the file is refused.
QImage PictureDisplay::readPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    QByteArray data;
    QString reason;
    if (!readRegularFile(path, data, reason, maxFileBytes))
        return {};
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The format comes from the bytes, so a wrong file suffix does no harm.
    reader.setDecideFormatFromContent(true);
    // Pictures stored sideways are turned by their orientation tag. size() below still gives the
    // unturned sides, but their product is the same.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(maxAllocationMB);
    const QByteArray format = reader.format();
    if (format != "png" && format != "bmp" && format != "jpeg")
        return {};
    // The decoder draws a cut-off JPEG as far as it goes; a whole one ends
    // its last scan with an end marker (scan data never holds one).
    if (format == "jpeg" && data.lastIndexOf("\xFF\xD9") < data.lastIndexOf("\xFF\xDA"))
        return {};
    // The header tells the size; a huge picture is refused before decoding.
    const QSize size = reader.size();
    // The cast comes before the multiplication: 60000 by 60000 is 3.6 billion and would overflow
    // an int.
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > maxPixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

int PictureDisplay::pictureIndex(double value, int qty) { return valueIndex(value, qty); }

void PictureDisplay::updateDisplay() {
    const int index = pictureIndex(value(), picQty_);
    if (index == 0) {
        hidePicture();
        return;
    }
    // The picture is switched and fitted before the element is made visible again, so the previous
    // one does not come up first.
    showPicture(index);
    if (hideInRun) {
        hideInRun = false;
        applyVisibility();
    }
}

void PictureDisplay::setInitValue(double V) {
    Element::setInitValue(V);
    updateDisplay();
    syncEditComp();
}

void PictureDisplay::showNoValue() {
    // Every tick selects again from the value: the one that selects none.
    Element::setValue(0.0);
    hidePicture();
}

void PictureDisplay::denomChanged() {
    QString s;
    // With name "U" and source "#5" the caption reads "U=#5", with the source alone "=#5".
    if (showDenom_ && showSource_)
        s = denom + QLatin1Char('=') + source;
    else if (showDenom_)
        s = denom;
    else if (showSource_)
        s = QLatin1Char('=') + source;
    captionLabel_.setText(s);
    const QFontMetrics m = captionLabel_.fontMetrics();
    captionLabel_.setGeometry(panelRect_.x() + 4, panelRect_.y() + 2, m.horizontalAdvance(s),
                              m.height());
}

void PictureDisplay::panelResize() {
    const int f = frameWidth;
    // This has to come first, as the caption and fitImage both work from panelRect_. A frame wider
    // than half the element gives an empty area instead of a negative one.
    panelRect_ = QRect(f, f, std::max(width() - 2 * f, 0), std::max(height() - 2 * f, 0));
    denomChanged(); // the caption moves with the display area
    fitImage(shownIndex_);
    fitInstrument();
    // The size a picture gave, and the fixed sides, show in an open editor.
    emit propertiesChanged();
    syncEditComp();
    emit placeChanged();
    update();
}

void PictureDisplay::loadPicture(int I) {
    if (I < 1 || I > maxPictures)
        return;
    const std::size_t s = slot(I);
    // A relative path is resolved against the project folder. The rectangle is then emptied, so a
    // call of fitImage has to follow before the picture can be scaled to the area.
    images_[s] = readPicture(makeAbsolute(picFiles_[s], projectFolder()));
    imageRects_[s] = QRect();
    // The scaled copy still shows the old file. If the new picture were drawn at the same size,
    // paintFace would find index and size unchanged and go on using it.
    if (scaledIndex_ == I)
        scaledIndex_ = 0;
    update();
}

void PictureDisplay::fitImage(int I) {
    if (I < 1 || I > maxPictures || I > picQty_)
        return;
    const std::size_t s = slot(I);
    const QImage& image = images_[s];
    if (image.isNull())
        return;
    const int dw = panelRect_.width();
    const int dh = panelRect_.height();
    QRect r(0, 0, dw, dh);
    if (viewMode_ == ModeFit) {
        // The control covers the whole area; what lies beyond is cut off.
        const double imageRatio = ratio(image);
        // In an area of 200 by 100 (ratio 2) a picture of ratio 3 gets a rectangle of 300 by 100,
        // and a square one 200 by 200: one side matches and the other reaches beyond.
        const double area = static_cast<double>(dw) / dh; // dh 0: infinite
        if (imageRatio > area)
            r.setSize(QSize(roundEven(dh * imageRatio), dh));
        else
            r.setSize(QSize(dw, roundEven(dw / imageRatio)));
    }
    // An unchanged rectangle keeps the scaled copy, so repeated calls cost no new scaling.
    if (r != imageRects_[s]) {
        imageRects_[s] = r;
        if (scaledIndex_ == I)
            scaledIndex_ = 0;
        update();
    }
}

// Sizes the element after the picture on show. Each setter is called just when the size differs,
// so a further call at the size reached changes nothing.
void PictureDisplay::fitInstrument() {
    const QImage& image = images_[slot(shownIndex_)];
    if (image.isNull() || shownIndex_ > picQty_)
        return;
    const int f = frameWidth;
    const double imageRatio = ratio(image);
    switch (viewMode_) {
    case ModeFixWidth: {
        // The frame is taken off before the ratio is applied and added again after: width 200,
        // frame 2 and a 300 by 150 picture give 196 / 2 + 4 = 102.
        const int h = 2 * f + roundEven((width() - 2 * f) / imageRatio);
        if (h != height())
            setSizeH(h);
        break;
    }
    case ModeFixHeight: {
        // The same picture at height 200 gives 2 * 196 + 4 = 396.
        const int w = 2 * f + roundEven(imageRatio * (height() - 2 * f));
        if (w != width())
            setSizeW(w);
        break;
    }
    case ModeOrig:
        if (image.width() + 2 * f != width())
            setSizeW(image.width() + 2 * f);
        if (image.height() + 2 * f != height())
            setSizeH(image.height() + 2 * f);
        break;
    default:
        break;
    }
}

void PictureDisplay::showPicture(int I) {
    if (I == shownIndex_)
        return;
    // The index is set before the fitting, because fitInstrument reads it. The limit is
    // maxPictures, not picQty_; fitInstrument and drawRect check against the quantity themselves.
    shownIndex_ = std::clamp(I, 1, maxPictures);
    // The area may have changed while this picture was not on show.
    fitImage(shownIndex_);
    fitInstrument();
    updateArea();
}

void PictureDisplay::hidePicture() {
    if (hideInRun)
        return;
    hideInRun = true;
    // In edit mode picture 1 stands in, so there is something to see while the value selects none.
    if (inEditMode())
        showPicture(1);
    applyVisibility();
}

// Tells which side follows the picture, not which one the user holds: in ModeFixWidth the width is
// the user's and the height is derived, so the vertical side is the fixed one.
bool PictureDisplay::sideFixed(Qt::Orientation side) const {
    if (side == Qt::Horizontal)
        return viewMode_ == ModeFixHeight || viewMode_ == ModeOrig;
    return viewMode_ == ModeFixWidth || viewMode_ == ModeOrig;
}

void PictureDisplay::setViewMode(int V) {
    // A mode out of range is ignored rather than clamped, and setting the current mode again does
    // nothing.
    if (V < ModeFit || V > ModeOrig || V == viewMode_)
        return;
    viewMode_ = V;
    for (int i = 1; i <= picQty_; ++i)
        fitImage(i);
    // fitImage drops the scaled copy just when a rectangle changes; a new mode may draw
    // differently within the same rectangle.
    scaledIndex_ = 0;
    fitInstrument();
    // The size a picture gave, and the fixed sides, show in an open editor.
    emit propertiesChanged();
    syncEditComp();
    emit placeChanged();
    update();
}

void PictureDisplay::setPicQty(int V) {
    // Lowering the quantity leaves files and images in their slots, so raising it again needs no
    // reloading.
    picQty_ = std::clamp(V, 1, maxPictures);
    syncEditComp();
}

void PictureDisplay::setPicFile(int I, const QString& V) {
    if (I < 1 || I > maxPictures)
        return;
    picFiles_[slot(I)] = V;
    // Loading comes before fitting, which needs the new image's ratio. fitInstrument goes by the
    // picture on show, which need not be picture I.
    loadPicture(I);
    fitImage(I);
    fitInstrument();
    syncEditComp();
    emit placeChanged();
}

void PictureDisplay::setShowDenom(bool V) {
    showDenom_ = V;
    denomChanged();
    syncEditComp();
}

void PictureDisplay::setShowSource(bool V) {
    showSource_ = V;
    denomChanged();
    syncEditComp();
}

void PictureDisplay::setElementFont(const ElementFont& V) {
    font_ = V;
    captionLabel_.setFont(font_.toQFont());
    captionLabel_.setColor(toQColor(font_.color));
    denomChanged();
    syncEditComp();
}

QStringList PictureDisplay::unreadablePictures() const {
    QStringList names;
    for (int i = 1; i <= picQty_; ++i) {
        const std::size_t s = slot(i);
        // A slot without a file name is merely unused and is not reported.
        if (!picFiles_[s].isEmpty() && images_[s].isNull())
            names << picFiles_[s];
    }
    return names;
}

QRect PictureDisplay::drawRect() const {
    const std::size_t s = slot(shownIndex_);
    const QImage& image = images_[s];
    if (image.isNull() || shownIndex_ > picQty_)
        return {};
    // Outside stretch mode a picture is shrunk but not enlarged: in a rectangle of 196 by 98, one
    // of 800 by 400 is drawn at 196 by 98, while one of 100 by 50 keeps its size. It sits at the
    // area's top left corner.
    const QSize control = imageRects_[s].size();
    QSize size = image.size();
    if (viewMode_ == ModeStretch)
        size = control;
    else if (viewMode_ != ModeOrig &&
             (size.width() > control.width() || size.height() > control.height()))
        size = size.scaled(control, Qt::KeepAspectRatio);
    return QRect(panelRect_.topLeft(), size);
}

void PictureDisplay::paintFace(QPainter& P) {
    Element::paintFace(P);
    P.fillRect(panelRect_, toQColor(panelGrey));
    const QRect r = drawRect();
    if (!r.isEmpty()) {
        const QImage& image = images_[slot(shownIndex_)];
        // The clip cuts off what reaches beyond the area, as in fit mode. Saving and restoring
        // keeps the clip and the render hint from affecting the caption painted afterwards.
        P.save();
        P.setClipRect(panelRect_);
        if (r.size() == image.size()) {
            P.drawImage(r.topLeft(), image);
        } else if (static_cast<qint64>(r.width()) * r.height() > maxCachedPixels) {
            // 2500 by 2000 is 5 million pixels, above the limit, so such a picture is scaled again
            // at each paint.
            P.setRenderHint(QPainter::SmoothPixmapTransform);
            P.drawImage(r, image);
        } else {
            // Scaled once per size, not on every paint.
            if (scaledIndex_ != shownIndex_ || scaled_.size() != r.size()) {
                // drawRect has already settled the proportions, so the copy takes exactly that
                // size. Keeping the aspect ratio here could end a pixel short, and the size check
                // above would then rescale at every paint.
                scaled_ = QPixmap::fromImage(image.scaled(r.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
                scaledIndex_ = shownIndex_;
            }
            P.drawPixmap(r.topLeft(), scaled_);
        }
        P.restore();
    }
    captionLabel_.paint(P);
}
