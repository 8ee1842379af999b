// The help pages in English: one for every German page, with the same links
// and anchors, no German left over, and the help window showing them in an
// English run.
#include "EnglishForTest.h"
#include "HelpWindow.h"
#include "LeftoverGerman.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <string>

namespace {

struct Page {
    QString title;
    QString text;
    QStringList hrefs; // in the order of the page
    QSet<QString> anchors;
};

Page readPage(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    Page p;
    p.title = doc.metaInformation(QTextDocument::DocumentTitle);
    p.text = doc.toPlainText();
    // A link whose text changes format (a <code> inside) comes in pieces: one
    // link as long as the pieces follow each other.
    QString inLink;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), inLink.clear())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            const QString href = cf.isAnchor() ? cf.anchorHref() : QString();
            if (!href.isEmpty() && href != inLink)
                p.hrefs << href;
            inLink = href;
            for (const QString& name : cf.anchorNames())
                p.anchors.insert(name);
        }
    return p;
}

// As one plain string, so that a failure shows the names.
std::string sorted(const QSet<QString>& names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(' ').toStdString();
}

QStringList germanPages() {
    const QStringList names = HelpWindow::pageNames();
    EXPECT_TRUE(names.contains(QStringLiteral("index")));
    return names;
}

TEST(EnglishHelp, EveryPageHasAnEnglishOneWithTheSameLinksAndAnchors) {
    const QStringList german = germanPages();
    const EnglishForTest english;
    EXPECT_EQ(HelpWindow::pageNames(), german);
    for (const QString& name : german) {
        SCOPED_TRACE(name.toStdString());
        const QString englishFile = QStringLiteral(":/help/en/%1.html").arg(name);
        ASSERT_TRUE(QFileInfo(englishFile).isFile());
        const Page de = readPage(QStringLiteral(":/help/%1.html").arg(name));
        const Page en = readPage(englishFile);
        EXPECT_EQ(en.hrefs.join(' ').toStdString(), de.hrefs.join(' ').toStdString());
        EXPECT_EQ(sorted(en.anchors), sorted(de.anchors));
        EXPECT_FALSE(en.title.isEmpty());
        EXPECT_NE(en.title, de.title);
        // Read as UTF-8, and about as long as the German page.
        EXPECT_FALSE(en.text.contains(QStringLiteral("Ã")));
        EXPECT_GT(en.text.size(), de.text.size() * 7 / 10);
    }
}

TEST(EnglishHelp, NoGermanLeftInTheEnglishPages) {
    for (const QString& name : germanPages()) {
        SCOPED_TRACE(name.toStdString());
        const Page en = readPage(QStringLiteral(":/help/en/%1.html").arg(name));
        EXPECT_EQ(leftoverGerman(en.title).toStdString(), "");
        // Line by line, so that a failure shows where.
        for (const QString& line : en.text.split(QLatin1Char('\n'))) {
            const QString found = leftoverGerman(line);
            EXPECT_TRUE(found.isEmpty()) << found.toStdString() << " in: " << line.toStdString();
        }
    }
}

TEST(EnglishHelp, TheWindowShowsTheEnglishPagesAndTheirLinksStayEnglish) {
    const EnglishForTest english;
    HelpWindow help;
    EXPECT_EQ(help.browser()->source().toString().toStdString(), "qrc:/help/en/index.html");
    EXPECT_EQ(help.browser()->documentTitle().toStdString(), "Telorix Help");

    const struct {
        const char* asked;
        const char* shown;
        const char* title;
    } cases[] = {
        {"formeln", "formeln", "Formulas"},
        {"led", "led", "LED display"},
        {"gibtsnicht", "index", "Telorix Help"},
        {"../help/led", "index", "Telorix Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        help.showPage(QString::fromLatin1(c.asked));
        EXPECT_EQ(help.currentPage().toStdString(), c.shown);
        EXPECT_EQ(help.browser()->source().path().toStdString(), std::string("/help/en/") + c.shown + ".html");
        EXPECT_EQ(help.browser()->documentTitle().toStdString(), c.title);
    }

    // Every link of every English page leads to an English page and anchor.
    for (const QString& name : HelpWindow::pageNames()) {
        const Page page = readPage(QStringLiteral(":/help/en/%1.html").arg(name));
        for (const QString& href : page.hrefs) {
            SCOPED_TRACE((name + QStringLiteral(": ") + href).toStdString());
            const QUrl to = HelpWindow::pageUrl(name).resolved(QUrl(href));
            const QString target = QFileInfo(to.path()).completeBaseName();
            EXPECT_EQ(to.path(), HelpWindow::pageUrl(target).path());
            ASSERT_TRUE(HelpWindow::pageExists(target));
            if (to.hasFragment()) {
                const Page linked = readPage(QStringLiteral(":/help/en/%1.html").arg(target));
                EXPECT_TRUE(linked.anchors.contains(to.fragment()));
            }
        }
    }
}

TEST(EnglishHelp, GermanRunKeepsTheGermanPages) {
    HelpWindow help;
    EXPECT_EQ(help.browser()->source().toString().toStdString(), "qrc:/help/index.html");
    EXPECT_EQ(help.browser()->documentTitle().toStdString(), "Telorix-Hilfe");
    EXPECT_FALSE(HelpWindow::pageNames().contains(QStringLiteral("en")));
}

} // namespace
