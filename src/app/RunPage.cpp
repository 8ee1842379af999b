/*
 * Carries the sheets with their tab bar and links them to edit mode. An event filter on the whole
 * application offers key presses inside this form to the session before the widget gets them. The
 * session asks for context menus by signal; the page then notes the position and instrument, which
 * the menu actions use later.
 */
#include "RunPage.h"

#include "EditSession.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetCanvas.h"
#include "CopyPaste.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "SheetTabBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

RunPage::RunPage(SheetSet& sheets, EditSession& session, QWidget* parent)
    : QWidget(parent), elementMenu(new QMenu(this)), backgroundMenu(new QMenu(this)),
      sheets_(sheets), session_(session) {
    setAutoFillBackground(true);
    connect(elementMenu->addAction(tr("Nach vorne")), &QAction::triggered, this,
            [this] {
                if (menuElement)
                    session_.elementToFront();
            });
    connect(elementMenu->addAction(tr("Nach hinten")), &QAction::triggered, this,
            [this] {
                if (menuElement)
                    session_.elementToBack();
            });
    elementMenu->addSeparator();
    connect(elementMenu->addAction(tr("Kopieren")), &QAction::triggered, this,
            [this] {
                // Only an instrument of the sheet on show.
                Element* e = menuElement;
                const Sheet* current = sheets_.current();
                if (e && current &&
                    std::find(current->elementList.begin(), current->elementList.end(), e) !=
                        current->elementList.end())
                    session_.clipboard().copyElement(e);
            });
    // Pasted by the menu: where the menu was opened.
    auto paste = [this] {
        // The global position is mapped only now, to the canvas of the sheet current at this
        // moment, so both menus can share this action.
        if (const Sheet* sheet = sheets_.current())
            session_.clipboard().pasteAt(sheet->canvas()->mapFromGlobal(menuPos_));
    };
    connect(elementMenu->addAction(tr("Einfügen")), &QAction::triggered, this, paste);
    connect(backgroundMenu->addAction(tr("Einfügen")), &QAction::triggered, this,
            paste);
    // Edit mode's context menus open here.
    connect(&session_, &EditSession::elementMenuWanted, this, [this](const QPoint& global) {
        // Without a clicked component menuElement becomes null, and the menu's front, back and
        // copy entries do nothing.
        EditComp* comp = session_.rightClickedComp();
        menuElement = comp ? comp->element : nullptr;
        menuPos_ = global;
        elementMenu->popup(global);
    });
    connect(&session_, &EditSession::backgroundMenuWanted, backgroundMenu,
            [this](const QPoint& global) {
                menuPos_ = global;
                backgroundMenu->popup(global);
            });
    // Keys for any widget inside the form come here first.
    qApp->installEventFilter(this);
}

// Sees the events of every object in the application, so it must pass on whatever is not a key
// press in this form. Returning true stops the key before its widget sees it.
bool RunPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease)
        passingKey_ = nullptr;
    if (event->type() == QEvent::KeyPress && isVisible()) {
        // With the focus in a line edit, the press arrives for the edit first, then for its
        // parent, and so on, as the same event object. Only the first arrival reaches editKeyDown;
        // each further one just moves passingFrom_ up.
        auto* w = qobject_cast<QWidget*>(watched);
        // A key nobody took travels on to the parents, through this filter
        // again each time; edit mode sees it once.
        if (w && event == passingKey_ && passingFrom_ && w != passingFrom_ &&
            w->isAncestorOf(passingFrom_)) {
            passingFrom_ = w;
        } else if (w && (w == this || isAncestorOf(w))) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (session_.editKeyDown(key->key(), key->modifiers())) {
                passingKey_ = nullptr;
                return true;
            }
            // Kept only to compare addresses, never to read through. A later event may lie at the
            // same address, which is why a key release clears it and the widget must also be an
            // ancestor of the last one.
            passingKey_ = event;
            passingFrom_ = w;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RunPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSheets(sheets_);
    // At a height of 600 the bar covers rows 579 to 598 and leaves the lowest row free.
    if (sheets_.tabs)
        sheets_.tabs->setGeometry(0, height() - 21, width(), 20);
}
