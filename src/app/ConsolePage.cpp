/*
 * Shows device texts in a read-only memo and keeps only its newest lines. Texts may arrive on any
 * thread: addText puts them in a locked list, and processPending moves them to the memo on the
 * main thread, either at once or through a queued call. write then splits each text at its line
 * breaks and drops the oldest line when the memo is full. The buffer does not own the page, so its
 * methods check that the page still exists before they use it.
 */
#include "ConsolePage.h"

#include "Convert.h"
#include "TerminalPage.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Cuts Text at every line break: the two characters "\n", CR, LF, and the
// pairs CR LF and LF CR as one break each.
QStringList splitAtBreaks(const QString& text) {
    // There is always at least one piece, and a break at the end leaves an empty last one: "a", CR
    // LF, "b", LF gives "a", "b" and "".
    QStringList pieces;
    QString piece;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('\\') && next == QLatin1Char('n')) {
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Only the opposite character completes a pair, so LF LF stays two breaks.
            const QChar partner = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            if (next == partner)
                ++i;
        } else {
            piece += c;
            continue;
        }
        pieces << piece;
        piece.clear();
    }
    pieces << piece;
    return pieces;
}

} // namespace

ConsolePage::ConsolePage(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(sheetColor));
    setPalette(pal);

    memoFrame = new QFrame(this);
    memoFrame->setAutoFillBackground(true);
    pal = memoFrame->palette();
    pal.setColor(QPalette::Window, toQColor(frameColor));
    memoFrame->setPalette(pal);

    memo = new QPlainTextEdit(memoFrame);
    memo->setReadOnly(true);
    // Without this the memo would keep lines that were trimmed away in its undo history.
    memo->setUndoRedoEnabled(false);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFont(viewMemoFont());
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pal = memo->palette();
    pal.setColor(QPalette::Base, toQColor(memoColor));
    pal.setColor(QPalette::Text, toQColor(textColor));
    memo->setPalette(pal);

    auto* fl = new QVBoxLayout(memoFrame);
    // The margins leave a border of frameWidth pixels in which the frame's own colour shows.
    fl->setContentsMargins(frameWidth, frameWidth, frameWidth, frameWidth);
    fl->addWidget(memo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(memoFrame);
}

ConsoleBuffer::ConsoleBuffer(ConsolePage* sheet) : sheet_(sheet) {}

ConsoleBuffer::~ConsoleBuffer() = default;

// Only the caller that flips the flag posts a call, so a burst of texts costs one event. Calls
// still queued when notifier_ is destroyed are dropped by Qt.
void ConsoleBuffer::schedule() {
    if (!scheduled_.exchange(true))
        QMetaObject::invokeMethod(&notifier_, [this] { processPending(); }, Qt::QueuedConnection);
}

void ConsoleBuffer::addText(std::string_view text) {
    // Texts that come while the view is inactive are dropped, not kept for later.
    if (!active())
        return;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        pending_.emplace_back(text);
    }
    // Texts queued by a receive thread go first, so the order stays that of
    // arrival.
    if (onMainThread())
        processPending();
    else
        schedule();
}

void ConsoleBuffer::processPending() {
    // Cleared before the list is taken: a text added after the swap then posts a new call.
    // Clearing it later could leave that text waiting.
    scheduled_.store(false);
    std::vector<std::string> texts;
    {
        // The swap keeps the lock short, so receive threads do not wait while the memo is written.
        std::lock_guard<std::mutex> lock(pendingLock_);
        texts.swap(pending_);
    }
    if (texts.empty() || !sheet_)
        return;

    QScrollBar* bar = sheet_->memo->verticalScrollBar();
    // Asked before writing, because new lines raise the maximum.
    const bool atEnd = bar->value() >= bar->maximum();
    for (const std::string& t : texts)
        write(deviceText(t));
    // Follow new text only when the reader has not scrolled back.
    if (atEnd)
        bar->setValue(bar->maximum());
}

void ConsoleBuffer::write(const QString& text) {
    QTextDocument* doc = sheet_->memo->document();
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    const QStringList pieces = splitAtBreaks(text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The first piece continues the last line, and only a break opens a new one: "ab" followed
        // by "c", LF, "d" reads "abc" and "d".
        if (i > 0) {
            // The first line goes together with its break before the new one is added, so the memo
            // stays at maxLines.
            if (doc->blockCount() >= maxLines) {
                QTextCursor first(doc);
                first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
                first.removeSelectedText();
                end.movePosition(QTextCursor::End);
            }
            end.insertBlock();
        }
        if (!pieces[i].isEmpty())
            end.insertText(pieces[i]);
    }
}

void ConsoleBuffer::clearView() {
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        // Waiting texts go as well, or they would appear in the emptied memo. A call already
        // queued finds nothing to do.
        pending_.clear();
    }
    if (sheet_)
        sheet_->memo->setPlainText(QString());
}

void ConsoleBuffer::scrollToEnd() {
    if (!sheet_)
        return;
    QPlainTextEdit* memo = sheet_->memo;
    memo->moveCursor(QTextCursor::End);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

Color ConsoleBuffer::updateStatusFrame(QFrame* frame, bool connected) const {
    // The leading :: reaches the free function, which the member of the same name hides here.
    return ::updateStatusFrame(frame, active(), connected);
}

// An empty memo still has one block and gives one empty line. Without a page the list is empty.
QStringList ConsoleBuffer::lines() const {
    QStringList lines;
    if (!sheet_)
        return lines;
    const QTextDocument* doc = sheet_->memo->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}
