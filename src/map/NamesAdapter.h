#pragma once

#include "Layer.h"
#include "NamesLayer.h"

#include <QStringList>

namespace map {

// The names of continents and oceans as a layer of the list, over everything: NamesLayer asked
// to letter, place and project itself when the frame's scale, age or view change, and lettered
// where the frame's labelling step puts it.
class NamesAdapter final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "names"; }
    void prepare(const FrameContext& context) override;
    void addLabels(const FrameContext& context, std::vector<LabelRequest>& requests) override;
    void acceptLabels(std::span<const LabelRequest> requests,
                      std::span<const LabelPlacement> placed,
                      std::vector<Lettering>& lettering) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    // The names lettered by the last drawing, their lines joined by spaces.
    QStringList lettered() const { return kept_.now().names.lettered(); }
    // The names that applied at the last age, whose first place faces the viewer.
    QStringList inView() const { return kept_.now().names.inView(); }
    // Whose land lies under a point, as the names are kept to it (NamesLayer::landOwnerAt).
    std::optional<QString> landOwnerAt(QPointF at) const {
        return kept_.now().names.landOwnerAt(at);
    }

    // Makes `model`'s names the ones in use: lettered, placed and drawn as they were left when
    // it was the model before, or made anew.
    void useModel(const ModelKey& model) { kept_.use(model); }

private:
    struct PlaceKey {
        double ageMa = 0;
        const drift::Model* model = nullptr;
        bool operator==(const PlaceKey&) const = default;
    };
    struct ProjectKey {
        QRectF target;
        Viewpoint view;
        bool operator==(const ProjectKey&) const = default;
    };

    // One model's names, their lettering and pictures, and where they were placed last.
    struct Kept {
        NamesLayer names;
        bool placed = false, projected = false;
        PlaceKey placeKey;
        ProjectKey viewKey;
    };
    KeptForModels<Kept> kept_;
};

} // namespace map
