#pragma once

#include <QObject>

#include <functional>
#include <utility>

// A property accessor: a getter that delivers the value through a reference
// and a setter that takes it. The object is passed at every call, so one
// description (a property row, a file entry) serves every object of a kind.

template <class V>
using Getter = std::function<void(QObject* obj, V& value)>;
template <class V>
using Setter = std::function<void(QObject* obj, const V& value)>;

template <class V>
struct Accessor {
    Getter<V> get;
    Setter<V> set;
    explicit operator bool() const { return get && set; }
};

// Binds a getter/setter pair of class T, e.g.
//   Bind<int>(&Element::posX, &Element::setPosX)
// The object handed in at call time must be a T (or derived from it).
template <class V, class T, class G, class S>
Accessor<V> bind(G T::*get, S T::*set) {
    return Accessor<V>{
        [get](QObject* obj, V& value) { value = (static_cast<const T*>(obj)->*get)(); },
        [set](QObject* obj, const V& value) { (static_cast<T*>(obj)->*set)(value); },
    };
}

// Binds one element of an array property (the LED's colours), e.g.
//   bindAt<Color>(&LedInstrument::LitColor, &LedInstrument::setLitColor, 3)
// Each row or file entry of an array element carries its own index.
template <class V, class T, class G, class S>
Accessor<V> bindAt(G T::*get, S T::*set, int index) {
    return Accessor<V>{
        [get, index](QObject* obj, V& value) { value = (static_cast<T*>(obj)->*get)(index); },
        [set, index](QObject* obj, const V& value) { (static_cast<T*>(obj)->*set)(index, value); },
    };
}

// Whether an element of an array property is in use on an object: array
// rows are shown and array entries written only for elements in use.
using InUse = std::function<bool(const QObject* obj)>;
