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
class TPictureDisplay : public TElement {
    Q_OBJECT
public:
    explicit TPictureDisplay(QWidget* Owner);

    static constexpr int KindNumber = 11;
    static constexpr int MaxPictures = 10;
    enum : int { ModeFit = 0, ModeStretch, ModeFixWidth, ModeFixHeight, ModeOrig };
    // Larger pictures are refused rather than decoded: 25 megapixels are
    // 100 MB in memory already.
    static constexpr qint64 MaxPixels = 25'000'000;
    static constexpr int MaxAllocationMB = 128;
    static constexpr qint64 MaxFileBytes = 128LL * 1024 * 1024;

    static TPropertyList Properties();

    // Selects the picture for the value; stays marked so every refresh
    // tick looks again.
    void UpdateDisplay() override;
    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;
    void SetInitValue(double V) override;

    void LoadPicture(int I);
    void FitImage(int I);
    void FitInstrument();
    void ShowPicture(int I);
    void HidePicture();

    int GetViewMode() const { return viewMode_; }
    void SetViewMode(int V);
    // Whether the view mode fixes the width (Horizontal) or the height.
    bool SideFixed(Qt::Orientation Side) const;
    int GetPicQty() const { return picQty_; }
    int PicQty() const { return picQty_; }
    void SetPicQty(int V);
    // Picture files 1..10.
    const QString& PicFile(int I) const { return picFiles_[Slot(I)]; }
    void SetPicFile(int I, const QString& V);
    bool GetShowDenom() const { return showDenom_; }
    void SetShowDenom(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    TElementFont GetFont() const { return font_; }
    void SetFont(const TElementFont& V);

    // The picture at Path, or an empty image when it cannot be read, is
    // no PNG, BMP or JPEG, or is too large.
    static QImage ReadPicture(const QString& Path);
    // The index a value selects among Qty pictures; 0 hides.
    static int PictureIndex(double Value, int Qty);

    // For tests, tools and --check.
    int ShownIndex() const { return shownIndex_; }
    const QImage& Picture(int I) const { return images_.at(Slot(I)); }
    // The image control of picture I in the display area's coordinates.
    QRect ImageRect(int I) const { return imageRects_.at(Slot(I)); }
    QRect PanelRect() const { return panelRect_; }
    // Where and how large the shown picture is drawn, element coordinates.
    QRect DrawRect() const;
    const TTextLabel& CaptionLabel() const { return captionLabel_; }
    // Picture files in use that could not be read.
    QStringList UnreadablePictures() const;

protected:
    void PaintFace(QPainter& P) override;

private:
    static std::size_t Slot(int I) { return static_cast<std::size_t>(std::clamp(I, 1, MaxPictures) - 1); }

    std::array<QImage, MaxPictures> images_;
    std::array<QRect, MaxPictures> imageRects_;
    std::array<QString, MaxPictures> picFiles_;
    int shownIndex_ = 1;
    int picQty_ = 1;
    int viewMode_ = ModeFixWidth;
    bool showSource_ = false;
    bool showDenom_ = false;
    TElementFont font_;
    TTextLabel captionLabel_;
    QRect panelRect_;
    // The shown picture brought to its drawn size.
    mutable QPixmap scaled_;
    mutable int scaledIndex_ = 0;
};
