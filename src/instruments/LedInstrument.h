#pragma once

#include "Element.h"
#include "ElementFont.h"
#include "TextLabel.h"

#include <QElapsedTimer>

#include <array>
#include <atomic>

// A lamp whose colour is picked by its formula's value: 0 (or less) is the
// dark colour, 1..colorQty the lit ones, values in between rounded up.
//
// setValue may run on a receive thread: it picks the colour there and asks
// the main thread for a repaint. While one is pending no further one is
// queued, and a lamp is redrawn at most once a frame (minFrameMs): a fast
// stream costs a few dozen paints a second per lamp, each showing the
// latest colour.
class LedInstrument : public Element {
    Q_OBJECT
public:
    std::vector<const TextLabel*> paintedTexts() const override { return {&captionLabel_}; }
    explicit LedInstrument(QWidget* owner);

    static constexpr int kindNumber = 9;
    static constexpr int maxColors = 10;
    static constexpr int minFrameMs = 20;

    static PropertyList properties();

    void setValue(double V) override;
    // Dark, as no lit colour belongs to a missing value.
    void showNoValue() override;
    void denomChanged() override;
    void sourceChanged() override { denomChanged(); }
    void panelResize() override;
    // The lamp is the background.
    Color getBackColor() const override { return lampColor_.load(std::memory_order_relaxed); }

    int getColorQty() const { return colorQty_; }
    int colorQty() const { return colorQty_; }
    void setColorQty(int V);
    Color getOffColor() const { return colors_[0]; }
    void setOffColor(Color V);
    // Lit colours 1..10; Color(K) reads them.
    void setLitColor(int K, Color V);
    bool getShowDenom() const { return showDenom_; }
    void setShowDenom(bool V);
    bool getShowSource() const { return showSource_; }
    void setShowSource(bool V);
    ElementFont elementFont() const { return font_; }
    void setElementFont(const ElementFont& V);

    // The colour index for a value with colorQty lit colours.
    static int colorIndex(double value, int colorQty);

    Color lampColor() const { return getBackColor(); }
    Color color(int index) const { return colors_.at(index); }
    const TextLabel& captionLabel() const { return captionLabel_; }
    // Paints done since creation; for benchmarks.
    int64_t paintCount() const { return paintCount_; }
    bool repaintPending() const { return repaintPending_.load(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintFace(QPainter& P) override;

private:
    void requestRepaint();
    // Main thread: redraw now, or once the frame time has passed.
    void scheduleRepaint();

    std::array<Color, maxColors + 1> colors_;
    int colorQty_ = 1;
    bool showDenom_ = false;
    bool showSource_ = false;
    ElementFont font_;
    TextLabel captionLabel_;
    std::atomic<Color> lampColor_;
    std::atomic<bool> repaintPending_{false};
    int64_t paintCount_ = 0;
    QElapsedTimer lastUpdate_;
};
