#include "ChartHistory.h"

#include <algorithm>
#include <cmath>

TChartHistory::TChartHistory(int Curves) : curves_(std::clamp(Curves, 1, MaxCurves)) {}

void TChartHistory::Append(double T, const double* V) {
    const std::size_t at = size_ & (ChunkPoints - 1);
    if (at == 0 && (size_ >> ChunkShift) == chunks_.size())
        chunks_.push_back(std::make_unique<double[]>((1 + curves_) * ChunkPoints));
    double* chunk = chunks_[size_ >> ChunkShift].get();
    chunk[at] = T;
    for (int c = 0; c < curves_; ++c)
        chunk[static_cast<std::size_t>(1 + c) * ChunkPoints + at] = V[c];
    ++size_;
}

void TChartHistory::Clear() {
    chunks_.clear();
    size_ = 0;
}

std::size_t TChartHistory::LowerBound(double X) const {
    std::size_t lo = 0;
    std::size_t hi = size_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (T(mid) < X)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void TChartHistory::Window(int Curve, double X0, double X1, int Columns,
                           std::vector<TChartXY>& Out) const {
    Out.clear();
    if (size_ == 0 || Curve < 0 || Curve >= curves_ || !(X1 > X0))
        return;
    // One point beyond each edge: the line runs on out of the plot.
    std::size_t first = LowerBound(X0);
    if (first > 0)
        --first;
    std::size_t last = LowerBound(X1); // first point at or beyond X1
    if (last < size_)
        ++last;
    const std::size_t n = last - first;
    const std::size_t columns = static_cast<std::size_t>(std::max(Columns, 1));
    if (n <= 2 * columns) {
        Out.reserve(n);
        for (std::size_t i = first; i < last; ++i)
            Out.push_back({T(i), V(Curve, i)});
        return;
    }
    Out.reserve(2 * columns + 4);
    // The point before the window, each column's minimum and maximum, the
    // point after it. Column edges by binary search; inside a column a
    // plain scan over the chunk's values.
    const std::size_t inFirst = LowerBound(X0);
    const std::size_t inLast = LowerBound(X1);
    if (first < inFirst)
        Out.push_back({T(first), V(Curve, first)});
    const double width = (X1 - X0) / static_cast<double>(columns);
    std::size_t from = inFirst;
    for (std::size_t k = 1; k <= columns && from < inLast; ++k) {
        const std::size_t to =
            k == columns ? inLast : std::max(from, LowerBound(X0 + width * static_cast<double>(k)));
        if (to == from)
            continue;
        std::size_t lo = from, hi = from;
        double vlo = V(Curve, from), vhi = vlo;
        for (std::size_t i = from; i < to;) {
            const std::size_t chunkEnd = std::min(to, ((i >> ChunkShift) + 1) << ChunkShift);
            const double* v = &chunks_[i >> ChunkShift][static_cast<std::size_t>(1 + Curve) * ChunkPoints];
            for (; i < chunkEnd; ++i) {
                const double x = v[i & (ChunkPoints - 1)];
                if (x < vlo) {
                    vlo = x;
                    lo = i;
                }
                if (x > vhi) {
                    vhi = x;
                    hi = i;
                }
            }
        }
        const std::size_t a = std::min(lo, hi);
        const std::size_t b = std::max(lo, hi);
        Out.push_back({T(a), V(Curve, a)});
        if (b != a)
            Out.push_back({T(b), V(Curve, b)});
        from = to;
    }
    if (inLast < last)
        Out.push_back({T(inLast), V(Curve, inLast)});
}

std::size_t TChartHistory::BytesUsed() const {
    return chunks_.size() * (1 + static_cast<std::size_t>(curves_)) * ChunkPoints * sizeof(double);
}
