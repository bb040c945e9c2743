/*
 * Chooses where a drawn frame's place names go and returns them with their style and position. A
 * call picks the model's table and measures its names, then places them for the age and projects
 * them through the frame's viewport. The land rings go into a mask, and the page's kept boxes and
 * the names go to a labeller together. The layout and labellers are members that persist between
 * calls, and the frame must have been drawn first, or the result is empty.
 */
#include "names.h"

#include "drift/geometry.h"
#include "drift/rotation.h"

#include <memory>

namespace page {

std::vector<PlacedLabel> Names::place(const Frame& frame, double ageMa, const std::string& scene,
                                      const std::string& lettering,
                                      const atlas::TextMeasure& measure,
                                      const std::vector<KeptBox>& kept, bool picture) {
    const drift::Model* model = frame.model();
    const drift::Reconstruction* placed = frame.placed();
    if (!frame.drawn() || !model || !placed)
        return {};
    const frame::Viewport& viewport = frame.viewport();

    // The model's own names (the default model's for one without an id), lettered at the
    // frame's scale in the page's language and typeface.
    const std::string id =
        model->id().empty() ? std::string(atlas::kDefaultNamesModel) : model->id();
    const double scale = viewport.scale();
    // Measuring is repeated only when the model, the scale or the lettering differs from the last
    // call; the table itself is replaced only for another model, and before the boxes, which are
    // measured from it.
    if (id != tableModel_ || scale != scale_ || lettering != measuredFor_) {
        if (id != tableModel_)
            layout_.setTable(table_.forModel(id));
        tableModel_ = id;
        scale_ = scale;
        measuredFor_ = lettering;
        std::vector<std::string> texts;
        for (const atlas::PlaceName& name : layout_.table())
            texts.push_back(name.text);
        layout_.setBoxes(atlas::measureNames(layout_.table(), texts, measure, scale), scale);
    }
    if (layout_.table().empty())
        return {};

    layout_.place(*model, *placed, ageMa);
    atlas::Projector view;
    view.project = [&](drift::Vec3 v) { return viewport.project(drift::toGeo(v)); };
    view.facing = [&](drift::Vec3 v) { return viewport.facing(v); };
    view.fromPicture = [&](drift::Point p) { return viewport.fromPicture(p); };
    layout_.project(view, viewport.target());

    // The land as the frame drew it, each ring its owner's, a later ring over an earlier; lakes
    // are too small for the mask.
    atlas::LandMask& mask = layout_.mask();
    const std::vector<drift::Feature>& features = model->features();
    drift::Ring buffer;
    for (const drift::Reconstruction::PlacedRing& ring : placed->rings()) {
        if (ring.ring != 0)
            continue;
        points_.clear();
        ends_.clear();
        viewport.projectRing(ring.vectors, points_, ends_, buffer);
        mask.add(points_, ends_, layout_.maskValueOf(features[std::size_t(ring.feature)].plate));
    }
    mask.finish();

    // The page's own lettering first, where it is, then the names.
    std::vector<std::vector<atlas::LabelRequest>> providers(2);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const drift::Box& b = kept[i].box;
        atlas::LabelRequest r;
        r.key = "kept" + std::to_string(i);
        r.kind = atlas::LabelClass::Pin;
        // The box is relative to its place, so it is centred on the origin: a kept box at 10, 20
        // sized 40 by 16 becomes -20, -8, 40, 16 placed at 30, 28, covering the same area.
        r.box = {-b.width / 2, -b.height / 2, b.width, b.height};
        r.places = {{b.x + b.width / 2, b.y + b.height / 2}};
        r.fixed = true;
        providers[0].push_back(std::move(r));
    }
    layout_.addRequests(providers[1]);

    atlas::Labeller& labeller = labellers_[picture ? 1 : 0];
    // The labeller outlives this call, so the test owns a copy of the viewport rather than
    // referring to the frame's.
    labeller.setVisibleTest([map = std::make_shared<const frame::Viewport>(viewport)](
                                const drift::Box& box) { return map->holds(box); });
    // The lettering is part of the scene's key, so a change of language or typeface counts as
    // another scene.
    labeller.setScene({scene + "|" + lettering, ageMa});
    const std::vector<std::vector<atlas::LabelPlacement>> placements = labeller.place(providers);
    // Index 1 matches the names' provider above; the kept boxes' placements are not used, as the
    // page draws those itself.
    layout_.accept(placements[1]);

    std::vector<PlacedLabel> out;
    for (const atlas::NameLayout::Shown& shown : layout_.names()) {
        if (!shown.shown)
            continue;
        const atlas::PlaceName& name = layout_.table()[shown.index];
        out.push_back({name.text, atlas::styleOf(name, scale), name.kind, shown.at, shown.box});
    }
    return out;
}

} // namespace page
