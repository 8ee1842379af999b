#pragma once

#include "Color.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QMenu;
class SheetTabBar;

// One sheet tab. The selected one is drawn wider, with a long slant that
// reaches over its left neighbour.
class Tab : public QWidget {
    Q_OBJECT
public:
    Tab(SheetTabBar* bar, const QString& caption);

    QString caption() const { return Caption_; }
    void setCaption(const QString& S);
    bool active() const { return Active_; }
    void setActive(bool A);
    bool moved() const { return Moved_; }

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;
    void mouseMoveEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    void updateMask();

    SheetTabBar* Bar_;
    QString Caption_;
    bool Active_ = false;
    QPoint DownPos_;
    Qt::MouseButton DownButton_ = Qt::NoButton;
    bool Moved_ = false;
};

// The strip between the left arrow and the first tab. While tabs are
// scrolled out to the left it is a box that brings back the previous one.
class TabDummy : public QWidget {
    Q_OBJECT
public:
    explicit TabDummy(SheetTabBar* bar);

protected:
    void paintEvent(QPaintEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    SheetTabBar* Bar_;
};

class TabArrow : public QWidget {
    Q_OBJECT
public:
    TabArrow(QWidget* owner, bool left);

    bool left() const { return Left_; }
    bool active() const { return Active_; }
    void setActive(bool A);
    // "aktiv_links", "inaktiv_links", "aktiv_rechts" or "inaktiv_rechts".
    QString pictureName() const;

signals:
    void click();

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
class SheetTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr Color barColour = 0xE4E4E4;
    static constexpr Color defaultTabColour = 0xD2EAEC;
    static constexpr Color idleColour = 0xC0C0C0;
    static constexpr Color edgeColour = 0x808080;
    static constexpr Color edgeLightColour = 0xA0A0A0;
    static constexpr int minTabWidth = 80;
    static constexpr int maxTabWidth = 200;
    static constexpr int moveThreshold = 10;

    explicit SheetTabBar(QWidget* owner = nullptr);

    void addTab();
    void selectTab(int I);
    int activeIndex() const { return ActiveIndex_; }
    int prevActive() const { return PrevActive_; }
    QString getCaption(int I) const;
    void setCaption(int I, const QString& text);
    // Back to the single tab "Blatt 1", without an event.
    void reset();
    Color tabColour() const { return TabColour_; }
    void setTabColour(Color C);

    int tabCount() const { return static_cast<int>(Tabs_.size()); }
    Tab* tab(int I) const;
    int firstVisible() const { return FirstVisible_; }
    int lastVisible() const { return LastVisible_; }
    int overlap() const { return height() / 2; }
    // Width of tab I as laid out; the selected tab is Overlap wider.
    int tabWidth(int I) const;
    TabArrow* leftArrow() const { return LeftArrow_; }
    TabArrow* rightArrow() const { return RightArrow_; }
    TabDummy* dummy() const { return Dummy_; }
    QLineEdit* renameEdit() const { return RenameEdit_; }
    QMenu* menu() const { return Menu_; }

    void arrange();

    // The tab the context menu was opened on; the menu entries act on it.
    int rightClickedTab = -1;

public slots:
    void menuNew();
    void menuDelete();
    void menuLeft();
    void menuRight();
    void menuRename();
    void scrollLeft();
    void scrollRight();
    void dummyClick();

signals:
    void change();
    void newRequested();
    void deleteRequested(int index);
    void exchange(int A, int B);
    // A right click on a tab; connected to the menu's popup.
    void contextMenuRequested(int tab, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;
    bool eventFilter(QObject* watched, QEvent* E) override;

private:
    friend class Tab;
    void tabPressed();
    void tabReleased(Tab* T, Qt::MouseButton button, QPoint globalPos);
    int baseWidth(int I) const;
    bool fits(int from, int to, bool scrollingLeft) const;
    int firstFitting(int to, bool scrollingLeft) const;
    void finishRename(bool apply);
    void swap(int A, int B);
    void dropTab(int I);

    std::vector<Tab*> Tabs_;
    int ActiveIndex_ = 0;
    int PrevActive_ = 0;
    int FirstVisible_ = 0;
    int LastVisible_ = 0;
    Color TabColour_ = defaultTabColour;
    TabArrow* LeftArrow_;
    TabArrow* RightArrow_;
    TabDummy* Dummy_;
    QLineEdit* RenameEdit_;
    QPointer<Tab> Renaming_;
    QMenu* Menu_;
};
