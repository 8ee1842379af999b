#pragma once

#include "PortSettingsRows.h"

class QListWidget;
class QPushButton;

// The serial port's settings: device, rate, data bits, parity, stop bits,
// and beside them the serial ports present.
class TComPortRows : public TPortSettingsRows {
    Q_OBJECT
public:
    explicit TComPortRows(QWidget* Parent = nullptr);

    // The box of a serial port.
    static QString BoxTitle() { return QStringLiteral("Serielle Schnittstelle"); }
    static QString BoxIcon() { return QStringLiteral("44x12_COM"); }

    QComboBox* ComboBoxPort;
    QComboBox* ComboBoxBaudrate;
    QComboBox* ComboBoxDatenbit;
    QComboBox* ComboBoxParity;
    QComboBox* ComboBoxStoppbit;
    QWidget* PanelPorts;
    QListWidget* PortsList;
    QPushButton* ButtonRefresh;

    // Lists the serial ports present (looking for devices takes a while, so
    // only when the page is entered or on "Aktualisieren").
    void PreparePage() override { UpdatePorts(); }
    void UpdatePorts();
    // "Keine Schnittstellen verfügbar" for none; at most 100.
    void ListPorts(const QStringList& Names);
    // The device names offered in the port box: the ports present, then
    // the usual names of the platform.
    static QStringList OfferedPortNames(const QStringList& Present);

protected:
    void Fill(TPort* Port) override;
    void PanelHeightChanged(int H) override;

private:
    void EditingDone();
};
