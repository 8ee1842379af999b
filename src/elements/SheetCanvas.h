#pragma once

#include "ProjectState.h"

#include <QWidget>

#include <memory>
#include <vector>

class Element;
class Sheet;
class SheetBackground;

// The widget a sheet's instruments are created on. It holds the sheet's
// lists of them, so that an instrument finds its place from the widget it
// is created in (this canvas, or its parent instrument on it) without
// knowing the sheet; and it paints the sheet's background.
class SheetCanvas : public QWidget {
    Q_OBJECT
public:
    SheetCanvas(Sheet* sheet, const SheetBackground* background,
                std::shared_ptr<const ProjectState> state);

    Sheet* sheet() const { return sheet_; }
    // The project's shared state: edit mode, compile states, folder.
    const ProjectState& state() const { return *state_; }

    // Stacking order, first = bottom; also the order of saving and of
    // recalculating a channel's readers. Each instrument joins it in its
    // constructor and leaves it in its destructor.
    std::vector<Element*> elementList;
    // Those of them the refresh tick redraws, in the same order; rebuilt
    // after every compile (SheetSet::buildRefreshList).
    std::vector<Element*> refreshList;

signals:
    // An element here is whole (its kind's constructor is done).
    void elementAdded(Element* element);
    // An element (not a sub-element) moved or changed its size.
    void elementMoved();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Sheet* sheet_;
    const SheetBackground* background_;
    std::shared_ptr<const ProjectState> state_;
};
