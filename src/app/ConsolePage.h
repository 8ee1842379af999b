#pragma once

#include "Color.h"
#include "ChannelStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QFrame;
class QPlainTextEdit;

// The console page: a dark memo for the texts of channel 0.
class ConsolePage : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePage(QWidget* parent = nullptr);

    static constexpr Color sheetColor = 0xE9DCD1;
    static constexpr Color frameColor = 0x6C6C6C;
    static constexpr Color memoColor = 0x474747;
    static constexpr Color textColor = 0xECFFFF;
    static constexpr int frameWidth = 8;

    QFrame* memoFrame;
    QPlainTextEdit* memo;
};

// The console view's object. addText may come from a receive thread; the
// texts are written to the memo on the main thread in arrival order.
class ConsoleBuffer final : public ConsoleSink {
public:
    static constexpr int maxLines = 201;

    explicit ConsoleBuffer(ConsolePage* sheet);
    ~ConsoleBuffer() override;
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

    bool active() const noexcept override { return active_.load(std::memory_order_relaxed); }
    void setActive(bool on) noexcept { active_.store(on, std::memory_order_relaxed); }

    // Any thread. Text is the payload as the device sent it.
    void addText(std::string_view text) override;

    // Main thread.
    void processPending();
    void clearView();
    void scrollToEnd();
    Color updateStatusFrame(QFrame* frame, bool connected) const;

    ConsolePage* sheet() const { return sheet_; }
    QStringList lines() const;

private:
    void schedule();
    void write(const QString& text);

    QPointer<ConsolePage> sheet_;
    std::atomic<bool> active_{false};

    std::mutex pendingLock_;
    std::vector<std::string> pending_;

    QObject notifier_;
    std::atomic<bool> scheduled_{false};
};
