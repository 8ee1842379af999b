#pragma once

#include "uColor.h"
#include "uSheet.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class TEditComp;
class TPXElement;
class TPropertyEditor;
class TSheetBckgnd;

// Edit mode: every sheet carries an overlay panel, and on it one handle
// per instrument showing a picture of it. The user marks, drags, nudges,
// deletes, restacks, copies and pastes handles; places go back to the
// instruments, everything else goes through the property editor.
// Main thread only.

// The overlay of one sheet. It lies on the sheet's canvas, covers it
// whole and is shown exactly while edit mode is on.
class TEditPanel : public QWidget {
    Q_OBJECT
public:
    explicit TEditPanel(TSheet* ASheet);
    ~TEditPanel() override;

    TSheet* Sheet;
    // The handles on this panel, in creation order.
    std::vector<TEditComp*> EditComponentsList;
    TSheetBckgnd* Bckgnd;

    // TakeImage on every handle of the panel.
    void RefreshAllImages();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The handle of one instrument: at its place and size, showing how it
// looks. The instrument owns it and deletes it in its destructor.
class TEditComp : public QWidget {
    Q_OBJECT
public:
    // Puts the handle on the edit panel of Element's sheet.
    explicit TEditComp(TPXElement* AElement);
    ~TEditComp() override;

    TPXElement* Element;

    // Place and size of the instrument now, and a new picture of it when
    // the handle is next painted (or its Image is asked for).
    void TakeImage();
    // The same without asking for a repaint (the caller repaints the panel).
    void MarkImageDue();
    // The picture as the handle shows it (taken now if it is due).
    const QPixmap& Image();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    friend class TEditPanel;
    TEditPanel* panel_;
    QPixmap image_;
    bool imageDue_ = true;
};

// --- module state (EditMode itself lives with the sheets) ---

inline constexpr int MaxMarked = 100;
// Number of marked handles, and the handles in marking order
// (Marked[0] .. Marked[QtyMarked - 1]).
extern int QtyMarked;
extern std::array<TEditComp*, MaxMarked> Marked;
// The frame around Marked[i]; a child of the current sheet's panel.
extern std::array<QPointer<QWidget>, MaxMarked> MarkFrames;
extern bool LeftDown;
extern bool RightDown;
extern bool Dragging;
// Last mouse position used, in the current sheet's canvas coordinates.
extern QPoint LastPos;
extern QPointer<TEditComp> RightClickedComp;

inline constexpr TColor MarkFrameColor = 0xCFC45A;
inline constexpr int MarkFrameWidth = 3;
inline constexpr int DragThreshold = 5;
inline constexpr int GridStep = 10;

// Installs edit mode into the element base: handles for new instruments,
// handles following their instruments, frames following moves.
void InitEditMode();

// What edit mode asks of the window around it.
class TEditEvents : public QObject {
    Q_OBJECT
signals:
    // A right click on an instrument's handle (RightClickedComp) or on the
    // sheet's background: the context menu belongs at Global.
    void ElementMenuWanted(const QPoint& Global);
    void BackgroundMenuWanted(const QPoint& Global);
    // Keys and clicks of edit mode that other parts carry out: Ctrl+C,
    // Ctrl+V, Ctrl+Z, Ctrl+Y, and a click that closes the channel list.
    void CopyWanted(TPXElement* Element);
    void PasteWanted();
    void UndoWanted();
    void RedoWanted();
    void ChannelListHideWanted();
    // The property editor: open it on Element, show its values anew (the
    // marked instruments moved), close it.
    void PropertiesWanted(TPXElement* Element);
    void PropertiesRefreshWanted();
    void PropertiesCloseWanted();
};
TEditEvents& EditEvents();
// Lets edit mode open, refresh and close Editor for as long as it lives.
void ConnectPropertyEditor(TPropertyEditor& Editor);

// The sheet's panel, made on first use.
TEditPanel* EditPanelOf(TSheet* Sheet);

// Switches edit mode on or off for every sheet; nothing when unchanged.
void SetEditMode(bool On);
void Mark(TEditComp* Comp);
// Marks the instrument's handle, if it has one.
void MarkElement(TPXElement* Element);
// Removes every selection mark.
void UnmarkAll();
// The instrument alone marked, its properties open: a new or pasted one,
// so the arrow keys move it at once.
void SelectElement(TPXElement* Element);
void RefreshMarkFrames();
void DeleteMarkedElements();
void CopyFirstMarked();
// Top or bottom of its sheet for the instrument of RightClickedComp.
void ElementToFront();
void ElementToBack();
// Lets every handle of Sheet take a new picture of its instrument.
void RefreshAllImages(TSheet* Sheet);

// Mouse handlers; Global is the mouse position on the screen.
void BkgroundMouseDown(Qt::MouseButton Button);
void BkgroundMouseUp(Qt::MouseButton Button, const QPoint& Global);
void EditMouseDown(TEditComp* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                   const QPoint& Global);
void EditMouseMove(const QPoint& Global);
void EditMouseUp(TEditComp* Sender, const QPoint& Global);
// Key-down of the run sheet form; returns whether the key was consumed.
bool EditKeyDown(int Key, Qt::KeyboardModifiers Shift);
