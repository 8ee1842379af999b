#pragma once

#include "PortTypes.h"

#include <QWidget>

#include <vector>

class QScrollArea;
class QStackedWidget;
class Port;
class PortBox;
class PortManager;
class PortSettingsRows;

// The "Schnittstelle" page: a column of port boxes on the left, the
// settings of the selected port on the right (one settings page per port
// type, in the order of the type list).
class InterfacePage : public QWidget {
    Q_OBJECT
public:
    InterfacePage(PortManager& ports, const std::vector<PortType>& types,
                    QWidget* parent = nullptr);
    ~InterfacePage() override;

    // In creation order, which is the order of the port list.
    std::vector<PortBox*> portBoxList;
    PortBox* selectedBox = nullptr;

    QScrollArea* scrollBoxPB;
    QWidget* frame;
    // The settings pages, one per port type.
    QStackedWidget* notebook1;
    std::vector<PortSettingsRows*> rows;

    // The settings page of Port's type; nullptr for a type not listed.
    PortSettingsRows* rowsOf(const Port* port) const;
    // Creates the box of a new port (PortManager::portAdded).
    PortBox* createBox(Port* port);

    void selectBox(PortBox* box);
    void deselect();
    // Entering the page: deselect, every box shows its settings, each
    // settings page prepares itself (the serial ports present are listed).
    void preparePage();
    // Removes the selected port ("Entfernen", Delete key).
    void removeSelectedPort();
    void layoutBoxes();
    // Every box shows what its port did or why it failed (refresh tick).
    void showPortStates();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settings page gives up the keyboard and shows no port any more.
    void leaveRows();

    PortManager& ports_;
    std::vector<PortType> types_;
};
