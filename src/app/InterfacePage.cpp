/*
 * Shows one box for each port of a known type in a scrolling column, and beside it the settings of
 * the selected one. The port manager's signals bring boxes in, and each box reports clicks, delete
 * requests and its own end back to this page. Selecting, deselecting and removing all pass through
 * leaveRows first, so that typed text still reaches the port it was meant for. selectedBox is null
 * exactly when nothing is selected, and the settings are hidden then.
 */
#include "InterfacePage.h"

#include "PortManager.h"
#include "PortSettingsRows.h"
#include "Color.h"
#include "PortBox.h"
#include "WidgetColor.h"

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace {

constexpr Color sheetColour = 0xD2EAEC;
constexpr Color backdropColour = 0xA0A0A0;

} // namespace

InterfacePage::InterfacePage(PortManager& ports, const std::vector<PortType>& types,
                                 QWidget* parent)
    : QWidget(parent), ports_(ports), types_(types) {
    fillWidget(this, sheetColour);
    scrollBoxPB = new QScrollArea(this);
    scrollBoxPB->setFrameShape(QFrame::NoFrame);
    scrollBoxPB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame keeps the size that layoutBoxes gives it.
    scrollBoxPB->setWidgetResizable(false);
    fillWidget(scrollBoxPB->viewport(), sheetColour);
    frame = new QWidget;
    fillWidget(frame, backdropColour);
    frame->resize(352, 1);
    scrollBoxPB->setWidget(frame);
    // A press beside the boxes lands on the viewport or the frame, so eventFilter watches the
    // viewport for it.
    scrollBoxPB->viewport()->installEventFilter(this);

    notebook1 = new QStackedWidget(this);
    notebook1->setGeometry(376, 16, 514, PortSettingsRows::filterOnHeight);
    // rows and types_ run in step: the rows of type i are at index i, and rowsOf depends on that.
    // The stack becomes the parent of each.
    for (const PortType& t : types_) {
        rows.push_back(t.makeRows(nullptr));
        notebook1->addWidget(rows.back());
    }
    notebook1->hide();

    connect(&ports_, &PortManager::portAdded, this, [this](Port* port) {
        // A port that already has a box keeps it. For an unknown type createBox gives null, and
        // the port stays without one.
        if (!port->portBox)
            port->portBox = createBox(port);
    });
    connect(&ports_, &PortManager::removingAll, this, &InterfacePage::deselect);
    connect(&ports_, &PortManager::allRemoved, this, &InterfacePage::layoutBoxes);
}

InterfacePage::~InterfacePage() {
    // Ports outlive this page only without boxes.
    for (PortBox* box : portBoxList)
        box->port->portBox = nullptr;
}

PortSettingsRows* InterfacePage::rowsOf(const Port* port) const {
    const int i = portTypeIndex(types_, port);
    return i < 0 ? nullptr : rows[static_cast<std::size_t>(i)];
}

void InterfacePage::leaveRows() {
    // What was typed goes to the port it was typed for, then nowhere.
    QWidget* focus = QApplication::focusWidget();
    // Losing the focus makes a line edit report its text as finished. This must happen before
    // showFor(nullptr) takes the rows off their port.
    if (focus && notebook1->isAncestorOf(focus))
        focus->clearFocus();
    for (PortSettingsRows* r : rows)
        r->showFor(nullptr);
}

PortBox* InterfacePage::createBox(Port* port) {
    const int type = portTypeIndex(types_, port);
    if (type < 0)
        return nullptr;
    PortBox* box = types_[static_cast<std::size_t>(type)].makeBox(port, frame);
    portBoxList.push_back(box);
    connect(box, &PortBox::clicked, this, &InterfacePage::selectBox);
    connect(box, &PortBox::deletePressed, this, [this](PortBox*) { removeSelectedPort(); });
    // The box is on its way out here, so its pointer is only compared and never followed.
    connect(box, &PortBox::boxDestroyed, this, [this](PortBox* b) {
        std::erase(portBoxList, b);
        if (selectedBox == b) {
            selectedBox = nullptr;
            for (PortSettingsRows* r : rows)
                r->showFor(nullptr);
            notebook1->hide();
        }
        layoutBoxes();
    });
    box->show();
    layoutBoxes();
    return box;
}

void InterfacePage::showPortStates() {
    // One time is read for all boxes, so their states refer to the same moment.
    const int64_t now = Port::nowMs();
    for (PortBox* box : portBoxList)
        box->showState(now);
}

// Leaves one pixel of backdrop above, between and below the boxes. With a height of 50 the first
// box covers 1 to 50, bottom becomes 51 and the next box starts at 52. Without boxes the frame is
// 1 pixel high.
void InterfacePage::layoutBoxes() {
    int bottom = 0;
    for (PortBox* box : portBoxList) {
        box->setGeometry(0, bottom + 1, 352, PortBox::boxHeight);
        bottom = box->geometry().bottom() + 1;
    }
    frame->resize(352, bottom + 1);
    // max() keeps the height from going negative on a page lower than 16 pixels.
    scrollBoxPB->setGeometry(16, 16, 352 + 16, std::max(height() - 16, 0));
}

void InterfacePage::selectBox(PortBox* box) {
    // This local name hides the member list. A box whose type has no rows cannot be selected.
    PortSettingsRows* rows = rowsOf(box->port);
    if (!rows)
        return;
    // Comes before selectedBox changes, so that an unfinished entry is stored for the port
    // selected until now.
    leaveRows();
    if (selectedBox && selectedBox != box)
        selectedBox->setSelected(false);
    selectedBox = box;
    box->setSelected(true);
    notebook1->setCurrentWidget(rows);
    rows->showFor(box);
    notebook1->show();
}

void InterfacePage::deselect() {
    leaveRows();
    if (selectedBox)
        selectedBox->setSelected(false);
    selectedBox = nullptr;
    notebook1->hide();
}

void InterfacePage::preparePage() {
    // Runs first so that an open entry is stored before the boxes show their settings.
    deselect();
    for (PortBox* box : portBoxList)
        box->showSettings();
    for (PortSettingsRows* r : rows)
        r->preparePage();
    layoutBoxes();
}

void InterfacePage::removeSelectedPort() {
    if (!selectedBox)
        return;
    Port* port = selectedBox->port;
    leaveRows();
    // Cleared before the port is removed, so the boxDestroyed handler finds no selection to undo.
    // The port was fetched above because selectedBox is gone from here on.
    selectedBox = nullptr;
    notebook1->hide();
    ports_.remove(port); // disconnects first and takes its box with it
    layoutBoxes();
}

void InterfacePage::mousePressEvent(QMouseEvent* event) {
    deselect();
    QWidget::mousePressEvent(event);
}

bool InterfacePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBoxPB->viewport() && event->type() == QEvent::MouseButtonPress)
        deselect(); // a click beside the boxes
    // The press is passed on, so the viewport still handles it as usual.
    return QWidget::eventFilter(watched, event);
}
