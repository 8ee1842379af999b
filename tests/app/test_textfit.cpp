// Every text the main window shows fits its widget at the start size: each
// page, the property listing of every kind and of the background, and the
// settings of both port kinds.
#include "AppFixture.h"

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

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>

namespace {

QString Plain(QString Text) { return Text.remove(QLatin1Char('&')); }

int Needed(const QFontMetrics& Fm, const QString& Text) {
    int w = 0;
    for (const QString& line : Text.split(QLatin1Char('\n')))
        w = std::max(w, Fm.horizontalAdvance(line));
    return w;
}

bool InsideInstrument(const QWidget* W) {
    for (const QWidget* p = W; p; p = p->parentWidget())
        if (qobject_cast<const TElement*>(p))
            return true;
    return false;
}

// "caption: needs N px, has M" for every shown text that is cut.
QStringList CutTexts(QWidget* Root) {
    QStringList cut;
    for (QWidget* w : Root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Root) || InsideInstrument(w))
            continue;
        QString text;
        int need = 0, have = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            if (text.isEmpty() || l->wordWrap() || Qt::mightBeRichText(text))
                continue;
            need = Needed(l->fontMetrics(), text);
            have = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            text = Plain(c->text());
            if (text.isEmpty())
                continue;
            need = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                   c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c) +
                   Needed(c->fontMetrics(), text);
            have = c->width();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = Plain(b->text());
            if (text.isEmpty())
                continue;
            need = Needed(b->fontMetrics(), text) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            have = b->width() - 4; // the button's frame
        } else {
            continue;
        }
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
    void Expect(const char* Where) {
        QApplication::processEvents();
        const QStringList cut = CutTexts(form.get());
        EXPECT_TRUE(cut.isEmpty()) << Where << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(TextFitTest, EveryPageShowsItsTextsWhole) {
    const char* pages[] = {"Ausführen", "Bearbeiten", "Konsole", "Terminal", "Schnittstelle"};
    for (int i = 0; i < 5; ++i) {
        form->MainTabs->SelectTab(i);
        Expect(pages[i]);
    }
}

TEST_F(TextFitTest, EveryListingShowsItsTextsWhole) {
    form->MainTabs->SelectTab(TPageSwitch::PageEdit);
    for (const TAddButton& b : form->AddButtons) {
        if (!b.Create)
            continue;
        QTest::mouseClick(b.Button, Qt::LeftButton);
        TElement* e = form->Sheets.Current()->ElementList.back();
        while (e->IsSubElement)
            e = qobject_cast<TElement*>(e->parentWidget());
        auto* h = static_cast<QWidget*>(e->EditComp);
        QTest::mousePress(h, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(3, 3));
        Expect(qPrintable(b.Caption));
    }
    QTest::mouseClick(form->Button7, Qt::LeftButton); // "Hintergrund"
    Expect("Hintergrund");
}

TEST_F(TextFitTest, PortSettingsShowTheirTextsWhole) {
    form->Ports->Add<TUdpPort>();
    form->MainTabs->SelectTab(TPageSwitch::PageInterface);
    for (TPortBox* box : form->InterfaceSheet->PortBoxList) {
        QTest::mouseClick(box, Qt::LeftButton);
        Expect(qPrintable(box->TitleLabel->text()));
    }
}

// The traffic line of a busy port stays on one line; a long system reason
// wraps and is shown whole inside the box.
TEST_F(TextFitTest, PortStateLineFitsItsBox) {
    form->Ports->Add<TUdpPort>();
    form->MainTabs->SelectTab(TPageSwitch::PageInterface);
    TPortBox* box = form->InterfaceSheet->PortBoxList.back();
    const QLabel* state = box->StateLabel;
    const QFontMetrics fm = state->fontMetrics();
    const QString busy = TPortBox::TrafficText({9999999, 9999999, 0}, 999999);
    EXPECT_LE(fm.horizontalAdvance(busy), state->contentsRect().width()) << busy.toStdString();
    const QString reason = QStringLiteral(
        "UDP-Port 15005 auf 192.168.200.200: die angeforderte Adresse ist nicht verfügbar");
    const QRect needed = fm.boundingRect(QRect(0, 0, state->contentsRect().width(), 1000),
                                         Qt::TextWordWrap, reason);
    EXPECT_LE(needed.height(), state->contentsRect().height());
    EXPECT_LE(state->geometry().bottom(), box->height());
}

} // namespace
