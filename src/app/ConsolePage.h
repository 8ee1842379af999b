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
class TConsolePage : public QWidget {
    Q_OBJECT
public:
    explicit TConsolePage(QWidget* Parent = nullptr);

    static constexpr TColor SheetColor = 0xE9DCD1;
    static constexpr TColor FrameColor = 0x6C6C6C;
    static constexpr TColor MemoColor = 0x474747;
    static constexpr TColor TextColor = 0xECFFFF;
    static constexpr int FrameWidth = 8;

    QFrame* MemoFrame;
    QPlainTextEdit* Memo;
};

// The console view's object. AddText may come from a receive thread; the
// texts are written to the memo on the main thread in arrival order.
class TConsoleBuffer final : public TConsoleSink {
public:
    static constexpr int MaxLines = 201;

    explicit TConsoleBuffer(TConsolePage* Sheet);
    ~TConsoleBuffer() override;
    TConsoleBuffer(const TConsoleBuffer&) = delete;
    TConsoleBuffer& operator=(const TConsoleBuffer&) = delete;

    bool Active() const noexcept override { return active_.load(std::memory_order_relaxed); }
    void SetActive(bool On) noexcept { active_.store(On, std::memory_order_relaxed); }

    // Any thread. Text is the payload as the device sent it.
    void AddText(std::string_view Text) override;

    // Main thread.
    void ProcessPending();
    void ClearView();
    void ScrollToEnd();
    TColor UpdateStatusFrame(QFrame* Frame, bool Connected) const;

    TConsolePage* Sheet() const { return sheet_; }
    QStringList Lines() const;

private:
    void Schedule();
    void Write(const QString& Text);

    QPointer<TConsolePage> sheet_;
    std::atomic<bool> active_{false};

    std::mutex pendingLock_;
    std::vector<std::string> pending_;

    QObject notifier_;
    std::atomic<bool> scheduled_{false};
};
