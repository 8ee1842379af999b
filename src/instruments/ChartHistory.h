#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// One point as the plot gets it.
struct ChartXY {
    double X;
    double Y;
};

// Every point of a chart's curves since the last reset: one time column
// and one value column per curve, 8 bytes each per point. Kept in chunks,
// so growing never copies the history and never needs twice its size.
// Times never decrease, which makes the visible window a binary search.
class ChartHistory {
public:
    static constexpr int maxCurves = 4;

    explicit ChartHistory(int curves);

    int curves() const { return curves_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // V holds one value per curve.
    void append(double T, const double* V);
    void clear();

    double T(std::size_t I) const { return column(0, I); }
    double V(int curve, std::size_t I) const { return column(1 + curve, I); }

    // The first point whose time is not below X (size() when none).
    std::size_t lowerBound(double X) const;

    // Curve's points between X0 and X1 for a plot Columns pixels wide,
    // with the nearest point outside each edge so the line reaches it.
    // Where the window holds more than two points per column, each
    // column gives its minimum and maximum, in the order they came, so no
    // peak disappears however long the window.
    void window(int curve, double X0, double X1, int columns, std::vector<ChartXY>& out) const;

    // Memory held by the points (whole chunks).
    std::size_t bytesUsed() const;

private:
    static constexpr std::size_t chunkShift = 14;
    static constexpr std::size_t chunkPoints = std::size_t{1} << chunkShift;

    double column(int col, std::size_t I) const {
        return chunks_[I >> chunkShift][static_cast<std::size_t>(col) * chunkPoints +
                                        (I & (chunkPoints - 1))];
    }

    int curves_;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<double[]>> chunks_;
};
