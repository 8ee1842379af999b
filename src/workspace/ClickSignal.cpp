/*
 * Watches a widget's mouse events through an event filter and emits clicked when a left press is
 * followed by a left release inside the widget, while the events still reach the widget.
 */
#include "ClickSignal.h"

#include <QMouseEvent>
#include <QWidget>

ClickSignal::ClickSignal(QWidget* watched) : QObject(watched) {
    watched->installEventFilter(this);
}

bool ClickSignal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Another button's press cancels a pending click.
        pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        const bool click = pressed_ && mouse->button() == Qt::LeftButton &&
                           widget->rect().contains(mouse->position().toPoint());
        pressed_ = false;
        if (click)
            emit clicked();
    }
    return QObject::eventFilter(watched, event);
}
