#include "shapes.h"

namespace drift::qt {

QPainterPath toQt(const Path& path) {
    QPainterPath out;
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        const Path::Line line = path.line(i);
        out.moveTo(toQt(line.points.front()));
        for (std::size_t k = 1; k < line.points.size(); ++k)
            out.lineTo(toQt(line.points[k]));
        if (line.closed)
            out.closeSubpath();
    }
    return out;
}

} // namespace drift::qt
