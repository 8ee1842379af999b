#pragma once

#include "PortSettingsRows.h"

class QListWidget;
class QPushButton;

// The serial port's settings: device, rate, data bits, parity, stop bits,
// and beside them the serial ports present.
class ComPortRows : public PortSettingsRows {
    Q_OBJECT
public:
    explicit ComPortRows(QWidget* parent = nullptr);

    // The box of a serial port.
    static QString boxTitle() { return tr("Serielle Schnittstelle"); }
    static QString boxIcon() { return QStringLiteral("44x12_COM"); }

    QComboBox* comboBoxPort;
    QComboBox* comboBoxBaudrate;
    QComboBox* comboBoxDataBits;
    QComboBox* comboBoxParity;
    QComboBox* comboBoxStopBits;
    QWidget* panelPorts;
    QListWidget* portsList;
    QPushButton* buttonRefresh;

    // Lists the serial ports present (looking for devices takes a while, so
    // only when the page is entered or on "Aktualisieren").
    void preparePage() override { updatePorts(); }
    void updatePorts();
    // "Keine Schnittstellen verfügbar" for none; at most 100.
    void listPorts(const QStringList& names);
    // The device names offered in the port box: the ports present, then
    // the usual names of the platform.
    static QStringList offeredPortNames(const QStringList& present);

protected:
    void fill(Port* port) override;
    void panelHeightChanged(int H) override;

private:
    void editingDone();
};
