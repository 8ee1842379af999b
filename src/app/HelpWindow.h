#pragma once

#include <QString>
#include <QStringList>
#include <QStyle>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's help: the pages of the resources in the run's language
// (src/app/help, src/app/help/en) in a browser with back, forward and the
// contents. Not modal; the main window keeps one and raises it when asked
// again.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The contents, where a page that is not there leads as well.
    static constexpr const char* contentsPage = "index";

    // Opens Page (a name such as "formeln" or a kind's page); empty or
    // unknown: the contents.
    void showPage(const QString& page);
    // The name of the page on show, without file ending and anchor.
    QString currentPage() const;

    // Where Page lies in the resources.
    static QUrl pageUrl(const QString& page);
    static bool pageExists(const QString& page);
    // Every page there is, by name.
    static QStringList pageNames();

    QTextBrowser* browser() const { return browser_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }
    QToolButton* homeButton() const { return home_; }

private:
    QToolButton* navigationButton(const QString& text, QStyle::StandardPixmap icon,
                                  const QString& tip);

    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* home_;
};
