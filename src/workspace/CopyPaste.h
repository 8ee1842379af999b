#pragma once

#include <QBuffer>
#include <QObject>
#include <QString>

#include <cstdint>

class TElement;
class TProjectRecords;
class TSheetSet;

// The clipboard buffer: an in-memory byte stream.
class TElementStream : public QBuffer {
    Q_OBJECT
public:
    using QBuffer::QBuffer;
};

// Copy and paste of instruments inside the running program. Only the
// copied element's identity travels through the clipboard; a paste finds
// that element again and lets it clone itself onto the current sheet,
// through its record in Records. Main thread only.
class TCopyPaste : public QObject {
    Q_OBJECT
public:
    TCopyPaste(const TSheetSet& Sheets, const TProjectRecords& Records, QObject* Parent = nullptr);

    // The private clipboard format.
    const QString FormatId;
    TElementStream Stream;

    // Puts Element's identity (4 bytes, least significant first) on the
    // clipboard, replacing whatever was there.
    void CopyElement(TElement* Element);
    // The identity on the clipboard; Ok is false without one.
    uint32_t PasteElement(bool& Ok);
    // "Einfügen" and Ctrl+V: clones the element the clipboard names, if it
    // still lives on one of the sheets; returns the copy (after Pasted), or
    // null.
    TElement* Paste();

    // Element's identity, given on its first copy; unique among the live
    // elements of this run and never handed out twice.
    static uint32_t IdentityOf(TElement* Element);
    // The element of the sheets, in sheet order, with that identity; null
    // for a deleted element or another program's identity.
    TElement* FindElement(uint32_t Identity) const;

signals:
    // A paste made Copy: edit mode selects it.
    void Pasted(TElement* Copy);

private:
    const TSheetSet& sheets_;
    const TProjectRecords& records_;
};
