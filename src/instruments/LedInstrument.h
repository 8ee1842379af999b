#pragma once

#include "Element.h"
#include "ElementFont.h"
#include "TextLabel.h"

#include <QElapsedTimer>

#include <array>
#include <atomic>

// A lamp whose colour is picked by its formula's value: 0 (or less) is the
// dark colour, 1..ColorQty the lit ones, values in between rounded up.
//
// SetValue may run on a receive thread: it picks the colour there and asks
// the main thread for a repaint. While one is pending no further one is
// queued, and a lamp is redrawn at most once a frame (MinFrameMs): a fast
// stream costs a few dozen paints a second per lamp, each showing the
// latest colour.
class TLedInstrument : public TElement {
    Q_OBJECT
public:
    explicit TLedInstrument(QWidget* Owner);

    static constexpr int KindNumber = 9;
    static constexpr int MaxColors = 10;
    static constexpr int MinFrameMs = 20;

    static TPropertyList Properties();

    void SetValue(double V) override;
    void DenomChanged() override;
    void SourceChanged() override { DenomChanged(); }
    void PanelResize() override;
    // The lamp is the background.
    TColor GetBackColor() const override { return lampColor_.load(std::memory_order_relaxed); }

    int GetColorQty() const { return colorQty_; }
    int ColorQty() const { return colorQty_; }
    void SetColorQty(int V);
    TColor GetOffColor() const { return colors_[0]; }
    void SetOffColor(TColor V);
    // Lit colours 1..10; Color(K) reads them.
    void SetLitColor(int K, TColor V);
    bool GetShowDenom() const { return showDenom_; }
    void SetShowDenom(bool V);
    bool GetShowSource() const { return showSource_; }
    void SetShowSource(bool V);
    TElementFont GetFont() const { return font_; }
    void SetFont(const TElementFont& V);

    // The colour index for a value with ColorQty lit colours.
    static int ColorIndex(double Value, int ColorQty);

    TColor LampColor() const { return GetBackColor(); }
    TColor Color(int Index) const { return colors_.at(Index); }
    const TTextLabel& CaptionLabel() const { return captionLabel_; }
    // Paints done since creation; for benchmarks.
    int64_t PaintCount() const { return paintCount_; }
    bool RepaintPending() const { return repaintPending_.load(); }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void PaintFace(QPainter& P) override;

private:
    void RequestRepaint();
    // Main thread: redraw now, or once the frame time has passed.
    void ScheduleRepaint();

    std::array<TColor, MaxColors + 1> colors_;
    int colorQty_ = 1;
    bool showDenom_ = false;
    bool showSource_ = false;
    TElementFont font_;
    TTextLabel captionLabel_;
    std::atomic<TColor> lampColor_;
    std::atomic<bool> repaintPending_{false};
    int64_t paintCount_ = 0;
    QElapsedTimer lastUpdate_;
};
