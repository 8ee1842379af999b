#pragma once

#include "ProjectState.h"

#include <QRect>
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

    // Repaints of its instruments while a refresh tick draws are gathered
    // (canvas coordinates) and handed to Qt at its end as one update: Qt's
    // cost per dirty widget grows with the number of siblings, so a tick
    // that changes hundreds of instruments would spend most of its time
    // there. Outside a tick an instrument updates itself.
    bool gathersRepaints() const { return gathering_; }
    void gatherRepaint(const QRect& area);
    // Outside a tick: gathered with the others asked for until control
    // returns to the event loop (lamps, which repaint on their own).
    void gatherRepaintSoon(const QRect& area);

    // Gathers the repaints of its lifetime on Canvas.
    class RepaintBatch {
    public:
        explicit RepaintBatch(SheetCanvas* canvas);
        ~RepaintBatch();
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;

    private:
        SheetCanvas* canvas_;
    };

signals:
    // An element here is whole (its kind's constructor is done).
    void elementAdded(Element* element);
    // An element (not a sub-element) moved or changed its size.
    void elementMoved();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Hands the gathered areas to Qt.
    void updateGathered();

    Sheet* sheet_;
    const SheetBackground* background_;
    std::shared_ptr<const ProjectState> state_;
    // From this many gathered areas on, a dense lot is updated as one.
    static constexpr std::size_t denseCount = 16;
    bool gathering_ = false;
    bool updatePosted_ = false;
    std::vector<QRect> gathered_;
    QRect gatheredBounds_;
    qint64 gatheredArea_ = 0;
};
