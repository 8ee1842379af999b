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
class NumberRow : public PropertyRow {
public:
    void refresh(QObject* obj) override;
    QLineEdit* edit(int I = 0) const { return edit_[I]; }
    QLabel* label(int I = 0) const { return label_[I]; }
    void setReadOnly(bool first, bool second = false);
    // Edits whose value follows from other properties of the object shown
    // (a picture's fixed side): read-only while it says so.
    std::function<bool(const QObject* obj, int edit)> readOnlyFor;

protected:
    explicit NumberRow(std::array<Accessor<V>, N> values);
    // Applies edits First..last, then refreshes if one of them was valid.
    void applyEdits(int first, int last);

    std::array<QLabel*, 3> label_{};
    std::array<QLineEdit*, N> edit_{};
    std::array<Accessor<V>, N> value_;
};

// readOnlyFor of a size pair (width, height) on a kind whose view mode can
// fix a side: T has sideFixed(Qt::orientation).
template <class T>
std::function<bool(const QObject*, int)> fixedSidesReadOnly() {
    return [](const QObject* obj, int edit) {
        return static_cast<const T*>(obj)->sideFixed(edit == 1 ? Qt::Vertical : Qt::Horizontal);
    };
}

// Caption and one edit.
template <class V>
class NumberField : public NumberRow<V, 1> {
public:
    NumberField(const QString& caption, Accessor<V> value);
    void apply() { this->applyEdits(0, 0); }
};

// Caption and two edits with sub-captions (X and Y, width and height);
// each edit applies only itself.
template <class V>
class NumberPair : public NumberRow<V, 2> {
public:
    NumberPair(const QString& caption, const QString& caption1, const QString& caption2,
                   Accessor<V> X, Accessor<V> Y);
    void apply(int which) { this->applyEdits(which, which); }
};

// Two captioned edits in one row; finishing either applies both.
template <class V>
class NumberRange : public NumberRow<V, 2> {
public:
    NumberRange(const QString& caption1, const QString& caption2, Accessor<V> first,
                     Accessor<V> second);
    void apply() { this->applyEdits(0, 1); }
};

class IntField : public NumberField<int> {
public:
    using NumberField<int>::NumberField;
};
class RealField : public NumberField<double> {
public:
    using NumberField<double>::NumberField;
};
class IntPair : public NumberPair<int> {
public:
    using NumberPair<int>::NumberPair;
};
class RealPair : public NumberPair<double> {
public:
    using NumberPair<double>::NumberPair;
};
class IntRange : public NumberRange<int> {
public:
    using NumberRange<int>::NumberRange;
};
class RealRange : public NumberRange<double> {
public:
    using NumberRange<double>::NumberRange;
};

extern template class NumberRow<int, 1>;
extern template class NumberRow<int, 2>;
extern template class NumberRow<double, 1>;
extern template class NumberRow<double, 2>;
extern template class NumberField<int>;
extern template class NumberField<double>;
extern template class NumberPair<int>;
extern template class NumberPair<double>;
extern template class NumberRange<int>;
extern template class NumberRange<double>;
