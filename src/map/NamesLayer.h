#pragma once

#include "Labeller.h"
#include "PlaceNames.h"

#include "Viewport.h"
#include "atlas/namelayout.h"
#include "atlas/names.h"

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/reconstruction.h"
#include "drift/rotation.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace map {

class ProjectedRings;

// The names of continents and oceans lettered on the map, from the plate model's own table:
// which apply at an age, the places their plates carry them to, and their lettering with a band
// kept clear about it. The lettering is kept for one scale; the places are found again for each
// age and view, and where each name goes among them is left to the labelling step the map shares
// with its pins.
//
// A continent's name goes only where its box covers its own land and no other continent's. Its
// own land is that of the plates it names, and of every plate carried by one of them: a plate
// belongs to the first named plate its chain of fixed plates reaches at the age. Land no
// continent's chain reaches is no continent's. An ocean's name goes only over open sea.
class NamesLayer {
public:
    // Letters the names at `scale` times the pictures' size, unless already lettered at it.
    void letter(double scale);
    // Chooses the names that apply at the reconstruction's age and carries their places with
    // their plates; the reconstruction must be of `model`, placed at `ageMa`, and outlive the
    // next project().
    void place(const drift::Model& model, const drift::Reconstruction& placed, double ageMa);
    // Where each place of each placed name shows in the viewport, whether it faces the viewer
    // there, and which continent's land lies where.
    // With `projected`, the land's rings as this frame projected them (else projected here).
    void project(const Viewport& viewport, const ProjectedRings* projected = nullptr);
    // Forgets the placed names, so that nothing is drawn.
    void clear() { layout_.clear(); }

    // Appends a request to the labelling step for each name that may show, lettered at the last
    // scale: a continent over its own land, an ocean over open sea.
    void addRequests(std::vector<LabelRequest>& requests);
    // Takes where the labelling step put the names among `placed`, the labelling of `requests`
    // (the names' with others'), and adds what is lettered to `lettering`.
    void accept(std::span<const LabelRequest> requests, std::span<const LabelPlacement> placed,
                std::vector<Lettering>& lettering);

    // Draws the names shown, lettered at the last scale where the labelling step put them.
    // On a raster device of `deviceScale` device pixels per pixel each name is drawn from a
    // picture of its lettering kept for the scale, at whole device pixels; with deviceScale 0 (a
    // vector device) its outlines are filled.
    void paint(QPainter& painter, double deviceScale = 0) const;

    // The names shown, their lines joined by spaces.
    QStringList lettered() const;
    // The names placed whose first place shows and faces the viewer, lettered or not.
    QStringList inView() const;

    // Whose land lies under a point of the target, as the names are kept to it: the placed
    // continent's name, an empty string for land that is no continent's, and none at sea.
    std::optional<QString> landOwnerAt(QPointF at) const;

private:
    // Takes the model's own names, unless already taken.
    void useTable(const drift::Model& model);

    // The names table of the model placed last, and that model's id.
    QString tableModel_;
    std::span<const PlaceName> table_;
    // The names' lettering, the width of the band kept clear about it and the box of both, by
    // table_ index, at one scale.
    double scale_ = 0;
    std::vector<QPainterPath> text_;
    std::vector<double> haloWidth_;
    std::vector<QRectF> box_;
    // The band as outlines, for drawing as vectors, made when first so drawn: widening the
    // outlines of every name costs more than the rest of lettering them.
    mutable std::vector<QPainterPath> halo_;
    mutable std::vector<char> haloMade_;
    // Each name's lettering as a picture at one device scale, made when first drawn; filling the
    // outlines of every name again each frame costs more than the rest of the frame's lettering.
    mutable std::vector<QImage> sprites_;
    mutable double spriteScale_ = 0;
    // Which names apply, where they may go and whose land lies where: the engine's, which
    // decides; this layer projects and paints.
    atlas::NameLayout layout_;
    // The requests of the last addRequests begin at this one of the frame's list.
    std::size_t firstRequest_ = 0;
    // What was placed last: the model and its reconstruction.
    const drift::Model* model_ = nullptr;
    const drift::Reconstruction* placed_ = nullptr;
    // Buffers for the land's rings as the mask takes them.
    std::vector<drift::Point> maskPoints_;
    std::vector<std::size_t> maskEnds_;
};

} // namespace map
