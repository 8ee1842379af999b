#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMenu;
class TPXElement;

// The form in the work area that carries the sheets and the sheet tab bar.
// It sees key presses before its children, for the edit-mode keys.
class TRunSheet : public QWidget {
    Q_OBJECT
public:
    explicit TRunSheet(QWidget* Parent = nullptr);

    // Context menus that edit mode opens.
    QMenu* ElementMenu;
    QMenu* BackgroundMenu;
    // The instrument the element menu was opened on; it may be deleted
    // while the menu is open.
    QPointer<TPXElement> MenuElement;

    // Edit mode's key handling; returns whether it consumed the key.
    std::function<bool(QKeyEvent*)> KeyHook;
    // The menu actions; set by edit mode and copy and paste.
    std::function<void(TPXElement*)> ToFront, ToBack, Copy;
    std::function<void()> Paste;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The key press edit mode has seen and left, and the widget it last
    // reached on its way up.
    const QEvent* passingKey_ = nullptr;
    QPointer<QWidget> passingFrom_;
};
