#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TPXPort;
class TPortBox;

// The "Schnittstelle" page: a column of port boxes on the left, the
// settings of the selected port on the right.
class TInterfaceSheet : public QWidget {
    Q_OBJECT
public:
    explicit TInterfaceSheet(QWidget* Parent = nullptr);
    ~TInterfaceSheet() override;

    // In creation order, which is the order of the port list.
    std::vector<TPortBox*> PortBoxList;
    TPortBox* SelectedBox = nullptr;

    QScrollArea* ScrollBoxPB;
    QWidget* Frame;
    QStackedWidget* Notebook1;
    // Serial page.
    QWidget* PanelCOM;
    QComboBox* ComboBoxPort;
    QComboBox* ComboBoxBaudrate;
    QComboBox* ComboBoxDatenbit;
    QComboBox* ComboBoxParity;
    QComboBox* ComboBoxStoppbit;
    QCheckBox* CheckBoxComFilter;
    QLineEdit* EditComA;
    QLineEdit* EditComB;
    QListWidget* PortsList;
    QPushButton* ButtonRefresh;
    // UDP page.
    QWidget* UDPPanel;
    QComboBox* ComboBoxUDPLocalIP;
    QLineEdit* EditUDPLocalPort;
    QComboBox* ComboBoxUDPClientIP;
    QLineEdit* EditUDPClientPort;
    QCheckBox* CheckBoxUDPFilter;
    QLineEdit* EditUDPA;
    QLineEdit* EditUDPB;

    // Creates the box of a new port (the ports' box factory).
    TPortBox* CreateBox(TPXPort* Port);

    void SelectBox(TPortBox* Box);
    void Deselect();
    // Entering the page: deselect, every box shows its settings, ports listed.
    void PreparePage();
    // Lists the serial ports present; "Keine Schnittstellen verfügbar".
    void UpdatePorts();
    void ListPorts(const QStringList& Names);
    // Removes the selected port ("Entfernen", Delete key).
    void RemoveSelectedPort();
    void LayoutBoxes();
    // Every box shows what its port did or why it failed (refresh tick).
    void ShowPortStates();

    // The device names offered in the port list: the ports present, then
    // the usual names of the platform.
    static QStringList OfferedPortNames(const QStringList& Present);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* BuildComPage();
    QWidget* BuildUDPPage();
    void ComPortSettingUpdate();
    void UDPSettingUpdate();
    void ComboBoxEditingDone();
    void ParamsUDPPortEditingDone();
    void CheckBoxFilterChange(QCheckBox* Box);
    void TakeFilterBound(QLineEdit* Edit, bool Leaving);
    void SetFilterHeight(bool FilterOn);
    bool filling_ = false;
};
