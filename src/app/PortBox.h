#pragma once

#include "Port.h"

#include <QWidget>

class QLabel;

// A port on the interface page: title, icon, settings summary, filter
// range and the connect indicator along the right edge.
class PortBox : public QWidget, public PortIndicator {
    Q_OBJECT
public:
    static constexpr int boxHeight = 90;

    // Title and iconName (a picture) are those of the port's type.
    PortBox(Port* aPort, const QString& title, const QString& iconName, QWidget* parent);
    ~PortBox() override;

    Port* port;
    QLabel* titleLabel;
    QLabel* settingsLabel;
    QLabel* filterLabel;
    QLabel* icon;
    QWidget* indicator;
    // While a run is on, what the port did; after a failed connect, why.
    QLabel* stateLabel;

    void setSelected(bool selected);
    bool selected() const { return selected_; }

    void showIndicator(bool connected) override;
    void hideIndicator() override;
    void showClosed() override;
    void showSettings() override;
    // Counts and the age of the last command, the connect error, or that
    // it was closed again; the refresh tick calls it.
    void showState(int64_t nowMs);
    static QString trafficText(const Port::Traffic& T, int64_t nowMs);
    // What is wrong with a connected port now: its line lost and tried
    // again, waiting for its device, or silent; "" when nothing is.
    static QString troubleText(const Port& P, int64_t nowMs);
    // Yellow: connected, but the line is lost or silent.
    bool inTrouble() const { return trouble_; }

signals:
    void clicked(PortBox* box);
    void deletePressed(PortBox* box);
    void boxDestroyed(PortBox* box);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintBackground();

    bool selected_ = false;
    // Opened, then closed because another port failed (until the next try).
    bool closedAgain_ = false;
    bool trouble_ = false;
};
