#include "NumberRows.h"

#include "Convert.h"

#include <QLabel>
#include <QLineEdit>

namespace {

bool ReadNumber(const QString& Text, int& Value) {
    bool ok = false;
    Value = DigitsToInt(Text.toStdString(), ok);
    return ok;
}

bool ReadNumber(const QString& Text, double& Value) {
    bool ok = false;
    Value = TextToReal(Text, ok);
    return ok;
}

QString NumberText(int Value) {
    return QString::number(Value);
}

QString NumberText(double Value) {
    return QString::fromStdString(RealToText(Value));
}

} // namespace

template <class V, int N>
TNumberRow<V, N>::TNumberRow(std::array<TAccessor<V>, N> Values)
    : FValue(std::move(Values)) {}

template <class V, int N>
void TNumberRow<V, N>::Refresh(QObject* Obj) {
    for (int i = 0; i < N; ++i) {
        V value{};
        FValue[i].Get(Obj, value);
        FEdit[i]->setText(NumberText(value));
        if (ReadOnlyFor)
            FEdit[i]->setReadOnly(ReadOnlyFor(Obj, i));
    }
}

template <class V, int N>
void TNumberRow<V, N>::SetReadOnly(bool First, bool Second) {
    FEdit[0]->setReadOnly(First);
    if constexpr (N > 1)
        FEdit[1]->setReadOnly(Second);
}

template <class V, int N>
void TNumberRow<V, N>::ApplyEdits(int First, int Last) {
    QObject* obj = Target();
    if (!obj)
        return;
    bool applied = false;
    for (int i = First; i <= Last; ++i) {
        V value{};
        // A read-only edit shows a derived value; writing it back would
        // overwrite the property it stands in for.
        if (FEdit[i]->isReadOnly() || !ReadNumber(FEdit[i]->text(), value))
            continue;
        FValue[i].Set(obj, value);
        applied = true;
    }
    if (applied) {
        Refresh(obj);
        Applied();
    }
}

template <class V>
TNumberField<V>::TNumberField(const QString& Caption, TAccessor<V> Value)
    : TNumberRow<V, 1>({std::move(Value)}) {
    this->FLabel[0] = this->NewLabel(10, 10, 130, 20, Caption);
    this->FEdit[0] = this->NewEdit(140, 7, 90, 20, QStringLiteral("Input"));
    QObject::connect(this->FEdit[0], &QLineEdit::editingFinished, this, [this] { Apply(); });
}

template <class V>
TNumberPair<V>::TNumberPair(const QString& Caption, const QString& Caption1,
                                  const QString& Caption2, TAccessor<V> X, TAccessor<V> Y)
    : TNumberRow<V, 2>({std::move(X), std::move(Y)}) {
    this->FLabel[0] = this->NewLabel(10, 10, 130, 20, Caption);
    this->FLabel[1] = this->NewLabel(145, 10, 50, 20, Caption1);
    this->FEdit[0] = this->NewEdit(195, 7, 50, 20, QStringLiteral("Input1"));
    this->FLabel[2] = this->NewLabel(260, 10, 50, 20, Caption2);
    this->FEdit[1] = this->NewEdit(310, 7, 50, 20, QStringLiteral("Input2"));
    for (int i = 0; i < 2; ++i)
        QObject::connect(this->FEdit[i], &QLineEdit::editingFinished, this, [this, i] { Apply(i); });
}

template <class V>
TNumberRange<V>::TNumberRange(const QString& Caption1, const QString& Caption2,
                                      TAccessor<V> First, TAccessor<V> Second)
    : TNumberRow<V, 2>({std::move(First), std::move(Second)}) {
    this->FLabel[0] = this->NewLabel(10, 10, 130, 20, Caption1);
    this->FEdit[0] = this->NewEdit(140, 7, 50, 20, QStringLiteral("Input1"));
    // The second caption lies under the second edit; created first so the
    // edit stays on top.
    this->FLabel[1] = this->NewLabel(200, 10, 310, 20, Caption2);
    this->FEdit[1] = this->NewEdit(310, 7, 50, 20, QStringLiteral("Input2"));
    for (int i = 0; i < 2; ++i)
        QObject::connect(this->FEdit[i], &QLineEdit::editingFinished, this, [this] { Apply(); });
}

template class TNumberRow<int, 1>;
template class TNumberRow<int, 2>;
template class TNumberRow<double, 1>;
template class TNumberRow<double, 2>;
template class TNumberField<int>;
template class TNumberField<double>;
template class TNumberPair<int>;
template class TNumberPair<double>;
template class TNumberRange<int>;
template class TNumberRange<double>;
