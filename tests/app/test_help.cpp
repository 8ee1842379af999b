// The help window: a page for every instrument kind, the property editor's
// link to it in the main window, and pages whose links all lead somewhere.
#include "AppFixture.h"

#include "HelpWindow.h"
#include "InstrumentKinds.h"
#include "PropertyRow.h"
#include "SheetBackground.h"

#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>

namespace {

// Puts instruments on the sheet through their buttons and follows the editor's link into the help
// window. The checks then compare the page shown there with the object the editor has on show.
class HelpTest : public AppTest {
protected:
    // The instrument the add button with Caption puts on the sheet, by a click.
    Element* addByButton(const QString& caption) {
        for (const AddButton& b : form->addButtons)
            if (b.caption == caption)
                QTest::mouseClick(b.button, Qt::LeftButton);
        const auto& list = form->sheets.current()->elementList;
        // Searching from the end finds the newest instrument and steps over any sub-elements
        // appended after it, however many there are.
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [](Element* e) { return !e->isSubElement; });
        return it == list.rend() ? nullptr : *it;
    }
    static void clickHandle(Element* E) {
        QWidget* handle = E->editComp;
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(3, 3));
    }
    void clickHelpLink() {
        QLabel* link = editor().helpLink();
        ASSERT_TRUE(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }
    // The bold title the editor shows for the object on show.
    QString editorTitle() const {
        // The first title row counts. Without one the result is empty, which would not match the
        // title of a help page.
        for (PropertyRow* row : editor().rows())
            if (auto* title = dynamic_cast<TitleRow*>(row))
                return title->label()->text();
        return {};
    }
    // Asked anew each time, as the window exists only after help was first called for. Until then
    // this is nullptr, and the helpers below must not be used.
    HelpWindow* help() const { return form->helpWindow(); }
    // As plain strings, so that a failure shows them as text.
    std::string shownPage() const { return help()->currentPage().toStdString(); }
    std::string pageTitle() const { return help()->browser()->documentTitle().toStdString(); }
};

TEST_F(HelpTest, EveryKindsLinkOpensAPageOfItsOwnAboutThatKind) {
    QSet<QString> pages;
    HelpWindow* first = nullptr;
    // The instruments of earlier kinds stay on the sheet. A newly added one is selected by itself,
    // so the editor's link belongs to it without a further click.
    for (const InstrumentKind& kind : instrumentKinds()) {
        SCOPED_TRACE(kind.caption.toStdString());
        Element* e = addByButton(kind.caption);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(edited(), e);
        clickHelpLink();
        ASSERT_NE(help(), nullptr);
        EXPECT_TRUE(help()->isVisible());
        // One window, asked again for each kind.
        if (!first)
            first = help();
        EXPECT_EQ(help(), first);

        const QString page = help()->currentPage();
        EXPECT_TRUE(HelpWindow::pageExists(page)) << page.toStdString();
        // A name without a page leads to the contents, so landing there would mean that the kind
        // has no page of its own.
        EXPECT_NE(page, QString::fromLatin1(HelpWindow::contentsPage));
        EXPECT_FALSE(pages.contains(page)) << "shared by two kinds: " << page.toStdString();
        pages.insert(page);
        // The page is about the kind the editor shows, and has more than its title.
        const QTextDocument* doc = help()->browser()->document();
        EXPECT_EQ(pageTitle(), editorTitle().toStdString());
        // For "Zeitdiagramm" with its 12 characters the page needs more than 36, so a page holding
        // just its heading fails.
        EXPECT_GT(doc->toPlainText().trimmed().size(), 3 * editorTitle().size());
    }
}

TEST_F(HelpTest, ChosenChartsLinkOpensItsPageAndTheWindowFollowsTheNextChoice) {
    Element* chart = addByButton(QStringLiteral("+ Zeitdiagramm"));
    Element* led = addByButton(QStringLiteral("+ LED"));
    led->move(400, 300);
    ASSERT_TRUE(form->sheets.state().editMode);
    // The LED was added last and is the one being edited, so the chart has to be chosen again
    // first.
    clickHandle(chart);
    ASSERT_EQ(edited(), chart);
    EXPECT_EQ(form->helpWindow(), nullptr); // made on first use

    clickHelpLink();
    ASSERT_NE(help(), nullptr);
    EXPECT_TRUE(help()->isVisible());
    EXPECT_EQ(help()->windowTitle().toStdString(), "Telorix – Hilfe");
    EXPECT_EQ(shownPage(), "timechart");
    EXPECT_EQ(pageTitle(), "Zeitdiagramm");

    clickHandle(led);
    ASSERT_EQ(edited(), led);
    clickHelpLink();
    EXPECT_EQ(shownPage(), "led");

    // The window's own history: back to the chart, home to the contents.
    ASSERT_TRUE(help()->backButton()->isEnabled());
    QTest::mouseClick(help()->backButton(), Qt::LeftButton);
    EXPECT_EQ(shownPage(), "timechart");
    // Going back leaves the LED page ahead in the history, so forward must be possible now.
    EXPECT_TRUE(help()->forwardButton()->isEnabled());
    QTest::mouseClick(help()->homeButton(), Qt::LeftButton);
    EXPECT_EQ(shownPage(), "index");
}

TEST_F(HelpTest, BackgroundHasNoLinkAndAnInstrumentsLinkGoesWithIt) {
    Element* chart = addByButton(QStringLiteral("+ Zeitdiagramm"));
    ASSERT_EQ(edited(), chart);
    EXPECT_TRUE(editor().helpLink()->isVisible());

    QTest::mouseClick(form->button7, Qt::LeftButton); // "Hintergrund"
    ASSERT_EQ(edited(), static_cast<QObject*>(form->sheets.current()->background));
    EXPECT_FALSE(editor().helpLink()->isVisible());

    // Choosing the instrument again must bring the link back, so hiding it for the background is
    // not final.
    clickHandle(chart);
    EXPECT_TRUE(editor().helpLink()->isVisible());
}

TEST_F(HelpTest, AskedPagesShowAndUnknownOnesLeadToTheContents) {
    // A page is asked for by its bare name. A path or a file name is treated as unknown, even
    // though the page "led" itself exists.
    const struct {
        const char* asked;
        const char* shown;
    } cases[] = {
        {"", "index"},           {"formeln", "formeln"},   {"tasten", "tasten"},
        {"gibtsnicht", "index"}, {"../help/led", "index"}, {"led.html", "index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // The window stays open from case to case. "gibtsnicht" follows "tasten", so the contents
        // must really be loaded and not just still be on show.
        form->showHelp(QString::fromLatin1(c.asked));
        ASSERT_NE(help(), nullptr);
        EXPECT_TRUE(help()->isVisible());
        EXPECT_EQ(shownPage(), c.shown);
        EXPECT_FALSE(help()->browser()->document()->toPlainText().trimmed().isEmpty());
    }
}

// Where the links of one page lead, and the anchors it holds.
struct PageLinks {
    QStringList hrefs;
    QSet<QString> anchors;
};

PageLinks linksOf(const QTextDocument& doc) {
    PageLinks r;
    // The text is walked block by block and, within a block, in runs of equal formatting. A link
    // with a bold word in it comes as several runs and is listed more than once, which only
    // repeats its check.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isAnchor())
                continue;
            // An anchor may be a link, a named place to jump to, or both, so the two are collected
            // independently.
            if (!f.anchorHref().isEmpty())
                r.hrefs << f.anchorHref();
            for (const QString& name : f.anchorNames())
                r.anchors.insert(name);
        }
    return r;
}

TEST_F(HelpTest, EveryLinkLeadsToAPageAndAnchorAndEveryPageIsReachable) {
    form->showHelp();
    ASSERT_NE(help(), nullptr);
    const QStringList names = HelpWindow::pageNames();
    ASSERT_TRUE(names.contains(QStringLiteral("index")));
    std::map<QString, PageLinks> pages;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        help()->showPage(name);
        // Has to stop the test: if another page were shown, its links would be stored under the
        // wrong name and all checks below would be misleading.
        ASSERT_EQ(shownPage(), name.toStdString());
        const QTextDocument& doc = *help()->browser()->document();
        const QString text = doc.toPlainText();
        EXPECT_FALSE(help()->browser()->documentTitle().isEmpty());
        // Read as UTF-8: no umlaut turned into two characters or a substitute.
        EXPECT_FALSE(text.contains(QStringLiteral("Ã")));
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        // Links and anchors are copied out now, since the browser shows the next page in the
        // following round. Links are checked only once every page has been read, because they may
        // point to pages later in the list.
        pages[name] = linksOf(doc);
    }

    std::map<QString, QStringList> targets; // page -> pages it links to
    for (const auto& [name, links] : pages)
        for (const QString& href : links.hrefs) {
            SCOPED_TRACE((name + QStringLiteral(": ") + href).toStdString());
            // Resolved against the page's own address, as the browser does it. A link consisting
            // of just "#name" therefore stays on the same page and is looked up among its anchors.
            const QUrl to = HelpWindow::pageUrl(name).resolved(QUrl(href));
            // Every link must stay inside the built-in resources; one to the web or to a file on
            // disk fails here.
            ASSERT_EQ(to.scheme().toStdString(), "qrc");
            // The folder and the suffix are dropped to get the page name. The next check builds
            // the address from that name again, so a file of the same name in another folder is
            // not accepted.
            const QString target = QFileInfo(to.path()).completeBaseName();
            EXPECT_EQ(to.path().toStdString(), HelpWindow::pageUrl(target).path().toStdString());
            // Asked with count, because pages[target] would add an empty page to the map that is
            // being walked.
            if (!pages.count(target)) {
                ADD_FAILURE() << "no page " << target.toStdString();
                continue;
            }
            if (to.hasFragment()) {
                EXPECT_TRUE(pages[target].anchors.contains(to.fragment()))
                    << "no anchor " << to.fragment().toStdString();
            }
            targets[name] << target;
        }

    // From the contents, link by link, every page can be found.
    QSet<QString> reached{QStringLiteral("index")};
    // Pages still to be followed. A page is marked as reached when it is queued, so it gets in
    // only once and the search ends even though pages link back to each other.
    QStringList todo{QStringLiteral("index")};
    while (!todo.isEmpty())
        for (const QString& next : targets[todo.takeFirst()])
            if (!reached.contains(next)) {
                reached.insert(next);
                todo << next;
            }
    // A page that exists but that no chain of links from the contents leads to is reported by
    // name.
    for (const QString& name : names)
        EXPECT_TRUE(reached.contains(name)) << "not reachable: " << name.toStdString();
}

} // namespace
