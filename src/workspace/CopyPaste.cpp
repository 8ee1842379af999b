/*
 * Copies an element by putting a four-byte identity on the clipboard and pastes by looking that
 * identity up on the sheets and cloning the element found. The identity is kept as a dynamic
 * property on the element, so no separate table has to follow deletions. Copy and paste share one
 * buffer, which each closes before refilling it.
 */
#include "CopyPaste.h"

#include "Element.h"
#include "Placement.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "Trace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>

#include <algorithm>
#include <string>

namespace {

constexpr char identityProperty[] = "pxIdentity";
constexpr qint64 identitySize = 4;

// Starts anywhere, so that another running instance's identities are not
// likely to name one of ours.
uint32_t nextIdentity() {
    static uint32_t next = QRandomGenerator::system()->generate();
    // Zero is skipped when the counter wraps: after 0xFFFFFFFF comes 1.
    if (++next == 0)
        ++next;
    return next;
}

void traceText(const std::string& text) {
    if (traceEnabled())
        trace(text);
}

} // namespace

CopyPaste::CopyPaste(const SheetSet& sheets, const ProjectRecords& records, QObject* parent)
    : QObject(parent), formatId(QStringLiteral("CF_PXELEMENT")), sheets_(sheets),
      records_(records) {}

uint32_t CopyPaste::identityOf(Element* element) {
    const QVariant v = element->property(identityProperty);
    if (v.isValid())
        return v.toUInt();
    const uint32_t id = nextIdentity();
    element->setProperty(identityProperty, id);
    return id;
}

Element* CopyPaste::findElement(uint32_t identity) const {
    for (Sheet* sheet : sheets_.list())
        for (Element* e : sheet->elementList) {
            // Elements that were never copied have no such property and are passed over; searching
            // gives out no identities.
            const QVariant v = e->property(identityProperty);
            if (v.isValid() && v.toUInt() == identity)
                return e;
        }
    return nullptr;
}

void CopyPaste::copyElement(Element* element) {
    if (!element)
        return;
    const uint32_t id = identityOf(element);
    // QBuffer refuses setData while it is open, so the close has to come first.
    stream.close();
    stream.setData(QByteArray());
    stream.open(QIODevice::WriteOnly);
    // 0x12345678 is written as 78 56 34 12, whatever the machine's byte order.
    const char bytes[identitySize] = {static_cast<char>(id & 0xFF),
                                      static_cast<char>((id >> 8) & 0xFF),
                                      static_cast<char>((id >> 16) & 0xFF),
                                      static_cast<char>((id >> 24) & 0xFF)};
    stream.write(bytes, identitySize);
    stream.close();
    auto* data = new QMimeData;
    data->setData(formatId, stream.data());
    // The clipboard takes ownership of data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    traceText("Copied");
}

uint32_t CopyPaste::pasteElement(bool& ok) {
    ok = false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(formatId))
        return 0;
    stream.close();
    stream.setData(data->data(formatId));
    stream.open(QIODevice::ReadOnly);
    stream.seek(0);
    traceText("Stream:Size:" + std::to_string(stream.size()) +
              " Position:" + std::to_string(stream.pos()));
    // A shorter payload leaves ok false; bytes after the fourth are ignored.
    if (stream.size() < identitySize) {
        traceText("Stream: No Data");
        stream.close();
        return 0;
    }
    // Unsigned bytes matter for the shifts below: a signed 0xF0 would widen to 0xFFFFFFF0 and
    // overwrite the higher bytes.
    unsigned char bytes[identitySize];
    stream.read(reinterpret_cast<char*>(bytes), identitySize);
    stream.close();
    ok = true;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

Element* CopyPaste::paste() {
    Element* original = nullptr;
    // A non-null copy implies that original was found and a current sheet exists, so both can be
    // used without a further test.
    Element* copy = pasteCopy(original);
    if (copy)
        placeBeside(copy, original->pos(), *sheets_.current());
    return announce(copy);
}

Element* CopyPaste::pasteAt(QPoint p) {
    Element* original = nullptr;
    Element* copy = pasteCopy(original);
    // Negative coordinates are raised to 0, so (-5, 30) becomes (0, 30). Placing comes before
    // announce, so that receivers of pasted see the copy in position.
    if (copy)
        placeAt(copy, QPoint(std::max(p.x(), 0), std::max(p.y(), 0)));
    return announce(copy);
}

Element* CopyPaste::announce(Element* copy) {
    if (copy)
        emit pasted(copy);
    return copy;
}

Element* CopyPaste::pasteCopy(Element*& original) {
    traceText("Paste");
    bool ok = false;
    const uint32_t id = pasteElement(ok);
    if (!ok || !sheets_.current())
        return nullptr;
    traceText("Pasted Element:" + std::to_string(id));
    original = findElement(id);
    if (!original) {
        traceText("Paste: element not found");
        return nullptr;
    }
    traceText("OK");
    traceText("Paste OK");
    // The clone is made from the living element at paste time, so an original deleted after
    // copying gives null above. The caller still has to place the copy and announce it.
    return original->clone(sheets_.current()->canvas(), records_);
}
