#pragma once

#include "Color.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QScrollArea;
class ChannelTable;
class EditSession;
class Element;

// The channel list: which channels the instruments read and write, one
// bar "#n" per channel; a click on a bar marks the instruments that use
// that channel. Main thread only.

enum : int { ListInputs = 1, ListOutputs = 2 };

// One bar "#n".
class ChannelSet : public QWidget {
    Q_OBJECT
public:
    ChannelSet(QWidget* parent, ChannelTable* table, int listKind, int channelNo);

    static constexpr Color normalColor = 0xE0E0E0;
    QLabel* chLabel;
    Color hoverColor = 0xFEEFE7;
    Color selectColor = 0xFBC7AA;
    int listKind;
    int channelNo;

    Color color() const { return color_; }
    void setColor(Color C);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ChannelTable* table_;
    Color color_ = normalColor;
};

// A section title.
class ChannelTitle : public QWidget {
    Q_OBJECT
public:
    ChannelTitle(QWidget* parent, const QString& title);
    QLabel* label;
};

// One formula that does not compile: where it is and why. The element
// is the instrument or the part the formula belongs to.
class FormulaRow : public QWidget {
    Q_OBJECT
public:
    FormulaRow(QWidget* parent, ChannelTable* table, Element* element, const QString& where);

    static constexpr int rowHeight = 40;
    // Gone with its instrument while the list is hidden.
    QPointer<Element> element;
    QLabel* whereLabel;
    QLabel* whyLabel;

    Color color() const { return color_; }
    void setColor(Color C);

private:
    ChannelTable* table_;
    Color color_;
};

// The bars of one section.
class ChSetList {
public:
    ChSetList(int aListKind, QWidget* parent, ChannelTable* table)
        : listKind(aListKind), parent_(parent), table_(table) {}
    ChSetList(const ChSetList&) = delete;
    ChSetList& operator=(const ChSetList&) = delete;

    std::vector<ChannelSet*> sets;
    int listKind;

    void clearSets();
    // A bar for channel N unless there is one.
    void addChannel(int N);
    void sortSets();
    // Stacks the bars from Top down, one pixel apart.
    void placeSets(int top);

private:
    QWidget* parent_;
    ChannelTable* table_;
};

// The view in the main window's channel area, inside a scroll box. It
// lives as long as that area.
class ChannelTable : public QObject {
    Q_OBJECT
    // The widget inside the scroll box that carries titles and bars; made
    // before the lists that put their bars on it.
    QWidget* content_;

public:
    // Session: where a click on a bar marks the instruments.
    ChannelTable(QWidget* area, EditSession& session);

    QWidget* area;
    QScrollArea* box;
    ChannelTitle* inTitle;
    ChannelTitle* outTitle;
    ChSetList inSets;
    ChSetList outSets;
    // The bar last clicked, or none.
    ChannelSet* selectedSet = nullptr;
    // "Nur fehlerhafte Formeln": the list shows only the formulas that do
    // not compile; unticked, the whole list again.
    QCheckBox* brokenOnly;
    ChannelTitle* brokenTitle;
    // In the filtered list: one row per formula, sheets in order.
    std::vector<FormulaRow*> formulaRows;
    FormulaRow* selectedRow = nullptr;

    // Rebuilds the dependencies and the bars, then shows the area.
    void showChannelList();
    // The same, filtered to the formulas that do not compile.
    void showBrokenFormulas();
    bool showingBroken() const;
    void hideChannelList();
    void mouseClick(ChannelSet* set);
    // In edit mode the formula's instrument is marked.
    void formulaClick(FormulaRow* row);
    void mouseEnter(ChannelSet* set);
    void mouseLeave(ChannelSet* set);

private:
    void showList(bool broken);
    void fillChannels();
    void fillBroken();
    void clearRows();

    EditSession& session_;
};
