#pragma once

#include "SheetCanvas.h"

#include <QScrollArea>

#include <vector>

class TElement;
class TSheetBackground;

// A scrollable page of instruments. Instruments are created on its canvas
// and leave its lists when destroyed.
class TSheet : public QScrollArea {
    Q_OBJECT
public:
    explicit TSheet(QWidget* Parent = nullptr);
    ~TSheet() override;

    // Background colours and picture; owned.
    TSheetBackground* Background;

private:
    // Made before the lists below, which are its.
    TSheetCanvas* canvas_;

public:
    // The widget instruments are created on; it paints the background.
    TSheetCanvas* Canvas() const { return canvas_; }

    // The canvas's lists (see TSheetCanvas).
    std::vector<TElement*>& ElementList;
    std::vector<TElement*>& RefreshList;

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
    void ElementAdded(TElement* Element);
    // The sheet is going, its instruments are gone: lists of sheets let go.
    void Leaving(TSheet* Sheet);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool extentPending_ = false;
};
