#include "lettering.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTransform>

#include <cmath>
#include <map>
#include <stdexcept>

namespace mapgen {

namespace {

// Outlines are taken at this many times the final size, so that the font's own rounding does
// not matter at the small sizes of the map.
constexpr double kOutlineScale = 16;

const char* const kFaces[] = {"LiberationSans-Regular.ttf", "LiberationSans-Italic.ttf",
                              "LiberationSans-Bold.ttf"};

QString registerFont(const QString& path) {
    // Registering a file again would add a second copy to the font database.
    static std::map<QString, QString> registered;
    if (const auto it = registered.find(path); it != registered.end())
        return it->second;
    if (!QFileInfo::exists(path))
        throw std::runtime_error("font file " + path.toStdString() +
                                 " is missing; install the Debian package fonts-liberation");
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw std::runtime_error("cannot load font file " + path.toStdString());
    registered.emplace(path, families.front());
    return families.front();
}

} // namespace

Lettering::Lettering(const QString& fontDir) {
    for (const char* face : kFaces) {
        const QString family = registerFont(QDir(fontDir).filePath(QString::fromLatin1(face)));
        if (family_.isEmpty())
            family_ = family;
        else if (family != family_)
            throw std::runtime_error("font files in " + fontDir.toStdString() +
                                     " are not all one family");
    }
}

QFont Lettering::font(const Style& style) const {
    QFont f(family_);
    f.setPixelSize(static_cast<int>(std::lround(style.size * kOutlineScale)));
    f.setItalic(style.italic);
    f.setBold(style.bold);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    f.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * kOutlineScale);
    return f;
}

double Lettering::capHeight(const Style& style) const {
    return QFontMetricsF(font(style)).capHeight() / kOutlineScale;
}

QPainterPath Lettering::line(const QString& text, const Style& style) const {
    QPainterPath path;
    path.addText(0, 0, font(style), text);
    path = QTransform::fromScale(1 / kOutlineScale, 1 / kOutlineScale).map(path);
    const QRectF ink = path.boundingRect();
    path.translate(-(ink.left() + ink.right()) / 2, 0);
    return path;
}

QPainterPath Lettering::block(const QStringList& lines, const Style& style,
                              double lineSpacing) const {
    const double cap = capHeight(style);
    const double step = cap * lineSpacing;
    // From the top of the first line's capitals to the last baseline.
    const double height = cap + step * static_cast<double>(lines.size() - 1);
    QPainterPath path;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QPainterPath l = line(lines[i], style);
        l.translate(0, -height / 2 + cap + step * static_cast<double>(i));
        path.addPath(l);
    }
    return path;
}

} // namespace mapgen
