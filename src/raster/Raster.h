#pragma once

// A scan converter of our own, in plain C++ with no other library: closed rings of points filled
// with exact area coverage into a buffer of premultiplied ARGB pixels, in bands of rows that run
// on threads. Part of the engine's plain C++ core (the browser edition compiles the same code),
// so it stands on the standard library alone.
//
// How it works. Each edge of a ring adds, to every cell of the rows it crosses, the signed area
// it leaves to its right within that cell (its height in the row times the part of the cell's
// width beyond it), and the rest of its height to the next cell, so that the running sum of a
// row's cells is, at each pixel, the winding number integrated over that pixel: exactly the
// pixel's area inside the rings wherever the winding number within a pixel is 0 or ±1. Only the
// cells an edge touches are visited (a bit a cell marks them), so a row costs its edges and its
// runs, not its width: between two marked cells the coverage is constant and is drawn as a run.
// The coverage of each item is blended straight into the pixels, source over.
//
// Rows are drawn in bands of kBandRows; each band's edges are sorted out when an item is added,
// in the order added, and each row's sum depends on nothing but that row's edges in that order,
// so the same scene gives the same bytes however many threads draw it and however the canvas is
// cut into parts.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace raster {

struct Point {
    double x = 0, y = 0;
};

// The points of closed rings one after another: ring i ends before ends[i] (the last ring at
// ends.back(), which should be points.size()). Each ring is closed from its last point back to
// its first.
struct Rings {
    std::span<const Point> points;
    std::span<const std::size_t> ends;
};

// Premultiplied 32-bit ARGB pixels (0xAARRGGBB as one native integer, as QImage's
// Format_ARGB32_Premultiplied and Format_RGB32 keep them), `stride` bytes from one row to the
// next. `top` is the row of the scene the canvas's first row is: a canvas can be a band of a
// larger picture.
struct Canvas {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
    int top = 0;

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                std::ptrdiff_t(y) * stride);
    }
};

// Read-only pixels of the same kind, as large as the scene at least, aligned with it pixel for
// pixel: the paint of a textured fill.
struct Picture {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
    // Every pixel's alpha is 255 (so a fully covered run is copied).
    bool opaque = false;

    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(pixels) + std::ptrdiff_t(y) * stride);
    }
};

// What an item is painted with: one premultiplied colour, or the picture's pixel under each
// pixel.
struct Paint {
    std::uint32_t colour = 0xff000000u;
    Picture picture;
    bool usesPicture = false;

    static Paint solid(std::uint32_t premultipliedArgb) { return {premultipliedArgb, {}, false}; }
    static Paint of(const Picture& picture) { return {0, picture, true}; }
};

enum class FillRule { NonZero, EvenOdd };
// How a pixel on an item's edge is covered: by the share of it inside (antialiased), or wholly
// where its middle is inside and not at all where it is not (a mask of cells, each one thing or
// another, as QPainter fills without antialiasing).
enum class Edges { Smooth, Sharp };

// Height of a band of rows, the unit of work of a thread.
inline constexpr int kBandRows = 16;
// Coordinates beyond this in size are refused: the ring they are in is left out whole.
inline constexpr double kMaxCoordinate = 1e12;

// What to draw on a canvas of one size: items drawn in the order added, each blended over what
// is under it. Keeps its buffers from one scene to the next.
class Scene {
public:
    // Starts an empty scene for a canvas of width x height pixels. Given rows firstRow to
    // endRow, it keeps only the edges that reach into them, and only those rows are drawn right
    // (a part of the canvas drawn on its own).
    void reset(int width, int height, int firstRow = 0, int endRow = -1);

    // Fills the rings by the rule. A ring with a point that is not a finite number or is larger
    // than kMaxCoordinate is left out whole (and counted); what lies outside the canvas is
    // clipped. Returns false, adding nothing, for a picture smaller than the scene.
    bool fill(Rings rings, FillRule rule, const Paint& paint, Edges edges = Edges::Smooth);

    // Fills the rings' area (non-zero winding) grown by `distance` pixels all round: the area
    // and a band of that width outside it, with round corners (a corner that turns so little
    // that the mitre stays within a quarter of a pixel of the arc is mitred, one edge fewer). The
    // area must lie on the left of each ring as it runs, as the positive side of the shoelace
    // formula: exteriors with a positive signed area (sum of x[i]*y[i+1] - x[i+1]*y[i]), holes the
    // other way round. Drawn under the same rings filled, it is their outline outside them, in one
    // pass. A distance that is not positive and finite (or over kMaxCoordinate) fills the rings
    // ungrown.
    bool fillGrown(Rings rings, double distance, const Paint& paint);

    int width() const { return width_; }
    int height() const { return height_; }
    // Edges kept for drawing, over all items, and rings left out for their coordinates.
    std::size_t edgeCount() const;
    std::size_t skippedRings() const { return skipped_; }
    // The edges (over all items) that reach into band `band` of rows, a measure of its work.
    std::size_t edgesInBand(int band) const;

private:
    friend class Rasterizer;
    struct Edge {
        double x0, y0, x1, y1; // y0 < y1
        float dir;             // +1 for an edge that runs up the canvas (y falling), else -1
    };
    struct Item {
        FillRule rule = FillRule::NonZero;
        Edges edgeKind = Edges::Smooth;
        Paint paint;
        std::vector<Edge> edges;
        // The edges of band b are bandEdges[bandStart[b] .. bandStart[b + 1]).
        std::vector<std::uint32_t> bandStart;
        std::vector<std::uint32_t> bandEdges;
    };

    Item& newItem(FillRule rule, const Paint& paint);
    void addEdge(Item& item, Point a, Point b);
    bool ringIsDrawable(std::span<const Point> ring);
    void sortIntoBands(Item& item);
    int bandCount() const { return (height_ + kBandRows - 1) / kBandRows; }

    int width_ = 0, height_ = 0;
    int firstRow_ = 0, endRow_ = 0;
    std::size_t skipped_ = 0;
    std::size_t itemCount_ = 0;
    std::vector<Item> items_; // the first itemCount_ are this scene's; the rest keep buffers
    struct Corner {
        Point out; // the edge's outward offset
        double length = 0;
        Point cross; // where the offset edges cross at an inner corner that is cut
        bool cut = false;
    };
    std::vector<std::pair<int, int>> bandRange_; // each edge's first and last band, as sorted
    std::vector<Point> grown_;
    std::vector<Corner> corners_;
};

// The rings with the points left out that lie within `tolerance` of the line between the points
// kept before and after them (a ring's first point is always kept), into `points` and `ends`: an
// outline as near as that with fewer edges, as a ring grown by a few pixels needs. A ring with a
// point that is not drawable is kept whole.
//
// Given `grownBy` (positive), the rings are to be grown by that distance (Scene::fillGrown), and a
// point is also left out where it lies in a bay that the line closes: on the area's side of the
// line and between its ends, the line no longer than keeps the grown outline's outer edge within
// the tolerance of where the whole ring puts it. Such a bay is inside the grown band already, and
// each of its inner corners would cost the grown ring two edges as long as the distance.
void simplify(Rings rings, double tolerance, std::vector<Point>& points,
              std::vector<std::size_t>& ends, double grownBy = 0);

// Draws scenes, on `threads` threads (the caller's among them), each band of rows on one.
// Not to be used by two threads at once: keep one for each.
class Rasterizer {
public:
    explicit Rasterizer(int threads = 1);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    int threads() const { return threads_; }
    // Draws the scene's rows that the canvas holds, columns 0 .. min(widths).
    void draw(const Scene& scene, const Canvas& canvas);

private:
    struct Cells;
    void drawBand(const Scene& scene, const Canvas& canvas, int band, Cells& cells) const;
    void run(const std::function<void(int)>& job);
    void workerLoop(int index);

    int threads_ = 1;
    std::vector<std::unique_ptr<Cells>> cells_; // one for each thread
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    int running_ = 0;
    bool quit_ = false;
};

// Source over: `colour` (premultiplied) at `alpha` of 255 over `dst`.
std::uint32_t blend(std::uint32_t dst, std::uint32_t colour, unsigned alpha);

// A pixel with its red and blue bytes swapped: 0xAARRGGBB to 0xAABBGGRR, which a little-endian
// machine keeps in memory as R, G, B, A bytes (as a web canvas takes them). Every step here works
// on the four bytes alike, alpha on top, so a scene whose colours and pictures are all swapped
// draws exactly the swapped pixels.
constexpr std::uint32_t swapRedBlue(std::uint32_t p) {
    return (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
}

} // namespace raster
