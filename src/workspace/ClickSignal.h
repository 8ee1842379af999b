#pragma once

#include <QObject>

class QWidget;

// A click (left button pressed and released on it) on a widget that has no
// click signal of its own: the status box, a row of the channel list.
// Owned by the widget.
class ClickSignal : public QObject {
    Q_OBJECT
public:
    explicit ClickSignal(QWidget* watched);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed_ = false;
};
