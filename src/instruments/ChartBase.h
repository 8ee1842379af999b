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
class TChartPlot;

// What the time chart and the four-curve time chart share: a clock thread
// samples the curves' values every period while a run goes on; the refresh
// tick moves the samples into the history and shows the time window, which
// jumps on by its width when the samples reach its end. Every sample stays
// until "Werte löschen"; the plot only ever gets the visible window.
class TChartBase : public TElement {
    Q_OBJECT
public:
    TChartBase(int Curves, QWidget* Owner);
    ~TChartBase() override;

    static constexpr double MinPeriod = 0.01;
    static constexpr double MaxPeriod = 60.0;
    static constexpr int MaxUnit = 10;

    struct TSample {
        double T;
        std::array<double, TChartHistory::MaxCurves> V;
    };

    // The clock's callback: one sample of every curve. Sampling thread.
    void Sample(int64_t ElapsedMs);
    // A curve's formula other than the own one got a value: from now on
    // the refresh tick takes the samples over. Any thread.
    void InputArrived() noexcept { MarkValueChanged(); }

    // Takes the samples over and scrolls; leaves ValueChanged set, so the
    // refresh cycle calls it on every tick from the first value on.
    void UpdateDisplay() override;
    void ResetValue() override;
    void StreamStart() override;
    void StreamStop() override;
    void DenomChanged() override { UpdateCaption(); }
    void SourceChanged() override { UpdateCaption(); }
    void PanelResize() override;
    void SetBackColor(TColor C) override;

    // --- accessors ---
    double GetPeriod() const { return period_; }
    void SetPeriod(double V);
    double GetScaleTMin() const { return scaleTMin_; }
    void SetScaleTMin(double V);
    double GetScaleTMax() const { return scaleTMax_; }
    void SetScaleTMax(double V);
    double GetScaleYMin() const { return scaleYMin_; }
    void SetScaleYMin(double V);
    double GetScaleYMax() const { return scaleYMax_; }
    void SetScaleYMax(double V);
    int GetSpacingX() const;
    void SetSpacingX(int V);
    int GetSpacingY() const;
    void SetSpacingY(int V);
    QString GetUnitText() const { return unitText_; }
    void SetUnitText(const QString& V);
    bool GetShowName() const { return showName_; }
    void SetShowName(bool V);
    bool GetShowUnit() const { return showUnit_; }
    void SetShowUnit(bool V);
    TColor GetCurveBackColor() const { return curveBack_; }
    void SetCurveBackColor(TColor V);
    TColor CurveColor(int Curve) const { return curveColors_.at(static_cast<std::size_t>(Curve)); }
    void SetCurveColor(int Curve, TColor C);

    // --- state, for the menu, tests and tools ---
    int Curves() const { return history_.Curves(); }
    double SampleTime() const { return sampleTime_; }
    double TRange() const { return tRange_; }
    double YRange() const { return yRange_; }
    double ScrollPending() const { return scrollPending_; }
    bool Zoomed() const { return zoomed_; }
    // The time window the chart scrolls (what it shows when not zoomed).
    double WindowStart() const { return winX0_; }
    double WindowEnd() const { return winX1_; }
    const TChartHistory& History() const { return history_; }
    TChartPlot& Plot() const { return *plot_; }
    TCompareTimer& SampleClock() { return clock_; }
    const TTextLabel& CaptionLabel() const { return captionLabel_; }
    bool CaptionShown() const { return captionHeight_ > 0; }
    int CaptionHeight() const { return captionHeight_; }

    // What the mouse gestures do.
    void ZoomTo(double X0, double X1, double Y0, double Y1);
    void Unzoom();

    // Every sample since the last reset as CSV ("sep=;", decimal comma);
    // the file is replaced only once it is completely written.
    bool SaveData(const QString& FileName, QString& Error) const;
    // The chart as the user sees it, as PNG; as safe as SaveData.
    bool SaveImage(const QString& FileName, QString& Error);
    // The run-mode context menu ("Daten speichern...", "Bild speichern...").
    QMenu* NewRunMenu(QWidget* Parent);

protected:
    // The caption line's text, and whether the line is shown at all.
    virtual QString CaptionLine() const;
    virtual bool CaptionWanted() const { return showName_ || showUnit_; }
    // The column headings of the data file, one per curve.
    virtual QStringList CurveHeadings() const = 0;
    // Where curve Curve's value is read when sampling (curve 0: this).
    void SetInput(int Curve, const TElement* Input);
    // Ends the clock thread; derived kinds whose inputs die before the
    // base call it first.
    void StopSampling() { clock_.Shutdown(); }
    void UpdateCaption();
    void PaintFace(QPainter& P) override;

private:
    // An axis end set by the user: ranges kept, zoom ended, shown.
    void SetTimeAxisEnd(double V, bool IsLow);
    void SetValueAxisEnd(double V, bool IsLow);
    void Scroll();
    void ShowView();
    void Feed();
    void ShowMenu(const QPoint& GlobalPos);
    void AskSaveData();
    void AskSaveImage();
    // Asks the window's dialogs for a file of the type Filter names and
    // saves to it, telling what failed.
    void AskSave(const QString& Filter, const std::function<bool(const QString&, QString&)>& Save);

    TChartPlot* plot_;
    TTextLabel captionLabel_;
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

    TColor curveBack_ = clWhite;
    std::vector<TColor> curveColors_;

    // Main thread only.
    TChartHistory history_;
    std::vector<TChartXY> feed_;
    // Shared with the clock thread.
    std::array<const TElement*, TChartHistory::MaxCurves> inputs_{};
    TSampleBuffer<TSample> samples_;
    TCompareTimer clock_;
};
