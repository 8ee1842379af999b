#pragma once

#include "Element.h"
#include "ElementFont.h"
#include "TextLabel.h"

#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <array>


// Shows one of up to ten pictures (PNG, BMP, JPEG), chosen by its formula's
// value: 1 picture 1, 2 picture 2, values in between rounded up; 0 or less
// hides the instrument while the panel runs. With an empty input the
// initial value picks a fixed picture.
class PictureDisplay : public Element {
    Q_OBJECT
public:
    std::vector<const TextLabel*> paintedTexts() const override { return {&captionLabel_}; }
    explicit PictureDisplay(QWidget* owner);

    static constexpr int kindNumber = 11;
    static constexpr int maxPictures = 10;
    enum : int { ModeFit = 0, ModeStretch, ModeFixWidth, ModeFixHeight, ModeOrig };
    // Larger pictures are refused rather than decoded: 25 megapixels are
    // 100 MB in memory already.
    static constexpr qint64 maxPixels = 25'000'000;
    static constexpr int maxAllocationMB = 128;
    static constexpr qint64 maxFileBytes = 128LL * 1024 * 1024;

    static PropertyList properties();

    // Selects the picture for the value; stays marked so every refresh
    // tick looks again.
    void updateDisplay() override;
    // No picture: a missing value would select the last one.
    void showNoValue() override;
    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;
    void setInitValue(double V) override;

    void loadPicture(int I);
    void fitImage(int I);
    void fitInstrument();
    void showPicture(int I);
    void hidePicture();

    int getViewMode() const { return viewMode_; }
    void setViewMode(int V);
    // Whether the view mode fixes the width (Horizontal) or the height.
    bool sideFixed(Qt::Orientation side) const;
    int getPicQty() const { return picQty_; }
    int picQty() const { return picQty_; }
    void setPicQty(int V);
    // Picture files 1..10.
    const QString& picFile(int I) const { return picFiles_[slot(I)]; }
    void setPicFile(int I, const QString& V);
    bool getShowDenom() const { return showDenom_; }
    void setShowDenom(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    ElementFont elementFont() const { return font_; }
    void setElementFont(const ElementFont& V);

    // The picture at Path, or an empty image when it cannot be read, is
    // no PNG, BMP or JPEG, or is too large.
    static QImage readPicture(const QString& path);
    // The index a value selects among Qty pictures; 0 hides.
    static int pictureIndex(double value, int qty);

    // For tests, tools and --check.
    int shownIndex() const { return shownIndex_; }
    const QImage& picture(int I) const { return images_.at(slot(I)); }
    // The image control of picture I in the display area's coordinates.
    QRect imageRect(int I) const { return imageRects_.at(slot(I)); }
    QRect panelRect() const { return panelRect_; }
    // Where and how large the shown picture is drawn, element coordinates.
    QRect drawRect() const;
    const TextLabel& captionLabel() const { return captionLabel_; }
    // Picture files in use that could not be read.
    QStringList unreadablePictures() const;

protected:
    void paintFace(QPainter& P) override;

private:
    static std::size_t slot(int I) { return static_cast<std::size_t>(std::clamp(I, 1, maxPictures) - 1); }

    std::array<QImage, maxPictures> images_;
    std::array<QRect, maxPictures> imageRects_;
    std::array<QString, maxPictures> picFiles_;
    int shownIndex_ = 1;
    int picQty_ = 1;
    int viewMode_ = ModeFixWidth;
    bool showSource_ = false;
    bool showDenom_ = false;
    ElementFont font_;
    TextLabel captionLabel_;
    QRect panelRect_;
    // The shown picture brought to its drawn size.
    mutable QPixmap scaled_;
    mutable int scaledIndex_ = 0;
};
