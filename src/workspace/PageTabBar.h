#pragma once

#include "Color.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

class TPageTabBar;

// One tab of the page bar. It only shows one of its two images; the bar
// decides bounds and which image.
class TPageTab : public QWidget {
    Q_OBJECT
public:
    TPageTab(TPageTabBar* Bar, int Index);

    int Index() const { return Index_; }
    bool Active() const { return Active_; }
    void SetActive(bool A);
    QString Caption() const { return Caption_; }
    void SetCaption(const QString& S) { Caption_ = S; }
    // Inactive: tab size. Active: 4 pixels wider and taller.
    void DrawImages(int Width, int Height);
    const QPixmap& InactiveImage() const { return Inactive_; }
    const QPixmap& ActiveImage() const { return ActiveImg_; }

protected:
    void paintEvent(QPaintEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    TPageTabBar* Bar_;
    int Index_;
    bool Active_ = false;
    QString Caption_;
    QPixmap Inactive_;
    QPixmap ActiveImg_;
};

// The page bar across the top of the main window. The number of tabs is
// fixed at creation; the creator fills Captions and Widths, then Arranges.
class TPageTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr TColor LineColour = 0x8F8F8F;

    TPageTabBar(QWidget* Owner, int TabCount);

    std::vector<QString> Captions;
    std::vector<int> Widths;

    int TabCount() const { return static_cast<int>(Tabs_.size()); }
    TPageTab* Tab(int I) const;
    const std::vector<int>& Positions() const { return Positions_; }
    int ActiveIndex() const { return ActiveIndex_; }
    TColor Color() const { return Color_; }
    void SetColor(TColor C);

    void Arrange();
    void SelectTab(int I);
    const QPixmap& Background() const { return Background_; }

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;

private:
    void DrawBackground();
    void PlaceTab(int I);

    std::vector<TPageTab*> Tabs_;
    std::vector<int> Positions_;
    int ActiveIndex_ = 0;
    TColor Color_ = clSilver;
    QPixmap Background_;
    bool Arranged_ = false;
};
