#pragma once

#include "uColor.h"
#include "uSheet.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <vector>

class TEditComp;
class TEditSession;
class TPXElement;
class TSheetBckgnd;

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
    TSheetBckgnd* Bckgnd;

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
    TEditComp(TPXElement* AElement, TEditPanel* Panel);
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
    // The panel's session; a handle never outlives it.
    TEditSession& session_;
    TEditPanel* panel_;
    QPixmap image_;
    bool imageDue_ = true;
};
