#pragma once

#include "CopyPaste.h"
#include "Color.h"
#include "Sheet.h"
#include <QPixmap>
#include <QWidget>

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class TFileHandling;
class TPropertyEditor;
class TElement;
class TSheet;
class TSheetSet;
class TUndoHistory;

class TEditComp;
class TEditSession;
class TElement;
class TSheetBackground;

// Edit mode: every sheet carries an overlay panel, and on it one handle
// per instrument showing a picture of it. The user marks, drags, nudges,
// deletes, restacks, copies and pastes handles; places go back to the
// instruments, everything else goes through the property editor. The
// session (EditSession.h) keeps the marks and follows the mouse.
// Main thread only.

inline constexpr int MaxMarked = 100;
inline constexpr TColor MarkFrameColor = 0xCFC45A;
inline constexpr int MarkFrameWidth = 3;
inline constexpr int DragThreshold = 5;
inline constexpr int GridStep = 10;

// The overlay of one sheet, made by the session that edits the sheet. It
// lies on the sheet's canvas, covers it whole and is shown exactly while
// edit mode is on.
class TEditPanel : public QWidget {
    Q_OBJECT
public:
    TEditPanel(TSheet* ASheet, TEditSession& Session);
    ~TEditPanel() override;

    TSheet* Sheet;
    // The handles on this panel, in creation order.
    std::vector<TEditComp*> EditComponentsList;
    TSheetBackground* Background;

    TEditSession& Session() const { return session_; }
    // TakeImage on every handle of the panel.
    void RefreshAllImages();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TEditSession& session_;
};

// The handle of one instrument: at its place and size, showing how it
// looks. The instrument owns it and deletes it in its destructor.
class TEditComp : public QWidget {
    Q_OBJECT
public:
    // Puts the handle on Panel, the edit panel of Element's sheet.
    TEditComp(TElement* AElement, TEditPanel* Panel);
    ~TEditComp() override;

    TElement* Element;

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
    // The panel's session; a handle never outlives it.
    TEditSession& session_;
    TEditPanel* panel_;
    QPixmap image_;
    bool imageDue_ = true;
};

// Edit mode of one main window: the selection (marked handles and their
// frames), the mouse as edit mode follows it, the clipboard and the undo
// history. It makes the overlay panel of each sheet it is given and a
// handle for every instrument that joins such a sheet. What it cannot do
// itself it asks for through its signals. Main thread only.
class TEditSession : public QObject {
    Q_OBJECT
public:
    // Sheets: the sheets it edits. Records: the project's records, for the
    // copies a paste makes.
    TEditSession(TSheetSet& Sheets, const TProjectRecords& Records, QObject* Parent = nullptr);
    // Takes the panels it made off their sheets, with their handles.
    ~TEditSession() override;

    // --- parts ---
    TSheetSet& Sheets() const { return sheets_; }
    TCopyPaste& Clipboard() { return copyPaste_; }
    // Starts the undo history over Files' project; once, after the records
    // are built.
    TUndoHistory& StartHistory(TFileHandling& Files);
    // Null until StartHistory.
    TUndoHistory* History() const { return history_.get(); }
    // Lets the session open, refresh and close Editor for as long as it lives.
    void ConnectPropertyEditor(TPropertyEditor& Editor);

    // --- sheets and handles ---
    // Sheet's panel, made (and the sheet's new instruments given handles)
    // on first use; null for no sheet or one another session edits.
    TEditPanel* PanelOf(TSheet* Sheet);
    // Sheet takes part in edit mode from now on.
    void AddSheet(TSheet* Sheet) { PanelOf(Sheet); }
    // Lets every handle of Sheet take a new picture of its instrument.
    void RefreshAllImages(TSheet* Sheet);
    // Switches edit mode on or off for every sheet; nothing when unchanged.
    void SetEditMode(bool On);

    // --- selection ---
    int QtyMarked() const { return qtyMarked_; }
    // The handles in marking order, 0 .. QtyMarked() - 1.
    TEditComp* Marked(int I) const { return marked_[static_cast<std::size_t>(I)]; }
    // The frame around Marked(I); a child of the current sheet's panel.
    QWidget* MarkFrame(int I) const { return markFrames_[static_cast<std::size_t>(I)]; }
    // The handle the element menu was last asked for on.
    TEditComp* RightClickedComp() const { return rightClickedComp_; }

    void Mark(TEditComp* Comp);
    // Marks the instrument's handle, if it has one.
    void MarkElement(TElement* Element);
    // Removes every selection mark.
    void UnmarkAll();
    // The instrument alone marked, its properties open: a new or pasted one,
    // so the arrow keys move it at once.
    void SelectElement(TElement* Element);
    void RefreshMarkFrames();
    void DeleteMarkedElements();
    void CopyFirstMarked();
    // Top or bottom of its sheet for the instrument of RightClickedComp.
    void ElementToFront();
    void ElementToBack();

    // --- mouse and keys; Global is the mouse position on the screen ---
    void BkgroundMouseDown(Qt::MouseButton Button);
    void BkgroundMouseUp(Qt::MouseButton Button, const QPoint& Global);
    void EditMouseDown(TEditComp* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                       const QPoint& Global);
    void EditMouseMove(const QPoint& Global);
    void EditMouseUp(TEditComp* Sender, const QPoint& Global);
    // Key-down of the run sheet form; returns whether the key was consumed.
    bool EditKeyDown(int Key, Qt::KeyboardModifiers Shift);

signals:
    // A right click on an instrument's handle (RightClickedComp) or on the
    // sheet's background: the context menu belongs at Global.
    void ElementMenuWanted(const QPoint& Global);
    void BackgroundMenuWanted(const QPoint& Global);
    // Keys and clicks of edit mode that other parts carry out: Ctrl+C,
    // Ctrl+V, Ctrl+Z, Ctrl+Y, and a click that closes the channel list.
    void CopyWanted(TElement* Element);
    void PasteWanted();
    void UndoWanted();
    void RedoWanted();
    void ChannelListHideWanted();
    // The property editor: open it on Element, show its values anew (the
    // marked instruments moved), close it.
    void PropertiesWanted(TElement* Element);
    void PropertiesRefreshWanted();
    void PropertiesCloseWanted();

private:
    friend class TEditComp;  // leaves the marks when it goes
    friend class TEditPanel; // gives handles to instruments without one
    // The handle of an instrument of a sheet with this session's panel.
    void MakeHandle(TElement* Element);
    QWidget* NewMarkFrame();
    void FramesAfterSetter();
    void Unmark(TEditComp* Comp);
    std::vector<TEditComp*> MarkedComps() const;
    void Restack(bool ToFront);
    void MoveMarkedByKey(int Key);
    void DropMarked();

    TSheetSet& sheets_;
    TCopyPaste copyPaste_;
    std::unique_ptr<TUndoHistory> history_;
    int qtyMarked_ = 0;
    std::array<TEditComp*, MaxMarked> marked_{};
    std::array<QPointer<QWidget>, MaxMarked> markFrames_{};
    bool leftDown_ = false;
    bool rightDown_ = false;
    bool dragging_ = false;
    // Last mouse position used, in the current sheet's canvas coordinates.
    QPoint lastPos_;
    QPointer<TEditComp> rightClickedComp_;
    // While a drop hands the new places to many instruments, their setters
    // leave the frames alone; they are placed once afterwards.
    bool holdFrames_ = false;
};
