#pragma once

#include "Color.h"
#include "ChannelStore.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

// Outline of the status frames around the "aktiv" check boxes.
inline constexpr TColor clStatusOff = 0x828282;
inline constexpr TColor clStatusWaiting = 0x00FFFF;
inline constexpr TColor clStatusRunning = 0x00FF00;

TColor StatusFrameColor(bool ViewActive, bool Connected) noexcept;
// Paints Frame's outline (its children keep their look); returns the colour.
TColor UpdateStatusFrame(QFrame* Frame, bool ViewActive, bool Connected);

// "Lucida Console" 17 px, or the system's monospaced font where it is missing.
QFont ViewMemoFont();

// True on the thread that runs the user interface.
bool OnMainThread() noexcept;

// The terminal page: received characters on the left, framed commands on the
// right.
class TTerminalPage : public QWidget {
    Q_OBJECT
public:
    explicit TTerminalPage(QWidget* Parent = nullptr);

    static constexpr TColor SheetColor = 0xE9DCD1;
    static constexpr TColor HeaderColor = 0xF4F4F4;
    static constexpr TColor HeaderOutline = 0xADADAD;
    static constexpr int CommandColumnWidth = 300;

    QPlainTextEdit* Memo;
    QWidget* CommandPanel;
    QFrame* HeaderBar;
    QLabel* CaptionCommands;
    QLabel* CaptionForwarded;
    QTableWidget* CommandList;
};

struct TCommandRow {
    QString Text;
    QString Mark;
    bool operator==(const TCommandRow&) const = default;
};

// The terminal view's buffer: a ring of 100 lines of 80 received characters
// and the list of framed commands. Receive threads only write the ring and
// queue rows; the main thread draws them.
class TTerminalBuffer final : public TTermSink {
public:
    static constexpr int LineCount = 100;
    static constexpr int LineLength = 80;
    static constexpr int MaxRows = 51;

    explicit TTerminalBuffer(TTerminalPage* Sheet);
    ~TTerminalBuffer() override;
    TTerminalBuffer(const TTerminalBuffer&) = delete;
    TTerminalBuffer& operator=(const TTerminalBuffer&) = delete;

    bool Active() const noexcept { return active_.load(std::memory_order_relaxed); }
    void SetActive(bool On) noexcept { active_.store(On, std::memory_order_relaxed); }

    // Any thread.
    void AddChar(char C) override;
    void AddCommand(std::string_view Text, bool Forwarded) override;

    // Main thread: queued rows, then the ring when characters arrived.
    void Flush();
    // Main thread: queued rows only.
    void ProcessPending();
    void ClearView();
    TColor UpdateStatusFrame(QFrame* Frame, bool Connected) const;

    TTerminalPage* Sheet() const { return sheet_; }
    QString MemoText() const;
    std::vector<TCommandRow> CommandRows() const;
    int CommandCount() const noexcept { return commandCount_; }
    bool Dirty() const;

private:
    struct TPendingRow {
        std::string Text;
        bool Forwarded;
    };

    void Schedule();
    void AppendRow(const TPendingRow& Row);

    QPointer<TTerminalPage> sheet_;
    std::atomic<bool> active_{false};

    mutable std::mutex ringLock_;
    std::array<std::array<char, LineLength>, LineCount> lines_{};
    std::array<int, LineCount> lengths_{};
    int curLine_ = 0;
    int curCol_ = 0;
    bool dirty_ = false;

    std::mutex pendingLock_;
    std::vector<TPendingRow> pending_;
    int skipped_ = 0;

    int commandCount_ = 0;

    // Posted calls die with this object.
    QObject notifier_;
    std::atomic<bool> scheduled_{false};
};
