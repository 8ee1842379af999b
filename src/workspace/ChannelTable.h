#pragma once

#include "Color.h"

#include <QObject>
#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;
class TChannelTable;
class TEditSession;

// The channel list: which channels the instruments read and write, one
// bar "#n" per channel; a click on a bar marks the instruments that use
// that channel. Main thread only.

enum : int { ListInputs = 1, ListOutputs = 2 };

// One bar "#n".
class TChannelSet : public QWidget {
    Q_OBJECT
public:
    TChannelSet(QWidget* Parent, TChannelTable* Table, int ListKind, int ChannelNo);

    static constexpr TColor NormalColor = 0xE0E0E0;
    QLabel* ChLabel;
    TColor HoverColor = 0xFEEFE7;
    TColor SelectColor = 0xFBC7AA;
    int ListKind;
    int ChannelNo;

    TColor Color() const { return color_; }
    void SetColor(TColor C);

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TChannelTable* table_;
    TColor color_ = NormalColor;
    bool pressed_ = false;
};

// A section title.
class TChannelTitle : public QWidget {
    Q_OBJECT
public:
    TChannelTitle(QWidget* Parent, const QString& Title);
    QLabel* Label;
};

// The bars of one section.
class TChSetList {
public:
    TChSetList(int AListKind, QWidget* Parent, TChannelTable* Table)
        : ListKind(AListKind), parent_(Parent), table_(Table) {}
    TChSetList(const TChSetList&) = delete;
    TChSetList& operator=(const TChSetList&) = delete;

    std::vector<TChannelSet*> Sets;
    int ListKind;

    void ClearSets();
    // A bar for channel N unless there is one.
    void AddChannel(int N);
    void SortSets();
    // Stacks the bars from Top down, one pixel apart.
    void PlaceSets(int Top);

private:
    QWidget* parent_;
    TChannelTable* table_;
};

// The view in the main window's channel area, inside a scroll box. It
// lives as long as that area.
class TChannelTable : public QObject {
    Q_OBJECT
    // The widget inside the scroll box that carries titles and bars; made
    // before the lists that put their bars on it.
    QWidget* content_;

public:
    // Session: where a click on a bar marks the instruments.
    TChannelTable(QWidget* Area, TEditSession& Session);

    QWidget* Area;
    QScrollArea* Box;
    TChannelTitle* InTitle;
    TChannelTitle* OutTitle;
    TChSetList InSets;
    TChSetList OutSets;
    // The bar last clicked, or none.
    TChannelSet* SelectedSet = nullptr;

    // Rebuilds the dependencies and the bars, then shows the area.
    void ShowChannelList();
    void HideChannelList();
    void MouseClick(TChannelSet* Set);
    void MouseEnter(TChannelSet* Set);
    void MouseLeave(TChannelSet* Set);

private:
    TEditSession& session_;
};
