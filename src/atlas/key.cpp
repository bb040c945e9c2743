#include "key.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace atlas {

namespace {

// Whether `p` lies inside `path` by the even-odd rule, each of its lines closed: the edges
// crossed on the way from p leftwards, an edge counted from its upper end down to just above its
// lower one, level edges never.
bool inside(const drift::Path& path, drift::Point p) {
    bool in = false;
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        const std::span<const drift::Point> points = path.line(i).points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            drift::Point a = points[k], b = points[(k + 1) % points.size()];
            if (a.y == b.y)
                continue;
            if (b.y < a.y)
                std::swap(a, b);
            if (p.y >= a.y && p.y < b.y && a.x + (b.x - a.x) / (b.y - a.y) * (p.y - a.y) <= p.x)
                in = !in;
        }
    }
    return in;
}

// Whether two boxes share some area: touching at an edge is not enough, and an empty box meets
// nothing.
bool overlap(const drift::Box& a, const drift::Box& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0)
        return false;
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

int keyPixelSize(const drift::Box& target) {
    return int(std::clamp(target.height / 40, 9.0, 16.0));
}

TextStyle keyStyle(int pixelSize) {
    TextStyle style;
    style.family = kKeyFamily;
    style.pixelSize = pixelSize;
    return style;
}

} // namespace

drift::Box keyBox(const frame::Viewport& viewport, double w, double h, double gap, int sampleRows,
                  std::span<const drift::Box> keepClear) {
    const drift::Box& target = viewport.target();
    if (target.width <= 0 || target.height <= 0 || w <= 0 || h <= 0)
        return {};
    const drift::Path earth = viewport.outline();
    // The corners of the target, the bottom left first, then places along its bottom and top
    // edges between them; the one that covers the least of the Earth is taken, and never one
    // over what is to be kept clear while another is free of it.
    const double left = target.left() + gap, right = target.right() - gap - w;
    const double bottom = target.bottom() - gap - h, top = target.top() + gap;
    std::vector<drift::Point> corners = {
        {left, bottom}, {left, top}, {right, bottom}, {right, top}};
    constexpr int kSteps = 12;
    for (int i = 1; i < kSteps; ++i) {
        const double x = left + (right - left) * i / kSteps;
        corners.insert(corners.end(), {{x, bottom}, {x, top}});
    }
    const int rows = std::max(1, sampleRows);
    constexpr int kColumns = 12;
    drift::Box best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const drift::Point& corner : corners) {
        const drift::Box box{corner.x, corner.y, w, h};
        double cost = 0;
        for (const drift::Box& clear : keepClear)
            if (overlap(box, clear))
                cost += 1000;
        // The share of the box over the Earth, sampled on a grid.
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < rows; ++j)
                if (inside(earth, {box.left() + (i + 0.5) * w / kColumns,
                                   box.top() + (j + 0.5) * h / rows}))
                    cost += 1.0 / (kColumns * rows);
        if (cost < bestCost) {
            bestCost = cost;
            best = box;
        }
    }
    return best;
}

KeyLayout keyAt(const drift::Box& target, drift::Point at, std::string_view filledName,
                std::string_view outlinedName, const TextMeasure& measure) {
    KeyLayout k;
    k.pixelSize = keyPixelSize(target);
    const TextStyle style = keyStyle(k.pixelSize);
    const drift::Box filled = measure.measure(filledName, style);
    const drift::Box outlined = measure.measure(outlinedName, style);
    k.line = std::max(filled.height, outlined.height);
    k.gap = k.line * 0.4;
    const double swatch = k.line * 1.6, gap = k.gap, line = k.line;
    const double textWidth = std::max(filled.width, outlined.width);
    k.box = {at.x, at.y, std::min(gap + swatch + gap + textWidth + gap, target.width - 2 * gap),
             gap + 2 * line + gap + gap};
    // Each swatch a little lower than its line's top, 0.8 of a line high; the second row a line
    // and a gap under the first.
    k.filledSwatch = {at.x + gap, at.y + gap + line * 0.1, swatch, line * 0.8};
    k.outlinedSwatch = k.filledSwatch;
    k.outlinedSwatch.y += line + gap;
    const double textLeft = at.x + gap + swatch + gap;
    k.filledLine = {textLeft, at.y + gap, k.box.right() - textLeft, line};
    k.outlinedLine = k.filledLine;
    k.outlinedLine.y += line + gap;
    return k;
}

KeyLayout keyInCorner(const drift::Box& target, std::string_view filledName,
                      std::string_view outlinedName, const TextMeasure& measure) {
    if (target.width <= 0 || target.height <= 0)
        return {};
    const KeyLayout sized = keyAt(target, {}, filledName, outlinedName, measure);
    return keyAt(target,
                 {target.left() + sized.gap, target.bottom() - sized.gap - sized.box.height},
                 filledName, outlinedName, measure);
}

KeyLayout placeKey(const frame::Viewport& viewport, std::string_view filledName,
                   std::string_view outlinedName, const TextMeasure& measure,
                   std::span<const drift::Box> keepClear) {
    const drift::Box& target = viewport.target();
    if (target.width <= 0 || target.height <= 0)
        return {};
    const KeyLayout sized = keyAt(target, {}, filledName, outlinedName, measure);
    const drift::Box box =
        keyBox(viewport, sized.box.width, sized.box.height, sized.gap, 4, keepClear);
    if (box.width <= 0 || box.height <= 0)
        return {};
    return keyAt(target, {box.x, box.y}, filledName, outlinedName, measure);
}

drift::Box captionLineBox(const drift::Box& box, std::string_view text, int pixelSize,
                          const TextMeasure& measure) {
    TextStyle style;
    style.family = kCaptionFamily;
    style.pixelSize = pixelSize;
    const drift::Box m = measure.measure(text, style);
    const drift::Point mid = box.centre();
    return {mid.x - m.width / 2, mid.y - m.height / 2, m.width, m.height};
}

KeyLayout pictureKey(const frame::Viewpoint& view, const CaptionLayout& captions,
                     std::string_view age, std::string_view source, std::string_view filledName,
                     std::string_view outlinedName, const TextMeasure& measure,
                     std::span<const drift::Box> alsoClear) {
    frame::Viewpoint framed = view;
    framed.fit = frame::Viewpoint::Fit::Picture;
    // The captions' lines with a margin as wide as the key's own about them, so that the key
    // does not stand flush against a line.
    const double margin = keyAt(captions.earth, {}, filledName, outlinedName, measure).gap;
    std::vector<drift::Box> clear;
    for (drift::Box line :
         {captionLineBox(captions.age, age, captions.agePixels, measure),
          captionLineBox(captions.source, source, captions.sourcePixels, measure)})
        clear.push_back(
            {line.x - margin, line.y - margin, line.width + 2 * margin, line.height + 2 * margin});
    clear.insert(clear.end(), alsoClear.begin(), alsoClear.end());
    return placeKey(frame::Viewport(captions.earth, framed), filledName, outlinedName, measure,
                    clear);
}

} // namespace atlas
