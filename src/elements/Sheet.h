#pragma once

#include "SheetCanvas.h"

#include <QScrollArea>

#include <memory>
#include <vector>

class Element;
class SheetBackground;

// A scrollable page of instruments. Instruments are created on its canvas
// and leave its lists when destroyed.
class Sheet : public QScrollArea {
    Q_OBJECT
public:
    // State: the project's, shared with its set (see ProjectState).
    explicit Sheet(std::shared_ptr<const ProjectState> state, QWidget* parent = nullptr);
    ~Sheet() override;

    // Background colours and picture; owned.
    SheetBackground* background;

private:
    // Made before the lists below, which are its.
    SheetCanvas* canvas_;

public:
    // The widget instruments are created on; it paints the background.
    SheetCanvas* canvas() const { return canvas_; }
    const ProjectState& state() const { return canvas_->state(); }

    // The canvas's lists (see SheetCanvas).
    std::vector<Element*>& elementList;
    std::vector<Element*>& refreshList;

    // The sheet's edit-mode overlay, owned; set by edit mode.
    QWidget* editPanel = nullptr;

    // Destroys every instrument that is not a sub-element, last first.
    void clearElements();

    // Grows the canvas to hold every instrument (scroll bars appear) and
    // shrinks it back to the visible area when they are gone. Many moves
    // in a row (loading a project) are measured once, when control returns
    // to the event loop.
    void updateExtent();
    void updateExtentNow();

signals:
    // An element of this sheet is whole (its kind's constructor is done):
    // edit mode gives it its handle.
    void elementAdded(Element* element);
    // The sheet is going, its instruments are gone: lists of sheets let go.
    void leaving(Sheet* sheet);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool extentPending_ = false;
};
