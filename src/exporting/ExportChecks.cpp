// What a request may ask for: the formats by the file's name, the sizes and spans of ages that
// can be written, and the ages an animation shows.
#include "exporting/MapExport.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace exporting {

std::optional<Format> formatFor(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Format::Png;
    if (suffix == QLatin1String("svg"))
        return Format::Svg;
    if (suffix == QLatin1String("gif"))
        return Format::Gif;
    return std::nullopt;
}

QString checkSize(QSize size) {
    if (size.width() <= 0 || size.height() <= 0)
        return QCoreApplication::translate("MapExport", "a size must be at least 1 x 1 pixels");
    if (size.width() > kMaxWidth)
        return QCoreApplication::translate("MapExport", "a size can be at most %n pixels wide",
                                           nullptr, kMaxWidth);
    if (size.height() > kMaxHeight)
        return QCoreApplication::translate("MapExport", "a size can be at most %n pixels high",
                                           nullptr, kMaxHeight);
    return {};
}

QString checkSpan(double from, double to, double step, double oldest) {
    const int span = static_cast<int>(std::lround(oldest));
    for (const double age : {from, to}) {
        if (!std::isfinite(age) || age < 0 || age > oldest)
            return QCoreApplication::translate(
                "MapExport", "an age must be between 0 and %n million years", nullptr, span);
    }
    if (!std::isfinite(step) || step <= 0)
        return QCoreApplication::translate("MapExport", "a step must be more than 0 million years");
    // One rule for every span: its two ends are frames a step apart at least.
    if (const int whole = static_cast<int>(step); std::abs(from - to) < step - 1e-9)
        return whole == step
                   ? QCoreApplication::translate(
                         "MapExport",
                         "an animation needs two different ages at least %n million years apart",
                         nullptr, whole)
                   : QCoreApplication::translate(
                         "MapExport",
                         "an animation needs two different ages at least %L1 million years apart",
                         "a step with a fraction, such as 0.5")
                         .arg(step);
    return {};
}

QString checkGif(const GifRequest& request) {
    if (QString error = checkSize(request.map.size); !error.isEmpty())
        return error;
    if (request.map.size.width() > kMaxGifSide || request.map.size.height() > kMaxGifSide)
        return QCoreApplication::translate(
            "MapExport", "an animation can be at most %n x %n pixels", nullptr, kMaxGifSide);
    const double oldest = request.map.info ? request.map.info->span : map::oldestAge;
    return checkSpan(request.from, request.to, request.step, oldest);
}

std::vector<double> gifAges(const GifRequest& request) {
    std::vector<double> ages;
    const double span = std::abs(request.to - request.from);
    const double direction = request.to < request.from ? -1 : 1;
    const auto steps = std::size_t(std::floor(span / request.step + 1e-9));
    for (std::size_t i = 0; i <= steps; ++i)
        ages.push_back(request.from + direction * double(i) * request.step);
    if (std::abs(ages.back() - request.to) > 1e-9)
        ages.push_back(request.to);
    return ages;
}

} // namespace exporting
