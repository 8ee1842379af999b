#include "FileEntries.h"

#include "Convert.h"
#include "Trace.h"

#include <QVariant>

#include <utility>

std::string_view TrimRightBelow33(std::string_view S) {
    while (!S.empty() && static_cast<unsigned char>(S.back()) < 33)
        S.remove_suffix(1);
    return S;
}

namespace {

std::string_view View(const QByteArray& B) {
    return std::string_view(B.constData(), static_cast<std::size_t>(B.size()));
}

QString FromUtf8(std::string_view S) {
    return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

// The trace wants the kind's type text; objects that carry a "TypeName"
// property give that, others their class name.
std::string TypeText(const QObject* Obj) {
    if (!Obj) return {};
    const QVariant v = Obj->property("TypeName");
    if (v.isValid()) return v.toString().toStdString();
    return Obj->metaObject()->className();
}

bool EqualNoCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

std::string ColorText(TColor C) {
    return IntToHexText(C);
}

bool ReadColor(std::string_view Text, TColor& C) {
    bool ok = false;
    const int v = TextToInt(Text, ok);
    if (ok) C = v;
    return ok;
}

// The text after the first Key up to the next space or the line end; empty
// when Key does not occur.
std::string_view ItemAfter(std::string_view Line, std::string_view Key) {
    const std::size_t p = Line.find(Key);
    if (p == std::string_view::npos) return {};
    std::string_view rest = Line.substr(p + Key.size());
    const std::size_t sp = rest.find(' ');
    return sp == std::string_view::npos ? rest : rest.substr(0, sp);
}

template <class V> V GetValue(const TAccessor<V>& Acc, QObject* Obj) {
    V v{};
    if (Acc.Get && Obj) Acc.Get(Obj, v);
    return v;
}

template <class V> void SetValue(const TAccessor<V>& Acc, QObject* Obj, const V& Value) {
    if (Acc.Set && Obj) Acc.Set(Obj, Value);
}

template <class V> void CopyValue(const TAccessor<V>& Acc, QObject* Dest, QObject* Source) {
    if (!Acc || !Dest || !Source) return;
    V v{};
    Acc.Get(Source, v);
    Acc.Set(Dest, v);
}

} // namespace

std::string TIntegerEntry::Save(QObject* Obj) {
    return std::to_string(GetValue(Access, Obj));
}

void TIntegerEntry::Load(QObject* Obj, std::string_view ValueText) {
    bool ok = false;
    const int v = DigitsToInt(ValueText, ok);
    if (ok) SetValue(Access, Obj, v);
}

void TIntegerEntry::ValueCopy(QObject* Dest, QObject* Source) {
    Trace("FLEInteger.ValueCopy");
    CopyValue(Access, Dest, Source);
}

std::string TRealEntry::Save(QObject* Obj) {
    return RealToText(GetValue(Access, Obj));
}

void TRealEntry::Load(QObject* Obj, std::string_view ValueText) {
    bool ok = false;
    const double v = TextToReal(ValueText, ok);
    if (ok) SetValue(Access, Obj, v);
}

void TRealEntry::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TBoolEntry::Save(QObject* Obj) {
    return BoolToText(GetValue(Access, Obj));
}

void TBoolEntry::Load(QObject* Obj, std::string_view ValueText) {
    if (TraceEnabled()) {
        Trace("TFLEBool.Load:FileLine:" + std::string(ValueText));
        Trace("CurrentItem:" + TypeText(Obj));
    }
    bool ok = false;
    const bool v = TextToBool(ValueText, ok);
    if (ok) SetValue(Access, Obj, v);
}

void TBoolEntry::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TColorEntry::Save(QObject* Obj) {
    return ColorText(GetValue(Access, Obj));
}

void TColorEntry::Load(QObject* Obj, std::string_view ValueText) {
    TColor c = 0;
    if (ReadColor(ValueText, c)) SetValue(Access, Obj, c);
}

void TColorEntry::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TPointEntry::Save(QObject* Obj) {
    return "x=" + std::to_string(GetValue(X, Obj)) +
           " y=" + std::to_string(GetValue(Y, Obj));
}

// "x=", digits, one separating character, "y=", digits to the line end.
void TPointEntry::Load(QObject* Obj, std::string_view ValueText) {
    if (!ValueText.starts_with("x=")) return;
    const std::size_t yPos = ValueText.find("y=", 2);
    if (yPos == std::string_view::npos || yPos < 3) return;
    bool okX = false, okY = false;
    const int x = DigitsToInt(ValueText.substr(2, yPos - 3), okX);
    const int y = DigitsToInt(ValueText.substr(yPos + 2), okY);
    if (!okX || !okY) return;
    SetValue(X, Obj, x);
    SetValue(Y, Obj, y);
}

void TPointEntry::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(X, Dest, Source);
    CopyValue(Y, Dest, Source);
}

std::string TStringEntry::Save(QObject* Obj) {
    QByteArray utf8 = GetValue(Access, Obj).toUtf8();
    // A quote cannot be enclosed, and a line break would split the record
    // (the second half could even read as a header). Rather than lose the
    // whole text, a quote is written as an apostrophe and a line break as a
    // blank: what is saved reads back as itself.
    utf8.replace('"', '\'').replace('\r', ' ').replace('\n', ' ');
    const std::string_view text = TrimRightBelow33(View(utf8));
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    s += text;
    s += '"';
    return s;
}

void TStringEntry::Load(QObject* Obj, std::string_view ValueText) {
    if (ValueText.size() < 2 || ValueText.front() != '"' || ValueText.back() != '"') return;
    SetValue(Access, Obj, FromUtf8(ValueText.substr(1, ValueText.size() - 2)));
}

void TStringEntry::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TFontEntry::Save(QObject* Obj) {
    const TElementFont f = GetValue(Access, Obj);
    std::string s = "name=\"";
    s += f.Name.toUtf8().toStdString();
    s += "\" size=" + std::to_string(f.Size);
    s += " color=" + ColorText(f.Color);
    if (f.HasStyle()) {
        std::string styles;
        const std::pair<bool, const char*> names[] = {{f.Bold, "bold"},
                                                      {f.Italic, "italic"},
                                                      {f.StrikeOut, "strikeout"},
                                                      {f.Underline, "underline"}};
        for (const auto& [on, name] : names) {
            if (!on) continue;
            if (!styles.empty()) styles += ',';
            styles += name;
        }
        s += " style=" + styles;
    }
    return s;
}

void TFontEntry::Load(QObject* Obj, std::string_view ValueText) {
    TElementFont f; // the toolkit's default font
    if (const std::size_t p = ValueText.find("name=\""); p != std::string_view::npos) {
        const std::size_t start = p + 6;
        const std::size_t end = ValueText.find('"', start);
        if (end != std::string_view::npos && end > start)
            f.Name = FromUtf8(ValueText.substr(start, end - start));
        // The other items follow the name: "size=" inside a name is not one.
        if (end != std::string_view::npos)
            ValueText.remove_prefix(end + 1);
    }
    // The size needs a space after it; at the very end of the line it is
    // not read.
    if (const std::size_t p = ValueText.find("size="); p != std::string_view::npos) {
        const std::size_t start = p + 5;
        const std::size_t end = ValueText.find(' ', start);
        if (end != std::string_view::npos) {
            bool ok = false;
            const int size = DigitsToInt(ValueText.substr(start, end - start), ok);
            if (ok) f.Size = size;
        }
    }
    ReadColor(ItemAfter(ValueText, "color="), f.Color);
    const std::string_view styles = ItemAfter(ValueText, "style=");
    f.Bold = styles.find("bold") != std::string_view::npos;
    f.Italic = styles.find("italic") != std::string_view::npos;
    f.StrikeOut = styles.find("strikeout") != std::string_view::npos;
    f.Underline = styles.find("underline") != std::string_view::npos;
    SetValue(Access, Obj, f);
}

void TFontEntry::ValueCopy(QObject* Dest, QObject* Source) {
    CopyValue(Access, Dest, Source);
}

std::string TEnumEntry::Save(QObject* Obj) {
    const int i = GetValue(Access, Obj);
    if (i < 0 || static_cast<std::size_t>(i) >= Names.size()) return {};
    return Names[static_cast<std::size_t>(i)];
}

void TEnumEntry::Load(QObject* Obj, std::string_view ValueText) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (EqualNoCase(ValueText, Names[i])) {
            SetValue(Access, Obj, static_cast<int>(i));
            return;
        }
    }
}

void TEnumEntry::ValueCopy(QObject* Dest, QObject* Source) {
    Trace("FLEEnum.ValueCopy");
    CopyValue(Access, Dest, Source);
}
