#pragma once

#include <QPointer>
#include <QWidget>


class QKeyEvent;
class QMenu;
class TEditSession;
class TSheetSet;
class TElement;

// The form in the work area that carries the sheets and the sheet tab bar.
// It sees key presses before its children, for the edit-mode keys of
// Session, and opens Session's context menus.
class TRunPage : public QWidget {
    Q_OBJECT
public:
    TRunPage(TSheetSet& Sheets, TEditSession& Session, QWidget* Parent = nullptr);

    // Context menus that edit mode opens.
    QMenu* ElementMenu;
    QMenu* BackgroundMenu;
    // The instrument the element menu was opened on; it may be deleted
    // while the menu is open.
    QPointer<TElement> MenuElement;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    TSheetSet& sheets_;
    TEditSession& session_;
    // The key press edit mode has seen and left, and the widget it last
    // reached on its way up.
    const QEvent* passingKey_ = nullptr;
    QPointer<QWidget> passingFrom_;
};
