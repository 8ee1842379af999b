// Every text the main window shows fits its widget at the start size: each
// page, the property listing of every kind and of the background, and the
// settings of both port kinds.
#include "AppFixture.h"
#include "EnglishForTest.h"

#include "InterfacePage.h"
#include "PortBox.h"
#include "Element.h"
#include "Sheet.h"
#include "SheetSet.h"
#include "PageSwitch.h"
#include "Sheets.h"
#include "PageTabBar.h"
#include "ComPort.h"
#include "UdpPort.h"
#include "TextLabel.h"
#include "FileHandling.h"
#include "SheetTabBar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>

namespace {

// Qt reads an ampersand in a button's text as the mnemonic mark and gives it no width of its own,
// so it has to go before the text is measured.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// The widest line decides: the text is split at its line breaks because horizontalAdvance measures
// one run and does not break it. Empty text needs 0.
int needed(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// The walk starts with W itself, so an instrument counts as inside as well as anything nested in
// it at whatever depth.
bool insideInstrument(const QWidget* W) {
    for (const QWidget* p = W; p; p = p->parentWidget())
        if (qobject_cast<const Element*>(p))
            return true;
    return false;
}

// "caption: needs N px, has M" for every shown text that is cut.
QStringList cutTexts(QWidget* root) {
    QStringList cut;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if root were shown, so pages behind the
        // selected one drop out. Texts of instruments are measured in expectDemoTextsWhole
        // instead.
        if (!w->isVisibleTo(root) || insideInstrument(w))
            continue;
        QString text;
        int need = 0, have = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            // A wrapping label can go on to a second line, and rich text holds markup that takes
            // no room, so one line's width says nothing about either.
            if (text.isEmpty() || l->wordWrap() || Qt::mightBeRichText(text))
                continue;
            need = needed(l->fontMetrics(), text);
            // contentsRect already leaves out the frame; the margin comes off on both sides. A
            // negative indent means that Qt picks it, so it is taken as 0: width 100 without a
            // frame, margin 2 and indent -1 leave 96 px.
            have = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            text = plain(c->text());
            if (text.isEmpty())
                continue;
            // A check box shares its width between the indicator, the gap after it and the
            // caption, so the first two, taken from the style in use, are added to what the text
            // needs.
            need = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                   c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c) +
                   needed(c->fontMetrics(), text);
            have = c->width();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = plain(b->text());
            if (text.isEmpty())
                continue;
            // The 4 px are for the gap between icon and caption; a button without an icon needs
            // the text's width alone.
            need = needed(b->fontMetrics(), text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            have = b->width() - 4; // the button's frame
        } else {
            // Widgets of other classes, radio buttons and line edits among them, are not measured.
            continue;
        }
        // A text that needs exactly the width it has still fits.
        if (need > have)
            cut << QStringLiteral("%1 \"%2\": braucht %3 px, hat %4")
                       .arg(QString::fromLatin1(w->metaObject()->className()), text)
                       .arg(need)
                       .arg(have);
    }
    return cut;
}

class TextFitTest : public AppTest {
protected:
    // Pending layout and paint events are worked off first, since the widths are read from the
    // widgets as they stand. The text in where goes into the failure message and has no part in
    // the check.
    void expect(const char* where) {
        QApplication::processEvents();
        const QStringList cut = cutTexts(form.get());
        EXPECT_TRUE(cut.isEmpty()) << where << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
    }
    // Goes through both pages and, on each, through all sheet tabs, handing every non-empty
    // painted text of an instrument that is not hidden to expectWhole. A file that does not open
    // ends this helper at once.
    void expectDemoTextsWhole(const QString& file) {
        ASSERT_TRUE(form->fileHandling->openFile(file));
        // Counts the measured texts. Without it the test would also pass if the sheets came up
        // empty; a text that shows in edit mode and in a run counts twice.
        int checked = 0;
        for (const int page : {int(PageSwitch::PageEdit), int(PageSwitch::PageRun)}) {
            form->mainTabs->selectTab(page);
            for (int tab = 0; tab < form->sheets.tabs->tabCount(); ++tab) {
                form->sheets.tabs->selectTab(tab);
                QApplication::processEvents();
                for (Element* e : form->sheets.current()->elementList) {
                    // Instruments hidden explicitly, as some kinds are on the run page, paint
                    // nothing that could be cut.
                    if (e->isHidden())
                        continue;
                    for (const TextLabel* l : e->paintedTexts()) {
                        if (l->text().isEmpty())
                            continue;
                        ++checked;
                        expectWhole(e, l);
                    }
                }
            }
        }
        EXPECT_GT(checked, 20);
    }
    static void expectWhole(const Element* e, const TextLabel* l) {
        const QString what = e->denom + QStringLiteral(": \"") + l->text() + QStringLiteral("\"");
        // Two checks follow: the text is no wider than its label, and the spot it takes up after
        // alignment lies within the instrument.
        const int need = needed(l->fontMetrics(), l->text());
        EXPECT_LE(need, l->width()) << what.toStdString();
        // Where the text itself stands must be inside the instrument.
        const QRect shown = QStyle::alignedRect(
            Qt::LeftToRight, l->alignment(),
            QSize(std::min(need, l->width()), std::min(l->fontMetrics().height(), l->geometry().height())),
            l->geometry());
        // The size is clamped to the label, so this check is about the place alone. A text of 40
        // px, right-aligned in a label at x 10 with width 60, covers x 30 to 69, so the instrument
        // must be at least 70 px wide.
        EXPECT_TRUE(e->rect().contains(shown)) << what.toStdString();
    }
};

TEST_F(TextFitTest, EveryPageShowsItsTextsWhole) {
    // The names are used for the failure message and must stand in the order of the tabs, because
    // i picks both the tab and the name.
    const char* pages[] = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
    for (int i = 0; i < 5; ++i) {
        form->mainTabs->selectTab(i);
        expect(pages[i]);
    }
}

TEST_F(TextFitTest, EveryListingShowsItsTextsWhole) {
    form->mainTabs->selectTab(PageSwitch::PageEdit);
    for (const AddButton& b : form->addButtons) {
        // Buttons without a create function add no instrument, so there would be no new one to
        // select.
        if (!b.create)
            continue;
        QTest::mouseClick(b.button, Qt::LeftButton);
        Element* e = form->sheets.current()->elementList.back();
        // The newest entry can be a part of a compound instrument. Its parents lead up to the
        // whole, which is the one to be clicked.
        while (e->isSubElement)
            e = qobject_cast<Element*>(e->parentWidget());
        // In edit mode the click goes to the instrument's editComp. Press and release hit the same
        // point, so it is a click and not a drag, and the listing of this instrument is what gets
        // measured.
        auto* h = static_cast<QWidget*>(e->editComp);
        QTest::mousePress(h, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(3, 3));
        expect(qPrintable(b.caption));
    }
    QTest::mouseClick(form->button7, Qt::LeftButton); // "Hintergrund"
    expect("Hintergrund");
}

TEST_F(TextFitTest, PortSettingsShowTheirTextsWhole) {
    // Adds a UDP port to the ports the program starts with, so that its settings are measured too.
    form->ports->add<UdpPort>();
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    // A click on a box brings up the settings of its port, so they are measured one port after the
    // other.
    for (PortBox* box : form->interfaceSheet->portBoxList) {
        QTest::mouseClick(box, Qt::LeftButton);
        expect(qPrintable(box->titleLabel->text()));
    }
}

// The traffic line of a busy port stays on one line; a long system reason
// wraps and is shown whole inside the box.
TEST_F(TextFitTest, PortStateLineFitsItsBox) {
    form->ports->add<UdpPort>();
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    // The box of the port just added is the last in the list.
    PortBox* box = form->interfaceSheet->portBoxList.back();
    const QLabel* state = box->stateLabel;
    const QFontMetrics fm = state->fontMetrics();
    const QString busy = PortBox::trafficText({9999999, 9999999, 0}, 999999);
    EXPECT_LE(fm.horizontalAdvance(busy), state->contentsRect().width()) << busy.toStdString();
    const QString reason = QStringLiteral(
        "UDP-Port 15005 auf 192.168.200.200: die angeforderte Adresse ist nicht verfügbar");
    // The 1000 px of height are more than the wrapped text can use, so the result is its real
    // height at the label's width and can be compared with the height the label has.
    const QRect needed = fm.boundingRect(QRect(0, 0, state->contentsRect().width(), 1000),
                                         Qt::TextWordWrap, reason);
    EXPECT_LE(needed.height(), state->contentsRect().height());
    EXPECT_LE(state->geometry().bottom(), box->height());
}

// The texts the demo's instruments paint (captions, values, file names)
// fit their places and lie inside their instruments, on every sheet, in
// edit mode and in a run.
TEST_F(TextFitTest, DemoSheetsShowTheirInstrumentsTextsWhole) {
    expectDemoTextsWhole(QStringLiteral(TELORIX_EXAMPLES "/demo.tlrx"));
}

// The same pages and port settings, and the English demo, in an English run.
class EnglishTextFitTest : public TextFitTest {
protected:
    // As a member it is built before SetUp runs and destroyed after TearDown.
    EnglishForTest english_;
};

TEST_F(EnglishTextFitTest, EnglishDemoSheetsShowTheirInstrumentsTextsWhole) {
    expectDemoTextsWhole(QStringLiteral(TELORIX_EXAMPLES "/demo-en.tlrx"));
}

TEST_F(EnglishTextFitTest, EveryPageShowsItsTextsWhole) {
    // If the English texts were not loaded, the German ones would be measured and the test could
    // pass without having looked at a translation.
    ASSERT_TRUE(english_.loaded);
    for (int i = 0; i < 5; ++i) {
        form->mainTabs->selectTab(i);
        // The caption comes from the tab itself, so a failure names the page in the language
        // shown.
        expect(qPrintable(form->mainTabs->captions[static_cast<std::size_t>(i)]));
    }
}

TEST_F(EnglishTextFitTest, PortSettingsShowTheirTextsWhole) {
    ASSERT_TRUE(english_.loaded);
    // One port of every type in the list is added, so a new port type is covered without a change
    // here.
    for (const PortType& t : form->portTypeList)
        form->ports->add(t.makePort());
    form->mainTabs->selectTab(PageSwitch::PageInterface);
    for (PortBox* box : form->interfaceSheet->portBoxList) {
        QTest::mouseClick(box, Qt::LeftButton);
        expect(qPrintable(box->titleLabel->text()));
    }
}

} // namespace
