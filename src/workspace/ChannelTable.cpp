#include "ChannelTable.h"

#include "DependencyRecalc.h"
#include "EditSession.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "ChannelStore.h"
#include "WidgetColor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>


namespace {

constexpr int listWidth = 400;
constexpr int rowHeight = 25;
constexpr Color boxColor = 0xF0F0F0;

QLabel* rowLabel(QWidget* parent, int width, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(10, 2, width, 20);
    // Clicks and hovering belong to the row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The instrument that a part belongs to.
Element* owning(Element* E) {
    if (!E->isSubElement)
        return E;
    for (QWidget* w = E->parentWidget(); w; w = w->parentWidget())
        if (auto* parent = qobject_cast<Element*>(w))
            return parent;
    return E;
}

} // namespace

// ---------------------------------------------------------------------------

ChannelSet::ChannelSet(QWidget* parent, ChannelTable* table, int aListKind, int aChannelNo)
    : QWidget(parent), listKind(aListKind), channelNo(aChannelNo), table_(table) {
    setGeometry(0, 0, listWidth, rowHeight);
    fillWidget(this, normalColor);
    chLabel = rowLabel(this, 150, QStringLiteral("#%1").arg(channelNo));
}

void ChannelSet::setColor(Color C) {
    color_ = C;
    fillWidget(this, C);
}

void ChannelSet::enterEvent(QEnterEvent*) { table_->mouseEnter(this); }

void ChannelSet::leaveEvent(QEvent*) { table_->mouseLeave(this); }

void ChannelSet::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ChannelSet::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        table_->mouseClick(this);
}

ChannelTitle::ChannelTitle(QWidget* parent, const QString& title) : QWidget(parent) {
    resize(listWidth, rowHeight);
    fillWidget(this, ChannelSet::normalColor);
    label = rowLabel(this, 350, title);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

// ---------------------------------------------------------------------------

void ChSetList::clearSets() {
    for (ChannelSet* set : sets)
        delete set;
    sets.clear();
}

void ChSetList::addChannel(int N) {
    for (const ChannelSet* set : sets)
        if (set->channelNo == N)
            return;
    auto* set = new ChannelSet(parent_, table_, listKind, N);
    set->show();
    sets.push_back(set);
}

void ChSetList::sortSets() {
    std::stable_sort(sets.begin(), sets.end(), [](const ChannelSet* A, const ChannelSet* B) {
        return A->channelNo < B->channelNo;
    });
}

void ChSetList::placeSets(int top) {
    for (ChannelSet* set : sets) {
        set->move(0, top);
        top += set->height() + 1;
    }
}

// ---------------------------------------------------------------------------

ChannelTable::ChannelTable(QWidget* aArea, EditSession& session)
    : QObject(aArea), content_(new QWidget), area(aArea), box(new QScrollArea(aArea)),
      inTitle(new ChannelTitle(content_, QStringLiteral("Verwendete Eingangskanäle"))),
      outTitle(new ChannelTitle(content_, QStringLiteral("Verwendete Ausgangskanäle"))),
      inSets(ListInputs, content_, this), outSets(ListOutputs, content_, this),
      session_(session) {
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    box->setFrameShape(QFrame::NoFrame);
    fillWidget(box->viewport(), boxColor);
    fillWidget(content_, boxColor);
    content_->resize(listWidth, rowHeight);
    box->setWidget(content_);
}

void ChannelTable::showChannelList() {
    inSets.clearSets();
    outSets.clearSets();
    selectedSet = nullptr;
    SheetSet& sheets = session_.sheets();
    buildChannelDependencies(sheets);
    sheets.forAllElements([this](Element* e) {
        if (e->compileOK)
            for (int32_t ch : e->channels)
                inSets.addChannel(ch);
    });
    sheets.forAllElements([this](Element* e) {
        if (e->compileOK && e->outChannel != 0)
            outSets.addChannel(e->outChannel);
    });
    inSets.sortSets();
    inSets.placeSets(rowHeight + 1);
    const int b = inSets.sets.empty() ? rowHeight : inSets.sets.back()->geometry().bottom() + 1;
    outTitle->move(0, b + 2);
    outSets.sortSets();
    outSets.placeSets(b + 28);
    const QWidget* last = outSets.sets.empty() ? static_cast<QWidget*>(outTitle)
                                               : outSets.sets.back();
    content_->resize(listWidth, last->geometry().bottom() + 1);
    area->show();
    area->raise();
}

void ChannelTable::hideChannelList() {
    area->hide();
    selectedSet = nullptr;
}

void ChannelTable::mouseClick(ChannelSet* set) {
    if (selectedSet)
        selectedSet->setColor(ChannelSet::normalColor);
    selectedSet = set;
    set->setColor(set->selectColor);
    if (set->channelNo < 0 || set->channelNo >= channelCount)
        return;
    const Channel& k = channelStore().channels[set->channelNo];
    const PtrList& users = set->listKind == ListInputs ? k.readers : k.writers;
    session_.unmarkAll();
    for (Element* e : users)
        session_.markElement(owning(e));
}

void ChannelTable::mouseEnter(ChannelSet* set) {
    if (set != selectedSet)
        set->setColor(set->hoverColor);
}

void ChannelTable::mouseLeave(ChannelSet* set) {
    if (set != selectedSet)
        set->setColor(ChannelSet::normalColor);
}
