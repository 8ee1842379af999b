#include "PageTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

TPageTab::TPageTab(TPageTabBar* Bar, int Index) : QWidget(Bar), Bar_(Bar), Index_(Index) {}

void TPageTab::SetActive(bool A) {
    Active_ = A;
    update();
}

void TPageTab::DrawImages(int Width, int Height) {
    const QColor Line = ToQColor(TPageTabBar::LineColour);
    Width = std::max(Width, 1);
    Height = std::max(Height, 1);

    // Inactive: outlined, shaded from light grey at the top to darker below.
    Inactive_ = QPixmap(Width, Height);
    Inactive_.fill(Qt::white);
    {
        QPainter P(&Inactive_);
        P.setPen(Line);
        P.drawRect(0, 0, Width - 1, Height - 1);
        const auto Row = [&](int Y, int Grey) {
            P.setPen(QColor(Grey, Grey, Grey));
            P.drawLine(1, Y, Width - 2, Y);
        };
        for (int Y = 2; Y <= std::min(10, Height - 2); ++Y)
            Row(Y, 245 - 3 * (Y - 2));
        for (int Y = 11; Y <= Height - 2; ++Y)
            Row(Y, Height > 13 ? 220 + ((Y - 11) * -15) / (Height - 13) : 220);
        P.setFont(font());
        P.setPen(palette().color(QPalette::WindowText));
        P.drawText(QRect(0, 0, Width, Height), Qt::AlignCenter, Caption_);
    }

    // Active: no bottom line, so it runs into the page below.
    const int W = Width + 4, H = Height + 4;
    ActiveImg_ = QPixmap(W, H);
    ActiveImg_.fill(Qt::white);
    {
        QPainter P(&ActiveImg_);
        P.setPen(Line);
        P.drawLine(0, 0, 0, H - 1);
        P.drawLine(0, 0, W - 1, 0);
        P.drawLine(W - 1, 0, W - 1, H - 1);
        P.setFont(font());
        P.setPen(palette().color(QPalette::WindowText));
        P.drawText(QRect(0, 0, W, H), Qt::AlignCenter, Caption_);
    }
    update();
}

void TPageTab::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.drawPixmap(0, 0, Active_ ? ActiveImg_ : Inactive_);
}

void TPageTab::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
        Bar_->SelectTab(Index_);
}

TPageTabBar::TPageTabBar(QWidget* Owner, int TabCount) : QWidget(Owner) {
    TabCount = std::max(TabCount, 0);
    Captions.resize(TabCount);
    Widths.assign(TabCount, 100);
    Positions_.assign(TabCount, 0);
    for (int I = 0; I < TabCount; ++I)
        Tabs_.push_back(new TPageTab(this, I));
    DrawBackground();
}

TPageTab* TPageTabBar::Tab(int I) const {
    return I >= 0 && I < TabCount() ? Tabs_[I] : nullptr;
}

void TPageTabBar::SetColor(TColor C) {
    Color_ = C;
    DrawBackground();
}

void TPageTabBar::DrawBackground() {
    Background_ = QPixmap(std::max(width(), 1), std::max(height(), 1));
    Background_.fill(ToQColor(Color_));
    QPainter P(&Background_);
    P.setPen(ToQColor(LineColour));
    P.drawLine(0, Background_.height() - 1, Background_.width() - 1, Background_.height() - 1);
    P.end();
    update();
}

void TPageTabBar::Arrange() {
    Arranged_ = true;
    DrawBackground();
    const int N = TabCount();
    Captions.resize(N);
    Widths.resize(N, 0);
    for (int I = 0; I < N; ++I)
        Positions_[I] = I == 0 ? 2 : Positions_[I - 1] + Widths[I - 1] + 1;
    for (int I = 0; I < N; ++I) {
        TPageTab* T = Tabs_[I];
        T->SetCaption(Captions[I]);
        T->DrawImages(Widths[I], height() - 4);
        PlaceTab(I);
    }
}

// Inactive tabs sit 4 pixels lower; the active one stands 2 pixels wider on
// each side and reaches the top.
void TPageTabBar::PlaceTab(int I) {
    TPageTab* T = Tabs_[I];
    const bool A = I == ActiveIndex_;
    // The creator may still be filling Widths.
    const int W = I < static_cast<int>(Widths.size()) ? Widths[I] : 0;
    T->SetActive(A);
    if (A) {
        T->setGeometry(Positions_[I] - 2, 0, W + 4, height());
        T->raise();
    } else {
        T->setGeometry(Positions_[I], 4, W, height() - 4);
    }
}

void TPageTabBar::SelectTab(int I) {
    if (I == ActiveIndex_ || I < 0 || I >= TabCount())
        return;
    const int Old = ActiveIndex_;
    ActiveIndex_ = I;
    PlaceTab(Old);
    PlaceTab(I);
    emit Change();
}

void TPageTabBar::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.drawPixmap(0, 0, Background_);
}

void TPageTabBar::resizeEvent(QResizeEvent* E) {
    if (Arranged_ && E->size().height() != E->oldSize().height())
        Arrange(); // the tab images depend on the height
    else
        DrawBackground();
}
