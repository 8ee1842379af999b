#pragma once

#include "ChartHistory.h"
#include "CompareTimer.h"
#include "Element.h"
#include "SampleBuffer.h"
#include "TextLabel.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QMenu;
class ChartPlot;

// What the time chart and the four-curve time chart share: a clock thread
// samples the curves' values every period while a run goes on; the refresh
// tick moves the samples into the history and shows the time window, which
// jumps on by its width when the samples reach its end. Every sample stays
// until "Werte löschen"; the plot only ever gets the visible window.
class ChartBase : public Element {
    Q_OBJECT
public:
    std::vector<const TextLabel*> paintedTexts() const override { return {&captionLabel_}; }
    ChartBase(int curves, QWidget* owner);
    ~ChartBase() override;

    static constexpr double minPeriod = 0.01;
    static constexpr double maxPeriod = 60.0;
    static constexpr int maxUnit = 10;

    struct Sample {
        double T;
        std::array<double, ChartHistory::maxCurves> V;
    };

    // The clock's callback: one sample of every curve. Sampling thread.
    void sample(int64_t elapsedMs);
    // A curve's formula other than the own one got a value: from now on
    // the refresh tick takes the samples over. Any thread.
    void inputArrived() noexcept { markValueChanged(); }

    // Takes the samples over and scrolls; leaves valueChanged set, so the
    // refresh cycle calls it on every tick from the first value on.
    void updateDisplay() override;
    void resetValue() override;
    void streamStart() override;
    void streamStop() override;
    void denomChanged() override { updateCaption(); }
    void sourceChanged() override { updateCaption(); }
    void panelResize() override;
    void setBackColor(Color C) override;

    // --- accessors ---
    double getPeriod() const { return period_; }
    void setPeriod(double V);
    double getScaleTMin() const { return scaleTMin_; }
    void setScaleTMin(double V);
    double getScaleTMax() const { return scaleTMax_; }
    void setScaleTMax(double V);
    double getScaleYMin() const { return scaleYMin_; }
    void setScaleYMin(double V);
    double getScaleYMax() const { return scaleYMax_; }
    void setScaleYMax(double V);
    int getSpacingX() const;
    void setSpacingX(int V);
    int getSpacingY() const;
    void setSpacingY(int V);
    QString getUnitText() const { return unitText_; }
    void setUnitText(const QString& V);
    bool getShowName() const { return showName_; }
    void setShowName(bool V);
    bool getShowUnit() const { return showUnit_; }
    void setShowUnit(bool V);
    Color getCurveBackColor() const { return curveBack_; }
    void setCurveBackColor(Color V);
    Color curveColor(int curve) const { return curveColors_.at(static_cast<std::size_t>(curve)); }
    void setCurveColor(int curve, Color C);

    // --- state, for the menu, tests and tools ---
    int curves() const { return history_.curves(); }
    double sampleTime() const { return sampleTime_; }
    double tRange() const { return tRange_; }
    double yRange() const { return yRange_; }
    double scrollPending() const { return scrollPending_; }
    bool zoomed() const { return zoomed_; }
    // The time window the chart scrolls (what it shows when not zoomed).
    double windowStart() const { return winX0_; }
    double windowEnd() const { return winX1_; }
    const ChartHistory& history() const { return history_; }
    ChartPlot& plot() const { return *plot_; }
    CompareTimer& sampleClock() { return clock_; }
    const TextLabel& captionLabel() const { return captionLabel_; }
    bool captionShown() const { return captionHeight_ > 0; }
    int captionHeight() const { return captionHeight_; }

    // What the mouse gestures do.
    void zoomTo(double X0, double X1, double Y0, double Y1);
    void unzoom();
    // The line the plot's tooltip shows in a run.
    static QString zoomHint();

    // Every sample since the last reset as CSV ("sep=;", the shown decimal
    // separator); the file is replaced only once it is completely written.
    bool saveData(const QString& fileName, QString& error) const;
    // The chart as the user sees it, as PNG; as safe as saveData.
    bool saveImage(const QString& fileName, QString& error);
    // The run-mode context menu ("Zoom zurücksetzen", "Daten speichern...",
    // "Bild speichern...").
    QMenu* newRunMenu(QWidget* parent);

protected:
    // The caption line's text, and whether the line is shown at all.
    virtual QString captionLine() const;
    virtual bool captionWanted() const { return showName_ || showUnit_; }
    // The column headings of the data file, one per curve: its name, or
    // its formula where it has none.
    virtual QStringList curveHeadings() const = 0;
    // Where curve Curve's value is read when sampling (curve 0: this).
    void setInput(int curve, const Element* input);
    // Ends the clock thread; derived kinds whose inputs die before the
    // base call it first.
    void stopSampling() { clock_.shutdown(); }
    void updateCaption();
    void paintFace(QPainter& P) override;
    // The plot's tooltip: the zoom hint in a run.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An axis end set by the user: ranges kept, zoom ended, shown.
    void setTimeAxisEnd(double V, bool isLow);
    void setValueAxisEnd(double V, bool isLow);
    void scrollOn();
    void showView();
    void feed();
    void showMenu(const QPoint& globalPos);
    void askSaveData();
    void askSaveImage();
    // Asks the window's dialogs for a file of the type Filter names and
    // saves to it, telling what failed.
    void askSave(const QString& filter, const std::function<bool(const QString&, QString&)>& save);

    ChartPlot* plot_;
    TextLabel captionLabel_;
    int captionHeight_ = 0;
    QString unitText_;
    bool showName_ = false;
    bool showUnit_ = false;

    double period_ = 0.2;
    double runPeriod_ = 0.2;
    double sampleTime_ = 0;
    double scaleTMin_ = 0;
    double scaleTMax_ = 20;
    double tRange_ = 20;
    double scrollPending_ = 0;
    double scaleYMin_ = 0;
    double scaleYMax_ = 10;
    double yRange_ = 10;
    double winX0_ = 0;
    double winX1_ = 20;
    bool zoomed_ = false;
    double zoomX0_ = 0, zoomX1_ = 0, zoomY0_ = 0, zoomY1_ = 0;

    Color curveBack_ = clWhite;
    std::vector<Color> curveColors_;

    // Main thread only.
    ChartHistory history_;
    std::vector<ChartXY> feed_;
    // Shared with the clock thread.
    std::array<const Element*, ChartHistory::maxCurves> inputs_{};
    SampleBuffer<Sample> samples_;
    CompareTimer clock_;
};
