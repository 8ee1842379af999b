#include "PropertyList.h"

#include "uFileLoader.h"
#include "uPropertyRowsColor.h"
#include "uPropertyRowsNumber.h"
#include "uPropertyRowsText.h"

#include <algorithm>
#include <memory>

namespace {

using TEntry = TPropertyList::TItem::TEntry;
using TPart = std::function<QObject*(QObject*)>;

// An accessor of the part Part finds; anything else passes unchanged.
template <class V>
TAccessor<V> OfPart(const TPart& Part, const TAccessor<V>& Acc) {
    if (!Part)
        return Acc;
    return TAccessor<V>{
        [Part, Get = Acc.Get](QObject* Obj, V& Value) { Get(Part(Obj), Value); },
        [Part, Set = Acc.Set](QObject* Obj, const V& Value) { Set(Part(Obj), Value); },
    };
}
template <class T>
const T& OfPart(const TPart&, const T& Other) {
    return Other;
}

template <class E, class... A>
TEntry Entry(const TKey& Key, A... Args) {
    return {Key.Rank, [name = Key.Name, Args...](const TPart& Part) -> TFLEintrag* {
                return new E(name, OfPart(Part, Args)...);
            }};
}

template <class R, class... A>
std::function<TEEEintrag*()> Row(A... Args) {
    return [Args...]() -> TEEEintrag* { return new R(Args...); };
}

} // namespace

TPropertyList::TItem& TPropertyList::AddItem(std::function<TEEEintrag*()> MakeRow,
                                             std::vector<TItem::TEntry> Entries) {
    items_.push_back(TItem{std::move(MakeRow), std::move(Entries), {}, {}, {}});
    return items_.back();
}

TPropertyList::TItem& TPropertyList::AddRow(std::function<TEEEintrag*()> MakeRow) {
    return AddItem(std::move(MakeRow), {});
}

void TPropertyList::Title(const QString& Caption) {
    AddRow(Row<TEEETitel>(Caption));
}

void TPropertyList::Line() {
    AddRow(Row<TEEELinie>());
}

void TPropertyList::Description(int Height, const QString& Text) {
    AddRow(Row<TEEEBeschreibung>(Height, Text));
}

TPropertyList::TItem& TPropertyList::Text(TKey Key, const QString& Caption,
                                          TAccessor<QString> Acc) {
    return AddItem(Row<TEEEZeichenfeld>(Caption, Acc), {Entry<TFLEString>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::TextWithCheck(const QString& Caption,
                                                   const QString& CheckCaption, TKey Key,
                                                   TAccessor<QString> Acc, TKey CheckKey,
                                                   TAccessor<bool> Check) {
    return AddItem(Row<TEEEZeichenUAuswahl>(Caption, CheckCaption, Acc, Check),
                   {Entry<TFLEString>(Key, Acc), Entry<TFLEBool>(CheckKey, Check)});
}

TPropertyList::TItem& TPropertyList::Input(TKey Key, TAccessor<QString> Acc) {
    return AddItem(Row<TEEEEingang>(Acc), {Entry<TFLEString>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Output(TKey Key, TAccessor<QString> Acc) {
    return AddItem(Row<TEEEAusgang>(Acc), {Entry<TFLEString>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::InputWithCheck(TKey Key, TAccessor<QString> Acc,
                                                    TKey CheckKey, TAccessor<bool> Check) {
    return AddItem(Row<TEEEEingangUAuswahl>(Acc, Check),
                   {Entry<TFLEString>(Key, Acc), Entry<TFLEBool>(CheckKey, Check)});
}

TPropertyList::TItem& TPropertyList::OutputWithCheck(TKey Key, TAccessor<QString> Acc,
                                                     TKey CheckKey, TAccessor<bool> Check) {
    return AddItem(Row<TEEEAusgangUAuswahl>(Acc, Check),
                   {Entry<TFLEString>(Key, Acc), Entry<TFLEBool>(CheckKey, Check)});
}

TPropertyList::TItem& TPropertyList::Int(TKey Key, const QString& Caption, TAccessor<int> Acc) {
    return AddItem(Row<TEEEIntFeld>(Caption, Acc), {Entry<TFLEInteger>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Real(TKey Key, const QString& Caption,
                                          TAccessor<double> Acc) {
    return AddItem(Row<TEEERealFeld>(Caption, Acc), {Entry<TFLEReal>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Color(TKey Key, const QString& Caption,
                                           TAccessor<TColor> Acc) {
    return AddItem(Row<TEEEFarbe>(Caption, Acc), {Entry<TFLEColor>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Font(TKey Key, const QString& Caption,
                                          TAccessor<TPXFont> Acc) {
    return AddItem(Row<TEEEFont>(Caption, Acc), {Entry<TFLEFont>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Check(TKey Key, const QString& Caption,
                                           const QString& CheckCaption, TAccessor<bool> Acc) {
    return AddItem(Row<TEEEAuswahlFeld>(Caption, CheckCaption, Acc), {Entry<TFLEBool>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Choice(TKey Key, const QString& Caption,
                                            const QStringList& Items,
                                            std::vector<std::string> Names, TAccessor<int> Acc) {
    return AddItem(Row<TEEEAuswahlbox>(Caption, Items, Acc),
                   {Entry<TFLEEnum>(Key, std::move(Names), Acc)});
}

TPropertyList::TItem& TPropertyList::SaveFile(TKey Key, const QString& Caption,
                                              TAccessor<QString> Acc) {
    return AddItem(Row<TEEEDateiauswahl>(Caption, Acc), {Entry<TFLEString>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Picture(TKey Key, const QString& Caption,
                                             TAccessor<QString> Acc) {
    return AddItem(Row<TEEEBildDatei>(Caption, Acc), {Entry<TFLEString>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::IntXY(TKey Key, const QString& Caption,
                                           const QString& CaptionX, const QString& CaptionY,
                                           TAccessor<int> X, TAccessor<int> Y) {
    return AddItem(Row<TEEEIntPaar>(Caption, CaptionX, CaptionY, X, Y),
                   {Entry<TFLEIntXY>(Key, X, Y)});
}

TPropertyList::TItem& TPropertyList::RealPair(const QString& Caption, const QString& CaptionX,
                                              const QString& CaptionY, TKey KeyX,
                                              TAccessor<double> X, TKey KeyY,
                                              TAccessor<double> Y) {
    return AddItem(Row<TEEERealPaar>(Caption, CaptionX, CaptionY, X, Y),
                   {Entry<TFLEReal>(KeyX, X), Entry<TFLEReal>(KeyY, Y)});
}

TPropertyList::TItem& TPropertyList::IntDouble(const QString& Caption1, const QString& Caption2,
                                               TKey Key1, TAccessor<int> First, TKey Key2,
                                               TAccessor<int> Second) {
    return AddItem(Row<TEEEIntDoppel>(Caption1, Caption2, First, Second),
                   {Entry<TFLEInteger>(Key1, First), Entry<TFLEInteger>(Key2, Second)});
}

TPropertyList::TItem& TPropertyList::RealDouble(const QString& Caption1, const QString& Caption2,
                                                TKey Key1, TAccessor<double> First, TKey Key2,
                                                TAccessor<double> Second) {
    return AddItem(Row<TEEERealDoppel>(Caption1, Caption2, First, Second),
                   {Entry<TFLEReal>(Key1, First), Entry<TFLEReal>(Key2, Second)});
}

TPropertyList::TItem& TPropertyList::IntPairRow(const QString& Caption, const QString& CaptionX,
                                                const QString& CaptionY, TAccessor<int> X,
                                                TAccessor<int> Y) {
    return AddRow(Row<TEEEIntPaar>(Caption, CaptionX, CaptionY, X, Y));
}

TPropertyList::TItem& TPropertyList::StoredInt(TKey Key, TAccessor<int> Acc) {
    return AddItem({}, {Entry<TFLEInteger>(Key, Acc)});
}

void TPropertyList::IncludeEntries(const TPropertyList& Other, TPart Part) {
    for (const TItem& item : Other.items_) {
        if (item.Entries.empty())
            continue;
        TItem& copy = AddItem({}, item.Entries);
        copy.Part = Part;
        if (item.InUse)
            copy.InUse = [Part, InUse = item.InUse](const QObject* Obj) {
                return InUse(Part(const_cast<QObject*>(Obj)));
            };
    }
}

TPropertyList::TItem& TPropertyList::StoredText(TKey Key, TAccessor<QString> Acc) {
    return AddItem({}, {Entry<TFLEString>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::StoredBool(TKey Key, TAccessor<bool> Acc) {
    return AddItem({}, {Entry<TFLEBool>(Key, Acc)});
}

std::vector<TEEEintrag*> TPropertyList::MakeRows() const {
    std::vector<TEEEintrag*> rows;
    for (const TItem& item : items_) {
        if (!item.MakeRow)
            continue;
        TEEEintrag* row = item.MakeRow();
        row->InUse = item.InUse;
        if (item.Finish)
            item.Finish(row);
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<TFLSet> TPropertyList::BuildRecord() const {
    struct TPlaced {
        const TItem::TEntry* Entry;
        const TItem* Item;
    };
    std::vector<TPlaced> placed;
    for (const TItem& item : items_)
        for (const TItem::TEntry& e : item.Entries)
            placed.push_back({&e, &item});
    std::stable_sort(placed.begin(), placed.end(), [](const TPlaced& A, const TPlaced& B) {
        return A.Entry->Rank < B.Entry->Rank;
    });
    auto set = std::make_unique<TFLSet>(recordKey_, create_);
    for (const TPlaced& p : placed) {
        std::unique_ptr<TFLEintrag> entry(p.Entry->Make(p.Item->Part));
        entry->InUse = p.Item->InUse;
        set->Add(std::move(entry));
    }
    return set;
}
