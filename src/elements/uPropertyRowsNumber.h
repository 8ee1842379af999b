#pragma once

#include "uAccessors.h"
#include "uPropertyRowsBase.h"

#include <QString>

#include <array>
#include <functional>

// Rows with number edits. Integer edits take decimal digits only (no
// sign), real edits a number with "," or "." as decimal separator. A valid
// text goes to its setter and the row then shows what the object kept;
// invalid text stays as typed and changes nothing. Read-only edits are
// never applied.
template <class V, int N>
class TEEENumberRow : public TEEEintrag {
public:
    void Refresh(QObject* Obj) override;
    QLineEdit* Edit(int I = 0) const { return FEdit[I]; }
    QLabel* Label(int I = 0) const { return FLabel[I]; }
    void SetReadOnly(bool First, bool Second = false);
    // Edits whose value follows from other properties of the object shown
    // (a picture's fixed side): read-only while it says so.
    std::function<bool(const QObject* Obj, int Edit)> ReadOnlyFor;

protected:
    explicit TEEENumberRow(std::array<TAccessor<V>, N> Values);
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
class TEEENumberFeld : public TEEENumberRow<V, 1> {
public:
    TEEENumberFeld(const QString& Caption, TAccessor<V> Value);
    void Apply() { this->ApplyEdits(0, 0); }
};

// Caption and two edits with sub-captions (X and Y, width and height);
// each edit applies only itself.
template <class V>
class TEEENumberPaar : public TEEENumberRow<V, 2> {
public:
    TEEENumberPaar(const QString& Caption, const QString& Caption1, const QString& Caption2,
                   TAccessor<V> X, TAccessor<V> Y);
    void Apply(int Which) { this->ApplyEdits(Which, Which); }
};

// Two captioned edits in one row; finishing either applies both.
template <class V>
class TEEENumberDoppel : public TEEENumberRow<V, 2> {
public:
    TEEENumberDoppel(const QString& Caption1, const QString& Caption2, TAccessor<V> First,
                     TAccessor<V> Second);
    void Apply() { this->ApplyEdits(0, 1); }
};

class TEEEIntFeld : public TEEENumberFeld<int> {
public:
    using TEEENumberFeld<int>::TEEENumberFeld;
};
class TEEERealFeld : public TEEENumberFeld<double> {
public:
    using TEEENumberFeld<double>::TEEENumberFeld;
};
class TEEEIntPaar : public TEEENumberPaar<int> {
public:
    using TEEENumberPaar<int>::TEEENumberPaar;
};
class TEEERealPaar : public TEEENumberPaar<double> {
public:
    using TEEENumberPaar<double>::TEEENumberPaar;
};
class TEEEIntDoppel : public TEEENumberDoppel<int> {
public:
    using TEEENumberDoppel<int>::TEEENumberDoppel;
};
class TEEERealDoppel : public TEEENumberDoppel<double> {
public:
    using TEEENumberDoppel<double>::TEEENumberDoppel;
};

extern template class TEEENumberRow<int, 1>;
extern template class TEEENumberRow<int, 2>;
extern template class TEEENumberRow<double, 1>;
extern template class TEEENumberRow<double, 2>;
extern template class TEEENumberFeld<int>;
extern template class TEEENumberFeld<double>;
extern template class TEEENumberPaar<int>;
extern template class TEEENumberPaar<double>;
extern template class TEEENumberDoppel<int>;
extern template class TEEENumberDoppel<double>;
