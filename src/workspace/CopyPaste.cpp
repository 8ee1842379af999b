#include "CopyPaste.h"

#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Trace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>

#include <string>

namespace {

constexpr char IdentityProperty[] = "pxIdentity";
constexpr qint64 IdentitySize = 4;

// Starts anywhere, so that another running instance's identities are not
// likely to name one of ours.
uint32_t NextIdentity() {
    static uint32_t next = QRandomGenerator::system()->generate();
    if (++next == 0)
        ++next;
    return next;
}

void TraceText(const std::string& Text) {
    if (TraceEnabled())
        Trace(Text);
}

} // namespace

TCopyPaste::TCopyPaste(const TSheetSet& Sheets, const TProjectRecords& Records, QObject* Parent)
    : QObject(Parent), FormatId(QStringLiteral("CF_PXELEMENT")), sheets_(Sheets),
      records_(Records) {}

uint32_t TCopyPaste::IdentityOf(TElement* Element) {
    const QVariant v = Element->property(IdentityProperty);
    if (v.isValid())
        return v.toUInt();
    const uint32_t id = NextIdentity();
    Element->setProperty(IdentityProperty, id);
    return id;
}

TElement* TCopyPaste::FindElement(uint32_t Identity) const {
    for (TSheet* sheet : sheets_.List())
        for (TElement* e : sheet->ElementList) {
            const QVariant v = e->property(IdentityProperty);
            if (v.isValid() && v.toUInt() == Identity)
                return e;
        }
    return nullptr;
}

void TCopyPaste::CopyElement(TElement* Element) {
    if (!Element)
        return;
    const uint32_t id = IdentityOf(Element);
    Stream.close();
    Stream.setData(QByteArray());
    Stream.open(QIODevice::WriteOnly);
    const char bytes[IdentitySize] = {static_cast<char>(id & 0xFF),
                                      static_cast<char>((id >> 8) & 0xFF),
                                      static_cast<char>((id >> 16) & 0xFF),
                                      static_cast<char>((id >> 24) & 0xFF)};
    Stream.write(bytes, IdentitySize);
    Stream.close();
    auto* data = new QMimeData;
    data->setData(FormatId, Stream.data());
    QGuiApplication::clipboard()->setMimeData(data);
    TraceText("Copied");
}

uint32_t TCopyPaste::PasteElement(bool& Ok) {
    Ok = false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(FormatId))
        return 0;
    Stream.close();
    Stream.setData(data->data(FormatId));
    Stream.open(QIODevice::ReadOnly);
    Stream.seek(0);
    TraceText("Stream:Size:" + std::to_string(Stream.size()) +
              " Position:" + std::to_string(Stream.pos()));
    if (Stream.size() < IdentitySize) {
        TraceText("Stream: No Data");
        Stream.close();
        return 0;
    }
    unsigned char bytes[IdentitySize];
    Stream.read(reinterpret_cast<char*>(bytes), IdentitySize);
    Stream.close();
    Ok = true;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

TElement* TCopyPaste::Paste() {
    TraceText("Paste");
    bool ok = false;
    const uint32_t id = PasteElement(ok);
    if (!ok || !sheets_.Current())
        return nullptr;
    TraceText("Pasted Element:" + std::to_string(id));
    TElement* original = FindElement(id);
    if (!original) {
        TraceText("Paste: element not found");
        return nullptr;
    }
    TraceText("OK");
    TraceText("Paste OK");
    TElement* copy = original->Clone(sheets_.Current()->Canvas(), records_);
    emit Pasted(copy);
    return copy;
}
