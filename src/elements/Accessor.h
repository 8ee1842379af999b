#pragma once

#include <QObject>

#include <functional>
#include <utility>

// A property accessor: a getter that delivers the value through a reference
// and a setter that takes it. The object is passed at every call, so one
// description (a property row, a file entry) serves every object of a kind.

template <class V>
using TGetter = std::function<void(QObject* Obj, V& Value)>;
template <class V>
using TSetter = std::function<void(QObject* Obj, const V& Value)>;

template <class V>
struct TAccessor {
    TGetter<V> Get;
    TSetter<V> Set;
    explicit operator bool() const { return Get && Set; }
};

// Binds a getter/setter pair of class T, e.g.
//   Bind<int>(&TElement::PosX, &TElement::SetPosX)
// The object handed in at call time must be a T (or derived from it).
template <class V, class T, class G, class S>
TAccessor<V> Bind(G T::*Get, S T::*Set) {
    return TAccessor<V>{
        [Get](QObject* Obj, V& Value) { Value = (static_cast<const T*>(Obj)->*Get)(); },
        [Set](QObject* Obj, const V& Value) { (static_cast<T*>(Obj)->*Set)(Value); },
    };
}

// Binds one element of an array property (the LED's colours), e.g.
//   BindAt<TColor>(&TLedInstrument::LitColor, &TLedInstrument::SetLitColor, 3)
// Each row or file entry of an array element carries its own index.
template <class V, class T, class G, class S>
TAccessor<V> BindAt(G T::*Get, S T::*Set, int Index) {
    return TAccessor<V>{
        [Get, Index](QObject* Obj, V& Value) { Value = (static_cast<T*>(Obj)->*Get)(Index); },
        [Set, Index](QObject* Obj, const V& Value) { (static_cast<T*>(Obj)->*Set)(Index, Value); },
    };
}

// Whether an element of an array property is in use on an object: array
// rows are shown and array entries written only for elements in use.
using TInUse = std::function<bool(const QObject* Obj)>;
