/*
 * Stores samples in fixed chunks of 16384 and thins them for drawing. Inside a chunk the columns
 * lie one after another, times first, so append, the accessors and the scan in window must agree
 * on that layout. Lookups by time are binary searches, which hold only while callers append times
 * that never decrease.
 */
#include "ChartHistory.h"

#include <algorithm>
#include <cmath>

ChartHistory::ChartHistory(int curves) : curves_(std::clamp(curves, 1, maxCurves)) {}

void ChartHistory::append(double T, const double* V) {
    // The low 14 bits give the slot, the rest the chunk: sample 16385 goes to slot 1 of chunk 1.
    const std::size_t at = size_ & (chunkPoints - 1);
    if (at == 0 && (size_ >> chunkShift) == chunks_.size())
        chunks_.push_back(std::make_unique<double[]>((1 + curves_) * chunkPoints));
    double* chunk = chunks_[size_ >> chunkShift].get();
    chunk[at] = T;
    for (int c = 0; c < curves_; ++c)
        chunk[static_cast<std::size_t>(1 + c) * chunkPoints + at] = V[c];
    // Counted last, so a failed chunk allocation leaves the size unchanged.
    ++size_;
}

void ChartHistory::clear() {
    chunks_.clear();
    size_ = 0;
}

std::size_t ChartHistory::lowerBound(double X) const {
    std::size_t lo = 0;
    std::size_t hi = size_;
    // Points before lo are below X and points from hi on are not; the search ends when the two
    // meet.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (T(mid) < X)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ChartHistory::window(int curve, double X0, double X1, int columns,
                           std::vector<ChartXY>& out) const {
    out.clear();
    // Written as a negation so that a NaN edge is refused too.
    if (size_ == 0 || curve < 0 || curve >= curves_ || !(X1 > X0))
        return;
    // One point beyond each edge: the line runs on out of the plot.
    std::size_t first = lowerBound(X0);
    if (first > 0)
        --first;
    std::size_t last = lowerBound(X1); // first point at or beyond X1
    if (last < size_)
        ++last;
    const std::size_t n = last - first;
    const std::size_t cols = static_cast<std::size_t>(std::max(columns, 1));
    // With 800 columns, up to 1600 points go out unthinned.
    if (n <= 2 * cols) {
        out.reserve(n);
        for (std::size_t i = first; i < last; ++i)
            out.push_back({T(i), V(curve, i)});
        return;
    }
    out.reserve(2 * cols + 4);
    // The point before the window, each column's minimum and maximum, the
    // point after it. Column edges by binary search; inside a column a
    // plain scan over the chunk's values.
    const std::size_t inFirst = lowerBound(X0);
    const std::size_t inLast = lowerBound(X1);
    if (first < inFirst)
        out.push_back({T(first), V(curve, first)});
    const double width = (X1 - X0) / static_cast<double>(cols);
    std::size_t from = inFirst;
    for (std::size_t k = 1; k <= cols && from < inLast; ++k) {
        // The last column takes everything left, so rounding in width cannot drop a point; max
        // keeps an edge from falling behind from.
        const std::size_t to =
            k == cols ? inLast : std::max(from, lowerBound(X0 + width * static_cast<double>(k)));
        if (to == from)
            continue;
        std::size_t lo = from, hi = from;
        double vlo = V(curve, from), vhi = vlo;
        for (std::size_t i = from; i < to;) {
            // Stops at the chunk's end, because v points into one chunk only.
            const std::size_t chunkEnd = std::min(to, ((i >> chunkShift) + 1) << chunkShift);
            const double* v = &chunks_[i >> chunkShift][static_cast<std::size_t>(1 + curve) * chunkPoints];
            for (; i < chunkEnd; ++i) {
                const double x = v[i & (chunkPoints - 1)];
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
        // Sent in time order, since the plot takes its points as sorted; a flat column gives a
        // single point.
        const std::size_t a = std::min(lo, hi);
        const std::size_t b = std::max(lo, hi);
        out.push_back({T(a), V(curve, a)});
        if (b != a)
            out.push_back({T(b), V(curve, b)});
        from = to;
    }
    if (inLast < last)
        out.push_back({T(inLast), V(curve, inLast)});
}

std::size_t ChartHistory::bytesUsed() const {
    return chunks_.size() * (1 + static_cast<std::size_t>(curves_)) * chunkPoints * sizeof(double);
}
