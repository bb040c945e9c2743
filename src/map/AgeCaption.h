#pragma once

#include "Labeller.h"
#include "Layer.h"

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <optional>
#include <span>
#include <vector>

namespace map {

// The age shown, lettered large in the upper left corner of the map in the map's own ink: the
// age ("200 Ma") over its period on today's time scale ("Jurassic"), and a short line of the
// caller's under them when given. It takes its room in the frame's labelling step before any
// name, as a pin's mark does, so that no name or pin's name covers it. Off until shown.
class AgeCaptionLayer final : public Layer {
public:
    Place place() const override { return Place::OverMap; }
    const char* name() const override { return "age caption"; }
    void addLabels(const FrameContext& context, std::vector<LabelRequest>& requests) override;
    void acceptLabels(std::span<const LabelRequest> requests,
                      std::span<const LabelPlacement> placed,
                      std::vector<Lettering>& lettering) override;
    void paint(QPainter& painter, const FrameContext& context,
               const FramePart& part) const override;

    bool shown() const { return shown_; }
    // With `extraLine`, a short line lettered under the period (empty for none).
    void setShown(bool shown, const QString& extraLine = {});
    const QString& extraLine() const { return extra_; }

    // The lines lettered for an age: the age in the user's language ("200 Ma"; "Present day")
    // and, before the present, its period ("Jurassic").
    static QStringList linesFor(double ageMa);
    // Where the last frame lettered the caption, halo included; none when it was not lettered.
    std::optional<QRectF> box() const { return box_; }

private:
    bool shown_ = false;
    QString extra_;
    // What the kept lettering was made for: the lines, the caller's line, the text's scale and
    // the target.
    struct MadeFor {
        QStringList lines;
        QString extra;
        double textScale = 1;
        QRectF target;
        bool operator==(const MadeFor&) const = default;
    };
    std::optional<MadeFor> made_;
    int madeCount_ = 0; // one more each time the lettering is made
    // The caption drawn on a raster device, kept for the lettering it was drawn from and its
    // place in device pixels.
    mutable QImage picture_;
    mutable QTransform pictureFor_;
    mutable QRect picturePixels_;
    mutable int pictureOf_ = -1;
    QPainterPath text_; // this frame's lettering, in the target's coordinates
    QPainterPath halo_; // the lettering's outline widened, filled under it
    QRectF asked_;      // where it was asked to go, halo included
    QString words_;
    std::optional<QRectF> box_;
};

} // namespace map
