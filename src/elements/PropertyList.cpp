/*
 * Describes the properties of an object kind once and derives two things from that: the editor's
 * rows and the record for the project file. Each item pairs an optional row maker with any number
 * of entry makers, bound to the same accessors, so editing and saving reach the same value.
 * makeRows runs the row makers in the order of declaration, while buildRecord orders the entries
 * by the rank in their keys. A condition set on a returned item applies to its row and its entries
 * alike, provided it is set before these two run.
 */
#include "PropertyList.h"

#include "ProjectReader.h"
#include "ColorRows.h"
#include "NumberRows.h"
#include "TextRows.h"

#include <algorithm>
#include <memory>

namespace {

using Entry = PropertyList::Item::Entry;
using Part = std::function<QObject*(QObject*)>;

// An accessor of the part Part finds; anything else passes unchanged.
template <class V>
Accessor<V> ofPart(const Part& part, const Accessor<V>& acc) {
    // Without a part the entry works on the object itself, so the accessor passes unwrapped.
    // Otherwise get and set both look the part up from the object at each call, because one record
    // serves many objects and none is known when the entry is made.
    if (!part)
        return acc;
    return Accessor<V>{
        [part, get = acc.get](QObject* obj, V& value) { get(part(obj), value); },
        [part, set = acc.set](QObject* obj, const V& value) { set(part(obj), value); },
    };
}
// Catches constructor arguments that are not accessors, such as the name list of an EnumEntry. For
// an accessor the overload above is the more specialised one and wins.
template <class T>
const T& ofPart(const Part&, const T& other) {
    return other;
}

template <class E, class... A>
Entry makeEntry(const Key& key, A... args) {
    // The rank stays outside the maker so that buildRecord can sort before any entry exists. Name
    // and accessors are captured by value, since the maker runs later and possibly more than once;
    // each run returns a new entry that the caller must own.
    return {key.rank, [name = key.name, args...](const Part& part) -> FileEntry* {
                return new E(name, ofPart(part, args)...);
            }};
}

// Holds the constructor arguments by value until makeRows needs a widget. Each call creates a new
// row, so two showings never share one.
template <class R, class... A>
std::function<PropertyRow*()> row(A... args) {
    return [args...]() -> PropertyRow* { return new R(args...); };
}

} // namespace

PropertyList::Item& PropertyList::addItem(std::function<PropertyRow*()> makeRow,
                                             std::vector<Item::Entry> entries) {
    // The three empty members leave the item without part, condition or finishing step; callers
    // fill them in through the returned reference.
    items_.push_back(Item{std::move(makeRow), std::move(entries), {}, {}, {}});
    return items_.back();
}

PropertyList::Item& PropertyList::addRow(std::function<PropertyRow*()> makeRow) {
    return addItem(std::move(makeRow), {});
}

void PropertyList::title(const QString& caption) {
    addRow(row<TitleRow>(caption));
}

void PropertyList::line() {
    addRow(row<LineRow>());
}

void PropertyList::description(int height, const QString& text) {
    addRow(row<DescriptionRow>(height, text));
}

PropertyList::Item& PropertyList::text(Key key, const QString& caption,
                                          Accessor<QString> acc) {
    return addItem(row<TextField>(caption, acc), {makeEntry<StringEntry>(key, acc)});
}

PropertyList::Item& PropertyList::textWithCheck(const QString& caption,
                                                   const QString& checkCaption, Key key,
                                                   Accessor<QString> acc, Key checkKey,
                                                   Accessor<bool> check) {
    // One row edits both values, but the file gets two entries. Each is placed by its own key's
    // rank, so they need not be neighbours in the record.
    return addItem(row<TextChoiceField>(caption, checkCaption, acc, check),
                   {makeEntry<StringEntry>(key, acc), makeEntry<BoolEntry>(checkKey, check)});
}

PropertyList::Item& PropertyList::input(Key key, Accessor<QString> acc) {
    return addItem(row<InputField>(acc), {makeEntry<StringEntry>(key, acc)});
}

PropertyList::Item& PropertyList::output(Key key, Accessor<QString> acc) {
    return addItem(row<OutputField>(acc), {makeEntry<StringEntry>(key, acc)});
}

PropertyList::Item& PropertyList::inputWithCheck(Key key, Accessor<QString> acc,
                                                    Key checkKey, Accessor<bool> check) {
    return addItem(row<InputChoiceField>(acc, check),
                   {makeEntry<StringEntry>(key, acc), makeEntry<BoolEntry>(checkKey, check)});
}

PropertyList::Item& PropertyList::outputWithCheck(Key key, Accessor<QString> acc,
                                                     Key checkKey, Accessor<bool> check) {
    return addItem(row<OutputChoiceField>(acc, check),
                   {makeEntry<StringEntry>(key, acc), makeEntry<BoolEntry>(checkKey, check)});
}

PropertyList::Item& PropertyList::integer(Key key, const QString& caption, Accessor<int> acc) {
    return addItem(row<IntField>(caption, acc), {makeEntry<IntegerEntry>(key, acc)});
}

PropertyList::Item& PropertyList::real(Key key, const QString& caption,
                                          Accessor<double> acc) {
    return addItem(row<RealField>(caption, acc), {makeEntry<RealEntry>(key, acc)});
}

PropertyList::Item& PropertyList::color(Key key, const QString& caption,
                                           Accessor<Color> acc) {
    return addItem(row<ColorRow>(caption, acc), {makeEntry<ColorEntry>(key, acc)});
}

PropertyList::Item& PropertyList::font(Key key, const QString& caption,
                                          Accessor<ElementFont> acc) {
    return addItem(row<FontRow>(caption, acc), {makeEntry<FontEntry>(key, acc)});
}

PropertyList::Item& PropertyList::check(Key key, const QString& caption,
                                           const QString& checkCaption, Accessor<bool> acc) {
    return addItem(row<ChoiceField>(caption, checkCaption, acc), {makeEntry<BoolEntry>(key, acc)});
}

PropertyList::Item& PropertyList::choice(Key key, const QString& caption,
                                            const QStringList& items,
                                            std::vector<std::string> names, Accessor<int> acc) {
    // The row gets only the shown texts and the entry only the file names, so rewording a choice
    // on screen leaves saved projects readable.
    return addItem(row<ChoiceBox>(caption, items, acc),
                   {makeEntry<EnumEntry>(key, std::move(names), acc)});
}

PropertyList::Item& PropertyList::saveFile(Key key, const QString& caption,
                                              Accessor<QString> acc) {
    return addItem(row<FileField>(caption, acc), {makeEntry<StringEntry>(key, acc)});
}

PropertyList::Item& PropertyList::picture(Key key, const QString& caption,
                                             Accessor<QString> acc) {
    return addItem(row<PictureFileField>(caption, acc), {makeEntry<StringEntry>(key, acc)});
}

PropertyList::Item& PropertyList::intXY(Key key, const QString& caption,
                                           const QString& captionX, const QString& captionY,
                                           Accessor<int> X, Accessor<int> Y) {
    // Both coordinates go into one entry under one key, whereas realPair stores X and Y under a
    // key each.
    return addItem(row<IntPair>(caption, captionX, captionY, X, Y),
                   {makeEntry<PointEntry>(key, X, Y)});
}

PropertyList::Item& PropertyList::realPair(const QString& caption, const QString& captionX,
                                              const QString& captionY, Key keyX,
                                              Accessor<double> X, Key keyY,
                                              Accessor<double> Y) {
    return addItem(row<RealPair>(caption, captionX, captionY, X, Y),
                   {makeEntry<RealEntry>(keyX, X), makeEntry<RealEntry>(keyY, Y)});
}

PropertyList::Item& PropertyList::intDouble(const QString& caption1, const QString& caption2,
                                               Key key1, Accessor<int> first, Key key2,
                                               Accessor<int> second) {
    return addItem(row<IntRange>(caption1, caption2, first, second),
                   {makeEntry<IntegerEntry>(key1, first), makeEntry<IntegerEntry>(key2, second)});
}

PropertyList::Item& PropertyList::realDouble(const QString& caption1, const QString& caption2,
                                                Key key1, Accessor<double> first, Key key2,
                                                Accessor<double> second) {
    return addItem(row<RealRange>(caption1, caption2, first, second),
                   {makeEntry<RealEntry>(key1, first), makeEntry<RealEntry>(key2, second)});
}

PropertyList::Item& PropertyList::intPairRow(const QString& caption, const QString& captionX,
                                                const QString& captionY, Accessor<int> X,
                                                Accessor<int> Y) {
    // Has no entry, so buildRecord passes over it and the row alone saves nothing.
    return addRow(row<IntPair>(caption, captionX, captionY, X, Y));
}

PropertyList::Item& PropertyList::storedInt(Key key, Accessor<int> acc) {
    // The empty row maker keeps the value out of the editor: makeRows skips such items.
    return addItem({}, {makeEntry<IntegerEntry>(key, acc)});
}

// Takes over the entries of another list, without its rows, for an object that contains the one
// described there. Part finds that inner object. The entries keep their ranks and so mix with this
// list's own entries when the record is built.
void PropertyList::includeEntries(const PropertyList& other, Part part) {
    for (const Item& item : other.items_) {
        if (item.entries.empty())
            continue;
        Item& copy = addItem({}, item.entries);
        copy.part = part;
        // Wrapped only when there is a condition: an empty one means always in use, while a
        // wrapper around it would throw when called.
        if (item.inUse)
            copy.inUse = [part, inUse = item.inUse](const QObject* obj) {
                // The condition was written for the inner object but is asked with the outer one,
                // so the part is looked up first. The cast is needed because Part takes a
                // non-const pointer.
                return inUse(part(const_cast<QObject*>(obj)));
            };
    }
}

PropertyList::Item& PropertyList::storedText(Key key, Accessor<QString> acc) {
    return addItem({}, {makeEntry<StringEntry>(key, acc)});
}

PropertyList::Item& PropertyList::operatedText(Key key, Accessor<QString> acc) {
    Item::Entry entry = makeEntry<StringEntry>(key, acc);
    // The old maker moves into the new one, which calls it and then sets the flag, so every entry
    // made here is marked as a value that operating the panel sets.
    entry.make = [make = std::move(entry.make)](const Part& part) {
        FileEntry* e = make(part);
        e->operated = true;
        return e;
    };
    return addItem({}, {std::move(entry)});
}

PropertyList::Item& PropertyList::storedBool(Key key, Accessor<bool> acc) {
    return addItem({}, {makeEntry<BoolEntry>(key, acc)});
}

std::vector<PropertyRow*> PropertyList::makeRows() const {
    std::vector<PropertyRow*> rows;
    for (const Item& item : items_) {
        if (!item.makeRow)
            continue;
        PropertyRow* row = item.makeRow();
        // The condition is in place before finish runs, so that step receives a row that is
        // otherwise complete. The rows have no parent yet; the caller takes them over.
        row->inUse = item.inUse;
        if (item.finish)
            item.finish(row);
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<FileRecord> PropertyList::buildRecord() const {
    struct Placed {
        const Item::Entry* entry;
        const Item* item;
    };
    // Each entry is kept with its item, because the part and the condition belong to the item and
    // are needed after sorting. The pointers hold as long as items_ is left unchanged.
    std::vector<Placed> placed;
    for (const Item& item : items_)
        for (const Item::Entry& e : item.entries)
            placed.push_back({&e, &item});
    // The sort must be stable so that equal ranks keep their order of declaration. Ranks declared
    // as 30, 10, 10 come out as the first 10, the second 10, then 30, while the rows still show
    // the 30 first.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& A, const Placed& B) {
        return A.entry->rank < B.entry->rank;
    });
    auto set = std::make_unique<FileRecord>(recordKey_, create_);
    for (const Placed& p : placed) {
        std::unique_ptr<FileEntry> entry(p.entry->make(p.item->part));
        // All entries of one item share its condition, so a value and its check box are in use
        // together.
        entry->inUse = p.item->inUse;
        set->add(std::move(entry));
    }
    return set;
}
