#pragma once

#include <QWidget>

#include <vector>

class TPXElement;

// A page of instruments. Instruments add themselves to the current sheet
// when they are created and leave it when they are destroyed.
class TSheet : public QWidget {
    Q_OBJECT
public:
    explicit TSheet(QWidget* Parent = nullptr);
    ~TSheet() override;

    // The widget instruments are placed on.
    QWidget* Canvas() { return this; }

    // Stacking order, first = bottom; also the order of saving and of
    // recalculating a channel's readers.
    std::vector<TPXElement*> ElementList;

    // Destroys every instrument that is not a sub-element, last first.
    void ClearElements();
};

// All sheets in tab order, and the visible one.
extern std::vector<TSheet*> SheetList;
extern TSheet* CurrentSheet;
extern bool FirstSheetPending;

// True while the "Bearbeiten" page is shown.
extern bool EditMode;
