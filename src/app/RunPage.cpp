#include "RunPage.h"

#include "EditSession.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Sheets.h"
#include "SheetTabBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

TRunPage::TRunPage(TSheetSet& Sheets, TEditSession& Session, QWidget* Parent)
    : QWidget(Parent), ElementMenu(new QMenu(this)), BackgroundMenu(new QMenu(this)),
      sheets_(Sheets), session_(Session) {
    setAutoFillBackground(true);
    connect(ElementMenu->addAction(QStringLiteral("Nach Vorne")), &QAction::triggered, this,
            [this] {
                if (MenuElement)
                    session_.ElementToFront();
            });
    connect(ElementMenu->addAction(QStringLiteral("Nach Hinten")), &QAction::triggered, this,
            [this] {
                if (MenuElement)
                    session_.ElementToBack();
            });
    ElementMenu->addSeparator();
    connect(ElementMenu->addAction(QStringLiteral("Kopieren")), &QAction::triggered, this,
            [this] {
                // Only an instrument of the sheet on show.
                TElement* e = MenuElement;
                const TSheet* current = sheets_.Current();
                if (e && current &&
                    std::find(current->ElementList.begin(), current->ElementList.end(), e) !=
                        current->ElementList.end())
                    session_.Clipboard().CopyElement(e);
            });
    auto paste = [this] { session_.Clipboard().Paste(); };
    connect(ElementMenu->addAction(QStringLiteral("Einfügen")), &QAction::triggered, this, paste);
    connect(BackgroundMenu->addAction(QStringLiteral("Einfügen")), &QAction::triggered, this,
            paste);
    // Edit mode's context menus open here.
    connect(&session_, &TEditSession::ElementMenuWanted, this, [this](const QPoint& Global) {
        TEditComp* comp = session_.RightClickedComp();
        MenuElement = comp ? comp->Element : nullptr;
        ElementMenu->popup(Global);
    });
    connect(&session_, &TEditSession::BackgroundMenuWanted, BackgroundMenu,
            [this](const QPoint& Global) { BackgroundMenu->popup(Global); });
    // Keys for any widget inside the form come here first.
    qApp->installEventFilter(this);
}

bool TRunPage::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyRelease)
        passingKey_ = nullptr;
    if (Event->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(Watched);
        // A key nobody took travels on to the parents, through this filter
        // again each time; edit mode sees it once.
        if (w && Event == passingKey_ && passingFrom_ && w != passingFrom_ &&
            w->isAncestorOf(passingFrom_)) {
            passingFrom_ = w;
        } else if (w && (w == this || isAncestorOf(w))) {
            auto* key = static_cast<QKeyEvent*>(Event);
            if (session_.EditKeyDown(key->key(), key->modifiers())) {
                passingKey_ = nullptr;
                return true;
            }
            passingKey_ = Event;
            passingFrom_ = w;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TRunPage::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutSheets(sheets_);
    if (sheets_.Tabs)
        sheets_.Tabs->setGeometry(0, height() - 21, width(), 20);
}
