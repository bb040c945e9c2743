#include "map/FixedFace.h"

#include "atlas/caption.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace map {

QFont fixedFace(double pixelSize) {
    QFont font(QString::fromLatin1(atlas::kCaptionFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

drift::Box FixedFaceMetrics::measure(std::string_view utf8, const atlas::TextStyle& style) const {
    const QFontMetricsF metrics(fixedFace(style.pixelSize), device_);
    const double advance = metrics.horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return {-advance / 2, -metrics.height() / 2, advance, metrics.height()};
}

} // namespace map
