/*
 * Fills one scrolled content widget with either the channel bars, inputs above outputs, or one row
 * per formula that does not compile. Each switch between the two goes through showList, which
 * deletes the old bars and rows, rebuilds the channel dependencies and places the new widgets by
 * pixel position. Bars and rows hand their clicks back to the table, which recolours the selection
 * and marks the owning instruments in the edit session. The selected bar and row are held as raw
 * pointers, so they must be reset whenever those widgets are deleted.
 */
#include "ChannelTable.h"

#include "ClickSignal.h"
#include "DependencyRecalc.h"
#include "EditSession.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "SheetTabBar.h"
#include "ChannelStore.h"
#include "WidgetColor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>


namespace {

constexpr int listWidth = 400;
constexpr int rowHeight = 25;
constexpr Color boxColor = 0xF0F0F0;
// As a clicked channel bar.
constexpr Color rowSelectColor = 0xFBC7AA;

QLabel* rowLabel(QWidget* parent, int width, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(10, 2, width, 20);
    // Clicks and hovering belong to the row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The instrument that a part belongs to.
Element* owning(Element* E) {
    // An element that is not a part is its own instrument. For a part the walk up stops at the
    // nearest Element ancestor; without one the part itself comes back, so the result is null only
    // for a null E, which must not be passed.
    if (!E->isSubElement)
        return E;
    for (QWidget* w = E->parentWidget(); w; w = w->parentWidget())
        if (auto* parent = qobject_cast<Element*>(w))
            return parent;
    return E;
}

// Sheet and name of the instrument, as the user finds it.
QString whereOf(const SheetSet& sheets, int sheet, const Element* instrument) {
    // Sheet counts from 0, so without a tab bar index 0 reads "Blatt 1".
    const QString sheetName =
        sheets.tabs ? sheets.tabs->getCaption(sheet) : ChannelTable::tr("Blatt %1").arg(sheet + 1);
    const QString name =
        instrument->denom.isEmpty() ? ChannelTable::tr("ohne Namen") : instrument->denom;
    return sheetName + QStringLiteral(" · ") + name;
}

} // namespace

// ---------------------------------------------------------------------------

ChannelSet::ChannelSet(QWidget* parent, ChannelTable* table, int aListKind, int aChannelNo)
    : QWidget(parent), listKind(aListKind), channelNo(aChannelNo), table_(table) {
    setGeometry(0, 0, listWidth, rowHeight);
    fillWidget(this, normalColor);
    chLabel = rowLabel(this, 150, QStringLiteral("#%1").arg(channelNo));
    // The filter is a child of the bar and is deleted with it, so nothing has to be disconnected
    // when the list is rebuilt.
    connect(new ClickSignal(this), &ClickSignal::clicked, this, [this] { table_->mouseClick(this); });
}

void ChannelSet::setColor(Color C) {
    color_ = C;
    fillWidget(this, C);
}

void ChannelSet::enterEvent(QEnterEvent*) { table_->mouseEnter(this); }

void ChannelSet::leaveEvent(QEvent*) { table_->mouseLeave(this); }

FormulaRow::FormulaRow(QWidget* parent, ChannelTable* table, Element* aElement,
                       const QString& where)
    : QWidget(parent), element(aElement), table_(table), color_(ChannelSet::normalColor) {
    // Inside this class rowHeight means FormulaRow::rowHeight, 40, which hides the 25 of the
    // channel bars. Two lines of text need it: the second label covers y 19 to 38.
    setGeometry(0, 0, listWidth, rowHeight);
    fillWidget(this, color_);
    whereLabel = rowLabel(this, listWidth - 20, where);
    // Both values go into one arg() call, which replaces the markers in a single pass. With two
    // chained calls, a "%2" typed in the formula would itself be replaced.
    const QString why =
        ChannelTable::tr("„%1“: %2").arg(aElement->source, aElement->compileMessage);
    whyLabel = rowLabel(this, listWidth - 20, why);
    whyLabel->move(10, 19);
    QPalette pal = whyLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    whyLabel->setPalette(pal);
    setToolTip(where + QLatin1Char('\n') + why); // the labels cut a long formula
    connect(new ClickSignal(this), &ClickSignal::clicked, this,
            [this] { table_->formulaClick(this); });
}

void FormulaRow::setColor(Color C) {
    color_ = C;
    fillWidget(this, C);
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
    // Deleting a bar also takes it off its parent widget. selectedSet is not touched here and may
    // still name a deleted bar, so the caller has to reset it.
    for (ChannelSet* set : sets)
        delete set;
    sets.clear();
}

void ChSetList::addChannel(int N) {
    // Channels met as 5, 3, 5 give two bars, 5 then 3; they stay in the order found until
    // sortSets.
    for (const ChannelSet* set : sets)
        if (set->channelNo == N)
            return;
    auto* set = new ChannelSet(parent_, table_, listKind, N);
    // A child added to a parent that is already visible stays hidden until it is shown.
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
        // Bars are 25 high, so with top 26 they land at 26, 52, 78.
        set->move(0, top);
        top += set->height() + 1;
    }
}

// ---------------------------------------------------------------------------

ChannelTable::ChannelTable(QWidget* aArea, EditSession& session)
    : QObject(aArea), content_(new QWidget), area(aArea), box(new QScrollArea(aArea)),
      inTitle(new ChannelTitle(content_, tr("Verwendete Eingangskanäle"))),
      outTitle(new ChannelTitle(content_, tr("Verwendete Ausgangskanäle"))),
      inSets(ListInputs, content_, this), outSets(ListOutputs, content_, this),
      brokenTitle(new ChannelTitle(content_, QString())), session_(session) {
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* filterBar = new QWidget(area);
    fillWidget(filterBar, boxColor);
    auto* filterRow = new QHBoxLayout(filterBar);
    filterRow->setContentsMargins(10, 4, 10, 4);
    brokenOnly = new QCheckBox(tr("Nur fehlerhafte Formeln"), filterBar);
    filterRow->addWidget(brokenOnly);
    // The box's new state is passed straight on as the broken argument, so a tick by the user
    // rebuilds the list at once.
    connect(brokenOnly, &QCheckBox::toggled, this, &ChannelTable::showList);
    layout->addWidget(filterBar);
    layout->addWidget(box);
    box->setFrameShape(QFrame::NoFrame);
    fillWidget(box->viewport(), boxColor);
    fillWidget(content_, boxColor);
    content_->resize(listWidth, rowHeight);
    // The scroll box takes ownership of the content but does not resize it. The scroll range
    // therefore follows the size that fillChannels and fillBroken give the content at their end.
    box->setWidget(content_);
    brokenTitle->hide();
}

void ChannelTable::showChannelList() { showList(false); }

void ChannelTable::showBrokenFormulas() { showList(true); }

bool ChannelTable::showingBroken() const { return brokenOnly->isChecked(); }

void ChannelTable::showList(bool broken) {
    {
        // Without the blocker, setChecked would emit toggled on a change and enter showList a
        // second time from within itself.
        const QSignalBlocker quiet(brokenOnly);
        brokenOnly->setChecked(broken);
    }
    inSets.clearSets();
    outSets.clearSets();
    clearRows();
    // The bar it named has just been deleted, and the next mouseClick would recolour it. clearRows
    // does the same for selectedRow.
    selectedSet = nullptr;
    buildChannelDependencies(session_.sheets());
    inTitle->setVisible(!broken);
    outTitle->setVisible(!broken);
    brokenTitle->setVisible(broken);
    if (broken)
        fillBroken();
    else
        fillChannels();
    area->show();
    area->raise();
}

void ChannelTable::fillChannels() {
    const SheetSet& sheets = session_.sheets();
    // An element whose formula did not compile adds no channels. Inputs are taken as listed,
    // whereas an output channel of 0 counts as no output and gets no bar.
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
    // QRect's bottom() is the last row inside, so b is the first free pixel. With no inputs b is
    // 25, the output title goes to 27 and its bars start at 53, one pixel below the title. With
    // two inputs at 26 and 52, b is 77 and these become 79 and 105.
    const int b = inSets.sets.empty() ? rowHeight : inSets.sets.back()->geometry().bottom() + 1;
    outTitle->move(0, b + 2);
    outSets.sortSets();
    outSets.placeSets(b + 28);
    // Without output bars the title is the lowest widget and sets the content height.
    const QWidget* last = outSets.sets.empty() ? static_cast<QWidget*>(outTitle)
                                               : outSets.sets.back();
    content_->resize(listWidth, last->geometry().bottom() + 1);
}

void ChannelTable::fillBroken() {
    const SheetSet& sheets = session_.sheets();
    int top = rowHeight + 1;
    for (std::size_t i = 0; i < sheets.list().size(); ++i)
        for (Element* e : sheets.list()[i]->elementList) {
            // Parts are tested like instruments; the row keeps the part itself, while its caption
            // names the instrument around it.
            if (!e->formulaBroken())
                continue;
            auto* row = new FormulaRow(content_, this, e,
                                       whereOf(sheets, static_cast<int>(i), owning(e)));
            row->move(0, top);
            row->show();
            // The qualified name is needed: plain rowHeight is 25 here. Rows start at 26, 67, 108,
            // and top ends as the content height, which is 26 when no formula is broken.
            top += FormulaRow::rowHeight + 1;
            formulaRows.push_back(row);
        }
    brokenTitle->label->setText(formulaRows.empty()
                                    ? tr("Keine fehlerhaften Formeln")
                                    : tr("Fehlerhafte Formeln: %1").arg(formulaRows.size()));
    content_->resize(listWidth, top);
}

void ChannelTable::clearRows() {
    for (FormulaRow* row : formulaRows)
        delete row;
    formulaRows.clear();
    selectedRow = nullptr;
}

void ChannelTable::hideChannelList() {
    area->hide();
    // The bars themselves stay until the next showList deletes them.
    selectedSet = nullptr;
}

void ChannelTable::mouseClick(ChannelSet* set) {
    // The old bar is reset before the new one is coloured, so a second click on the same bar
    // leaves it selected.
    if (selectedSet)
        selectedSet->setColor(ChannelSet::normalColor);
    selectedSet = set;
    set->setColor(set->selectColor);
    // A bar can carry a number outside the channel array. It is still selected, but no lookup is
    // made and earlier marks stay.
    if (set->channelNo < 0 || set->channelNo >= channelCount)
        return;
    const Channel& k = channelStore().channels[set->channelNo];
    const PtrList& users = set->listKind == ListInputs ? k.readers : k.writers;
    session_.unmarkAll();
    // Readers and writers may be parts, so the instrument around each is marked; two parts of one
    // instrument mark it twice.
    for (Element* e : users)
        session_.markElement(owning(e));
}

void ChannelTable::formulaClick(FormulaRow* row) {
    if (selectedRow)
        selectedRow->setColor(ChannelSet::normalColor);
    selectedRow = row;
    row->setColor(rowSelectColor);
    // The element pointer turns null once its element is deleted, and owning would dereference it.
    // In both cases the row is coloured and the marks stay as they were.
    if (!row->element || !session_.sheets().state().editMode)
        return;
    session_.unmarkAll();
    session_.markElement(owning(row->element));
}

void ChannelTable::mouseEnter(ChannelSet* set) {
    // The selected bar keeps its colour while the mouse passes over it; mouseLeave makes the same
    // exception.
    if (set != selectedSet)
        set->setColor(set->hoverColor);
}

void ChannelTable::mouseLeave(ChannelSet* set) {
    if (set != selectedSet)
        set->setColor(ChannelSet::normalColor);
}
