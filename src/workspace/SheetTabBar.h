#pragma once

#include "Color.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QMenu;
class TSheetTabBar;

// One sheet tab. The selected one is drawn wider, with a long slant that
// reaches over its left neighbour.
class TTab : public QWidget {
    Q_OBJECT
public:
    TTab(TSheetTabBar* Bar, const QString& Caption);

    QString Caption() const { return Caption_; }
    void SetCaption(const QString& S);
    bool Active() const { return Active_; }
    void SetActive(bool A);
    bool Moved() const { return Moved_; }

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;
    void mouseMoveEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    void UpdateMask();

    TSheetTabBar* Bar_;
    QString Caption_;
    bool Active_ = false;
    QPoint DownPos_;
    Qt::MouseButton DownButton_ = Qt::NoButton;
    bool Moved_ = false;
};

// The strip between the left arrow and the first tab. While tabs are
// scrolled out to the left it is a box that brings back the previous one.
class TTabDummy : public QWidget {
    Q_OBJECT
public:
    explicit TTabDummy(TSheetTabBar* Bar);

protected:
    void paintEvent(QPaintEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    TSheetTabBar* Bar_;
};

class TTabArrow : public QWidget {
    Q_OBJECT
public:
    TTabArrow(QWidget* Owner, bool Left);

    bool Left() const { return Left_; }
    bool Active() const { return Active_; }
    void SetActive(bool A);
    // "aktiv_links", "inaktiv_links", "aktiv_rechts" or "inaktiv_rechts".
    QString PictureName() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    bool Left_;
    bool Active_ = false;
};

// The sheet tab bar along the bottom of the run sheet: one tab per sheet,
// scroll arrows, a context menu and renaming in place. It knows nothing of
// sheets; it reports through its signals.
class TSheetTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr TColor BarColour = 0xE4E4E4;
    static constexpr TColor DefaultTabColour = 0xD2EAEC;
    static constexpr TColor IdleColour = 0xC0C0C0;
    static constexpr TColor EdgeColour = 0x808080;
    static constexpr TColor EdgeLightColour = 0xA0A0A0;
    static constexpr int MinTabWidth = 80;
    static constexpr int MaxTabWidth = 200;
    static constexpr int MoveThreshold = 10;

    explicit TSheetTabBar(QWidget* Owner = nullptr);

    void AddTab();
    void SelectTab(int I);
    int ActiveIndex() const { return ActiveIndex_; }
    int PrevActive() const { return PrevActive_; }
    QString GetCaption(int I) const;
    void SetCaption(int I, const QString& Text);
    // Back to the single tab "Blatt 1", without an event.
    void Reset();
    TColor TabColour() const { return TabColour_; }
    void SetTabColour(TColor C);

    int TabCount() const { return static_cast<int>(Tabs_.size()); }
    TTab* Tab(int I) const;
    int FirstVisible() const { return FirstVisible_; }
    int LastVisible() const { return LastVisible_; }
    int Overlap() const { return height() / 2; }
    // Width of tab I as laid out; the selected tab is Overlap wider.
    int TabWidth(int I) const;
    TTabArrow* LeftArrow() const { return LeftArrow_; }
    TTabArrow* RightArrow() const { return RightArrow_; }
    TTabDummy* Dummy() const { return Dummy_; }
    QLineEdit* RenameEdit() const { return RenameEdit_; }
    QMenu* Menu() const { return Menu_; }

    void Arrange();

    // The tab the context menu was opened on; the menu entries act on it.
    int RightClickedTab = -1;

public slots:
    void MenuNew();
    void MenuDelete();
    void MenuLeft();
    void MenuRight();
    void MenuRename();
    void ScrollLeft();
    void ScrollRight();
    void DummyClick();

signals:
    void Change();
    void New();
    void Delete(int Index);
    void Exchange(int A, int B);
    // A right click on a tab; connected to the menu's popup.
    void ContextMenuRequested(int Tab, QPoint GlobalPos);

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    friend class TTab;
    void TabPressed();
    void TabReleased(TTab* T, Qt::MouseButton Button, QPoint GlobalPos);
    int BaseWidth(int I) const;
    bool Fits(int From, int To, bool ScrollingLeft) const;
    int FirstFitting(int To, bool ScrollingLeft) const;
    void FinishRename(bool Apply);
    void Swap(int A, int B);
    void DropTab(int I);

    std::vector<TTab*> Tabs_;
    int ActiveIndex_ = 0;
    int PrevActive_ = 0;
    int FirstVisible_ = 0;
    int LastVisible_ = 0;
    TColor TabColour_ = DefaultTabColour;
    TTabArrow* LeftArrow_;
    TTabArrow* RightArrow_;
    TTabDummy* Dummy_;
    QLineEdit* RenameEdit_;
    QPointer<TTab> Renaming_;
    QMenu* Menu_;
};
