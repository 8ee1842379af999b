/*
 * Copies elements through the system clipboard and pastes them back, by direct calls and by keys.
 * The clipboard carries no element data, just a four-byte identity; pasting looks up the living
 * element with that identity and makes a copy of it on the current sheet. A paste therefore
 * depends on what was copied last and on the original still being there. The clipboard is shared
 * by the tests, so each one fills it before relying on it.
 */
#include "EditFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// ---------------------------------------------------------------------------
// Copy and paste

QByteArray clipboardBytes() {
    // Gives an empty array both when the clipboard has no data object and when it lacks this
    // format.
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m ? m->data(QStringLiteral("CF_PXELEMENT")) : QByteArray();
}

void setClipboard(const QByteArray& bytes) {
    // Not deleted here, because the clipboard takes ownership in setMimeData().
    auto* m = new QMimeData;
    m->setData(QStringLiteral("CF_PXELEMENT"), bytes);
    QGuiApplication::clipboard()->setMimeData(m);
}

class CopyPasteTest : public EditFixture {
protected:
    // Sets a source, a colour and a size of its own, so that a copy that lost one of them would
    // stand out. Every display made here starts at the same spot.
    static NumericDisplay* named(const QString& name) {
        NumericDisplay* d = display(120, 80, 150, 40);
        d->setDenom(name);
        d->setSource(QStringLiteral("#5+1"));
        d->setBackColor(0x00FFFF);
        return d;
    }
};

TEST_F(CopyPasteTest, ClipboardHoldsFourBytesNamingTheElement) {
    NumericDisplay* a = named("A");
    NumericDisplay* b = named("B");
    copyPaste->copyElement(a);
    const QByteArray first = clipboardBytes();
    ASSERT_EQ(first.size(), 4);
    // Puts the number together from the lowest byte up: bytes 01 02 00 00 give 0x0201. The last
    // byte is widened before the shift so that its top bit cannot overflow an int.
    const uint32_t id = uint8_t(first[0]) | uint8_t(first[1]) << 8 | uint8_t(first[2]) << 16 |
                        uint32_t(uint8_t(first[3])) << 24;
    EXPECT_EQ(id, CopyPaste::identityOf(a));
    EXPECT_EQ(copyPaste->findElement(id), a);
    copyPaste->copyElement(b);
    EXPECT_NE(clipboardBytes(), first);
    // Copying the first element again must give the same bytes, so an identity belongs to the
    // element and not to the act of copying.
    copyPaste->copyElement(a);
    EXPECT_EQ(clipboardBytes(), first);
}

TEST_F(CopyPasteTest, PasteTwiceMakesTwoCopiesBesideTheOriginalTheLastOneMarked) {
    NumericDisplay* a = named("Druck");
    a->move(30, 20);
    copyPaste->copyElement(a);
    // The clipboard still names the original at the second paste, yet the second copy has to go
    // beside the first one.
    Element* p1 = copyPaste->paste();
    Element* p2 = copyPaste->paste();
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(sheets.current()->elementList, (std::vector<Element*>{a, p1, p2}));
    // Each 10 px right of and below the one before, none on another.
    QPoint at = a->pos();
    for (Element* p : {p1, p2}) {
        // The original at (30, 20) puts the copies at (40, 30) and (50, 40).
        at += QPoint(10, 10);
        EXPECT_EQ(p->kind, a->kind);
        EXPECT_EQ(p->denom, QStringLiteral("Druck"));
        EXPECT_EQ(p->source, QStringLiteral("#5+1"));
        EXPECT_EQ(p->getBackColor(), 0x00FFFFu);
        EXPECT_EQ(p->geometry(), QRect(at, QSize(150, 40)));
        EXPECT_TRUE(p->isVisible());
        ASSERT_NE(handle(p), nullptr);
        EXPECT_EQ(handle(p)->geometry(), QRect(at, QSize(150, 40)));
    }
    // The second paste has to take the mark off the first copy.
    EXPECT_EQ(session.qtyMarked(), 1);
    EXPECT_EQ(session.marked(0), handle(p2));
    // A copy is an element of its own: copying it names it, not the original.
    copyPaste->copyElement(p1);
    EXPECT_EQ(copyPaste->findElement(CopyPaste::identityOf(p1)), p1);
    EXPECT_NE(CopyPaste::identityOf(p1), CopyPaste::identityOf(a));
}

TEST_F(CopyPasteTest, PasteLandsOnTheSheetNowShown) {
    addSheet();
    // Made and copied while the first sheet is still current, so the original and the copy end up
    // on different sheets.
    NumericDisplay* a = named("A");
    copyPaste->copyElement(a);
    selectSheet(1);
    Element* p = copyPaste->paste();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(made[1]->elementList, std::vector<Element*>{p});
    EXPECT_EQ(made[0]->elementList, std::vector<Element*>{a});
    EXPECT_EQ(handle(p)->parentWidget(), session.panelOf(made[1]));
    EXPECT_TRUE(handle(p)->isVisible());
}

TEST_F(CopyPasteTest, PasteOfADeletedElementDoesNothing) {
    NumericDisplay* a = named("A");
    // A second element stays on the sheet, so a paste that fell back on some other element would
    // be noticed.
    named("B");
    copyPaste->copyElement(a);
    // Delete acts on marked elements, so the handle is clicked first.
    click(handle(a));
    key(Qt::Key_Delete);
    ASSERT_EQ(sheets.current()->elementList.size(), 1u);
    EXPECT_EQ(copyPaste->paste(), nullptr);
    EXPECT_EQ(sheets.current()->elementList.size(), 1u);
}

// The contents are set by a function and not stored as bytes, because one case needs an element
// that exists only once the test is running.
struct ForeignCase {
    const char* name;
    std::function<void()> fill;
};

void PrintTo(const ForeignCase& C, std::ostream* os) { *os << C.name; }

// Runs the same check for each kind of clipboard content, on a fresh sheet each time.
class ForeignClipboardTest : public CopyPasteTest,
                             public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignClipboardTest, PastesNothing) {
    NumericDisplay* a = named("A");
    // Puts a valid identity on the clipboard first, so the paste would succeed if the case did not
    // replace it.
    copyPaste->copyElement(a);
    GetParam().fill();
    EXPECT_EQ(copyPaste->paste(), nullptr);
    EXPECT_EQ(sheets.current()->elementList, std::vector<Element*>{a});
}

// ThreeBytes has the right format but is one byte short. UnknownIdentity has the right format and
// length and fails only at the lookup, using the number just after that of the sheet's one
// element.
INSTANTIATE_TEST_SUITE_P(
    Contents, ForeignClipboardTest,
    ::testing::Values(
        ForeignCase{"PlainText", [] { QGuiApplication::clipboard()->setText("#5+1"); }},
        ForeignCase{"Empty", [] { QGuiApplication::clipboard()->clear(); }},
        ForeignCase{"ThreeBytes", [] { setClipboard(QByteArray(3, '\x01')); }},
        // Another instance's identity names none of our elements.
        ForeignCase{"UnknownIdentity",
                    [] {
                        uint32_t id = CopyPaste::identityOf(
                                          EditFixture::sheetsOfTests().current()->elementList[0]) +
                                      1;
                        setClipboard(QByteArray(reinterpret_cast<const char*>(&id), 4));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyPasteTest, CtrlCCopiesTheFirstMarkedAndCtrlVPastesTheCopyMarked) {
    NumericDisplay* a = named("A");
    NumericDisplay* b = named("B");
    QGuiApplication::clipboard()->setText("was here");
    // With nothing marked the key is not consumed, and the text already on the clipboard must
    // survive.
    EXPECT_FALSE(key(Qt::Key_C, Qt::ControlModifier)); // nothing marked: left alone
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("was here"));

    // The later element is marked first, so the test tells the order of marking from the order of
    // making. Both lie on the same spot, which is no matter as the clicks go straight to the
    // handles.
    click(handle(b));
    click(handle(a), Qt::ControlModifier);
    EXPECT_TRUE(key(Qt::Key_C, Qt::ControlModifier));
    bool ok = false;
    // Reads the identity back without making an element, so the sheet still holds two.
    const uint32_t copied = copyPaste->pasteElement(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(copyPaste->findElement(copied), b);

    // A click on the empty background clears the marks, so the one found after the paste can come
    // only from the paste.
    press(panel(), QPoint(500, 500));
    release(panel(), QPoint(500, 500));
    ASSERT_EQ(session.qtyMarked(), 0);
    const int bx = b->x();
    EXPECT_TRUE(key(Qt::Key_V, Qt::ControlModifier));
    ASSERT_EQ(sheets.current()->elementList.size(), 3u);
    EXPECT_EQ(sheets.current()->elementList[2]->denom, QStringLiteral("B"));
    // The copy is the one marked, so the arrow keys move it at once.
    EXPECT_EQ(session.qtyMarked(), 1);
    EXPECT_TRUE(key(Qt::Key_Right));
    // The paste moves the copy 10 to the right and the arrow key one grid step more: from 120 it
    // goes to 130 + gridStep. The original must not move along.
    EXPECT_EQ(sheets.current()->elementList[2]->x(), bx + 10 + gridStep);
    EXPECT_EQ(b->x(), bx);
}

} // namespace
