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
inline constexpr Color clStatusOff = 0x828282;
inline constexpr Color clStatusWaiting = 0x00FFFF;
inline constexpr Color clStatusRunning = 0x00FF00;

Color statusFrameColor(bool viewActive, bool connected) noexcept;
// Paints Frame's outline (its children keep their look); returns the colour.
Color updateStatusFrame(QFrame* frame, bool viewActive, bool connected);

// "Lucida Console" 17 px, or the system's monospaced font where it is missing.
QFont viewMemoFont();

// True on the thread that runs the user interface.
bool onMainThread() noexcept;

// The terminal page: received characters on the left, framed commands on the
// right.
class TerminalPage : public QWidget {
    Q_OBJECT
public:
    explicit TerminalPage(QWidget* parent = nullptr);

    static constexpr Color sheetColor = 0xE9DCD1;
    static constexpr Color headerColor = 0xF4F4F4;
    static constexpr Color headerOutline = 0xADADAD;
    static constexpr int commandColumnWidth = 300;

    QPlainTextEdit* memo;
    QWidget* commandPanel;
    QFrame* headerBar;
    QLabel* captionCommands;
    QLabel* captionForwarded;
    QTableWidget* commandList;
};

struct CommandRow {
    QString text;
    QString mark;
    bool operator==(const CommandRow&) const = default;
};

// The terminal view's buffer: a ring of 100 lines of 80 received characters
// and the list of framed commands. Receive threads only write the ring and
// queue rows; the main thread draws them.
class TerminalBuffer final : public TermSink {
public:
    static constexpr int lineCount = 100;
    static constexpr int lineLength = 80;
    static constexpr int maxRows = 51;

    explicit TerminalBuffer(TerminalPage* sheet);
    ~TerminalBuffer() override;
    TerminalBuffer(const TerminalBuffer&) = delete;
    TerminalBuffer& operator=(const TerminalBuffer&) = delete;

    bool active() const noexcept { return active_.load(std::memory_order_relaxed); }
    void setActive(bool on) noexcept { active_.store(on, std::memory_order_relaxed); }

    // Any thread.
    void addChar(char C) override;
    void addCommand(std::string_view text, bool forwarded) override;

    // Main thread: queued rows, then the ring when characters arrived.
    void flush();
    // Main thread: queued rows only.
    void processPending();
    void clearView();
    Color updateStatusFrame(QFrame* frame, bool connected) const;

    TerminalPage* sheet() const { return sheet_; }
    QString memoText() const;
    std::vector<CommandRow> commandRows() const;
    int commandCount() const noexcept { return commandCount_; }
    bool dirty() const;

private:
    struct PendingRow {
        std::string text;
        bool forwarded;
    };

    void schedule();
    void appendRow(const PendingRow& row);

    QPointer<TerminalPage> sheet_;
    std::atomic<bool> active_{false};

    mutable std::mutex ringLock_;
    std::array<std::array<char, lineLength>, lineCount> lines_{};
    std::array<int, lineCount> lengths_{};
    int curLine_ = 0;
    int curCol_ = 0;
    bool dirty_ = false;

    std::mutex pendingLock_;
    std::vector<PendingRow> pending_;
    int skipped_ = 0;

    int commandCount_ = 0;

    // Posted calls die with this object.
    QObject notifier_;
    std::atomic<bool> scheduled_{false};
};
