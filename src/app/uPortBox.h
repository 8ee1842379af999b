#pragma once

#include "uPorts.h"

#include <QWidget>

class QLabel;

// A port on the interface page: title, icon, settings summary, filter
// range and the connect indicator along the right edge.
class TPortBox : public QWidget, public TPortIndicator {
    Q_OBJECT
public:
    enum : int { KindCom = 1, KindUDP = 2 };
    static constexpr int BoxHeight = 90;

    TPortBox(TPXPort* APort, QWidget* Parent);
    ~TPortBox() override;

    int Kind;
    TPXPort* Port;
    QLabel* TitleLabel;
    QLabel* SettingsLabel;
    QLabel* FilterLabel;
    QLabel* Icon;
    QWidget* Indicator;
    // While a run is on, what the port did; after a failed connect, why.
    QLabel* StateLabel;

    void SetSelected(bool Selected);
    bool Selected() const { return selected_; }

    void ShowIndicator(bool Connected) override;
    void HideIndicator() override;
    void ShowSettings() override;
    // Counts and the age of the last command, or the connect error; the
    // refresh tick calls it.
    void ShowState(int64_t NowMs);
    static QString TrafficText(const TPXPort::TTraffic& T, int64_t NowMs);

    // The summary line of a port, e.g. "COM5 | 115200 |".
    static QString SettingsText(TPXPort* Port);

signals:
    void Clicked(TPortBox* Box);
    void DeletePressed(TPortBox* Box);
    void Destroyed(TPortBox* Box);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool selected_ = false;
};
