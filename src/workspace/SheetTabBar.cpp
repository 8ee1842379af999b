/*
 * Draws a row of slanted tabs between two scroll arrows and turns mouse input into selecting,
 * scrolling, renaming and menu actions. A tab recognises a click by itself and hands it to the
 * bar, which updates its indices, lays the row out again in arrange and reports through signals.
 * The layout works from Tabs_, ActiveIndex_ and FirstVisible_ and derives LastVisible_, so code
 * that changes a caption or an index has to call arrange afterwards. At least one tab has to
 * exist.
 */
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

constexpr int arrowWidth = 21;
constexpr int arrowHeight = 20;

QColor col(Color C) {
    return toQColor(C);
}

} // namespace

// --- Tab -------------------------------------------------------------------

Tab::Tab(SheetTabBar* bar, const QString& caption) : QWidget(bar), Bar_(bar), Caption_(caption) {}

void Tab::setCaption(const QString& S) {
    Caption_ = S;
    update();
}

void Tab::setActive(bool A) {
    if (A == Active_)
        return;
    Active_ = A;
    // The mask depends on Active_, so it follows the new value.
    updateMask();
    update();
}

// The selected tab lets the bar show through left of its slant.
void Tab::updateMask() {
    if (!Active_) {
        clearMask();
        return;
    }
    const int W = width(), H = height();
    // Cuts off the triangle below the line from (0, 0) to (H, H). Clicks there miss this tab as
    // well and reach what lies beneath, usually the left neighbour.
    setMask(QRegion(QPolygon({QPoint(0, 0), QPoint(W, 0), QPoint(W, H), QPoint(H, H)})));
}

void Tab::resizeEvent(QResizeEvent*) {
    updateMask();
}

void Tab::paintEvent(QPaintEvent*) {
    const int W = width(), H = height();
    QPainter P(this);
    QFont F = font();
    F.setBold(Active_);
    P.setFont(F);
    const int textW = QFontMetrics(F).horizontalAdvance(Caption_);
    if (Active_) {
        P.fillRect(rect(), col(Bar_->tabColour()));
        P.setPen(Qt::black);
        // Centres the text between the middle of the slant and the right edge: H 20, W 100 and a
        // text of 40 give 73 / 2 = 36.
        const int X = (H / 2 + W - textW + 3) / 2;
        P.drawText(QRect(X, 0, W - X, H), Qt::AlignLeft | Qt::AlignVCenter, Caption_);
        P.setPen(col(SheetTabBar::edgeColour));
        P.drawLine(0, 0, H, H);
        P.drawLine(0, H - 1, W - 1, H - 1);
        P.drawLine(W - 1, 0, W - 1, H - 1);
        P.setPen(col(SheetTabBar::edgeLightColour));
        P.drawLine(1, 0, H + 1, H);
    } else {
        P.fillRect(rect(), col(SheetTabBar::idleColour));
        P.setPen(Qt::black);
        const int X = (H / 6 + W - textW) / 2;
        P.drawText(QRect(X, 0, W - X, H), Qt::AlignLeft | Qt::AlignVCenter, Caption_);
        // The corner below the short slant belongs to the bar.
        P.setPen(Qt::NoPen);
        P.setBrush(col(SheetTabBar::barColour));
        P.drawPolygon(QPolygon({QPoint(0, H / 2), QPoint(H / 2, H), QPoint(0, H)}));
        P.setPen(col(SheetTabBar::edgeColour));
        P.drawLine(0, H / 2, H / 2, H);
        P.drawLine(0, H - 1, W - 1, H - 1);
        P.drawLine(W - 1, 0, W - 1, H - 1);
        P.drawLine(0, 0, W - 1, 0);
        P.setPen(col(SheetTabBar::edgeLightColour));
        P.drawLine(1, H / 2, H / 2 + 1, H);
    }
}

void Tab::mousePressEvent(QMouseEvent* E) {
    // Global, because ending a rename in tabPressed can lay the bar out again and shift this tab
    // under the pointer.
    DownPos_ = E->globalPosition().toPoint();
    DownButton_ = E->button();
    Moved_ = false;
    Bar_->tabPressed();
}

void Tab::mouseMoveEvent(QMouseEvent* E) {
    if (DownButton_ == Qt::NoButton)
        return;
    const QPoint D = E->globalPosition().toPoint() - DownPos_;
    // Ten pixels still count as a click, eleven do not. Moved_ stays set until the next press,
    // even when the pointer comes back.
    if (std::abs(D.x()) > SheetTabBar::moveThreshold || std::abs(D.y()) > SheetTabBar::moveThreshold)
        Moved_ = true;
}

void Tab::mouseReleaseEvent(QMouseEvent* E) {
    // Forgetting the button here means that with two buttons down only the first release can
    // count, and only if it belongs to the button pressed last.
    const Qt::MouseButton Down = std::exchange(DownButton_, Qt::NoButton);
    if (Moved_ || E->button() != Down)
        return;
    Bar_->tabReleased(this, Down, E->globalPosition().toPoint());
}

// --- TabDummy --------------------------------------------------------------

TabDummy::TabDummy(SheetTabBar* bar) : QWidget(bar), Bar_(bar) {}

void TabDummy::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), col(SheetTabBar::barColour));
    P.setPen(col(SheetTabBar::edgeColour));
    if (Bar_->firstVisible() == 0) {
        // Where the strip of tabs begins.
        P.drawLine(0, 0, width() - 1, 0);
    } else {
        P.setBrush(col(SheetTabBar::idleColour));
        P.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void TabDummy::mouseReleaseEvent(QMouseEvent* E) {
    // The pressed widget keeps the mouse, so a release outside it arrives here too and must not
    // count.
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
        Bar_->dummyClick();
}

// --- TabArrow --------------------------------------------------------------

TabArrow::TabArrow(QWidget* owner, bool left) : QWidget(owner), Left_(left) {
    resize(arrowWidth, arrowHeight);
}

void TabArrow::setActive(bool A) {
    if (A == Active_)
        return;
    Active_ = A;
    update();
}

// The result has to match a name picture() knows; any other gives a null pixmap and an empty
// arrow.
QString TabArrow::pictureName() const {
    return QLatin1String(Active_ ? "aktiv_" : "inaktiv_") + QLatin1String(Left_ ? "links" : "rechts");
}

void TabArrow::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), col(SheetTabBar::barColour));
    P.drawPixmap(0, 0, picture(pictureName(), size()));
}

void TabArrow::mouseReleaseEvent(QMouseEvent* E) {
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint()))
        emit click();
}

// --- SheetTabBar -------------------------------------------------------------

SheetTabBar::SheetTabBar(QWidget* owner) : QWidget(owner) {
    LeftArrow_ = new TabArrow(this, true);
    Dummy_ = new TabDummy(this);
    auto* first = new Tab(this, tr("Blatt %1").arg(1));
    first->setGeometry(30, 0, 150, height());
    first->setActive(true);
    // With this tab in place, Tabs_[ActiveIndex_] is valid from the start.
    Tabs_.push_back(first);
    RightArrow_ = new TabArrow(this, false);
    connect(LeftArrow_, &TabArrow::click, this, &SheetTabBar::scrollLeft);
    connect(RightArrow_, &TabArrow::click, this, &SheetTabBar::scrollRight);

    RenameEdit_ = new QLineEdit(this);
    RenameEdit_->hide();
    // The filter commits the new name when the edit loses the focus.
    RenameEdit_->installEventFilter(this);
    connect(RenameEdit_, &QLineEdit::returnPressed, this, [this] { finishRename(true); });

    Menu_ = new QMenu(this);
    Menu_->addAction(tr("Neues Blatt"), this, &SheetTabBar::menuNew);
    Menu_->addAction(tr("Blatt löschen"), this, &SheetTabBar::menuDelete);
    Menu_->addSeparator();
    Menu_->addAction(tr("Nach links"), this, &SheetTabBar::menuLeft);
    Menu_->addAction(tr("Nach rechts"), this, &SheetTabBar::menuRight);
    Menu_->addSeparator();
    Menu_->addAction(tr("Umbenennen"), this, &SheetTabBar::menuRename);
    connect(this, &SheetTabBar::contextMenuRequested, Menu_, [this](int, QPoint pos) { Menu_->popup(pos); });

    // Last, because arrange touches the arrows, the strip, the tabs and the edit.
    arrange();
}

Tab* SheetTabBar::tab(int I) const {
    return I >= 0 && I < tabCount() ? Tabs_[I] : nullptr;
}

QString SheetTabBar::getCaption(int I) const {
    const Tab* T = tab(I);
    return T ? T->caption() : QStringLiteral("-");
}

void SheetTabBar::setCaption(int I, const QString& text) {
    if (Tab* T = tab(I)) {
        T->setCaption(text);
        arrange();
    }
}

void SheetTabBar::setTabColour(Color C) {
    if (C == TabColour_)
        return;
    TabColour_ = C;
    // Only the selected tab is painted in this colour.
    Tabs_[ActiveIndex_]->update();
}

// Measured in bold whether selected or not, so selecting a tab leaves its base width alone. At
// height 20 a text of 100 gives 100 + 10 + 6 = 116; a text of 30 gives 46 and is raised to 80.
int SheetTabBar::baseWidth(int I) const {
    QFont F = font();
    F.setBold(true);
    const int W = QFontMetrics(F).horizontalAdvance(Tabs_[I]->caption()) + height() / 2 + 6;
    return std::clamp(W, minTabWidth, maxTabWidth);
}

int SheetTabBar::tabWidth(int I) const {
    if (!tab(I))
        return 0;
    return baseWidth(I) + (I == ActiveIndex_ ? overlap() : 0);
}

// Whether tabs From..to fit between the arrows. The selected tab counts
// without its overlap, which lies over its neighbour.
bool SheetTabBar::fits(int from, int to, bool scrollingLeft) const {
    // Scrolling left allows the 10 px under the right arrow that arrange allows too. At height 20
    // the arrows and the strip take 62, so in a bar of 300 three tabs of 80 need 302 and do not
    // fit, but with the allowance they need 292 and do.
    int sum = LeftArrow_->width() + Dummy_->width() + RightArrow_->width() - (scrollingLeft ? 10 : 0);
    for (int I = from; I <= to; ++I)
        sum += baseWidth(I);
    return sum <= width();
}

// The smallest index from which the tabs up to To fit; To itself when not
// even that one fits, so that scrolling always moves.
int SheetTabBar::firstFitting(int to, bool scrollingLeft) const {
    int J = to;
    while (J > 0 && fits(J - 1, to, scrollingLeft))
        --J;
    return J;
}

// Places every part of the bar from the current indices, captions and size, and sets LastVisible_.
// It emits no signal.
void SheetTabBar::arrange() {
    const int N = tabCount();
    const int H = height();
    LeftArrow_->setGeometry(0, 0, arrowWidth, arrowHeight);
    Dummy_->setGeometry(arrowWidth, 0, overlap() + 10, H);
    RightArrow_->setGeometry(width() - arrowWidth, 0, arrowWidth, arrowHeight);
    // FirstVisible_ may point past the end after a deletion. The clamp itself needs N to be at
    // least 1.
    FirstVisible_ = std::clamp(FirstVisible_, 0, N - 1);

    for (int I = 0; I < FirstVisible_; ++I)
        Tabs_[I]->hide();
    int X = LeftArrow_->width() + Dummy_->width();
    const int limit = width() - RightArrow_->width() + 10;
    LastVisible_ = N - 1;
    int I = FirstVisible_;
    for (; I < N; ++I) {
        Tab* T = Tabs_[I];
        // The selected tab starts overlap() early and is wider by the same amount, so the tabs
        // after it stay put. At height 20, X 100 and base width 80 it covers 90 to 179, and the
        // next one starts at 180 either way.
        const int left = I == ActiveIndex_ ? X - overlap() : X;
        T->setGeometry(left, 0, tabWidth(I), H);
        T->show();
        X = T->geometry().right() + 1;
        // FirstVisible_ itself counts as shown even when it alone is too wide.
        if (X > limit) {
            // Shown, partly under the right arrow, but not counted as shown.
            LastVisible_ = std::max(I - 1, FirstVisible_);
            break;
        }
    }
    for (int J = I + 1; J < N; ++J)
        Tabs_[J]->hide();

    LeftArrow_->setActive(FirstVisible_ > 0);
    RightArrow_->setActive(LastVisible_ != N - 1);
    // The order matters: the selected tab covers its neighbour's edge, the arrow covers a tab that
    // runs under it, and an open edit lies over both.
    Tabs_[ActiveIndex_]->raise();
    RightArrow_->raise();
    if (RenameEdit_->isVisible())
        RenameEdit_->raise();
    // The strip draws a box or a plain line depending on FirstVisible_.
    Dummy_->update();
}

void SheetTabBar::selectTab(int I) {
    if (I == ActiveIndex_ || I < 0 || I >= tabCount())
        return;
    PrevActive_ = ActiveIndex_;
    ActiveIndex_ = I;
    // Held back from painting so the swap of overlaps shows at once.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    Tabs_[PrevActive_]->setActive(false);
    Tabs_[I]->setActive(true);
    // Brings LastVisible_ up to date for the new selection before the test below relies on it.
    arrange();
    if (I > LastVisible_) {
        // Makes the chosen tab the last one shown, with as many before it as fit.
        FirstVisible_ = firstFitting(I, true);
        arrange();
    }
    setUpdatesEnabled(updates);
    emit change();
}

// Appends a tab without selecting it. When newRequested goes out, tabCount() already includes the
// new tab.
void SheetTabBar::addTab() {
    auto* T = new Tab(this, tr("Blatt %1").arg(tabCount() + 1));
    Tabs_.push_back(T);
    emit newRequested();
    arrange();
}

// Leaves the indices alone: the caller corrects them and then calls arrange. A rename running on
// this tab is dropped, not applied.
void SheetTabBar::dropTab(int I) {
    Tab* T = Tabs_[I];
    Tabs_.erase(Tabs_.begin() + I);
    if (T == Renaming_)
        finishRename(false);
    // Later: the tab may be the one whose mouse handler led here.
    T->hide();
    T->deleteLater();
}

void SheetTabBar::reset() {
    // Cancelled rather than applied, since applying would call arrange.
    finishRename(false);
    while (tabCount() > 1)
        dropTab(tabCount() - 1);
    Tabs_[0]->setCaption(tr("Blatt %1").arg(1));
    // The tab that remains need not have been the selected one.
    Tabs_[0]->setActive(true);
    ActiveIndex_ = 0;
    PrevActive_ = 0;
    FirstVisible_ = 0;
    arrange();
}

void SheetTabBar::menuNew() {
    addTab();
}

// Deletes the tab the menu was opened on; the last remaining tab stays.
void SheetTabBar::menuDelete() {
    const int B = rightClickedTab;
    if (tabCount() == 1 || !tab(B))
        return;
    if (B != ActiveIndex_) {
        // The same tab stays selected, one place lower, and no change is emitted: with tab 2
        // selected, deleting tab 0 makes the index 1.
        if (B < ActiveIndex_)
            --ActiveIndex_;
    } else if (B > 0) {
        // The neighbour is selected while the old tab is still in the list, so a listener to
        // change sees indices that match its own list.
        selectTab(B - 1);
    } else {
        selectTab(1);
        ActiveIndex_ = 0; // the former tab 1 moves down
    }
    dropTab(B);
    PrevActive_ = std::min(PrevActive_, tabCount() - 1);
    arrange();
    // B is the index from before the removal, which is still right for a listener that has not
    // removed its entry yet.
    emit deleteRequested(B);
}

void SheetTabBar::swap(int A, int B) {
    std::swap(Tabs_[A], Tabs_[B]);
    // The indices follow their tabs, so the selection stays on the same tab and change is not
    // emitted.
    for (int* index : {&ActiveIndex_, &PrevActive_}) {
        if (*index == A)
            *index = B;
        else if (*index == B)
            *index = A;
    }
    arrange();
    emit exchange(std::min(A, B), std::max(A, B));
}

void SheetTabBar::menuLeft() {
    const int A = rightClickedTab;
    if (tabCount() > 1 && A > 0 && A < tabCount())
        swap(A, A - 1);
}

void SheetTabBar::menuRight() {
    const int A = rightClickedTab;
    if (A >= 0 && A < tabCount() - 1)
        swap(A, A + 1);
}

void SheetTabBar::menuRename() {
    Tab* T = tab(rightClickedTab);
    if (!T)
        return;
    // Applying an earlier rename can move the tabs, so it has to come before T's geometry is read.
    finishRename(true);
    Renaming_ = T;
    RenameEdit_->setGeometry(T->geometry());
    RenameEdit_->setText(T->caption());
    RenameEdit_->selectAll();
    RenameEdit_->show();
    RenameEdit_->raise();
    RenameEdit_->setFocus();
}

// Ends a rename, keeping or dropping the typed text. With none running T is null and the call just
// hides the edit.
void SheetTabBar::finishRename(bool apply) {
    // Cleared before hiding: hiding takes the focus, which lands here again.
    const QPointer<Tab> T = std::exchange(Renaming_, nullptr);
    RenameEdit_->hide();
    if (T && apply) {
        T->setCaption(RenameEdit_->text());
        arrange();
    }
}

bool SheetTabBar::eventFilter(QObject* watched, QEvent* E) {
    // Return clears Renaming_ before the edit is hidden, so the loss of focus that follows does
    // not apply the name twice.
    if (watched == RenameEdit_ && E->type() == QEvent::FocusOut && Renaming_)
        finishRename(true);
    return QWidget::eventFilter(watched, E);
}

void SheetTabBar::tabPressed() {
    finishRename(true);
}

void SheetTabBar::tabReleased(Tab* T, Qt::MouseButton button, QPoint globalPos) {
    // The index is looked up at each click because tabs change places. A dropped tab awaiting
    // deletion is no longer found and is ignored.
    const auto it = std::find(Tabs_.begin(), Tabs_.end(), T);
    if (it == Tabs_.end())
        return;
    const int I = static_cast<int>(it - Tabs_.begin());
    if (button == Qt::LeftButton) {
        selectTab(I);
    } else if (button == Qt::RightButton) {
        // Set before the signal, since the menu entries read it when chosen.
        rightClickedTab = I;
        emit contextMenuRequested(I, globalPos);
    }
}

void SheetTabBar::scrollRight() {
    const int N = tabCount();
    if (LastVisible_ >= N - 1)
        return;
    const int K = LastVisible_ + 1;
    // Goes on at the first tab not fully shown. If the rest fits, the row is filled up from the
    // left instead: with five equal tabs, room for three and 0 to 2 shown, K is 3 and the row
    // starts at 2.
    FirstVisible_ = fits(K, N - 1, false) ? firstFitting(N - 1, false) : K;
    arrange();
}

void SheetTabBar::scrollLeft() {
    if (FirstVisible_ == 0)
        return;
    // The tab just out of sight on the left becomes the last one shown: from 3, with room for
    // three, the row starts at 0.
    FirstVisible_ = firstFitting(FirstVisible_ - 1, true);
    arrange();
}

void SheetTabBar::dummyClick() {
    if (FirstVisible_ == 0)
        return;
    const int I = FirstVisible_ - 1;
    // Moved first, because selectTab scrolls only for tabs past the right end.
    FirstVisible_ = I;
    arrange();
    selectTab(I);
}

void SheetTabBar::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.fillRect(rect(), col(barColour));
}

void SheetTabBar::resizeEvent(QResizeEvent*) {
    arrange();
    // An open edit has to follow its tab to the new place.
    if (Renaming_)
        RenameEdit_->setGeometry(Renaming_->geometry());
}
