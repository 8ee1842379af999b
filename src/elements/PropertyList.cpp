#include "PropertyList.h"

#include "ProjectReader.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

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
    return {Key.Rank, [name = Key.Name, Args...](const TPart& Part) -> TFileEntry* {
                return new E(name, OfPart(Part, Args)...);
            }};
}

template <class R, class... A>
std::function<TPropertyRow*()> Row(A... Args) {
    return [Args...]() -> TPropertyRow* { return new R(Args...); };
}

} // namespace

TPropertyList::TItem& TPropertyList::AddItem(std::function<TPropertyRow*()> MakeRow,
                                             std::vector<TItem::TEntry> Entries) {
    items_.push_back(TItem{std::move(MakeRow), std::move(Entries), {}, {}, {}});
    return items_.back();
}

TPropertyList::TItem& TPropertyList::AddRow(std::function<TPropertyRow*()> MakeRow) {
    return AddItem(std::move(MakeRow), {});
}

void TPropertyList::Title(const QString& Caption) {
    AddRow(Row<TTitleRow>(Caption));
}

void TPropertyList::Line() {
    AddRow(Row<TLineRow>());
}

void TPropertyList::Description(int Height, const QString& Text) {
    AddRow(Row<TDescriptionRow>(Height, Text));
}

TPropertyList::TItem& TPropertyList::Text(TKey Key, const QString& Caption,
                                          TAccessor<QString> Acc) {
    return AddItem(Row<TTextField>(Caption, Acc), {Entry<TStringEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::TextWithCheck(const QString& Caption,
                                                   const QString& CheckCaption, TKey Key,
                                                   TAccessor<QString> Acc, TKey CheckKey,
                                                   TAccessor<bool> Check) {
    return AddItem(Row<TTextChoiceField>(Caption, CheckCaption, Acc, Check),
                   {Entry<TStringEntry>(Key, Acc), Entry<TBoolEntry>(CheckKey, Check)});
}

TPropertyList::TItem& TPropertyList::Input(TKey Key, TAccessor<QString> Acc) {
    return AddItem(Row<TInputField>(Acc), {Entry<TStringEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Output(TKey Key, TAccessor<QString> Acc) {
    return AddItem(Row<TOutputField>(Acc), {Entry<TStringEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::InputWithCheck(TKey Key, TAccessor<QString> Acc,
                                                    TKey CheckKey, TAccessor<bool> Check) {
    return AddItem(Row<TInputChoiceField>(Acc, Check),
                   {Entry<TStringEntry>(Key, Acc), Entry<TBoolEntry>(CheckKey, Check)});
}

TPropertyList::TItem& TPropertyList::OutputWithCheck(TKey Key, TAccessor<QString> Acc,
                                                     TKey CheckKey, TAccessor<bool> Check) {
    return AddItem(Row<TOutputChoiceField>(Acc, Check),
                   {Entry<TStringEntry>(Key, Acc), Entry<TBoolEntry>(CheckKey, Check)});
}

TPropertyList::TItem& TPropertyList::Int(TKey Key, const QString& Caption, TAccessor<int> Acc) {
    return AddItem(Row<TIntField>(Caption, Acc), {Entry<TIntegerEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Real(TKey Key, const QString& Caption,
                                          TAccessor<double> Acc) {
    return AddItem(Row<TRealField>(Caption, Acc), {Entry<TRealEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Color(TKey Key, const QString& Caption,
                                           TAccessor<TColor> Acc) {
    return AddItem(Row<TColorRow>(Caption, Acc), {Entry<TColorEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Font(TKey Key, const QString& Caption,
                                          TAccessor<TElementFont> Acc) {
    return AddItem(Row<TFontRow>(Caption, Acc), {Entry<TFontEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Check(TKey Key, const QString& Caption,
                                           const QString& CheckCaption, TAccessor<bool> Acc) {
    return AddItem(Row<TChoiceField>(Caption, CheckCaption, Acc), {Entry<TBoolEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Choice(TKey Key, const QString& Caption,
                                            const QStringList& Items,
                                            std::vector<std::string> Names, TAccessor<int> Acc) {
    return AddItem(Row<TChoiceBox>(Caption, Items, Acc),
                   {Entry<TEnumEntry>(Key, std::move(Names), Acc)});
}

TPropertyList::TItem& TPropertyList::SaveFile(TKey Key, const QString& Caption,
                                              TAccessor<QString> Acc) {
    return AddItem(Row<TFileField>(Caption, Acc), {Entry<TStringEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::Picture(TKey Key, const QString& Caption,
                                             TAccessor<QString> Acc) {
    return AddItem(Row<TPictureFileField>(Caption, Acc), {Entry<TStringEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::IntXY(TKey Key, const QString& Caption,
                                           const QString& CaptionX, const QString& CaptionY,
                                           TAccessor<int> X, TAccessor<int> Y) {
    return AddItem(Row<TIntPair>(Caption, CaptionX, CaptionY, X, Y),
                   {Entry<TPointEntry>(Key, X, Y)});
}

TPropertyList::TItem& TPropertyList::RealPair(const QString& Caption, const QString& CaptionX,
                                              const QString& CaptionY, TKey KeyX,
                                              TAccessor<double> X, TKey KeyY,
                                              TAccessor<double> Y) {
    return AddItem(Row<TRealPair>(Caption, CaptionX, CaptionY, X, Y),
                   {Entry<TRealEntry>(KeyX, X), Entry<TRealEntry>(KeyY, Y)});
}

TPropertyList::TItem& TPropertyList::IntDouble(const QString& Caption1, const QString& Caption2,
                                               TKey Key1, TAccessor<int> First, TKey Key2,
                                               TAccessor<int> Second) {
    return AddItem(Row<TIntRange>(Caption1, Caption2, First, Second),
                   {Entry<TIntegerEntry>(Key1, First), Entry<TIntegerEntry>(Key2, Second)});
}

TPropertyList::TItem& TPropertyList::RealDouble(const QString& Caption1, const QString& Caption2,
                                                TKey Key1, TAccessor<double> First, TKey Key2,
                                                TAccessor<double> Second) {
    return AddItem(Row<TRealRange>(Caption1, Caption2, First, Second),
                   {Entry<TRealEntry>(Key1, First), Entry<TRealEntry>(Key2, Second)});
}

TPropertyList::TItem& TPropertyList::IntPairRow(const QString& Caption, const QString& CaptionX,
                                                const QString& CaptionY, TAccessor<int> X,
                                                TAccessor<int> Y) {
    return AddRow(Row<TIntPair>(Caption, CaptionX, CaptionY, X, Y));
}

TPropertyList::TItem& TPropertyList::StoredInt(TKey Key, TAccessor<int> Acc) {
    return AddItem({}, {Entry<TIntegerEntry>(Key, Acc)});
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
    return AddItem({}, {Entry<TStringEntry>(Key, Acc)});
}

TPropertyList::TItem& TPropertyList::StoredBool(TKey Key, TAccessor<bool> Acc) {
    return AddItem({}, {Entry<TBoolEntry>(Key, Acc)});
}

std::vector<TPropertyRow*> TPropertyList::MakeRows() const {
    std::vector<TPropertyRow*> rows;
    for (const TItem& item : items_) {
        if (!item.MakeRow)
            continue;
        TPropertyRow* row = item.MakeRow();
        row->InUse = item.InUse;
        if (item.Finish)
            item.Finish(row);
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<TFileRecord> TPropertyList::BuildRecord() const {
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
    auto set = std::make_unique<TFileRecord>(recordKey_, create_);
    for (const TPlaced& p : placed) {
        std::unique_ptr<TFileEntry> entry(p.Entry->Make(p.Item->Part));
        entry->InUse = p.Item->InUse;
        set->Add(std::move(entry));
    }
    return set;
}
