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

constexpr int ListWidth = 400;
constexpr int RowHeight = 25;
constexpr TColor BoxColor = 0xF0F0F0;

QLabel* RowLabel(QWidget* Parent, int Width, const QString& Text) {
    auto* label = new QLabel(Text, Parent);
    label->setGeometry(10, 2, Width, 20);
    // Clicks and hovering belong to the row.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The instrument that a part belongs to.
TElement* Owning(TElement* E) {
    if (!E->IsSubElement)
        return E;
    for (QWidget* w = E->parentWidget(); w; w = w->parentWidget())
        if (auto* parent = qobject_cast<TElement*>(w))
            return parent;
    return E;
}

} // namespace

// ---------------------------------------------------------------------------

TChannelSet::TChannelSet(QWidget* Parent, TChannelTable* Table, int AListKind, int AChannelNo)
    : QWidget(Parent), ListKind(AListKind), ChannelNo(AChannelNo), table_(Table) {
    setGeometry(0, 0, ListWidth, RowHeight);
    FillWidget(this, NormalColor);
    ChLabel = RowLabel(this, 150, QStringLiteral("#%1").arg(ChannelNo));
}

void TChannelSet::SetColor(TColor C) {
    color_ = C;
    FillWidget(this, C);
}

void TChannelSet::enterEvent(QEnterEvent*) { table_->MouseEnter(this); }

void TChannelSet::leaveEvent(QEvent*) { table_->MouseLeave(this); }

void TChannelSet::mousePressEvent(QMouseEvent* Event) {
    pressed_ = Event->button() == Qt::LeftButton;
}

void TChannelSet::mouseReleaseEvent(QMouseEvent* Event) {
    const bool click = pressed_ && Event->button() == Qt::LeftButton &&
                       rect().contains(Event->position().toPoint());
    pressed_ = false;
    if (click)
        table_->MouseClick(this);
}

TChannelTitle::TChannelTitle(QWidget* Parent, const QString& Title) : QWidget(Parent) {
    resize(ListWidth, RowHeight);
    FillWidget(this, TChannelSet::NormalColor);
    Label = RowLabel(this, 350, Title);
    QFont f = Label->font();
    f.setBold(true);
    Label->setFont(f);
}

// ---------------------------------------------------------------------------

void TChSetList::ClearSets() {
    for (TChannelSet* set : Sets)
        delete set;
    Sets.clear();
}

void TChSetList::AddChannel(int N) {
    for (const TChannelSet* set : Sets)
        if (set->ChannelNo == N)
            return;
    auto* set = new TChannelSet(parent_, table_, ListKind, N);
    set->show();
    Sets.push_back(set);
}

void TChSetList::SortSets() {
    std::stable_sort(Sets.begin(), Sets.end(), [](const TChannelSet* A, const TChannelSet* B) {
        return A->ChannelNo < B->ChannelNo;
    });
}

void TChSetList::PlaceSets(int Top) {
    for (TChannelSet* set : Sets) {
        set->move(0, Top);
        Top += set->height() + 1;
    }
}

// ---------------------------------------------------------------------------

TChannelTable::TChannelTable(QWidget* AArea, TEditSession& Session)
    : QObject(AArea), content_(new QWidget), Area(AArea), Box(new QScrollArea(AArea)),
      InTitle(new TChannelTitle(content_, QStringLiteral("Verwendete Eingangskanäle"))),
      OutTitle(new TChannelTitle(content_, QStringLiteral("Verwendete Ausgangskanäle"))),
      InSets(ListInputs, content_, this), OutSets(ListOutputs, content_, this),
      session_(Session) {
    auto* layout = new QVBoxLayout(Area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Box);
    Box->setFrameShape(QFrame::NoFrame);
    FillWidget(Box->viewport(), BoxColor);
    FillWidget(content_, BoxColor);
    content_->resize(ListWidth, RowHeight);
    Box->setWidget(content_);
}

void TChannelTable::ShowChannelList() {
    InSets.ClearSets();
    OutSets.ClearSets();
    SelectedSet = nullptr;
    TSheetSet& sheets = session_.Sheets();
    BuildChannelDependencies(sheets);
    sheets.ForAllElements([this](TElement* e) {
        if (e->CompileOK)
            for (int32_t ch : e->Channels)
                InSets.AddChannel(ch);
    });
    sheets.ForAllElements([this](TElement* e) {
        if (e->CompileOK && e->OutChannel != 0)
            OutSets.AddChannel(e->OutChannel);
    });
    InSets.SortSets();
    InSets.PlaceSets(RowHeight + 1);
    const int b = InSets.Sets.empty() ? RowHeight : InSets.Sets.back()->geometry().bottom() + 1;
    OutTitle->move(0, b + 2);
    OutSets.SortSets();
    OutSets.PlaceSets(b + 28);
    const QWidget* last = OutSets.Sets.empty() ? static_cast<QWidget*>(OutTitle)
                                               : OutSets.Sets.back();
    content_->resize(ListWidth, last->geometry().bottom() + 1);
    Area->show();
    Area->raise();
}

void TChannelTable::HideChannelList() {
    Area->hide();
    SelectedSet = nullptr;
}

void TChannelTable::MouseClick(TChannelSet* Set) {
    if (SelectedSet)
        SelectedSet->SetColor(TChannelSet::NormalColor);
    SelectedSet = Set;
    Set->SetColor(Set->SelectColor);
    if (Set->ChannelNo < 0 || Set->ChannelNo >= ChannelCount)
        return;
    const TChannel& k = ChannelStore().Channels[Set->ChannelNo];
    const TPtrList& users = Set->ListKind == ListInputs ? k.Readers : k.Writers;
    session_.UnmarkAll();
    for (TElement* e : users)
        session_.MarkElement(Owning(e));
}

void TChannelTable::MouseEnter(TChannelSet* Set) {
    if (Set != SelectedSet)
        Set->SetColor(Set->HoverColor);
}

void TChannelTable::MouseLeave(TChannelSet* Set) {
    if (Set != SelectedSet)
        Set->SetColor(TChannelSet::NormalColor);
}
