#pragma once

#include "Color.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

class PageTabBar;

// One tab of the page bar. It only shows one of its two images; the bar
// decides bounds and which image.
class PageTab : public QWidget {
    Q_OBJECT
public:
    PageTab(PageTabBar* bar, int index);

    int index() const { return Index_; }
    bool active() const { return Active_; }
    void setActive(bool A);
    QString caption() const { return Caption_; }
    void setCaption(const QString& S) { Caption_ = S; }
    // Inactive: tab size. Active: 4 pixels wider and taller.
    void drawImages(int width, int height);
    const QPixmap& inactiveImage() const { return Inactive_; }
    const QPixmap& activeImage() const { return ActiveImg_; }

protected:
    void paintEvent(QPaintEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    PageTabBar* Bar_;
    int Index_;
    bool Active_ = false;
    QString Caption_;
    QPixmap Inactive_;
    QPixmap ActiveImg_;
};

// The page bar across the top of the main window. The number of tabs is
// fixed at creation; the creator fills Captions and Widths, then Arranges.
class PageTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr Color lineColour = 0x8F8F8F;

    PageTabBar(QWidget* owner, int tabCount);

    std::vector<QString> captions;
    std::vector<int> widths;

    int tabCount() const { return static_cast<int>(Tabs_.size()); }
    PageTab* tab(int I) const;
    const std::vector<int>& positions() const { return Positions_; }
    int activeIndex() const { return ActiveIndex_; }
    Color color() const { return Color_; }
    void setColor(Color C);

    void arrange();
    void selectTab(int I);
    const QPixmap& background() const { return Background_; }

signals:
    void change();

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;

private:
    void drawBackground();
    void placeTab(int I);

    std::vector<PageTab*> Tabs_;
    std::vector<int> Positions_;
    int ActiveIndex_ = 0;
    Color Color_ = clSilver;
    QPixmap Background_;
    bool Arranged_ = false;
};
