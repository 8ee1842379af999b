#include "SheetTabBar.h"

#include "Pictures.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int ArrowWidth = 21;
constexpr int ArrowHeight = 20;

QColor Col(TColor C) {
    return ToQColor(C);
}

} // namespace

// --- TTab -------------------------------------------------------------------

TTab::TTab(TSheetTabBar* Bar, const QString& Caption) : QWidget(Bar), Bar_(Bar), Caption_(Caption) {}

void TTab::SetCaption(const QString& S) {
    Caption_ = S;
    update();
}

void TTab::SetActive(bool A) {
    if (A == Active_)
        return;
    Active_ = A;
    UpdateMask();
    update();
}

// The selected tab lets the bar show through left of its slant.
void TTab::UpdateMask() {
    if (!Active_) {
        clearMask();
        return;
    }
    const int W = width(), H = height();
    setMask(QRegion(QPolygon({QPoint(0, 0), QPoint(W, 0), QPoint(W, H), QPoint(H, H)})));
}

void TTab::resizeEvent(QResizeEvent*) {
    UpdateMask();
}

void TTab::paintEvent(QPaintEvent*) {
    const int W = width(), H = height();
    QPainter P(this);
    QFont F = font();
    F.setBold(Active_);
    P.setFont(F);
    const int TextW = QFontMetrics(F).horizontalAdvance(Caption_);
    if (Active_) {
        P.fillRect(rect(), Col(Bar_->TabColour()));
        P.setPen(Qt::black);
        const int X = (H / 2 + W - TextW + 3) / 2;
        P.drawText(QRect(X, 0, W - X, H), Qt::AlignLeft | Qt::AlignVCenter, Caption_);
        P.setPen(Col(TSheetTabBar::EdgeColour));
        P.drawLine(0, 0, H, H);
        P.drawLine(0, H - 1, W - 1, H - 1);
        P.drawLine(W - 1, 0, W - 1, H - 1);
        P.setPen(Col(TSheetTabBar::EdgeLightColour));
        P.drawLine(1, 0, H + 1, H);
    } else {
        P.fillRect(rect(), Col(TSheetTabBar::IdleColour));
        P.setPen(Qt::black);
        const int X = (H / 6 + W - TextW) / 2;
        P.drawText(QRect(X, 0, W - X, H), Qt::AlignLeft | Qt::AlignVCenter, Caption_);
        // The corner below the short slant belongs to the bar.
        P.setPen(Qt::NoPen);
        P.setBrush(Col(TSheetTabBar::BarColour));
        P.drawPolygon(QPolygon({QPoint(0, H / 2), QPoint(H / 2, H), QPoint(0, H)}));
        P.setPen(Col(TSheetTabBar::EdgeColour));
        P.drawLine(0, H / 2, H / 2, H);
        P.drawLine(0, H - 1, W - 1, H - 1);
        P.drawLine(W - 1, 0, W - 1, H - 1);
        P.drawLine(0, 0, W - 1, 0);
        P.setPen(Col(TSheetTabBar::EdgeLightColour));
        P.drawLine(1, H / 2, H / 2 + 1, H);
    }
}

void TTab::mousePressEvent(QMouseEvent* E) {
    DownPos_ = E->globalPosition().toPoint();
    DownButton_ = E->button();
    Moved_ = false;
    Bar_->TabPressed();
}

void TTab::mouseMoveEvent(QMouseEvent* E) {
    if (DownButton_ == Qt::NoButton)
        return;
    const QPoint D = E->globalPosition().toPoint() - DownPos_;
    if (std::abs(D.x()) > TSheetTabBar::MoveThreshold || std::abs(D.y()) > TSheetTabBar::MoveThreshold)
        Moved_ = true;
}

void TTab::mouseReleaseEvent(QMouseEvent* E) {
    const Qt::MouseButton Down = std::exchange(DownButton_, Qt::NoButton);
    if (Moved_ || E->button() != Down)
        return;
    Bar_->TabReleased(this, Down, E->globalPosition().toPoint());
}

// --- TTabDummy --------------------------------------------------------------

TTabDummy::TTabDummy(TSheetTabBar* Bar) : QWidget(Bar), Bar_(Bar) {}

void TTabDummy::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), Col(TSheetTabBar::BarColour));
    P.setPen(Col(TSheetTabBar::EdgeColour));
    if (Bar_->FirstVisible() == 0) {
        // Where the strip of tabs begins.
        P.drawLine(0, 0, width() - 1, 0);
    } else {
        P.setBrush(Col(TSheetTabBar::IdleColour));
        P.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void TTabDummy::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
        Bar_->DummyClick();
}

// --- TTabArrow --------------------------------------------------------------

TTabArrow::TTabArrow(QWidget* Owner, bool Left) : QWidget(Owner), Left_(Left) {
    resize(ArrowWidth, ArrowHeight);
}

void TTabArrow::SetActive(bool A) {
    if (A == Active_)
        return;
    Active_ = A;
    update();
}

QString TTabArrow::PictureName() const {
    return QLatin1String(Active_ ? "aktiv_" : "inaktiv_") + QLatin1String(Left_ ? "links" : "rechts");
}

void TTabArrow::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), Col(TSheetTabBar::BarColour));
    P.drawPixmap(0, 0, Picture(PictureName(), size()));
}

void TTabArrow::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
        emit Click();
}

// --- TSheetTabBar -------------------------------------------------------------

TSheetTabBar::TSheetTabBar(QWidget* Owner) : QWidget(Owner) {
    LeftArrow_ = new TTabArrow(this, true);
    Dummy_ = new TTabDummy(this);
    auto* First = new TTab(this, QStringLiteral("Blatt 1"));
    First->setGeometry(30, 0, 150, height());
    First->SetActive(true);
    Tabs_.push_back(First);
    RightArrow_ = new TTabArrow(this, false);
    connect(LeftArrow_, &TTabArrow::Click, this, &TSheetTabBar::ScrollLeft);
    connect(RightArrow_, &TTabArrow::Click, this, &TSheetTabBar::ScrollRight);

    RenameEdit_ = new QLineEdit(this);
    RenameEdit_->hide();
    RenameEdit_->installEventFilter(this);
    connect(RenameEdit_, &QLineEdit::returnPressed, this, [this] { FinishRename(true); });

    Menu_ = new QMenu(this);
    Menu_->addAction(QStringLiteral("Neues Blatt"), this, &TSheetTabBar::MenuNew);
    Menu_->addAction(QStringLiteral("Blatt Löschen"), this, &TSheetTabBar::MenuDelete);
    Menu_->addSeparator();
    Menu_->addAction(QStringLiteral("Nach Links"), this, &TSheetTabBar::MenuLeft);
    Menu_->addAction(QStringLiteral("Nach Rechts"), this, &TSheetTabBar::MenuRight);
    Menu_->addSeparator();
    Menu_->addAction(QStringLiteral("Umbenennen"), this, &TSheetTabBar::MenuRename);
    connect(this, &TSheetTabBar::ContextMenuRequested, Menu_, [this](int, QPoint Pos) { Menu_->popup(Pos); });

    Arrange();
}

TTab* TSheetTabBar::Tab(int I) const {
    return I >= 0 && I < TabCount() ? Tabs_[I] : nullptr;
}

QString TSheetTabBar::GetCaption(int I) const {
    const TTab* T = Tab(I);
    return T ? T->Caption() : QStringLiteral("-");
}

void TSheetTabBar::SetCaption(int I, const QString& Text) {
    if (TTab* T = Tab(I)) {
        T->SetCaption(Text);
        Arrange();
    }
}

void TSheetTabBar::SetTabColour(TColor C) {
    if (C == TabColour_)
        return;
    TabColour_ = C;
    Tabs_[ActiveIndex_]->update();
}

int TSheetTabBar::BaseWidth(int I) const {
    QFont F = font();
    F.setBold(true);
    const int W = QFontMetrics(F).horizontalAdvance(Tabs_[I]->Caption()) + height() / 2 + 6;
    return std::clamp(W, MinTabWidth, MaxTabWidth);
}

int TSheetTabBar::TabWidth(int I) const {
    if (!Tab(I))
        return 0;
    return BaseWidth(I) + (I == ActiveIndex_ ? Overlap() : 0);
}

// Whether tabs From..To fit between the arrows. The selected tab counts
// without its overlap, which lies over its neighbour.
bool TSheetTabBar::Fits(int From, int To, bool ScrollingLeft) const {
    int Sum = LeftArrow_->width() + Dummy_->width() + RightArrow_->width() - (ScrollingLeft ? 10 : 0);
    for (int I = From; I <= To; ++I)
        Sum += BaseWidth(I);
    return Sum <= width();
}

// The smallest index from which the tabs up to To fit; To itself when not
// even that one fits, so that scrolling always moves.
int TSheetTabBar::FirstFitting(int To, bool ScrollingLeft) const {
    int J = To;
    while (J > 0 && Fits(J - 1, To, ScrollingLeft))
        --J;
    return J;
}

void TSheetTabBar::Arrange() {
    const int N = TabCount();
    const int H = height();
    LeftArrow_->setGeometry(0, 0, ArrowWidth, ArrowHeight);
    Dummy_->setGeometry(ArrowWidth, 0, Overlap() + 10, H);
    RightArrow_->setGeometry(width() - ArrowWidth, 0, ArrowWidth, ArrowHeight);
    FirstVisible_ = std::clamp(FirstVisible_, 0, N - 1);

    for (int I = 0; I < FirstVisible_; ++I)
        Tabs_[I]->hide();
    int X = LeftArrow_->width() + Dummy_->width();
    const int Limit = width() - RightArrow_->width() + 10;
    LastVisible_ = N - 1;
    int I = FirstVisible_;
    for (; I < N; ++I) {
        TTab* T = Tabs_[I];
        const int Left = I == ActiveIndex_ ? X - Overlap() : X;
        T->setGeometry(Left, 0, TabWidth(I), H);
        T->show();
        X = T->geometry().right() + 1;
        if (X > Limit) {
            // Shown, partly under the right arrow, but not counted as shown.
            LastVisible_ = std::max(I - 1, FirstVisible_);
            break;
        }
    }
    for (int J = I + 1; J < N; ++J)
        Tabs_[J]->hide();

    LeftArrow_->SetActive(FirstVisible_ > 0);
    RightArrow_->SetActive(LastVisible_ != N - 1);
    Tabs_[ActiveIndex_]->raise();
    RightArrow_->raise();
    if (RenameEdit_->isVisible())
        RenameEdit_->raise();
    Dummy_->update();
}

void TSheetTabBar::SelectTab(int I) {
    if (I == ActiveIndex_ || I < 0 || I >= TabCount())
        return;
    PrevActive_ = ActiveIndex_;
    ActiveIndex_ = I;
    // Held back from painting so the swap of overlaps shows at once.
    const bool Updates = updatesEnabled();
    setUpdatesEnabled(false);
    Tabs_[PrevActive_]->SetActive(false);
    Tabs_[I]->SetActive(true);
    Arrange();
    if (I > LastVisible_) {
        FirstVisible_ = FirstFitting(I, true);
        Arrange();
    }
    setUpdatesEnabled(Updates);
    emit Change();
}

void TSheetTabBar::AddTab() {
    auto* T = new TTab(this, QStringLiteral("Blatt %1").arg(TabCount() + 1));
    Tabs_.push_back(T);
    emit New();
    Arrange();
}

void TSheetTabBar::DropTab(int I) {
    TTab* T = Tabs_[I];
    Tabs_.erase(Tabs_.begin() + I);
    if (T == Renaming_)
        FinishRename(false);
    // Later: the tab may be the one whose mouse handler led here.
    T->hide();
    T->deleteLater();
}

void TSheetTabBar::Reset() {
    FinishRename(false);
    while (TabCount() > 1)
        DropTab(TabCount() - 1);
    Tabs_[0]->SetCaption(QStringLiteral("Blatt 1"));
    Tabs_[0]->SetActive(true);
    ActiveIndex_ = 0;
    PrevActive_ = 0;
    FirstVisible_ = 0;
    Arrange();
}

void TSheetTabBar::MenuNew() {
    AddTab();
}

void TSheetTabBar::MenuDelete() {
    const int B = RightClickedTab;
    if (TabCount() == 1 || !Tab(B))
        return;
    if (B != ActiveIndex_) {
        if (B < ActiveIndex_)
            --ActiveIndex_;
    } else if (B > 0) {
        SelectTab(B - 1);
    } else {
        SelectTab(1);
        ActiveIndex_ = 0; // the former tab 1 moves down
    }
    DropTab(B);
    PrevActive_ = std::min(PrevActive_, TabCount() - 1);
    Arrange();
    emit Delete(B);
}

void TSheetTabBar::Swap(int A, int B) {
    std::swap(Tabs_[A], Tabs_[B]);
    for (int* Index : {&ActiveIndex_, &PrevActive_}) {
        if (*Index == A)
            *Index = B;
        else if (*Index == B)
            *Index = A;
    }
    Arrange();
    emit Exchange(std::min(A, B), std::max(A, B));
}

void TSheetTabBar::MenuLeft() {
    const int A = RightClickedTab;
    if (TabCount() > 1 && A > 0 && A < TabCount())
        Swap(A, A - 1);
}

void TSheetTabBar::MenuRight() {
    const int A = RightClickedTab;
    if (A >= 0 && A < TabCount() - 1)
        Swap(A, A + 1);
}

void TSheetTabBar::MenuRename() {
    TTab* T = Tab(RightClickedTab);
    if (!T)
        return;
    FinishRename(true);
    Renaming_ = T;
    RenameEdit_->setGeometry(T->geometry());
    RenameEdit_->setText(T->Caption());
    RenameEdit_->selectAll();
    RenameEdit_->show();
    RenameEdit_->raise();
    RenameEdit_->setFocus();
}

void TSheetTabBar::FinishRename(bool Apply) {
    // Cleared before hiding: hiding takes the focus, which lands here again.
    const QPointer<TTab> T = std::exchange(Renaming_, nullptr);
    RenameEdit_->hide();
    if (T && Apply) {
        T->SetCaption(RenameEdit_->text());
        Arrange();
    }
}

bool TSheetTabBar::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == RenameEdit_ && E->type() == QEvent::FocusOut && Renaming_)
        FinishRename(true);
    return QWidget::eventFilter(Watched, E);
}

void TSheetTabBar::TabPressed() {
    FinishRename(true);
}

void TSheetTabBar::TabReleased(TTab* T, Qt::MouseButton Button, QPoint GlobalPos) {
    const auto It = std::find(Tabs_.begin(), Tabs_.end(), T);
    if (It == Tabs_.end())
        return;
    const int I = static_cast<int>(It - Tabs_.begin());
    if (Button == Qt::LeftButton) {
        SelectTab(I);
    } else if (Button == Qt::RightButton) {
        RightClickedTab = I;
        emit ContextMenuRequested(I, GlobalPos);
    }
}

void TSheetTabBar::ScrollRight() {
    const int N = TabCount();
    if (LastVisible_ >= N - 1)
        return;
    const int K = LastVisible_ + 1;
    FirstVisible_ = Fits(K, N - 1, false) ? FirstFitting(N - 1, false) : K;
    Arrange();
}

void TSheetTabBar::ScrollLeft() {
    if (FirstVisible_ == 0)
        return;
    FirstVisible_ = FirstFitting(FirstVisible_ - 1, true);
    Arrange();
}

void TSheetTabBar::DummyClick() {
    if (FirstVisible_ == 0)
        return;
    const int I = FirstVisible_ - 1;
    FirstVisible_ = I;
    Arrange();
    SelectTab(I);
}

void TSheetTabBar::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), Col(BarColour));
}

void TSheetTabBar::resizeEvent(QResizeEvent*) {
    Arrange();
    if (Renaming_)
        RenameEdit_->setGeometry(Renaming_->geometry());
}
