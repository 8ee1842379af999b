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

TColor StatusFrameColor(bool ViewActive, bool Connected) noexcept {
    if (!ViewActive)
        return clStatusOff;
    return Connected ? clStatusRunning : clStatusWaiting;
}

TColor UpdateStatusFrame(QFrame* Frame, bool ViewActive, bool Connected) {
    const TColor c = StatusFrameColor(ViewActive, Connected);
    if (Frame)
        // ".QFrame" matches the frame alone, not the check box or labels in it.
        Frame->setStyleSheet(QStringLiteral(".QFrame { border: 2px solid %1; }")
                                 .arg(ToQColor(c).name()));
    return c;
}

QFont ViewMemoFont() {
    QFont f(QStringLiteral("Lucida Console"));
    f.setPixelSize(17);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

bool OnMainThread() noexcept {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

TTerminalPage::TTerminalPage(QWidget* Parent) : QWidget(Parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(SheetColor));
    setPalette(pal);

    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setUndoRedoEnabled(false);
    Memo->setFont(ViewMemoFont());
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    CommandPanel = new QWidget(this);

    HeaderBar = new QFrame(CommandPanel);
    HeaderBar->setFixedHeight(22);
    HeaderBar->setStyleSheet(QStringLiteral(".QFrame { background: %1; border: 1px solid %2; }")
                                 .arg(ToQColor(HeaderColor).name(), ToQColor(HeaderOutline).name()));
    CaptionCommands = new QLabel(QStringLiteral("Gefilterte Befehle"), HeaderBar);
    CaptionForwarded = new QLabel(QStringLiteral("verarbeitet"), HeaderBar);

    CommandList = new QTableWidget(0, 2, CommandPanel);
    CommandList->horizontalHeader()->hide();
    CommandList->verticalHeader()->hide();
    CommandList->horizontalHeader()->setStretchLastSection(true);
    CommandList->setColumnWidth(0, CommandColumnWidth);
    CommandList->verticalHeader()->setDefaultSectionSize(CommandList->fontMetrics().height() + 6);
    CommandList->setSelectionBehavior(QAbstractItemView::SelectRows);
    CommandList->setSelectionMode(QAbstractItemView::SingleSelection);
    CommandList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CommandList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CommandList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Captions sit over their columns: the first one as wide as column 0
    // behind the list's own frame.
    const int inset = CommandList->frameWidth();
    auto* hl = new QHBoxLayout(HeaderBar);
    hl->setContentsMargins(inset + 4, 0, 4, 0);
    hl->setSpacing(0);
    CaptionCommands->setFixedWidth(CommandColumnWidth);
    hl->addWidget(CaptionCommands);
    hl->addWidget(CaptionForwarded, 1);

    const int scrollBar = CommandList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    CommandPanel->setFixedWidth(CommandColumnWidth + 90 + scrollBar + 2 * inset);
    auto* vl = new QVBoxLayout(CommandPanel);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->setSpacing(0);
    vl->addWidget(HeaderBar);
    vl->addWidget(CommandList, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(Memo, 1);
    layout->addWidget(CommandPanel);
}

TTerminalBuffer::TTerminalBuffer(TTerminalPage* Sheet) : sheet_(Sheet) {}

TTerminalBuffer::~TTerminalBuffer() {
    if (ChannelStore().TermSink() == this)
        ChannelStore().SetTermSink(nullptr);
}

void TTerminalBuffer::Schedule() {
    // One posted pass per burst; it also delivers what arrived after the
    // run loop's last pass.
    if (!scheduled_.exchange(true))
        QMetaObject::invokeMethod(&notifier_, [this] { Flush(); }, Qt::QueuedConnection);
}

void TTerminalBuffer::AddChar(char C) {
    if (!Active())
        return;
    // A line break or other control character would break the 80-column grid.
    if (static_cast<unsigned char>(C) < 32)
        C = ' ';
    {
        std::lock_guard<std::mutex> lock(ringLock_);
        int line = curLine_;
        int col = curCol_ + 1;
        if (col > LineLength) {
            line = (line + 1) % LineCount;
            col = 1;
        }
        lines_[line][col - 1] = C;
        lengths_[line] = col;
        curLine_ = line;
        curCol_ = col;
        dirty_ = true;
    }
    Schedule();
}

void TTerminalBuffer::AddCommand(std::string_view Text, bool Forwarded) {
    if (Text.empty() || !Active())
        return;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        // Only the last MaxRows rows can be seen; older ones still count.
        if (static_cast<int>(pending_.size()) >= MaxRows) {
            pending_.erase(pending_.begin());
            ++skipped_;
        }
        pending_.push_back({std::string(Text), Forwarded});
    }
    if (OnMainThread())
        ProcessPending();
    else
        Schedule();
}

void TTerminalBuffer::ProcessPending() {
    std::vector<TPendingRow> rows;
    int skipped = 0;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        rows.swap(pending_);
        skipped = skipped_;
        skipped_ = 0;
    }
    commandCount_ += skipped;
    if (rows.empty())
        return;
    for (const TPendingRow& r : rows)
        AppendRow(r);
    if (sheet_)
        sheet_->CommandList->scrollToBottom();
}

void TTerminalBuffer::AppendRow(const TPendingRow& Row) {
    ++commandCount_;
    if (!sheet_)
        return;
    QTableWidget* list = sheet_->CommandList;
    // Past MaxRows the oldest row goes and the new one takes the last place.
    if (list->rowCount() >= MaxRows)
        list->removeRow(0);
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, 0,
                  new QTableWidgetItem(QString::number(commandCount_) + QStringLiteral(" | ") +
                                       DeviceText(Row.Text)));
    list->setItem(row, 1, new QTableWidgetItem(Row.Forwarded ? QStringLiteral("x") : QString()));
}

void TTerminalBuffer::Flush() {
    scheduled_.store(false);
    ProcessPending();
    if (!Active() || !sheet_)
        return;

    std::string raw;
    {
        std::lock_guard<std::mutex> lock(ringLock_);
        if (!dirty_)
            return;
        dirty_ = false;
        raw.reserve(static_cast<std::size_t>((curLine_ + 1) * (LineLength + 1)));
        for (int i = 0; i < curLine_; ++i) {
            raw.append(lines_[i].data(), static_cast<std::size_t>(LineLength));
            raw.push_back('\n');
        }
        raw.append(lines_[curLine_].data(), static_cast<std::size_t>(curCol_));
    }

    // Line by line, so one stray byte only turns its own line into Latin-1.
    QString text;
    text.reserve(static_cast<qsizetype>(raw.size()));
    std::string_view rest(raw);
    for (;;) {
        const std::size_t nl = rest.find('\n');
        text += DeviceText(rest.substr(0, nl));
        if (nl == std::string_view::npos)
            break;
        text += QLatin1Char('\n');
        rest.remove_prefix(nl + 1);
    }

    QPlainTextEdit* memo = sheet_->Memo;
    memo->setPlainText(text);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void TTerminalBuffer::ClearView() {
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
        sheet_->Memo->setPlainText(QString());
        sheet_->CommandList->setRowCount(0);
    }
}

TColor TTerminalBuffer::UpdateStatusFrame(QFrame* Frame, bool Connected) const {
    return ::UpdateStatusFrame(Frame, Active(), Connected);
}

QString TTerminalBuffer::MemoText() const { return sheet_ ? sheet_->Memo->toPlainText() : QString(); }

std::vector<TCommandRow> TTerminalBuffer::CommandRows() const {
    std::vector<TCommandRow> rows;
    if (!sheet_)
        return rows;
    const QTableWidget* list = sheet_->CommandList;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QTableWidgetItem* a = list->item(r, 0);
        const QTableWidgetItem* b = list->item(r, 1);
        rows.push_back({a ? a->text() : QString(), b ? b->text() : QString()});
    }
    return rows;
}

bool TTerminalBuffer::Dirty() const {
    std::lock_guard<std::mutex> lock(ringLock_);
    return dirty_;
}
