/*
 * Shows HTML pages from the program's resources in a text browser with three navigation buttons. A
 * page is known by its bare name, and helpFolder supplies the folder for the language of the run
 * to every lookup. showPage checks a name with pageExists and falls back to the contents, then
 * loads the address made by pageUrl. The browser keeps the history itself, and its signals switch
 * the back and forward buttons on and off.
 */
#include "HelpWindow.h"

#include "UiLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pages in the language of the run (the same names in both).
QString helpFolder() {
    // Both paths end in a slash because the callers append the file name directly.
    return QString::fromLatin1(uiLanguage() == UiLanguage::English ? ":/help/en/" : ":/help/");
}

// What the pages share; the pages themselves stay plain.
constexpr char pageStyle[] =
    "h1 { font-size: 22px; color: #1f4e79; }"
    "h2 { font-size: 17px; color: #1f4e79; }"
    "code { font-family: 'Liberation Mono', monospace; background-color: #eef2f5; }"
    "pre { font-family: 'Liberation Mono', monospace; background-color: #eef2f5; }"
    "th { background-color: #dde6ee; text-align: left; }"
    "a { color: #0b5cad; }";

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser) {
    setWindowTitle(tr("Telorix – Hilfe"));
    resize(780, 640);

    back_ = navigationButton(tr("Zurück"), QStyle::SP_ArrowBack, tr("Zur vorigen Seite"));
    forward_ = navigationButton(tr("Vor"), QStyle::SP_ArrowForward, tr("Zur nächsten Seite"));
    home_ = navigationButton(tr("Inhalt"), QStyle::SP_DirHomeIcon, tr("Zum Inhaltsverzeichnis"));
    // There is no history yet. From here on the browser's two signals below set the state.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QToolButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);

    browser_->setOpenExternalLinks(false);
    // A default style sheet affects only HTML loaded after it is set, so this has to come before
    // the first setSource.
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(pageStyle));
    browser_->document()->setDocumentMargin(12);
    // The first page in the history is what "Inhalt" goes back to.
    browser_->setSource(pageUrl(QString::fromLatin1(contentsPage)));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 0);
    for (QToolButton* b : {back_, forward_, home_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

// The button is made without a parent. It gets one when its row joins the window's layout.
QToolButton* HelpWindow::navigationButton(const QString& text, QStyle::StandardPixmap icon,
                                          const QString& tip) {
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(tip);
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

void HelpWindow::showPage(const QString& page) {
    const QString name = pageExists(page) ? page : QString::fromLatin1(contentsPage);
    const QUrl url = pageUrl(name);
    // Loading the same address again would lose the reader's place in the page.
    if (browser_->source() != url)
        browser_->setSource(url);
}

QString HelpWindow::currentPage() const {
    // path() leaves out the anchor and completeBaseName the ending, so qrc:/help/en/index.html#top
    // gives "index".
    return QFileInfo(browser_->source().path()).completeBaseName();
}

// Does not check that the page exists. For "formeln" in an English run the result is
// qrc:/help/en/formeln.html. Both parts go into one arg call, so a percent sign in a name is not
// taken for a placeholder.
QUrl HelpWindow::pageUrl(const QString& page) {
    return QUrl(QStringLiteral("qrc%1%2.html").arg(helpFolder(), page));
}

bool HelpWindow::pageExists(const QString& page) {
    // A name is a file name, not a path into the resources.
    if (page.isEmpty() || page.contains(QLatin1Char('/')))
        return false;
    // File classes reach resources by the path that starts with a colon, without the qrc scheme
    // that the browser's address needs.
    return QFileInfo(helpFolder() + page + QStringLiteral(".html")).isFile();
}

// Sorted by name, each in the form that showPage takes. The listing does not go into subfolders,
// so a run that reads :/help/ does not list the pages of :/help/en/.
QStringList HelpWindow::pageNames() {
    QStringList names;
    const QDir folder{helpFolder()};
    const QStringList filter{QStringLiteral("*.html")};
    for (const QFileInfo& f : folder.entryInfoList(filter, QDir::Files, QDir::Name))
        names << f.completeBaseName();
    return names;
}
