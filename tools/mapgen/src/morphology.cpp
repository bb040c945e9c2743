#include "morphology.h"

#include <algorithm>
#include <limits>

namespace mapgen {

namespace {

constexpr double kFar = 1e20;

// Squared Euclidean distance transform of one line (Felzenszwalb and Huttenlocher).
void distance1d(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v,
                std::vector<double>& z) {
    const int n = static_cast<int>(f.size());
    const auto meet = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distance from each pixel to the nearest pixel whose bit equals `target`.
std::vector<double> squaredDistanceTo(const Mask& m, std::uint8_t target) {
    const int w = m.width, h = m.height;
    std::vector<double> grid(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = m.bits[i] == target ? 0.0 : kFar;
    const int n = std::max(w, h);
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        f.resize(h);
        d.resize(h);
        for (int y = 0; y < h; ++y)
            f[y] = grid[static_cast<size_t>(y) * w + x];
        distance1d(f, d, v, z);
        for (int y = 0; y < h; ++y)
            grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        f.assign(grid.begin() + static_cast<long>(y) * w,
                 grid.begin() + static_cast<long>(y + 1) * w);
        d.resize(w);
        distance1d(f, d, v, z);
        std::copy(d.begin(), d.end(), grid.begin() + static_cast<long>(y) * w);
    }
    return grid;
}

} // namespace

Mask close(const Mask& mask, double radius) {
    if (radius <= 0)
        return mask;
    const double r2 = radius * radius;
    Mask dilated = mask;
    const std::vector<double> toLand = squaredDistanceTo(mask, 1);
    for (size_t i = 0; i < toLand.size(); ++i)
        dilated.bits[i] = toLand[i] <= r2 ? 1 : 0;
    Mask closed = dilated;
    const std::vector<double> toSea = squaredDistanceTo(dilated, 0);
    for (size_t i = 0; i < toSea.size(); ++i)
        closed.bits[i] = toSea[i] > r2 ? 1 : 0;
    return closed;
}

Mask boundaryBand(const Mask& mask, double halfWidth) {
    // Distances run between pixel centres; the boundary itself lies half a pixel from the
    // centres on either side of it.
    const double reach = (halfWidth + 0.5) * (halfWidth + 0.5);
    const std::vector<double> toLand = squaredDistanceTo(mask, 1);
    const std::vector<double> toSea = squaredDistanceTo(mask, 0);
    Mask band = mask;
    for (size_t i = 0; i < band.bits.size(); ++i)
        band.bits[i] = (mask.bits[i] ? toSea[i] : toLand[i]) <= reach ? 1 : 0;
    return band;
}

} // namespace mapgen
