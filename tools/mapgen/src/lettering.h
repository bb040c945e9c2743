#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace mapgen {

// Text as outlines, in Liberation Sans loaded from its font files, so that the lettering does
// not depend on which fonts the system happens to prefer.
class Lettering {
public:
    // Registers the regular, italic and bold faces found in `fontDir`. Throws
    // std::runtime_error naming the missing file and the Debian package that provides it.
    explicit Lettering(const QString& fontDir);

    struct Style {
        double size = 8; // pixel size
        bool italic = false;
        bool bold = false;
        double letterSpacing = 0; // extra pixels after each letter
    };

    // One line with the middle of its ink at x = 0 and its baseline at y = 0, in pixels.
    QPainterPath line(const QString& text, const Style& style) const;

    // Lines under one another, each centred, the block centred on (0, 0) by the height of its
    // capitals. `lineSpacing` is baseline to baseline in capital heights.
    QPainterPath block(const QStringList& lines, const Style& style, double lineSpacing) const;

    double capHeight(const Style& style) const;

private:
    QFont font(const Style& style) const;

    QString family_;
};

} // namespace mapgen
