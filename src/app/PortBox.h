#pragma once

#include "Port.h"

#include <QWidget>

class QLabel;

// A port on the interface page: title, icon, settings summary, filter
// range and the connect indicator along the right edge.
class TPortBox : public QWidget, public TPortIndicator {
    Q_OBJECT
public:
    static constexpr int BoxHeight = 90;

    // Title and IconName (a picture) are those of the port's type.
    TPortBox(TPort* APort, const QString& Title, const QString& IconName, QWidget* Parent);
    ~TPortBox() override;

    TPort* Port;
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
    static QString TrafficText(const TPort::TTraffic& T, int64_t NowMs);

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
