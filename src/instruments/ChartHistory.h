#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// One point as the plot gets it.
struct TChartXY {
    double X;
    double Y;
};

// Every point of a chart's curves since the last reset: one time column
// and one value column per curve, 8 bytes each per point. Kept in chunks,
// so growing never copies the history and never needs twice its size.
// Times never decrease, which makes the visible window a binary search.
class TChartHistory {
public:
    static constexpr int MaxCurves = 4;

    explicit TChartHistory(int Curves);

    int Curves() const { return curves_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // V holds one value per curve.
    void Append(double T, const double* V);
    void Clear();

    double T(std::size_t I) const { return Column(0, I); }
    double V(int Curve, std::size_t I) const { return Column(1 + Curve, I); }

    // The first point whose time is not below X (Size() when none).
    std::size_t LowerBound(double X) const;

    // Curve's points between X0 and X1 for a plot Columns pixels wide,
    // with the nearest point outside each edge so the line reaches it.
    // Where the window holds more than two points per column, each
    // column gives its minimum and maximum, in the order they came, so no
    // peak disappears however long the window.
    void Window(int Curve, double X0, double X1, int Columns, std::vector<TChartXY>& Out) const;

    // Memory held by the points (whole chunks).
    std::size_t BytesUsed() const;

private:
    static constexpr std::size_t ChunkShift = 14;
    static constexpr std::size_t ChunkPoints = std::size_t{1} << ChunkShift;

    double Column(int Col, std::size_t I) const {
        return chunks_[I >> ChunkShift][static_cast<std::size_t>(Col) * ChunkPoints +
                                        (I & (ChunkPoints - 1))];
    }

    int curves_;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<double[]>> chunks_;
};
