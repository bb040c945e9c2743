#pragma once

#include "drift/shapes.h"

#include "raster/Raster.h"

#include <cstddef>
#include <vector>

namespace frame {

// How an open line's ends are drawn: cut square at its end points, or carried on beyond them by
// half the line's width.
enum class Cap { Flat, Square };

// The area a pen of `width` covers drawn along each line of `path`, as closed polygons whose
// union under the non-zero rule is that area: one quadrilateral for each step, and a triangle
// on the outer side of each corner that bevels it (a closed line turns at its first point too).
// Every polygon runs the same way round, so that where they overlap the winding only grows.
drift::Path stroke(const drift::Path& path, double width, Cap cap);

// The closed lines of a path as the scan converter's rings, appended to `points` and `ends`
// (a line of fewer than three points is none).
void appendRings(const drift::Path& path, std::vector<raster::Point>& points,
                 std::vector<std::size_t>& ends);

} // namespace frame
