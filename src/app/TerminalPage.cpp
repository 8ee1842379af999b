/*
 * Shows received characters as 80-column text and framed commands as a numbered list. addChar
 * writes to the ring under ringLock_ and addCommand queues a row under pendingLock_; both then
 * have a flush posted through notifier_, except that addCommand draws its row at once when it
 * already runs on the main thread. flush draws the queued rows first and rebuilds the text only
 * when dirty_ is set. The two locks are never held together, and widgets are touched outside both.
 * sheet_ turns null when the page is deleted, so the drawing code tests it first.
 */
#include "TerminalPage.h"

#include "Convert.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

// connected plays no part while the view is off: an inactive view gets clStatusOff even on an open
// connection.
Color statusFrameColor(bool viewActive, bool connected) noexcept {
    if (!viewActive)
        return clStatusOff;
    return connected ? clStatusRunning : clStatusWaiting;
}

// A null frame is allowed: nothing is painted, but the colour is still worked out and returned.
Color updateStatusFrame(QFrame* frame, bool viewActive, bool connected) {
    const Color c = statusFrameColor(viewActive, connected);
    if (frame)
        // ".QFrame" matches the frame alone, not the check box or labels in it.
        frame->setStyleSheet(QStringLiteral(".QFrame { border: 2px solid %1; }")
                                 .arg(toQColor(c).name()));
    return c;
}

QFont viewMemoFont() {
    QFont f(QStringLiteral("Lucida Console"));
    f.setPixelSize(17);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// Without an application object the answer is false, so addCommand then queues its row instead of
// drawing it.
bool onMainThread() noexcept {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

TerminalPage::TerminalPage(QWidget* parent) : QWidget(parent) {
    // A plain child widget fills no background by itself; without this the Window colour set below
    // would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(sheetColor));
    setPalette(pal);

    memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setUndoRedoEnabled(false);
    memo->setFont(viewMemoFont());
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    commandPanel = new QWidget(this);

    headerBar = new QFrame(commandPanel);
    headerBar->setFixedHeight(22);
    headerBar->setStyleSheet(QStringLiteral(".QFrame { background: %1; border: 1px solid %2; }")
                                 .arg(toQColor(headerColor).name(), toQColor(headerOutline).name()));
    captionCommands = new QLabel(tr("Gefilterte Befehle"), headerBar);
    captionForwarded = new QLabel(tr("verarbeitet"), headerBar);

    commandList = new QTableWidget(0, 2, commandPanel);
    commandList->horizontalHeader()->hide();
    commandList->verticalHeader()->hide();
    commandList->horizontalHeader()->setStretchLastSection(true);
    commandList->setColumnWidth(0, commandColumnWidth);
    commandList->verticalHeader()->setDefaultSectionSize(commandList->fontMetrics().height() + 6);
    commandList->setSelectionBehavior(QAbstractItemView::SelectRows);
    commandList->setSelectionMode(QAbstractItemView::SingleSelection);
    commandList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A bar that is always there keeps the column widths steady once the rows outgrow the panel.
    commandList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commandList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Captions sit over their columns: the first one as wide as column 0
    // behind the list's own frame.
    const int inset = commandList->frameWidth();
    auto* hl = new QHBoxLayout(headerBar);
    hl->setContentsMargins(inset + 4, 0, 4, 0);
    hl->setSpacing(0);
    captionCommands->setFixedWidth(commandColumnWidth);
    hl->addWidget(captionCommands);
    hl->addWidget(captionForwarded, 1);

    const int scrollBar = commandList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Leaves 90 pixels for the second column, which stretches into what remains. With a 16 pixel
    // scroll bar and a 1 pixel frame the panel is 300 + 90 + 16 + 2 = 408 wide.
    commandPanel->setFixedWidth(commandColumnWidth + 90 + scrollBar + 2 * inset);
    auto* vl = new QVBoxLayout(commandPanel);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(0);
    vl->addWidget(headerBar);
    vl->addWidget(commandList, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(memo, 1);
    layout->addWidget(commandPanel);
}

TerminalBuffer::TerminalBuffer(TerminalPage* sheet) : sheet_(sheet) {}

// Clears the sink only if it is still this buffer, so another sink registered in the meantime
// stays in place.
TerminalBuffer::~TerminalBuffer() {
    if (channelStore().termSink() == this)
        channelStore().setTermSink(nullptr);
}

// exchange returns the old value, so of several threads calling at once only the one that turns
// the flag from false to true posts a flush; the others rely on the pass already waiting.
void TerminalBuffer::schedule() {
    // One posted pass per burst; it also delivers what arrived after the
    // run loop's last pass.
    if (!scheduled_.exchange(true))
        QMetaObject::invokeMethod(&notifier_, [this] { flush(); }, Qt::QueuedConnection);
}

// The control character test looks at the unsigned value: where char is signed, bytes from 128 up
// are negative and would otherwise be replaced by spaces too.
void TerminalBuffer::addChar(char C) {
    if (!active())
        return;
    // A line break or other control character would break the 80-column grid.
    if (static_cast<unsigned char>(C) < 32)
        C = ' ';
    {
        std::lock_guard<std::mutex> lock(ringLock_);
        int line = curLine_;
        int col = curCol_ + 1;
        if (col > lineLength) {
            line = (line + 1) % lineCount;
            col = 1;
        }
        lines_[line][col - 1] = C;
        lengths_[line] = col;
        curLine_ = line;
        curCol_ = col;
        dirty_ = true;
    }
    schedule();
}

// Copies the text into the queue, so the caller's buffer need not outlive the call. Empty
// commands, and those arriving while the view is off, are neither listed nor counted.
void TerminalBuffer::addCommand(std::string_view text, bool forwarded) {
    if (text.empty() || !active())
        return;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        // Only the last maxRows rows can be seen; older ones still count.
        if (static_cast<int>(pending_.size()) >= maxRows) {
            pending_.erase(pending_.begin());
            ++skipped_;
        }
        pending_.push_back({std::string(text), forwarded});
    }
    if (onMainThread())
        processPending();
    else
        schedule();
}

// Swaps the queue out under the lock and draws afterwards, so receive threads wait for the swap
// and not for the table.
void TerminalBuffer::processPending() {
    std::vector<PendingRow> rows;
    int skipped = 0;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        rows.swap(pending_);
        skipped = skipped_;
        skipped_ = 0;
    }
    // Dropped rows are older than the queued ones, so they are counted first to keep the numbers
    // right. After a burst of 60, 9 were dropped and the 51 rows left are numbered 10 to 60.
    commandCount_ += skipped;
    if (rows.empty())
        return;
    for (const PendingRow& r : rows)
        appendRow(r);
    if (sheet_)
        sheet_->commandList->scrollToBottom();
}

// Counts the command even when the page is gone. The number keeps rising while old rows are
// removed, so it is not the row index.
void TerminalBuffer::appendRow(const PendingRow& pending) {
    ++commandCount_;
    if (!sheet_)
        return;
    QTableWidget* list = sheet_->commandList;
    // Past maxRows the oldest row goes and the new one takes the last place.
    if (list->rowCount() >= maxRows)
        list->removeRow(0);
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, 0,
                  new QTableWidgetItem(QString::number(commandCount_) + QStringLiteral(" | ") +
                                       deviceText(pending.text)));
    list->setItem(row, 1, new QTableWidgetItem(pending.forwarded ? QStringLiteral("x") : QString()));
}

void TerminalBuffer::flush() {
    // Cleared before the buffers are read: a character that arrives during this pass can then post
    // another one. Cleared at the end, its request could be lost.
    scheduled_.store(false);
    processPending();
    // Queued rows are drawn even when the view is off; the ring is left alone and stays dirty.
    if (!active() || !sheet_)
        return;

    std::string raw;
    {
        std::lock_guard<std::mutex> lock(ringLock_);
        if (!dirty_)
            return;
        dirty_ = false;
        raw.reserve(static_cast<std::size_t>((curLine_ + 1) * (lineLength + 1)));
        // A line is left only once it holds 80 characters, so those before curLine_ are copied
        // whole and just the current one is cut at curCol_.
        for (int i = 0; i < curLine_; ++i) {
            raw.append(lines_[i].data(), static_cast<std::size_t>(lineLength));
            raw.push_back('\n');
        }
        raw.append(lines_[curLine_].data(), static_cast<std::size_t>(curCol_));
    }

    // Line by line, so one stray byte only turns its own line into Latin-1.
    QString text;
    text.reserve(static_cast<qsizetype>(raw.size()));
    std::string_view rest(raw);
    for (;;) {
        // Stored characters are never line breaks, so a '\n' here is one added above. After the
        // last one find gives npos, and substr then takes the rest.
        const std::size_t nl = rest.find('\n');
        text += deviceText(rest.substr(0, nl));
        if (nl == std::string_view::npos)
            break;
        text += QLatin1Char('\n');
        rest.remove_prefix(nl + 1);
    }

    QPlainTextEdit* memo = sheet_->memo;
    memo->setPlainText(text);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

// Resets ring, queue, count and widgets. The two locks are taken one after the other, as
// elsewhere, so no lock order has to be kept.
void TerminalBuffer::clearView() {
    {
        std::lock_guard<std::mutex> lock(ringLock_);
        for (auto& l : lines_)
            l.fill(' ');
        lengths_.fill(0);
        curLine_ = 0;
        curCol_ = 0;
        dirty_ = false;
    }
    {
        // Rows received before the clearing are cleared with it.
        std::lock_guard<std::mutex> lock(pendingLock_);
        pending_.clear();
        skipped_ = 0;
    }
    commandCount_ = 0;
    if (sheet_) {
        sheet_->memo->setPlainText(QString());
        sheet_->commandList->setRowCount(0);
    }
}

// The leading :: is needed because this member hides the free function of the same name.
Color TerminalBuffer::updateStatusFrame(QFrame* frame, bool connected) const {
    return ::updateStatusFrame(frame, active(), connected);
}

QString TerminalBuffer::memoText() const { return sheet_ ? sheet_->memo->toPlainText() : QString(); }

// Reads the rows back from the table, so commands still queued are not included. A missing cell
// gives an empty string.
std::vector<CommandRow> TerminalBuffer::commandRows() const {
    std::vector<CommandRow> rows;
    if (!sheet_)
        return rows;
    const QTableWidget* list = sheet_->commandList;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QTableWidgetItem* a = list->item(r, 0);
        const QTableWidgetItem* b = list->item(r, 1);
        rows.push_back({a ? a->text() : QString(), b ? b->text() : QString()});
    }
    return rows;
}

bool TerminalBuffer::dirty() const {
    std::lock_guard<std::mutex> lock(ringLock_);
    return dirty_;
}
