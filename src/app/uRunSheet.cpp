/*
 * Carries the context menus of the work area and offers key presses to edit mode before the
 * widgets get them. The menu entries call std::function members that others set later, and the key
 * filter sits on the whole application but acts only for this form and the widgets inside it.
 */
#include "uRunSheet.h"

#include "uPXControls.h"
#include "uSheets.h"
#include "uTabLeiste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

TRunSheet::TRunSheet(QWidget* Parent)
    : QWidget(Parent), ElementMenu(new QMenu(this)), BackgroundMenu(new QMenu(this)) {
    setAutoFillBackground(true);
    // Takes the address of the member, so a click runs what is set by then, not what was set at
    // construction. MenuElement turns null when its element is deleted, and the click then does
    // nothing.
    auto call = [this](std::function<void(TPXElement*)>* F) {
        if (*F && MenuElement)
            (*F)(MenuElement);
    };
    connect(ElementMenu->addAction(QStringLiteral("Nach Vorne")), &QAction::triggered, this,
            [this, call] { call(&ToFront); });
    connect(ElementMenu->addAction(QStringLiteral("Nach Hinten")), &QAction::triggered, this,
            [this, call] { call(&ToBack); });
    ElementMenu->addSeparator();
    connect(ElementMenu->addAction(QStringLiteral("Kopieren")), &QAction::triggered, this,
            [this, call] { call(&Copy); });
    auto paste = [this] {
        if (Paste)
            Paste();
    };
    connect(ElementMenu->addAction(QStringLiteral("Einfügen")), &QAction::triggered, this, paste);
    connect(BackgroundMenu->addAction(QStringLiteral("Einfügen")), &QAction::triggered, this,
            paste);
    // Keys for any widget inside the form come here first.
    qApp->installEventFilter(this);
}

bool TRunSheet::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyRelease)
        passingKey_ = nullptr;
    if (Event->type() == QEvent::KeyPress && KeyHook && isVisible()) {
        auto* w = qobject_cast<QWidget*>(Watched);
        // A key nobody took travels on to the parents, through this filter
        // again each time; edit mode sees it once.
        if (w && Event == passingKey_ && passingFrom_ && w != passingFrom_ &&
            w->isAncestorOf(passingFrom_)) {
            passingFrom_ = w;
        } else if (w && (w == this || isAncestorOf(w))) {
            if (KeyHook(static_cast<QKeyEvent*>(Event))) {
                passingKey_ = nullptr;
                return true;
            }
            passingKey_ = Event;
            passingFrom_ = w;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TRunSheet::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutSheets();
    // At a height of 600 the bar covers rows 579 to 598 and leaves the last one free.
    if (SheetTabs)
        SheetTabs->setGeometry(0, height() - 21, width(), 20);
}
