#pragma once

#include "atlas/names.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <span>
#include <vector>

namespace map {

// A name the map letters, the names table and its errors: the engine's (atlas/names.h).
using atlas::PlaceName;
using atlas::PlaceNameError;

// The names table as written in PlaceNames.tsv (see its header): '#' lines are comments.
// Throws PlaceNameError, naming the line, on a row it cannot read.
std::vector<PlaceName> parsePlaceNames(const QByteArray& table);

// The model whose names the map letters unless told otherwise.
using atlas::kDefaultNamesModel;

// The names of the continents and oceans for a plate model, in the order they are lettered,
// from the table built into the program.
std::span<const PlaceName> placeNames(const QString& model = QLatin1String(kDefaultNamesModel));

// The name's lettering as outlines in pixels at `scale` times the pictures' size, centred on
// (0, 0) by the middle of the ink across and the height of the capitals down, and turned by the
// name's angle. Liberation Sans, as in the pictures.
QPainterPath letterName(const PlaceName& name, double scale);

// Any text lettered so, in a style: its lines ('\n' between them) centred across on the middle
// of their ink, the block centred down on the capitals' height, turned by the style's angle and
// drawn at its scale.
QPainterPath letterText(const QString& text, const atlas::TextStyle& style);
// The band kept clear about lettering, the style's halo wide, as outlines: for drawing as
// vectors (a picture of the lettering grows it in the scan converter, drawLettering).
QPainterPath haloOf(const QPainterPath& lettering, const atlas::TextStyle& style);
// The box of the lettering with that band about it.
QRectF haloBox(const QPainterPath& lettering, const atlas::TextStyle& style);

// Draws `lettering` through `toPicture` into `picture` (premultiplied ARGB) in `ink`, over the
// band `halo` device pixels wide about it in `ground`: the lettering's area grown by the halo, as
// the scan converter grows it, with round corners, under the lettering. The same as filling
// haloOf's outlines and then the lettering, without widening the outlines.
void drawLettering(QImage& picture, const QTransform& toPicture, const QPainterPath& lettering,
                   double halo, QRgb ground, QRgb ink);

// Text measured as the map letters it: the box of its outlines with the band kept clear about
// them, exactly as the names are drawn.
class OutlineMeasure final : public atlas::TextMeasure {
public:
    drift::Box measure(std::string_view utf8, const atlas::TextStyle& style) const override;
};

} // namespace map
