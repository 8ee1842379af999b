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
//   Bind<int>(&TPXElement::GetPosX, &TPXElement::SetPosX)
// The object handed in at call time must be a T (or derived from it).
template <class V, class T, class G, class S>
TAccessor<V> Bind(G T::*Get, S T::*Set) {
    return TAccessor<V>{
        [Get](QObject* Obj, V& Value) { (static_cast<T*>(Obj)->*Get)(Value); },
        [Set](QObject* Obj, const V& Value) { (static_cast<T*>(Obj)->*Set)(Value); },
    };
}

// Selects one element of an array property (the LED's colours): indexed
// rows and file entries set it before every call of their getter or setter.
extern int CurrentIndex;
