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

constexpr TColor SheetColour = 0xD2EAEC;
constexpr TColor BackdropColour = 0xA0A0A0;

} // namespace

TInterfacePage::TInterfacePage(TPortManager& Ports, const std::vector<TPortType>& Types,
                                 QWidget* Parent)
    : QWidget(Parent), ports_(Ports), types_(Types) {
    FillWidget(this, SheetColour);
    ScrollBoxPB = new QScrollArea(this);
    ScrollBoxPB->setFrameShape(QFrame::NoFrame);
    ScrollBoxPB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxPB->setWidgetResizable(false);
    FillWidget(ScrollBoxPB->viewport(), SheetColour);
    Frame = new QWidget;
    FillWidget(Frame, BackdropColour);
    Frame->resize(352, 1);
    ScrollBoxPB->setWidget(Frame);
    ScrollBoxPB->viewport()->installEventFilter(this);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setGeometry(376, 16, 514, 352);
    for (const TPortType& t : types_) {
        Rows.push_back(t.MakeRows(nullptr));
        Notebook1->addWidget(Rows.back());
    }
    Notebook1->hide();

    connect(&ports_, &TPortManager::PortAdded, this, [this](TPort* Port) {
        if (!Port->PortBox)
            Port->PortBox = CreateBox(Port);
    });
    connect(&ports_, &TPortManager::RemovingAll, this, &TInterfacePage::Deselect);
    connect(&ports_, &TPortManager::AllRemoved, this, &TInterfacePage::LayoutBoxes);
}

TInterfacePage::~TInterfacePage() {
    // Ports outlive this page only without boxes.
    for (TPortBox* box : PortBoxList)
        box->Port->PortBox = nullptr;
}

TPortSettingsRows* TInterfacePage::RowsOf(const TPort* Port) const {
    const int i = PortTypeIndex(types_, Port);
    return i < 0 ? nullptr : Rows[static_cast<std::size_t>(i)];
}

void TInterfacePage::LeaveRows() {
    // What was typed goes to the port it was typed for, then nowhere.
    QWidget* focus = QApplication::focusWidget();
    if (focus && Notebook1->isAncestorOf(focus))
        focus->clearFocus();
    for (TPortSettingsRows* r : Rows)
        r->Show(nullptr);
}

TPortBox* TInterfacePage::CreateBox(TPort* Port) {
    const int type = PortTypeIndex(types_, Port);
    if (type < 0)
        return nullptr;
    TPortBox* box = types_[static_cast<std::size_t>(type)].MakeBox(Port, Frame);
    PortBoxList.push_back(box);
    connect(box, &TPortBox::Clicked, this, &TInterfacePage::SelectBox);
    connect(box, &TPortBox::DeletePressed, this, [this](TPortBox*) { RemoveSelectedPort(); });
    connect(box, &TPortBox::Destroyed, this, [this](TPortBox* b) {
        std::erase(PortBoxList, b);
        if (SelectedBox == b) {
            SelectedBox = nullptr;
            for (TPortSettingsRows* r : Rows)
                r->Show(nullptr);
            Notebook1->hide();
        }
        LayoutBoxes();
    });
    box->show();
    LayoutBoxes();
    return box;
}

void TInterfacePage::ShowPortStates() {
    const int64_t now = TPort::NowMs();
    for (TPortBox* box : PortBoxList)
        box->ShowState(now);
}

void TInterfacePage::LayoutBoxes() {
    int bottom = 0;
    for (TPortBox* box : PortBoxList) {
        box->setGeometry(0, bottom + 1, 352, TPortBox::BoxHeight);
        bottom = box->geometry().bottom() + 1;
    }
    Frame->resize(352, bottom + 1);
    ScrollBoxPB->setGeometry(16, 16, 352 + 16, std::max(height() - 16, 0));
}

void TInterfacePage::SelectBox(TPortBox* Box) {
    TPortSettingsRows* rows = RowsOf(Box->Port);
    if (!rows)
        return;
    LeaveRows();
    if (SelectedBox && SelectedBox != Box)
        SelectedBox->SetSelected(false);
    SelectedBox = Box;
    Box->SetSelected(true);
    Notebook1->setCurrentWidget(rows);
    rows->Show(Box);
    Notebook1->show();
}

void TInterfacePage::Deselect() {
    LeaveRows();
    if (SelectedBox)
        SelectedBox->SetSelected(false);
    SelectedBox = nullptr;
    Notebook1->hide();
}

void TInterfacePage::PreparePage() {
    Deselect();
    for (TPortBox* box : PortBoxList)
        box->ShowSettings();
    for (TPortSettingsRows* r : Rows)
        r->PreparePage();
    LayoutBoxes();
}

void TInterfacePage::RemoveSelectedPort() {
    if (!SelectedBox)
        return;
    TPort* port = SelectedBox->Port;
    LeaveRows();
    SelectedBox = nullptr;
    Notebook1->hide();
    ports_.Remove(port); // disconnects first and takes its box with it
    LayoutBoxes();
}

void TInterfacePage::mousePressEvent(QMouseEvent* Event) {
    Deselect();
    QWidget::mousePressEvent(Event);
}

bool TInterfacePage::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ScrollBoxPB->viewport() && Event->type() == QEvent::MouseButtonPress)
        Deselect(); // a click beside the boxes
    return QWidget::eventFilter(Watched, Event);
}
