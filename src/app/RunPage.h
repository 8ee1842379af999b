#pragma once

#include <QPointer>
#include <QWidget>


class QKeyEvent;
class QMenu;
class EditSession;
class SheetSet;
class Element;

// The form in the work area that carries the sheets and the sheet tab bar.
// It sees key presses before its children, for the edit-mode keys of
// Session, and opens Session's context menus.
class RunPage : public QWidget {
    Q_OBJECT
public:
    RunPage(SheetSet& sheets, EditSession& session, QWidget* parent = nullptr);

    // Context menus that edit mode opens.
    QMenu* elementMenu;
    QMenu* backgroundMenu;
    // The instrument the element menu was opened on; it may be deleted
    // while the menu is open.
    QPointer<Element> menuElement;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SheetSet& sheets_;
    EditSession& session_;
    // The key press edit mode has seen and left, and the widget it last
    // reached on its way up.
    const QEvent* passingKey_ = nullptr;
    QPointer<QWidget> passingFrom_;
    // Where the last context menu opened (global).
    QPoint menuPos_;
};
