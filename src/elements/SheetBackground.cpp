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

TBackgroundEvents& BackgroundEvents() {
    static TBackgroundEvents events;
    return events;
}

namespace {

constexpr int MaxSize = 9000;
// As for the picture display: larger files are no sensible background.
constexpr qint64 MaxPictureBytes = 128LL * 1024 * 1024;

QSize ScreenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1920, 1080);
}

// Nearest integer with halves to the even neighbour.
int RoundEven(double V) { return static_cast<int>(std::nearbyint(V)); }

} // namespace

TSheetBackground::TSheetBackground() {
    const QSize screen = ScreenSize();
    PicWidth = screen.width();
    PicHeight = screen.height();
}

void TSheetBackground::LoadPicture() {
    Picture = QImage();
    if (PicFile.isEmpty())
        return;
    // Stored names are relative to the project when they lie in its folder.
    QByteArray data;
    QString reason;
    if (!ReadRegularFile(MakeAbsolute(PicFile, ProjectFolder()), data, reason, MaxPictureBytes))
        return;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    Picture = reader.read(); // stays null when anything goes wrong
}

void TSheetBackground::ResizePicture() {
    if (Picture.isNull() || Picture.height() == 0)
        return;
    const double r = static_cast<double>(Picture.width()) / Picture.height();
    switch (PicMode) {
    case ModeStretch:
        ResWidth = PicWidth;
        ResHeight = PicHeight;
        break;
    case ModeFixWidth:
        ResWidth = PicWidth;
        ResHeight = RoundEven(PicWidth / r);
        break;
    case ModeFixHeight:
        ResWidth = RoundEven(PicHeight * r);
        ResHeight = PicHeight;
        break;
    default:
        ResWidth = Picture.width();
        ResHeight = Picture.height();
        break;
    }
    if (ResWidth <= 0 || ResHeight <= 0) {
        ScaledImage = QPixmap();
        return;
    }
    ScaledImage = QPixmap::fromImage(Picture.scaled(ResWidth, ResHeight, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation));
}

void TSheetBackground::ResetBackground() {
    PicMode = ModeFixWidth;
    PicFile.clear();
    Picture = QImage();
    ScaledImage = QPixmap();
    BckColor = DefaultBckColor;
    EditColor = DefaultEditColor;
    const QSize screen = ScreenSize();
    PicWidth = screen.width();
    PicHeight = screen.height();
    emit BackgroundEvents().TabColourWanted(EditColor);
    Repaint();
}

void TSheetBackground::Paint(QPainter& P, const QRect& Area, TColor Colour) const {
    P.fillRect(Area, ToQColor(Colour));
    if (ScaledImage.isNull())
        return;
    const int w = std::min(ScaledImage.width(), Area.right() + 1);
    const int h = std::min(ScaledImage.height(), Area.bottom() + 1);
    if (w > 0 && h > 0)
        P.drawPixmap(QPoint(0, 0), ScaledImage, QRect(0, 0, w, h));
}

void TSheetBackground::Repaint() {
    emit Changed();
}

void TSheetBackground::SetBckColor(TColor V) {
    BckColor = V;
    Repaint();
}

void TSheetBackground::SetEditColor(TColor V) {
    EditColor = V;
    Repaint();
    emit BackgroundEvents().CurrentTabColourWanted();
}

void TSheetBackground::SetPicMode(int V) {
    if (V < ModeStretch || V > ModeOrig || V == PicMode)
        return;
    PicMode = V;
    ResizePicture();
    Repaint();
}

void TSheetBackground::SetPicFile(const QString& V) {
    PicFile = V;
    LoadPicture();
    ResizePicture();
    Repaint();
}

void TSheetBackground::SetPicWidth(int V) {
    if (V > MaxSize)
        return;
    PicWidth = V;
    ResizePicture();
    Repaint();
}

void TSheetBackground::SetPicHeight(int V) {
    if (V > MaxSize)
        return;
    PicHeight = V;
    ResizePicture();
    Repaint();
}

bool TSheetBackground::SideFixed(Qt::Orientation Side) const {
    if (Side == Qt::Horizontal)
        return PicMode == ModeFixHeight || PicMode == ModeOrig;
    return PicMode == ModeFixWidth || PicMode == ModeOrig;
}

int TSheetBackground::GetListWidth() const {
    return SideFixed(Qt::Horizontal) ? ResWidth : PicWidth;
}

int TSheetBackground::GetListHeight() const {
    return SideFixed(Qt::Vertical) ? ResHeight : PicHeight;
}

TPropertyList TSheetBackground::Properties() {
    using S = TSheetBackground;
    // Saved with its sheet: the sheet's record includes these entries.
    TPropertyList P({}, {});
    P.Title(QStringLiteral("Blatthintergrund"));
    P.Line();
    P.Color({"bckColor", 4}, QStringLiteral("Ausführen"),
            Bind<TColor>(&S::GetBckColor, &S::SetBckColor));
    P.Color({"editColor", 4}, QStringLiteral("Bearbeiten"),
            Bind<TColor>(&S::GetEditColor, &S::SetEditColor));
    P.Line();
    P.Choice({"picMode", 2}, QStringLiteral("Bildmodus"),
             {QStringLiteral("Strecken"), QStringLiteral("Feste Breite"),
              QStringLiteral("Feste Höhe"), QStringLiteral("Originalgröße")},
             {"stretch", "fixWidth", "fixHeight", "orig"},
             Bind<int>(&S::GetPicMode, &S::SetPicMode));
    // The size shown is the picture's on a side the mode fixes, which then
    // takes no input; the file keeps the size that was typed.
    P.IntPairRow(QStringLiteral("Abmaße"), QStringLiteral("Breite"), QStringLiteral("Höhe"),
                 Bind<int>(&S::GetListWidth, &S::SetPicWidth),
                 Bind<int>(&S::GetListHeight, &S::SetPicHeight))
        .Finish = [](TPropertyRow* Row) {
        static_cast<TIntPair*>(Row)->ReadOnlyFor = FixedSidesReadOnly<S>();
    };
    P.StoredInt({"picWidth", 3}, Bind<int>(&S::GetPicWidth, &S::SetPicWidth));
    P.StoredInt({"picHeight", 3}, Bind<int>(&S::GetPicHeight, &S::SetPicHeight));
    P.Picture({"picFile", 1}, QStringLiteral("Bilddatei"),
              Bind<QString>(&S::GetPicFile, &S::SetPicFile));
    P.Line();
    P.Description(80, QStringLiteral("Hintergrundfarben und Hintergrundbild.\n"
                                     "Die Einstellungen beziehen sich nur auf das aktuelle "
                                     "Blatt. Weitere Blätter werden getrennt eingestellt."));
    P.Line();
    return P;
}
