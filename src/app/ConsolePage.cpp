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
QStringList SplitAtBreaks(const QString& Text) {
    QStringList pieces;
    QString piece;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        const QChar next = i + 1 < n ? Text[i + 1] : QChar();
        if (c == QLatin1Char('\\') && next == QLatin1Char('n')) {
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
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

TConsolePage::TConsolePage(QWidget* Parent) : QWidget(Parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(SheetColor));
    setPalette(pal);

    MemoFrame = new QFrame(this);
    MemoFrame->setAutoFillBackground(true);
    pal = MemoFrame->palette();
    pal.setColor(QPalette::Window, ToQColor(FrameColor));
    MemoFrame->setPalette(pal);

    Memo = new QPlainTextEdit(MemoFrame);
    Memo->setReadOnly(true);
    Memo->setUndoRedoEnabled(false);
    Memo->setFrameShape(QFrame::NoFrame);
    Memo->setFont(ViewMemoFont());
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pal = Memo->palette();
    pal.setColor(QPalette::Base, ToQColor(MemoColor));
    pal.setColor(QPalette::Text, ToQColor(TextColor));
    Memo->setPalette(pal);

    auto* fl = new QVBoxLayout(MemoFrame);
    fl->setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
    fl->addWidget(Memo);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(MemoFrame);
}

TConsoleBuffer::TConsoleBuffer(TConsolePage* Sheet) : sheet_(Sheet) {}

TConsoleBuffer::~TConsoleBuffer() = default;

void TConsoleBuffer::Schedule() {
    if (!scheduled_.exchange(true))
        QMetaObject::invokeMethod(&notifier_, [this] { ProcessPending(); }, Qt::QueuedConnection);
}

void TConsoleBuffer::AddText(std::string_view Text) {
    if (!Active())
        return;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        pending_.emplace_back(Text);
    }
    // Texts queued by a receive thread go first, so the order stays that of
    // arrival.
    if (OnMainThread())
        ProcessPending();
    else
        Schedule();
}

void TConsoleBuffer::ProcessPending() {
    scheduled_.store(false);
    std::vector<std::string> texts;
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        texts.swap(pending_);
    }
    if (texts.empty() || !sheet_)
        return;

    QScrollBar* bar = sheet_->Memo->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    for (const std::string& t : texts)
        Write(DeviceText(t));
    // Follow new text only when the reader has not scrolled back.
    if (atEnd)
        bar->setValue(bar->maximum());
}

void TConsoleBuffer::Write(const QString& Text) {
    QTextDocument* doc = sheet_->Memo->document();
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    const QStringList pieces = SplitAtBreaks(Text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            if (doc->blockCount() >= MaxLines) {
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

void TConsoleBuffer::ClearView() {
    {
        std::lock_guard<std::mutex> lock(pendingLock_);
        pending_.clear();
    }
    if (sheet_)
        sheet_->Memo->setPlainText(QString());
}

void TConsoleBuffer::ScrollToEnd() {
    if (!sheet_)
        return;
    QPlainTextEdit* memo = sheet_->Memo;
    memo->moveCursor(QTextCursor::End);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

TColor TConsoleBuffer::UpdateStatusFrame(QFrame* Frame, bool Connected) const {
    return ::UpdateStatusFrame(Frame, Active(), Connected);
}

QStringList TConsoleBuffer::Lines() const {
    QStringList lines;
    if (!sheet_)
        return lines;
    const QTextDocument* doc = sheet_->Memo->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}
