/*
 * Moves numbers between line edits and an object's properties through one accessor per edit.
 * Finishing an edit leads through apply to applyEdits, which parses the text, calls the setter and
 * has refresh show the values read back from the object. The overloads of readNumber and
 * numberText pick the conversion for V. The derived constructors fill edit_ and label_, which the
 * base leaves null, so the shared methods work only after those have run.
 */
#include "NumberRows.h"

#include "Convert.h"

#include <QLabel>
#include <QLineEdit>

namespace {

bool readNumber(const QString& text, int& value) {
    bool ok = false;
    value = digitsToInt(text.toStdString(), ok);
    return ok;
}

bool readNumber(const QString& text, double& value) {
    bool ok = false;
    value = textToReal(text, ok);
    return ok;
}

QString numberText(int value) {
    return QString::number(value);
}

QString numberText(double value) {
    return shownNumber(value);
}

} // namespace

template <class V, int N>
NumberRow<V, N>::NumberRow(std::array<Accessor<V>, N> values)
    : value_(std::move(values)) {}

template <class V, int N>
void NumberRow<V, N>::refresh(QObject* obj) {
    for (int i = 0; i < N; ++i) {
        V value{};
        value_[i].get(obj, value);
        edit_[i]->setText(numberText(value));
        // Without readOnlyFor the state given to setReadOnly stays; with it, each refresh decides
        // anew and replaces that state.
        if (readOnlyFor)
            edit_[i]->setReadOnly(readOnlyFor(obj, i));
    }
}

template <class V, int N>
void NumberRow<V, N>::setReadOnly(bool first, bool second) {
    edit_[0]->setReadOnly(first);
    if constexpr (N > 1)
        edit_[1]->setReadOnly(second);
}

template <class V, int N>
void NumberRow<V, N>::applyEdits(int first, int last) {
    QObject* obj = target();
    if (!obj)
        return;
    bool anyApplied = false;
    for (int i = first; i <= last; ++i) {
        V value{};
        // A read-only edit shows a derived value; writing it back would
        // overwrite the property it stands in for.
        if (edit_[i]->isReadOnly() || !readNumber(edit_[i]->text(), value))
            continue;
        value_[i].set(obj, value);
        anyApplied = true;
    }
    // Refreshing waits until the loop is done, because it rewrites every edit of the row: done
    // earlier, it would replace a second typed number before it was read. With "5" and "abc" in a
    // range, 5 is set and "abc" then gives way to the value the object holds.
    if (anyApplied) {
        refresh(obj);
        applied();
    }
}

template <class V>
NumberField<V>::NumberField(const QString& caption, Accessor<V> value)
    : NumberRow<V, 1>({std::move(value)}) {
    this->label_[0] = this->newLabel(10, 10, 130, 20, caption);
    this->edit_[0] = this->newEdit(140, 7, 90, 20, QStringLiteral("Input"));
    QObject::connect(this->edit_[0], &QLineEdit::editingFinished, this, [this] { apply(); });
}

template <class V>
NumberPair<V>::NumberPair(const QString& caption, const QString& caption1,
                                  const QString& caption2, Accessor<V> X, Accessor<V> Y)
    : NumberRow<V, 2>({std::move(X), std::move(Y)}) {
    this->label_[0] = this->newLabel(10, 10, 130, 20, caption);
    this->label_[1] = this->newLabel(145, 10, 50, 20, caption1);
    this->edit_[0] = this->newEdit(195, 7, 50, 20, QStringLiteral("Input1"));
    this->label_[2] = this->newLabel(260, 10, 50, 20, caption2);
    this->edit_[1] = this->newEdit(310, 7, 50, 20, QStringLiteral("Input2"));
    for (int i = 0; i < 2; ++i)
        QObject::connect(this->edit_[i], &QLineEdit::editingFinished, this, [this, i] { apply(i); });
}

template <class V>
NumberRange<V>::NumberRange(const QString& caption1, const QString& caption2,
                                      Accessor<V> first, Accessor<V> second)
    : NumberRow<V, 2>({std::move(first), std::move(second)}) {
    this->label_[0] = this->newLabel(10, 10, 130, 20, caption1);
    this->edit_[0] = this->newEdit(140, 7, 50, 20, QStringLiteral("Input1"));
    // The second caption lies under the second edit; created first so the
    // edit stays on top.
    this->label_[1] = this->newLabel(200, 10, 310, 20, caption2);
    this->edit_[1] = this->newEdit(310, 7, 50, 20, QStringLiteral("Input2"));
    for (int i = 0; i < 2; ++i)
        QObject::connect(this->edit_[i], &QLineEdit::editingFinished, this, [this] { apply(); });
}

// The template bodies are visible only here, so these instantiations supply the code that the
// header's extern declarations promise. Another V or N needs a line in both places, and a new V
// also its own readNumber and numberText.
template class NumberRow<int, 1>;
template class NumberRow<int, 2>;
template class NumberRow<double, 1>;
template class NumberRow<double, 2>;
template class NumberField<int>;
template class NumberField<double>;
template class NumberPair<int>;
template class NumberPair<double>;
template class NumberRange<int>;
template class NumberRange<double>;
