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

class FileHandling;
class PropertyEditor;
class Element;
class Sheet;
class SheetSet;
class UndoHistory;

// The commands of the "Bearbeiten" menu and their keys.
enum class EditCommand { Undo, Redo, Copy, Paste, Delete };

class EditComp;
class EditSession;
class Element;
class SheetBackground;

// Edit mode: every sheet carries an overlay panel, and on it one handle
// per instrument showing a picture of it. The user marks, drags, nudges,
// deletes, restacks, copies and pastes handles; places go back to the
// instruments, everything else goes through the property editor. The
// session (EditSession.h) keeps the marks and follows the mouse.
// Main thread only.

inline constexpr int maxMarked = 100;
inline constexpr Color markFrameColor = 0xCFC45A;
inline constexpr int markFrameWidth = 3;
inline constexpr int dragThreshold = 5;
inline constexpr int gridStep = 10;

// The overlay of one sheet, made by the session that edits the sheet. It
// lies on the sheet's canvas, covers it whole and is shown exactly while
// edit mode is on.
class EditPanel : public QWidget {
    Q_OBJECT
public:
    EditPanel(Sheet* aSheet, EditSession& session);
    ~EditPanel() override;

    Sheet* sheet;
    // The handles on this panel, in creation order.
    std::vector<EditComp*> editComponentsList;
    SheetBackground* background;

    EditSession& session() const { return session_; }
    // takeImage on every handle of the panel.
    void refreshAllImages();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditSession& session_;
};

// The handle of one instrument: at its place and size, showing how it
// looks. The instrument owns it and deletes it in its destructor.
class EditComp : public QWidget {
    Q_OBJECT
public:
    // Puts the handle on Panel, the edit panel of Element's sheet.
    EditComp(Element* aElement, EditPanel* panel);
    ~EditComp() override;

    Element* element;

    // Place and size of the instrument now, and a new picture of it when
    // the handle is next painted (or its Image is asked for).
    void takeImage();
    // The same without asking for a repaint (the caller repaints the panel).
    void markImageDue();
    // The picture as the handle shows it (taken now if it is due).
    const QPixmap& image();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class EditPanel;
    // The panel's session; a handle never outlives it.
    EditSession& session_;
    EditPanel* panel_;
    QPixmap image_;
    bool imageDue_ = true;
};

// Edit mode of one main window: the selection (marked handles and their
// frames), the mouse as edit mode follows it, the clipboard and the undo
// history. It makes the overlay panel of each sheet it is given and a
// handle for every instrument that joins such a sheet. What it cannot do
// itself it asks for through its signals. Main thread only.
class EditSession : public QObject {
    Q_OBJECT
public:
    // Sheets: the sheets it edits. Records: the project's records, for the
    // copies a paste makes.
    EditSession(SheetSet& sheets, const ProjectRecords& records, QObject* parent = nullptr);
    // Takes the panels it made off their sheets, with their handles.
    ~EditSession() override;

    // --- parts ---
    SheetSet& sheets() const { return sheets_; }
    CopyPaste& clipboard() { return copyPaste_; }
    // Starts the undo history over Files' project; once, after the records
    // are built.
    UndoHistory& startHistory(FileHandling& files);
    // Null until startHistory.
    UndoHistory* history() const { return history_.get(); }
    // Lets the session open, refresh and close Editor for as long as it lives.
    void connectPropertyEditor(PropertyEditor& editor);

    // --- sheets and handles ---
    // Sheet's panel, made (and the sheet's new instruments given handles)
    // on first use; null for no sheet or one another session edits.
    EditPanel* panelOf(Sheet* sheet);
    // Sheet takes part in edit mode from now on.
    void addSheet(Sheet* sheet) { panelOf(sheet); }
    // Lets every handle of Sheet take a new picture of its instrument.
    void refreshAllImages(Sheet* sheet);
    // Switches edit mode on or off for every sheet; nothing when unchanged.
    void setEditMode(bool on);

    // --- selection ---
    int qtyMarked() const { return qtyMarked_; }
    // The handles in marking order, 0 .. QtyMarked() - 1.
    EditComp* marked(int I) const { return marked_[static_cast<std::size_t>(I)]; }
    // The frame around marked(I); a child of the current sheet's panel.
    QWidget* markFrame(int I) const { return markFrames_[static_cast<std::size_t>(I)]; }
    // The handle the element menu was last asked for on.
    EditComp* rightClickedComp() const { return rightClickedComp_; }

    void mark(EditComp* comp);
    // Marks the instrument's handle, if it has one.
    void markElement(Element* element);
    // Removes every selection mark.
    void unmarkAll();
    // The instrument alone marked, its properties open: a new or pasted one,
    // so the arrow keys move it at once.
    void selectElement(Element* element);
    void refreshMarkFrames();
    void deleteMarkedElements();
    void copyFirstMarked();
    // Top or bottom of its sheet for the instrument of rightClickedComp.
    void elementToFront();
    void elementToBack();

    // --- mouse and keys; Global is the mouse position on the screen ---
    void bkgroundMouseDown(Qt::MouseButton button);
    void bkgroundMouseUp(Qt::MouseButton button, const QPoint& global);
    void editMouseDown(EditComp* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                       const QPoint& global);
    void editMouseMove(const QPoint& global);
    void editMouseUp(EditComp* sender, const QPoint& global);
    // Key-down of the run sheet form; returns whether the key was consumed.
    bool editKeyDown(int key, Qt::KeyboardModifiers shift);
    // What the "Bearbeiten" menu asks for; false outside edit mode or with
    // nothing marked to copy or delete.
    bool command(EditCommand c);

signals:
    // A right click on an instrument's handle (rightClickedComp) or on the
    // sheet's background: the context menu belongs at Global.
    void elementMenuWanted(const QPoint& global);
    void backgroundMenuWanted(const QPoint& global);
    // Keys and clicks of edit mode that other parts carry out: Ctrl+C,
    // Ctrl+V, Ctrl+Z, Ctrl+Y, and a click that closes the channel list.
    void copyWanted(Element* element);
    void pasteWanted();
    void undoWanted();
    void redoWanted();
    void channelListHideWanted();
    // The property editor: open it on Element, show its values anew (the
    // marked instruments moved), close it.
    void propertiesWanted(Element* element);
    void propertiesRefreshWanted();
    void propertiesCloseWanted();

private:
    friend class EditComp;  // leaves the marks when it goes
    friend class EditPanel; // gives handles to instruments without one
    // The handle of an instrument of a sheet with this session's panel.
    void makeHandle(Element* element);
    QWidget* newMarkFrame();
    void framesAfterSetter();
    void unmark(EditComp* comp);
    std::vector<EditComp*> markedComps() const;
    void restack(bool toFront);
    void moveMarkedByKey(int key);
    void dropMarked();

    SheetSet& sheets_;
    CopyPaste copyPaste_;
    std::unique_ptr<UndoHistory> history_;
    int qtyMarked_ = 0;
    std::array<EditComp*, maxMarked> marked_{};
    std::array<QPointer<QWidget>, maxMarked> markFrames_{};
    bool leftDown_ = false;
    bool rightDown_ = false;
    bool dragging_ = false;
    // Last mouse position used, in the current sheet's canvas coordinates.
    QPoint lastPos_;
    QPointer<EditComp> rightClickedComp_;
    // While a drop hands the new places to many instruments, their setters
    // leave the frames alone; they are placed once afterwards.
    bool holdFrames_ = false;
};
