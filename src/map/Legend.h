// The map's key: a small box naming each kind of symbol the map shows (the model's land, a
// compared model's outline, today's coasts, the latitudes, a pin, a pin whose land has not yet
// formed, a track with its eras marked), in the corner where it covers least.
#pragma once

#include "Viewport.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <span>
#include <vector>

class QPainter;

namespace map {

struct PinGeometry;

// What the map shows, for its key.
struct LegendContents {
    QString modelName;    // the model's land, filled
    QString comparedName; // a compared model's outline; empty for none
    bool todayCoasts = false;
    bool latitudes = false;
    bool pins = false, hollowPins = false, tracks = false;

    // The pins, hollow pins and tracks a frame drew.
    void takePins(const PinGeometry& geometry);
};

struct LegendEntry {
    enum class Symbol { Land, Outline, TodayCoasts, Latitudes, Pin, HollowPin, Track };
    Symbol symbol = Symbol::Land;
    QString text;
};

// The entries for what is shown, in the order listed above, in the user's language.
std::vector<LegendEntry> legendEntries(const LegendContents& contents);

// Where a key of `size` goes in the viewport's target, `gap` in from its edges: the corner (or
// one of the places along the top and bottom edges between them) that covers least of the
// Earth, sampled on a grid of twelve columns and `sampleRows` rows, never over `keepClear` where
// another place is free of it. Empty for an empty target or size.
QRectF keyBox(const Viewport& viewport, const QSizeF& size, double gap, int sampleRows,
              std::span<const QRectF> keepClear = {});

// Where the key goes in the viewport's target: the corner (or a place along the top or bottom
// edge) that covers least of the Earth, never over `keepClear` (captions, lettering) where
// another place is free of it. Empty for no entries.
QRectF legendBox(QPainter& painter, const Viewport& viewport, std::span<const LegendEntry> entries,
                 std::span<const QRectF> keepClear = {});
// Draws the key in `box` (as legendBox answered for the same target and entries).
void paintLegend(QPainter& painter, const QRectF& target, const QRectF& box,
                 std::span<const LegendEntry> entries);

} // namespace map
