#pragma once

#include "Accessor.h"
#include "PropertyRow.h"

#include <QString>

#include <array>
#include <functional>

// Rows with number edits. Integer edits take decimal digits only (no
// sign), real edits a number with "," or "." as decimal separator. A valid
// text goes to its setter and the row then shows what the object kept;
// invalid text stays as typed and changes nothing. Read-only edits are
// never applied.
template <class V, int N>
class TNumberRow : public TPropertyRow {
public:
    void Refresh(QObject* Obj) override;
    QLineEdit* Edit(int I = 0) const { return FEdit[I]; }
    QLabel* Label(int I = 0) const { return FLabel[I]; }
    void SetReadOnly(bool First, bool Second = false);
    // Edits whose value follows from other properties of the object shown
    // (a picture's fixed side): read-only while it says so.
    std::function<bool(const QObject* Obj, int Edit)> ReadOnlyFor;

protected:
    explicit TNumberRow(std::array<TAccessor<V>, N> Values);
    // Applies edits First..Last, then refreshes if one of them was valid.
    void ApplyEdits(int First, int Last);

    std::array<QLabel*, 3> FLabel{};
    std::array<QLineEdit*, N> FEdit{};
    std::array<TAccessor<V>, N> FValue;
};

// ReadOnlyFor of a size pair (width, height) on a kind whose view mode can
// fix a side: T has SideFixed(Qt::Orientation).
template <class T>
std::function<bool(const QObject*, int)> FixedSidesReadOnly() {
    return [](const QObject* Obj, int Edit) {
        return static_cast<const T*>(Obj)->SideFixed(Edit == 1 ? Qt::Vertical : Qt::Horizontal);
    };
}

// Caption and one edit.
template <class V>
class TNumberField : public TNumberRow<V, 1> {
public:
    TNumberField(const QString& Caption, TAccessor<V> Value);
    void Apply() { this->ApplyEdits(0, 0); }
};

// Caption and two edits with sub-captions (X and Y, width and height);
// each edit applies only itself.
template <class V>
class TNumberPair : public TNumberRow<V, 2> {
public:
    TNumberPair(const QString& Caption, const QString& Caption1, const QString& Caption2,
                   TAccessor<V> X, TAccessor<V> Y);
    void Apply(int Which) { this->ApplyEdits(Which, Which); }
};

// Two captioned edits in one row; finishing either applies both.
template <class V>
class TNumberRange : public TNumberRow<V, 2> {
public:
    TNumberRange(const QString& Caption1, const QString& Caption2, TAccessor<V> First,
                     TAccessor<V> Second);
    void Apply() { this->ApplyEdits(0, 1); }
};

class TIntField : public TNumberField<int> {
public:
    using TNumberField<int>::TNumberField;
};
class TRealField : public TNumberField<double> {
public:
    using TNumberField<double>::TNumberField;
};
class TIntPair : public TNumberPair<int> {
public:
    using TNumberPair<int>::TNumberPair;
};
class TRealPair : public TNumberPair<double> {
public:
    using TNumberPair<double>::TNumberPair;
};
class TIntRange : public TNumberRange<int> {
public:
    using TNumberRange<int>::TNumberRange;
};
class TRealRange : public TNumberRange<double> {
public:
    using TNumberRange<double>::TNumberRange;
};

extern template class TNumberRow<int, 1>;
extern template class TNumberRow<int, 2>;
extern template class TNumberRow<double, 1>;
extern template class TNumberRow<double, 2>;
extern template class TNumberField<int>;
extern template class TNumberField<double>;
extern template class TNumberPair<int>;
extern template class TNumberPair<double>;
extern template class TNumberRange<int>;
extern template class TNumberRange<double>;
