#pragma once

#include "PropertyList.h"
#include "Color.h"
#include "ProjectState.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class IntPair;
class FileRecord;

// A sheet's background: a colour for run mode, one for edit mode, and an
// optional picture drawn unscaled at the top-left corner after it was
// brought to the wanted size. Its sheet repaints on Changed.
class SheetBackground : public QObject {
    Q_OBJECT
public:
    explicit SheetBackground(std::shared_ptr<const ProjectState> state);

    enum : int { ModeStretch = 0, ModeFixWidth = 1, ModeFixHeight = 2, ModeOrig = 3 };
    static constexpr Color defaultBckColor = 0xE9DCD1;
    static constexpr Color defaultEditColor = 0xD2EAEC;

    QImage picture;
    QPixmap scaledImage;
    int resWidth = 0;
    int resHeight = 0;
    Color bckColor = defaultBckColor;
    Color editColor = defaultEditColor;
    QString picFile;
    int picWidth;
    int picHeight;
    int picMode = ModeFixWidth;

    void loadPicture();
    void resizePicture();
    void resetBackground();
    // Fills Area with Colour (the run colour by default) and draws the
    // scaled picture cut at the area's right and bottom edges.
    void paint(QPainter& P, const QRect& area, Color colour) const;
    void paint(QPainter& P, const QRect& area) const { paint(P, area, bckColor); }

    // Accessors of the listing and the file record.
    Color getBckColor() const { return bckColor; }
    void setBckColor(Color V);
    Color getEditColor() const { return editColor; }
    void setEditColor(Color V);
    int getPicMode() const { return picMode; }
    void setPicMode(int V);
    QString getPicFile() const { return picFile; }
    void setPicFile(const QString& V);
    int getPicWidth() const { return picWidth; }
    void setPicWidth(int V);
    int getPicHeight() const { return picHeight; }
    void setPicHeight(int V);
    // The listing's size pair shows the size that results from the mode.
    int getListWidth() const;
    int getListHeight() const;

    // Whether the mode fixes the width (Horizontal) or the height.
    bool sideFixed(Qt::Orientation side) const;

    static PropertyList properties();

signals:
    // Colours, picture or size changed: the sheet shows it anew.
    void changed();
    // Reset: the sheet tab bar should take this colour.
    void tabColourWanted(Color colour);
    // The edit colour changed: the tab bar should take the current sheet's.
    void editColorChanged();

private:
    void redraw();

    std::shared_ptr<const ProjectState> state_;
};
