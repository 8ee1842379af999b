#pragma once

#include "PropertyList.h"
#include "Color.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;
class TIntPair;
class TFileRecord;

// What the backgrounds tell the sheet tab bar (the workspace connects it).
class TBackgroundEvents : public QObject {
    Q_OBJECT
signals:
    // The tab bar should take this colour (the current sheet's edit colour).
    void TabColourWanted(TColor Colour);
    // An edit colour changed: the tab bar should take the current sheet's.
    void CurrentTabColourWanted();
};
TBackgroundEvents& BackgroundEvents();

// A sheet's background: a colour for run mode, one for edit mode, and an
// optional picture drawn unscaled at the top-left corner after it was
// brought to the wanted size. Its sheet repaints on Changed.
class TSheetBackground : public QObject {
    Q_OBJECT
public:
    TSheetBackground();

    enum : int { ModeStretch = 0, ModeFixWidth = 1, ModeFixHeight = 2, ModeOrig = 3 };
    static constexpr TColor DefaultBckColor = 0xE9DCD1;
    static constexpr TColor DefaultEditColor = 0xD2EAEC;

    QImage Picture;
    QPixmap ScaledImage;
    int ResWidth = 0;
    int ResHeight = 0;
    TColor BckColor = DefaultBckColor;
    TColor EditColor = DefaultEditColor;
    QString PicFile;
    int PicWidth;
    int PicHeight;
    int PicMode = ModeFixWidth;

    void LoadPicture();
    void ResizePicture();
    void ResetBackground();
    // Fills Area with Colour (the run colour by default) and draws the
    // scaled picture cut at the area's right and bottom edges.
    void Paint(QPainter& P, const QRect& Area, TColor Colour) const;
    void Paint(QPainter& P, const QRect& Area) const { Paint(P, Area, BckColor); }

    // Accessors of the listing and the file record.
    TColor GetBckColor() const { return BckColor; }
    void SetBckColor(TColor V);
    TColor GetEditColor() const { return EditColor; }
    void SetEditColor(TColor V);
    int GetPicMode() const { return PicMode; }
    void SetPicMode(int V);
    QString GetPicFile() const { return PicFile; }
    void SetPicFile(const QString& V);
    int GetPicWidth() const { return PicWidth; }
    void SetPicWidth(int V);
    int GetPicHeight() const { return PicHeight; }
    void SetPicHeight(int V);
    // The listing's size pair shows the size that results from the mode.
    int GetListWidth() const;
    int GetListHeight() const;

    // Whether the mode fixes the width (Horizontal) or the height.
    bool SideFixed(Qt::Orientation Side) const;

    static TPropertyList Properties();


signals:
    // Colours, picture or size changed: the sheet shows it anew.
    void Changed();

private:
    void Repaint();
};
