/*
 * Holds a sheet's two background colours and its picture, paints them, and declares the settings
 * for the editor and the project file. A setter stores its value, reloads or rescales the picture
 * where the value affects it, and ends in changed(), on which the sheet repaints. loadPicture()
 * has to run before resizePicture(), because the second derives the scaled pixmap and the
 * resulting size from the image the first one read. Painting then uses only the pixmap.
 */
#include "SheetBackground.h"

#include "FilePaths.h"
#include "PropertyRow.h"
#include "NumberRows.h"
#include "RegularFile.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

// Upper limit for a typed picture width or height; a larger value is ignored and the old one
// stays.
constexpr int maxSize = 9000;
// As for the picture display: larger files are no sensible background.
constexpr qint64 maxPictureBytes = 128LL * 1024 * 1024;

QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // There may be no primary screen, so a fixed size stands in for it.
    return s ? s->size() : QSize(1920, 1080);
}

// Nearest integer with halves to the even neighbour.
int roundEven(double V) { return static_cast<int>(std::nearbyint(V)); }

} // namespace

SheetBackground::SheetBackground(std::shared_ptr<const ProjectState> state)
    : state_(std::move(state)) {
    // The default mode keeps picWidth and derives the height, so a new background makes its
    // picture as wide as the screen.
    const QSize screen = screenSize();
    picWidth = screen.width();
    picHeight = screen.height();
}

void SheetBackground::loadPicture() {
    // Emptied first, so every early return below leaves a null image and not the previous file's.
    picture = QImage();
    if (picFile.isEmpty())
        return;
    // Stored names are relative to the project when they lie in its folder.
    QByteArray data;
    QString reason;
    if (!readRegularFile(makeAbsolute(picFile, state_->folder), data, reason, maxPictureBytes))
        return;
    // The buffer reads data in place, so data has to outlive the reader.
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so the side ratio in resizePicture() is that of
    // the upright picture.
    reader.setAutoTransform(true);
    picture = reader.read(); // stays null when anything goes wrong
}

void SheetBackground::resizePicture() {
    if (picture.isNull() || picture.height() == 0)
        return;
    // Width over height. A 400 x 200 picture gives 2: with a fixed width of 1000 it becomes 500
    // high, with a fixed height of 300 it becomes 600 wide.
    const double r = static_cast<double>(picture.width()) / picture.height();
    switch (picMode) {
    case ModeStretch:
        resWidth = picWidth;
        resHeight = picHeight;
        break;
    case ModeFixWidth:
        resWidth = picWidth;
        resHeight = roundEven(picWidth / r);
        break;
    case ModeFixHeight:
        resWidth = roundEven(picHeight * r);
        resHeight = picHeight;
        break;
    default:
        resWidth = picture.width();
        resHeight = picture.height();
        break;
    }
    // The setters have no lower limit, and a very flat picture can round to nothing: 3000 x 1 at
    // width 1000 gives a height of 0.33, so 0. An empty pixmap makes paint() show the colour
    // alone.
    if (resWidth <= 0 || resHeight <= 0) {
        scaledImage = QPixmap();
        return;
    }
    scaledImage = QPixmap::fromImage(picture.scaled(resWidth, resHeight, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation));
}

// Sets the fields directly and not through the setters, which would each rescale or repaint; one
// redraw at the end covers them all.
void SheetBackground::resetBackground() {
    picMode = ModeFixWidth;
    picFile.clear();
    picture = QImage();
    scaledImage = QPixmap();
    bckColor = defaultBckColor;
    editColor = defaultEditColor;
    const QSize screen = screenSize();
    picWidth = screen.width();
    picHeight = screen.height();
    emit tabColourWanted(editColor);
    redraw();
}

void SheetBackground::paint(QPainter& P, const QRect& area, Color colour) const {
    P.fillRect(area, toQColor(colour));
    if (scaledImage.isNull())
        return;
    // QRect::right() is the last column inside, hence the + 1: an area from 0 to 799 allows 800
    // pixels. The picture starts at the painter's origin, wherever the area begins.
    const int w = std::min(scaledImage.width(), area.right() + 1);
    const int h = std::min(scaledImage.height(), area.bottom() + 1);
    if (w > 0 && h > 0)
        P.drawPixmap(QPoint(0, 0), scaledImage, QRect(0, 0, w, h));
}

void SheetBackground::redraw() {
    emit changed();
}

void SheetBackground::setBckColor(Color V) {
    bckColor = V;
    redraw();
}

void SheetBackground::setEditColor(Color V) {
    editColor = V;
    redraw();
    emit editColorChanged();
}

void SheetBackground::setPicMode(int V) {
    // An unknown mode is dropped, and choosing the current one again costs no rescaling.
    if (V < ModeStretch || V > ModeOrig || V == picMode)
        return;
    picMode = V;
    resizePicture();
    redraw();
}

void SheetBackground::setPicFile(const QString& V) {
    picFile = V;
    loadPicture();
    resizePicture();
    redraw();
}

void SheetBackground::setPicWidth(int V) {
    // Only the upper limit is checked here; resizePicture() deals with zero and negative sizes.
    if (V > maxSize)
        return;
    picWidth = V;
    resizePicture();
    redraw();
}

void SheetBackground::setPicHeight(int V) {
    if (V > maxSize)
        return;
    picHeight = V;
    resizePicture();
    redraw();
}

bool SheetBackground::sideFixed(Qt::Orientation side) const {
    // A side counts as fixed when the picture determines it: the width follows from the picture if
    // the height is the one set, or if the original size is kept. Stretching fixes neither side.
    if (side == Qt::Horizontal)
        return picMode == ModeFixHeight || picMode == ModeOrig;
    return picMode == ModeFixWidth || picMode == ModeOrig;
}

int SheetBackground::getListWidth() const {
    // With a 400 x 200 picture, fixed width and picWidth 1000, the listing shows 1000 and 500,
    // while picHeight keeps what was typed.
    return sideFixed(Qt::Horizontal) ? resWidth : picWidth;
}

int SheetBackground::getListHeight() const {
    return sideFixed(Qt::Vertical) ? resHeight : picHeight;
}

PropertyList SheetBackground::properties() {
    using S = SheetBackground;
    // Saved with its sheet: the sheet's record includes these entries.
    PropertyList P({}, {});
    P.title(tr("Blatthintergrund"));
    P.line();
    // The ranks give the file the order picFile, picMode, picWidth, picHeight, bckColor,
    // editColor, although the editor lists the colours first.
    P.color({"bckColor", 4}, tr("Ausführen"), bind<Color>(&S::getBckColor, &S::setBckColor));
    P.color({"editColor", 4}, tr("Bearbeiten"), bind<Color>(&S::getEditColor, &S::setEditColor));
    P.line();
    P.choice({"picMode", 2}, tr("Bildmodus"),
             {tr("Strecken"), tr("Feste Breite"), tr("Feste Höhe"), tr("Originalgröße")},
             {"stretch", "fixWidth", "fixHeight", "orig"},
             bind<int>(&S::getPicMode, &S::setPicMode));
    // The size shown is the picture's on a side the mode fixes, which then
    // takes no input; the file keeps the size that was typed.
    P.intPairRow(tr("Abmaße"), tr("Breite"), tr("Höhe"),
                 bind<int>(&S::getListWidth, &S::setPicWidth),
                 bind<int>(&S::getListHeight, &S::setPicHeight))
        .finish = [](PropertyRow* row) {
        // The cast depends on intPairRow() making an IntPair; another row kind there would need a
        // change here too.
        static_cast<IntPair*>(row)->readOnlyFor = fixedSidesReadOnly<S>();
    };
    P.storedInt({"picWidth", 3}, bind<int>(&S::getPicWidth, &S::setPicWidth));
    P.storedInt({"picHeight", 3}, bind<int>(&S::getPicHeight, &S::setPicHeight));
    P.picture({"picFile", 1}, tr("Bilddatei"), bind<QString>(&S::getPicFile, &S::setPicFile));
    P.line();
    P.description(80, tr("Hintergrundfarben und Hintergrundbild.\n"
                         "Die Einstellungen beziehen sich nur auf das aktuelle "
                         "Blatt. Weitere Blätter werden getrennt eingestellt."));
    P.line();
    return P;
}
