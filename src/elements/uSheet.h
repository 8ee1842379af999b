#pragma once

#include <QScrollArea>

#include <vector>

class TPXElement;
class TSheetBckgnd;

// A scrollable page of instruments. Instruments add themselves to the
// current sheet when they are created and leave it when destroyed.
class TSheet : public QScrollArea {
    Q_OBJECT
public:
    explicit TSheet(QWidget* Parent = nullptr);
    ~TSheet() override;

    // The widget instruments are placed on; it paints the background.
    QWidget* Canvas() const { return canvas_; }

    // Stacking order, first = bottom; also the order of saving and of
    // recalculating a channel's readers.
    std::vector<TPXElement*> ElementList;
    // Those of them the refresh tick redraws, in the same order; rebuilt
    // after every compile (BuildRefreshList).
    std::vector<TPXElement*> RefreshList;

    // Background colours and picture; owned.
    TSheetBckgnd* Bckgnd;

    // The sheet's edit-mode overlay, owned; set by edit mode.
    QWidget* EditPanel = nullptr;

    // Destroys every instrument that is not a sub-element, last first.
    void ClearElements();

    // Grows the canvas to hold every instrument (scroll bars appear) and
    // shrinks it back to the visible area when they are gone. Many moves
    // in a row (loading a project) are measured once, when control returns
    // to the event loop.
    void UpdateExtent();
    void UpdateExtentNow();

signals:
    // An element of this sheet is whole (its kind's constructor is done):
    // edit mode gives it its handle.
    void ElementAdded(TPXElement* Element);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    QWidget* canvas_;
    bool extentPending_ = false;
};

// All sheets in tab order, and the visible one.
extern std::vector<TSheet*> SheetList;
extern TSheet* CurrentSheet;
// The next sheet record read from a file fills the first sheet.
extern bool FirstSheetPending;

// True while the "Bearbeiten" page is shown.
extern bool EditMode;
