#pragma once

#include <QBuffer>
#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>

class Element;
class ProjectRecords;
class SheetSet;

// The clipboard buffer: an in-memory byte stream.
class ElementStream : public QBuffer {
    Q_OBJECT
public:
    using QBuffer::QBuffer;
};

// Copy and paste of instruments inside the running program. Only the
// copied element's identity travels through the clipboard; a paste finds
// that element again and lets it clone itself onto the current sheet,
// through its record in Records. Main thread only.
class CopyPaste : public QObject {
    Q_OBJECT
public:
    CopyPaste(const SheetSet& sheets, const ProjectRecords& records, QObject* parent = nullptr);

    // The private clipboard format.
    const QString formatId;
    ElementStream stream;

    // Puts Element's identity (4 bytes, least significant first) on the
    // clipboard, replacing whatever was there.
    void copyElement(Element* element);
    // The identity on the clipboard; Ok is false without one.
    uint32_t pasteElement(bool& ok);
    // "Einfügen" and Ctrl+V: clones the element the clipboard names, if it
    // still lives on one of the sheets; returns the copy (after Pasted), or
    // null.
    Element* paste();
    // The same, with the copy's top-left corner at P (canvas coordinates).
    Element* pasteAt(QPoint p);

    // Element's identity, given on its first copy; unique among the live
    // elements of this run and never handed out twice.
    static uint32_t identityOf(Element* element);
    // The element of the sheets, in sheet order, with that identity; null
    // for a deleted element or another program's identity.
    Element* findElement(uint32_t identity) const;

signals:
    // A paste made Copy: edit mode selects it.
    void pasted(Element* copy);

private:
    // The copy on the sheet shown, where its original was; null when
    // there is nothing to paste.
    Element* pasteCopy(Element*& original);
    Element* announce(Element* copy);
    const SheetSet& sheets_;
    const ProjectRecords& records_;
};
