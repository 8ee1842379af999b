#pragma once

#include <QWidget>

#include <vector>

class TElement;
class TSheet;
class TSheetBackground;

// True while the "Bearbeiten" page is shown.
extern bool EditMode;

// The widget a sheet's instruments are created on. It holds the sheet's
// lists of them, so that an instrument finds its place from the widget it
// is created in (this canvas, or its parent instrument on it) without
// knowing the sheet; and it paints the sheet's background.
class TSheetCanvas : public QWidget {
    Q_OBJECT
public:
    TSheetCanvas(TSheet* Sheet, const TSheetBackground* Background);

    TSheet* Sheet() const { return sheet_; }

    // Stacking order, first = bottom; also the order of saving and of
    // recalculating a channel's readers. Each instrument joins it in its
    // constructor and leaves it in its destructor.
    std::vector<TElement*> ElementList;
    // Those of them the refresh tick redraws, in the same order; rebuilt
    // after every compile (TSheetSet::BuildRefreshList).
    std::vector<TElement*> RefreshList;

signals:
    // An element here is whole (its kind's constructor is done).
    void ElementAdded(TElement* Element);
    // An element (not a sub-element) moved or changed its size.
    void ElementMoved();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TSheet* sheet_;
    const TSheetBackground* background_;
};
