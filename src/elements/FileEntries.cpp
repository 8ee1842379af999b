/*
 * Turns property values of an object into the text of a project file and back, one entry class per
 * kind of value. Saving reads the value through the entry's accessor and formats it; loading
 * parses the text first and calls the setter only when that succeeded, so unreadable text leaves
 * the object as it was. Fonts differ: they are rebuilt from defaults and set in any case. Copying
 * between two objects goes straight from getter to setter and skips the text form. The entries
 * keep no value themselves, so one entry can serve many objects.
 */
#include "FileEntries.h"

#include "Convert.h"
#include "Trace.h"

#include <QVariant>

#include <utility>

std::string_view trimRightBelow33(std::string_view S) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there,
    // count as below 33, and be cut off the end of a text such as "ä".
    while (!S.empty() && static_cast<unsigned char>(S.back()) < 33)
        S.remove_suffix(1);
    return S;
}

namespace {

std::string_view view(const QByteArray& B) {
    return std::string_view(B.constData(), static_cast<std::size_t>(B.size()));
}

QString fromUtf8(std::string_view S) {
    return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

// The trace wants the kind's type text; objects that carry a "TypeName"
// property give that, others their class name.
std::string typeText(const QObject* obj) {
    if (!obj) return {};
    // property() returns an invalid QVariant when the object has no such property, which selects
    // the class name instead.
    const QVariant v = obj->property("TypeName");
    if (v.isValid()) return v.toString().toStdString();
    return obj->metaObject()->className();
}

// Folds only A to Z, independent of the locale; other bytes, UTF-8 included, must match exactly.
bool equalNoCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

std::string colorText(Color C) {
    return intToHexText(C);
}

bool readColor(std::string_view text, Color& C) {
    bool ok = false;
    const int v = textToInt(text, ok);
    // C changes only on success, so a caller can preset its default and ignore the result, as
    // FontEntry::load does.
    if (ok) C = v;
    return ok;
}

// The text after the first Key up to the next space or the line end; empty
// when Key does not occur.
std::string_view itemAfter(std::string_view line, std::string_view key) {
    // For "size=10 style=bold,italic" and the key "style=" this gives "bold,italic". The result
    // points into the line and holds only as long as that text does.
    const std::size_t p = line.find(key);
    if (p == std::string_view::npos) return {};
    std::string_view rest = line.substr(p + key.size());
    const std::size_t sp = rest.find(' ');
    return sp == std::string_view::npos ? rest : rest.substr(0, sp);
}

template <class V> V getValue(const Accessor<V>& acc, QObject* obj) {
    // Without a getter or an object the value-initialised V is returned: 0, false, an empty text,
    // or a font with its member defaults.
    V v{};
    if (acc.get && obj) acc.get(obj, v);
    return v;
}

template <class V> void setValue(const Accessor<V>& acc, QObject* obj, const V& value) {
    if (acc.set && obj) acc.set(obj, value);
}

// Reads from source and writes to dest through the same accessor, so both objects must be of a
// kind it fits. Nothing is altered on the way, unlike a text that StringEntry::save has cleaned.
template <class V> void copyValue(const Accessor<V>& acc, QObject* dest, QObject* source) {
    if (!acc || !dest || !source) return;
    V v{};
    acc.get(source, v);
    acc.set(dest, v);
}

} // namespace

std::string IntegerEntry::save(QObject* obj) {
    return std::to_string(getValue(access, obj));
}

void IntegerEntry::load(QObject* obj, std::string_view valueText) {
    bool ok = false;
    const int v = digitsToInt(valueText, ok);
    if (ok) setValue(access, obj, v);
}

void IntegerEntry::valueCopy(QObject* dest, QObject* source) {
    trace("FLEInteger.ValueCopy");
    copyValue(access, dest, source);
}

std::string RealEntry::save(QObject* obj) {
    return realToText(getValue(access, obj));
}

void RealEntry::load(QObject* obj, std::string_view valueText) {
    bool ok = false;
    const double v = textToReal(valueText, ok);
    if (ok) setValue(access, obj, v);
}

void RealEntry::valueCopy(QObject* dest, QObject* source) {
    copyValue(access, dest, source);
}

std::string BoolEntry::save(QObject* obj) {
    return boolToText(getValue(access, obj));
}

void BoolEntry::load(QObject* obj, std::string_view valueText) {
    // The strings for the trace are built only when tracing is on.
    if (traceEnabled()) {
        trace("TFLEBool.Load:FileLine:" + std::string(valueText));
        trace("CurrentItem:" + typeText(obj));
    }
    bool ok = false;
    const bool v = textToBool(valueText, ok);
    if (ok) setValue(access, obj, v);
}

void BoolEntry::valueCopy(QObject* dest, QObject* source) {
    copyValue(access, dest, source);
}

std::string ColorEntry::save(QObject* obj) {
    return colorText(getValue(access, obj));
}

void ColorEntry::load(QObject* obj, std::string_view valueText) {
    Color c = 0;
    if (readColor(valueText, c)) setValue(access, obj, c);
}

void ColorEntry::valueCopy(QObject* dest, QObject* source) {
    copyValue(access, dest, source);
}

std::string PointEntry::save(QObject* obj) {
    return "x=" + std::to_string(getValue(X, obj)) +
           " y=" + std::to_string(getValue(Y, obj));
}

// "x=", digits, one separating character, "y=", digits to the line end.
void PointEntry::load(QObject* obj, std::string_view valueText) {
    if (!valueText.starts_with("x=")) return;
    const std::size_t yPos = valueText.find("y=", 2);
    // At least one character has to lie between "x=" and "y="; with "x=y=" yPos is 2 and the
    // length yPos - 3 below would wrap around to a huge number.
    if (yPos == std::string_view::npos || yPos < 3) return;
    bool okX = false, okY = false;
    // In "x=12 y=34" yPos is 5, so two characters from index 2 give "12", and the text from index
    // 7 gives "34".
    const int x = digitsToInt(valueText.substr(2, yPos - 3), okX);
    const int y = digitsToInt(valueText.substr(yPos + 2), okY);
    // Both numbers are parsed before either is set, so a bad y does not leave the object moved in
    // x alone.
    if (!okX || !okY) return;
    setValue(X, obj, x);
    setValue(Y, obj, y);
}

void PointEntry::valueCopy(QObject* dest, QObject* source) {
    copyValue(X, dest, source);
    copyValue(Y, dest, source);
}

std::string StringEntry::save(QObject* obj) {
    QByteArray utf8 = getValue(access, obj).toUtf8();
    // A quote cannot be enclosed, and a line break would split the record
    // (the second half could even read as a header). Rather than lose the
    // whole text, a quote is written as an apostrophe and a line break as a
    // blank: what is saved reads back as itself.
    utf8.replace('"', '\'').replace('\r', ' ').replace('\n', ' ');
    // The view borrows the bytes of utf8, which must stay alive and unchanged until s is built.
    // Trailing blanks are dropped, also those that have just replaced line breaks.
    const std::string_view text = trimRightBelow33(view(utf8));
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    s += text;
    s += '"';
    return s;
}

void StringEntry::load(QObject* obj, std::string_view valueText) {
    // The length test comes first because a lone quote is both front and back, and size() - 2
    // would wrap. A pair of quotes with nothing between sets an empty text.
    if (valueText.size() < 2 || valueText.front() != '"' || valueText.back() != '"') return;
    setValue(access, obj, fromUtf8(valueText.substr(1, valueText.size() - 2)));
}

void StringEntry::valueCopy(QObject* dest, QObject* source) {
    copyValue(access, dest, source);
}

std::string FontEntry::save(QObject* obj) {
    const ElementFont f = getValue(access, obj);
    // The order matters to load: it skips past the quoted name before looking for the rest, and it
    // needs the blank that " color=" puts after the size.
    std::string s = "name=\"";
    s += f.name.toUtf8().toStdString();
    s += "\" size=" + std::to_string(f.size);
    s += " color=" + colorText(f.color);
    // A plain font gets no style item, which load reads as all four flags off. Bold with underline
    // gives "style=bold,underline", without blanks, since a blank would end the item.
    if (f.hasStyle()) {
        std::string styles;
        const std::pair<bool, const char*> names[] = {{f.bold, "bold"},
                                                      {f.italic, "italic"},
                                                      {f.strikeOut, "strikeout"},
                                                      {f.underline, "underline"}};
        for (const auto& [on, name] : names) {
            if (!on) continue;
            if (!styles.empty()) styles += ',';
            styles += name;
        }
        s += " style=" + styles;
    }
    return s;
}

void FontEntry::load(QObject* obj, std::string_view valueText) {
    ElementFont f; // the toolkit's default font
    if (const std::size_t p = valueText.find("name=\""); p != std::string_view::npos) {
        const std::size_t start = p + 6;
        const std::size_t end = valueText.find('"', start);
        // An empty name between the quotes keeps "default".
        if (end != std::string_view::npos && end > start)
            f.name = fromUtf8(valueText.substr(start, end - start));
        // The other items follow the name: "size=" inside a name is not one.
        if (end != std::string_view::npos)
            valueText.remove_prefix(end + 1);
    }
    // The size needs a space after it; at the very end of the line it is
    // not read.
    if (const std::size_t p = valueText.find("size="); p != std::string_view::npos) {
        // With "name=\"Arial\" size=12 color=..." the text left here begins " size=12": p is 1,
        // start 6 and end 8, which gives "12".
        const std::size_t start = p + 5;
        const std::size_t end = valueText.find(' ', start);
        if (end != std::string_view::npos) {
            bool ok = false;
            const int size = digitsToInt(valueText.substr(start, end - start), ok);
            if (ok) f.size = size;
        }
    }
    // The result is ignored on purpose: a missing or unreadable colour keeps the default one.
    readColor(itemAfter(valueText, "color="), f.color);
    const std::string_view styles = itemAfter(valueText, "style=");
    f.bold = styles.find("bold") != std::string_view::npos;
    f.italic = styles.find("italic") != std::string_view::npos;
    f.strikeOut = styles.find("strikeout") != std::string_view::npos;
    f.underline = styles.find("underline") != std::string_view::npos;
    // Set even if no item was found; whatever the text lacks becomes the default, not the object's
    // earlier value.
    setValue(access, obj, f);
}

void FontEntry::valueCopy(QObject* dest, QObject* source) {
    copyValue(access, dest, source);
}

std::string EnumEntry::save(QObject* obj) {
    const int i = getValue(access, obj);
    // The cast is made only after the test for negative values; an index outside the list is saved
    // as an empty text.
    if (i < 0 || static_cast<std::size_t>(i) >= names.size()) return {};
    return names[static_cast<std::size_t>(i)];
}

void EnumEntry::load(QObject* obj, std::string_view valueText) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first match wins, so of two names differing only in case the later one cannot be
        // loaded. An unknown name sets nothing.
        if (equalNoCase(valueText, names[i])) {
            setValue(access, obj, static_cast<int>(i));
            return;
        }
    }
}

void EnumEntry::valueCopy(QObject* dest, QObject* source) {
    trace("FLEEnum.ValueCopy");
    copyValue(access, dest, source);
}
