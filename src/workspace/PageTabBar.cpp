/*
 * Shows a row of tabs, each with two images drawn in advance, and lets a click choose the active
 * one. The creator fills captions and widths and then calls arrange(), which works out the
 * positions, draws the images and places the tabs. A click goes from PageTab to the bar's
 * selectTab(), which moves just the old and the new tab and emits change(). ActiveIndex_ decides
 * in placeTab() which image and bounds a tab gets.
 */
#include "PageTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

PageTab::PageTab(PageTabBar* bar, int index) : QWidget(bar), Bar_(bar), Index_(index) {}

void PageTab::setActive(bool A) {
    Active_ = A;
    update();
}

void PageTab::drawImages(int width, int height) {
    const QColor line = toQColor(PageTabBar::lineColour);
    // A very low bar passes zero or a negative height; a pixmap of that size would be null and
    // could not be painted on.
    width = std::max(width, 1);
    height = std::max(height, 1);

    // Inactive: outlined, shaded from light grey at the top to darker below.
    Inactive_ = QPixmap(width, height);
    Inactive_.fill(Qt::white);
    {
        QPainter P(&Inactive_);
        P.setPen(line);
        P.drawRect(0, 0, width - 1, height - 1);
        const auto row = [&](int Y, int grey) {
            P.setPen(QColor(grey, grey, grey));
            P.drawLine(1, Y, width - 2, Y);
        };
        // Grey falls by 3 a row, from 245 in row 2 to 221 in row 10.
        for (int Y = 2; Y <= std::min(10, height - 2); ++Y)
            row(Y, 245 - 3 * (Y - 2));
        // The rest fades from 220 to 205 in the last row inside the outline: with height 24, row
        // 11 gets 220 and row 22 gets 220 - 165 / 11 = 205. At height 13 only row 11 is left, and
        // the test avoids dividing by zero.
        for (int Y = 11; Y <= height - 2; ++Y)
            row(Y, height > 13 ? 220 + ((Y - 11) * -15) / (height - 13) : 220);
        P.setFont(font());
        P.setPen(palette().color(QPalette::WindowText));
        P.drawText(QRect(0, 0, width, height), Qt::AlignCenter, Caption_);
    }

    // Active: no bottom line, so it runs into the page below.
    const int W = width + 4, H = height + 4;
    ActiveImg_ = QPixmap(W, H);
    ActiveImg_.fill(Qt::white);
    {
        QPainter P(&ActiveImg_);
        P.setPen(line);
        P.drawLine(0, 0, 0, H - 1);
        P.drawLine(0, 0, W - 1, 0);
        P.drawLine(W - 1, 0, W - 1, H - 1);
        P.setFont(font());
        P.setPen(palette().color(QPalette::WindowText));
        P.drawText(QRect(0, 0, W, H), Qt::AlignCenter, Caption_);
    }
    update();
}

void PageTab::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.drawPixmap(0, 0, Active_ ? ActiveImg_ : Inactive_);
}

void PageTab::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
        Bar_->selectTab(Index_);
}

PageTabBar::PageTabBar(QWidget* owner, int tabCount) : QWidget(owner) {
    tabCount = std::max(tabCount, 0);
    captions.resize(tabCount);
    widths.assign(tabCount, 100);
    Positions_.assign(tabCount, 0);
    // The tabs are children of the bar, so Qt deletes them with it.
    for (int I = 0; I < tabCount; ++I)
        Tabs_.push_back(new PageTab(this, I));
    drawBackground();
}

PageTab* PageTabBar::tab(int I) const {
    return I >= 0 && I < tabCount() ? Tabs_[I] : nullptr;
}

void PageTabBar::setColor(Color C) {
    Color_ = C;
    drawBackground();
}

void PageTabBar::drawBackground() {
    Background_ = QPixmap(std::max(width(), 1), std::max(height(), 1));
    Background_.fill(toQColor(Color_));
    QPainter P(&Background_);
    P.setPen(toQColor(lineColour));
    // The active tab covers its stretch of this line, and its image has no bottom line of its own,
    // which opens it to the page.
    P.drawLine(0, Background_.height() - 1, Background_.width() - 1, Background_.height() - 1);
    P.end();
    update();
}

void PageTabBar::arrange() {
    Arranged_ = true;
    drawBackground();
    const int N = tabCount();
    // Both lists are public and may have been resized, so they are brought back to one entry per
    // tab; a missing width counts as 0.
    captions.resize(N);
    widths.resize(N, 0);
    // Tabs start at 2 with a gap of 1: widths 100 and 80 put the first three at 2, 103 and 184.
    for (int I = 0; I < N; ++I)
        Positions_[I] = I == 0 ? 2 : Positions_[I - 1] + widths[I - 1] + 1;
    for (int I = 0; I < N; ++I) {
        PageTab* T = Tabs_[I];
        T->setCaption(captions[I]);
        T->drawImages(widths[I], height() - 4);
        placeTab(I);
    }
}

// Inactive tabs sit 4 pixels lower; the active one stands 2 pixels wider on
// each side and reaches the top.
void PageTabBar::placeTab(int I) {
    PageTab* T = Tabs_[I];
    const bool A = I == ActiveIndex_;
    // The creator may still be filling Widths.
    const int W = I < static_cast<int>(widths.size()) ? widths[I] : 0;
    T->setActive(A);
    if (A) {
        T->setGeometry(Positions_[I] - 2, 0, W + 4, height());
        // The wider active tab overlaps each neighbour by one pixel and must lie on top.
        T->raise();
    } else {
        T->setGeometry(Positions_[I], 4, W, height() - 4);
    }
}

void PageTabBar::selectTab(int I) {
    if (I == ActiveIndex_ || I < 0 || I >= tabCount())
        return;
    const int old = ActiveIndex_;
    // Set before placing, because placeTab() compares against it. The signal follows once both
    // tabs are in place.
    ActiveIndex_ = I;
    placeTab(old);
    placeTab(I);
    emit change();
}

void PageTabBar::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.drawPixmap(0, 0, Background_);
}

// A new width alone needs just the background, as positions count from the left. Before the first
// arrange() the captions and widths may not be filled yet.
void PageTabBar::resizeEvent(QResizeEvent* E) {
    if (Arranged_ && E->size().height() != E->oldSize().height())
        arrange(); // the tab images depend on the height
    else
        drawBackground();
}
