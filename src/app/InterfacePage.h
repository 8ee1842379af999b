#pragma once

#include "PortTypes.h"

#include <QWidget>

#include <vector>

class QScrollArea;
class QStackedWidget;
class TPort;
class TPortBox;
class TPortManager;
class TPortSettingsRows;

// The "Schnittstelle" page: a column of port boxes on the left, the
// settings of the selected port on the right (one settings page per port
// type, in the order of the type list).
class TInterfacePage : public QWidget {
    Q_OBJECT
public:
    TInterfacePage(TPortManager& Ports, const std::vector<TPortType>& Types,
                    QWidget* Parent = nullptr);
    ~TInterfacePage() override;

    // In creation order, which is the order of the port list.
    std::vector<TPortBox*> PortBoxList;
    TPortBox* SelectedBox = nullptr;

    QScrollArea* ScrollBoxPB;
    QWidget* Frame;
    // The settings pages, one per port type.
    QStackedWidget* Notebook1;
    std::vector<TPortSettingsRows*> Rows;

    // The settings page of Port's type; nullptr for a type not listed.
    TPortSettingsRows* RowsOf(const TPort* Port) const;
    // Creates the box of a new port (TPortManager::PortAdded).
    TPortBox* CreateBox(TPort* Port);

    void SelectBox(TPortBox* Box);
    void Deselect();
    // Entering the page: deselect, every box shows its settings, each
    // settings page prepares itself (the serial ports present are listed).
    void PreparePage();
    // Removes the selected port ("Entfernen", Delete key).
    void RemoveSelectedPort();
    void LayoutBoxes();
    // Every box shows what its port did or why it failed (refresh tick).
    void ShowPortStates();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The settings page gives up the keyboard and shows no port any more.
    void LeaveRows();

    TPortManager& ports_;
    std::vector<TPortType> types_;
};
