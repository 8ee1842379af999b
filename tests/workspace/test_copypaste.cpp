#include "EditFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// ---------------------------------------------------------------------------
// Copy and paste

QByteArray ClipboardBytes() {
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m ? m->data(QStringLiteral("CF_PXELEMENT")) : QByteArray();
}

void SetClipboard(const QByteArray& Bytes) {
    auto* m = new QMimeData;
    m->setData(QStringLiteral("CF_PXELEMENT"), Bytes);
    QGuiApplication::clipboard()->setMimeData(m);
}

class CopyPasteTest : public EditFixture {
protected:
    static TNumericDisplay* Named(const QString& Name) {
        TNumericDisplay* d = Display(120, 80, 150, 40);
        d->SetDenom(Name);
        d->SetSource(QStringLiteral("#5+1"));
        d->SetBackColor(0x00FFFF);
        return d;
    }
};

TEST_F(CopyPasteTest, ClipboardHoldsFourBytesNamingTheElement) {
    TNumericDisplay* a = Named("A");
    TNumericDisplay* b = Named("B");
    copyPaste->CopyElement(a);
    const QByteArray first = ClipboardBytes();
    ASSERT_EQ(first.size(), 4);
    const uint32_t id = uint8_t(first[0]) | uint8_t(first[1]) << 8 | uint8_t(first[2]) << 16 |
                        uint32_t(uint8_t(first[3])) << 24;
    EXPECT_EQ(id, TCopyPaste::IdentityOf(a));
    EXPECT_EQ(copyPaste->FindElement(id), a);
    copyPaste->CopyElement(b);
    EXPECT_NE(ClipboardBytes(), first);
    copyPaste->CopyElement(a);
    EXPECT_EQ(ClipboardBytes(), first);
}

TEST_F(CopyPasteTest, PasteTwiceMakesTwoCopiesAtTheTopLeftTheLastOneMarked) {
    TNumericDisplay* a = Named("Druck");
    copyPaste->CopyElement(a);
    TElement* p1 = copyPaste->Paste();
    TElement* p2 = copyPaste->Paste();
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(Sheets.Current()->ElementList, (std::vector<TElement*>{a, p1, p2}));
    for (TElement* p : {p1, p2}) {
        EXPECT_EQ(p->Kind, a->Kind);
        EXPECT_EQ(p->Denom, QStringLiteral("Druck"));
        EXPECT_EQ(p->Source, QStringLiteral("#5+1"));
        EXPECT_EQ(p->GetBackColor(), 0x00FFFFu);
        EXPECT_EQ(p->geometry(), QRect(0, 0, 150, 40));
        EXPECT_TRUE(p->isVisible());
        ASSERT_NE(Handle(p), nullptr);
        EXPECT_EQ(Handle(p)->geometry(), QRect(0, 0, 150, 40));
    }
    EXPECT_EQ(session.QtyMarked(), 1);
    EXPECT_EQ(session.Marked(0), Handle(p2));
    // A copy is an element of its own: copying it names it, not the original.
    copyPaste->CopyElement(p1);
    EXPECT_EQ(copyPaste->FindElement(TCopyPaste::IdentityOf(p1)), p1);
    EXPECT_NE(TCopyPaste::IdentityOf(p1), TCopyPaste::IdentityOf(a));
}

TEST_F(CopyPasteTest, PasteLandsOnTheSheetNowShown) {
    AddSheet();
    TNumericDisplay* a = Named("A");
    copyPaste->CopyElement(a);
    SelectSheet(1);
    TElement* p = copyPaste->Paste();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sheets[1]->ElementList, std::vector<TElement*>{p});
    EXPECT_EQ(sheets[0]->ElementList, std::vector<TElement*>{a});
    EXPECT_EQ(Handle(p)->parentWidget(), session.PanelOf(sheets[1]));
    EXPECT_TRUE(Handle(p)->isVisible());
}

TEST_F(CopyPasteTest, PasteOfADeletedElementDoesNothing) {
    TNumericDisplay* a = Named("A");
    Named("B");
    copyPaste->CopyElement(a);
    Click(Handle(a));
    Key(Qt::Key_Delete);
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 1u);
    EXPECT_EQ(copyPaste->Paste(), nullptr);
    EXPECT_EQ(Sheets.Current()->ElementList.size(), 1u);
}

struct ForeignCase {
    const char* Name;
    std::function<void()> Fill;
};

void PrintTo(const ForeignCase& C, std::ostream* Os) { *Os << C.Name; }

class ForeignClipboardTest : public CopyPasteTest,
                             public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignClipboardTest, PastesNothing) {
    TNumericDisplay* a = Named("A");
    copyPaste->CopyElement(a);
    GetParam().Fill();
    EXPECT_EQ(copyPaste->Paste(), nullptr);
    EXPECT_EQ(Sheets.Current()->ElementList, std::vector<TElement*>{a});
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ForeignClipboardTest,
    ::testing::Values(
        ForeignCase{"PlainText", [] { QGuiApplication::clipboard()->setText("#5+1"); }},
        ForeignCase{"Empty", [] { QGuiApplication::clipboard()->clear(); }},
        ForeignCase{"ThreeBytes", [] { SetClipboard(QByteArray(3, '\x01')); }},
        // Another instance's identity names none of our elements.
        ForeignCase{"UnknownIdentity",
                    [] {
                        uint32_t id = TCopyPaste::IdentityOf(
                                          EditFixture::SheetsOfTests().Current()->ElementList[0]) +
                                      1;
                        SetClipboard(QByteArray(reinterpret_cast<const char*>(&id), 4));
                    }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CopyPasteTest, CtrlCCopiesTheFirstMarkedAndCtrlVPastesTheCopyMarked) {
    TNumericDisplay* a = Named("A");
    TNumericDisplay* b = Named("B");
    QGuiApplication::clipboard()->setText("was here");
    EXPECT_FALSE(Key(Qt::Key_C, Qt::ControlModifier)); // nothing marked: left alone
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("was here"));

    Click(Handle(b));
    Click(Handle(a), Qt::ControlModifier);
    EXPECT_TRUE(Key(Qt::Key_C, Qt::ControlModifier));
    bool ok = false;
    const uint32_t copied = copyPaste->PasteElement(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(copyPaste->FindElement(copied), b);

    Press(Panel(), QPoint(500, 500));
    Release(Panel(), QPoint(500, 500));
    ASSERT_EQ(session.QtyMarked(), 0);
    const int bx = b->x();
    EXPECT_TRUE(Key(Qt::Key_V, Qt::ControlModifier));
    ASSERT_EQ(Sheets.Current()->ElementList.size(), 3u);
    EXPECT_EQ(Sheets.Current()->ElementList[2]->Denom, QStringLiteral("B"));
    // The copy is the one marked, so the arrow keys move it at once.
    EXPECT_EQ(session.QtyMarked(), 1);
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_EQ(Sheets.Current()->ElementList[2]->x(), GridStep);
    EXPECT_EQ(b->x(), bx);
}

} // namespace
