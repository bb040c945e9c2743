#pragma once

// The plain shapes the engine answers in: points, boxes and paths of straight steps, in picture
// pixels. A shell draws them with whatever it draws with.

#include <cstddef>
#include <span>
#include <vector>

namespace drift {

struct Point {
    double x = 0, y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its top-left corner and its size, y downwards.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
};

// Lines of straight steps, each open or closed: what a map draws for an outline, a coast or a
// graticule. A line is begun with moveTo and drawn on with lineTo; close() joins it back to its
// first point. A moveTo straight after another replaces it, so that no line is a lone point but
// perhaps the last.
class Path {
public:
    struct Line {
        std::span<const Point> points;
        bool closed = false;
    };

    bool empty() const { return points_.empty(); }
    std::size_t lineCount() const { return lines_.size(); }
    Line line(std::size_t i) const {
        const std::size_t first = i == 0 ? 0 : lines_[i - 1].end;
        return {std::span<const Point>(points_).subspan(first, lines_[i].end - first),
                lines_[i].closed};
    }
    // Every point of every line, one line after another.
    const std::vector<Point>& points() const { return points_; }

    void moveTo(Point p) {
        if (!lines_.empty() && !lines_.back().closed && lineLength(lines_.size() - 1) == 1) {
            points_.back() = p;
            return;
        }
        points_.push_back(p);
        lines_.push_back({points_.size(), false});
    }
    void moveTo(double x, double y) { moveTo(Point{x, y}); }
    // Draws on from the end of the last line; after a closed line (or in an empty path), a new
    // line starts where that one started (or at the origin).
    void lineTo(Point p) {
        if (lines_.empty() || lines_.back().closed)
            moveTo(lines_.empty() ? Point{} : line(lines_.size() - 1).points.front());
        points_.push_back(p);
        lines_.back().end = points_.size();
    }
    void lineTo(double x, double y) { lineTo(Point{x, y}); }
    void close() {
        if (!lines_.empty())
            lines_.back().closed = true;
    }
    // Every line of `other`, after this path's. A path of one lone point draws nothing and adds
    // nothing.
    void append(const Path& other) {
        if (other.points_.size() == 1)
            return;
        for (std::size_t i = 0; i < other.lineCount(); ++i) {
            const Line l = other.line(i);
            moveTo(l.points.front());
            for (std::size_t k = 1; k < l.points.size(); ++k)
                lineTo(l.points[k]);
            if (l.closed)
                close();
        }
    }

private:
    std::size_t lineLength(std::size_t i) const {
        return lines_[i].end - (i == 0 ? 0 : lines_[i - 1].end);
    }
    struct End {
        std::size_t end = 0; // one past the line's last point
        bool closed = false;
    };
    std::vector<Point> points_;
    std::vector<End> lines_;
};

} // namespace drift
