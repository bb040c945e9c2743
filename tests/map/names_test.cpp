// The names' lettering: the same name at the same scale is the same outline whatever text the
// process lettered or drew before it, so that the window and a file show it alike.

#include "map/PlaceNames.h"

#include "atlas/namelayout.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const map::PlaceName& named(const char* text) {
    for (const map::PlaceName& name : map::placeNames())
        if (name.text == text)
            return name;
    ADD_FAILURE() << "no name " << text;
    return map::placeNames().front();
}

// Every element of the outline, so that a change of a fraction of a pixel shows.
bool sameOutline(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i), q = b.elementAt(i);
        if (p.type != q.type || p.x != q.x || p.y != q.y)
            return false;
    }
    return true;
}

// Text the process may draw before the map: the names' own family in the sizes and styles of
// widgets, captions and the names themselves, hinted and kerned as they draw it, also scaled and
// turned.
void drawOtherText() {
    QImage scratch(400, 200, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (const int pixels : {7, 11, 13, 16, 96, 112, 128}) {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                QFont font(QStringLiteral("Liberation Sans"));
                font.setPixelSize(pixels);
                font.setBold(bold);
                font.setItalic(italic);
                for (const double scale : {1.0, 0.15, 2.0}) {
                    painter.resetTransform();
                    painter.translate(100, 100);
                    painter.rotate(scale == 1.0 ? 0 : 17);
                    painter.scale(scale, scale);
                    painter.setFont(font);
                    painter.drawText(5, 100, QStringLiteral("Equator AVAWAY Tethys 250 Ma"));
                    font.setHintingPreference(QFont::PreferNoHinting);
                }
                QPainterPath path;
                path.addText(0, 0, font, QStringLiteral("Equator"));
            }
        }
    }
}

TEST(PlaceNames, LetteringDoesNotDependOnTextDrawnBefore) {
    for (const char* text : {"Equator", "AFRICA", "TETHYS\nSEA", "PANGAEA"}) {
        SCOPED_TRACE(text);
        const QPainterPath first = map::letterName(named(text), 2.5);
        drawOtherText();
        const QPainterPath again = map::letterName(named(text), 2.5);
        EXPECT_TRUE(sameOutline(first, again));
    }
}

} // namespace

namespace {

// The engine places the names by the boxes the shell measures: measured through the measuring
// interface, each name's box is the box of the band drawn about its letters, to the last bit,
// in every style of the table (bold, italic, spaced, turned, of several lines); the band drawn
// as vectors (the widened outlines) has the same box, to the stroker's arcs.
TEST(PlaceNames, TheMeasuredBoxIsTheDrawnBandsBox) {
    const std::span<const map::PlaceName> table = map::placeNames();
    std::vector<std::string> texts;
    for (const map::PlaceName& name : table)
        texts.push_back(name.text);
    const map::OutlineMeasure measure;
    for (const double scale : {1.0, 2.75}) {
        const std::vector<drift::Box> boxes = atlas::measureNames(table, texts, measure, scale);
        ASSERT_EQ(boxes.size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(table[i].text);
            const QPainterPath lettering = map::letterName(table[i], scale);
            const atlas::TextStyle style = atlas::styleOf(table[i], scale);
            const QRectF drawn = map::haloBox(lettering, style);
            EXPECT_EQ(boxes[i].x, drawn.x());
            EXPECT_EQ(boxes[i].y, drawn.y());
            EXPECT_EQ(boxes[i].width, drawn.width());
            EXPECT_EQ(boxes[i].height, drawn.height());
            EXPECT_GT(drawn.width(), 2 * atlas::kNameClearance * scale);
            const QRectF outlines = map::haloOf(lettering, style).boundingRect();
            EXPECT_NEAR(outlines.left(), drawn.left(), 0.005 * scale);
            EXPECT_NEAR(outlines.top(), drawn.top(), 0.005 * scale);
            EXPECT_NEAR(outlines.right(), drawn.right(), 0.005 * scale);
            EXPECT_NEAR(outlines.bottom(), drawn.bottom(), 0.005 * scale);
        }
    }
}

} // namespace

namespace {

// A name's picture: the band about the letters grown in the scan converter looks as the widened
// outlines filled under the letters, in every style of the table (the font's holes, turned and
// italic letters, several lines), at the map's sizes and on a dense screen.
TEST(PlaceNames, TheGrownBandLooksAsTheWidenedOutlines) {
    const QRgb ground = qRgb(250, 214, 180), ink = qRgb(40, 40, 40);
    for (const double scale : {2.0, 5.0}) {
        for (const map::PlaceName& name : map::placeNames()) {
            SCOPED_TRACE(name.text + " at " + std::to_string(scale));
            const QPainterPath lettering = map::letterName(name, scale);
            const atlas::TextStyle style = atlas::styleOf(name, scale);
            const QRectF box = map::haloBox(lettering, style).adjusted(-2, -2, 2, 2);
            const QTransform toPicture = QTransform::fromTranslate(-box.left(), -box.top());
            const QSize size(int(std::ceil(box.width())), int(std::ceil(box.height())));

            QImage outlines(size, QImage::Format_ARGB32_Premultiplied);
            outlines.fill(Qt::transparent);
            {
                QPainter p(&outlines);
                p.setRenderHint(QPainter::Antialiasing);
                p.setTransform(toPicture);
                p.fillPath(map::haloOf(lettering, style), QColor::fromRgb(ground));
                p.fillPath(lettering, QColor::fromRgb(ink));
            }
            QImage grown(size, QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::transparent);
            map::drawLettering(grown, toPicture, lettering, style.halo, ground, ink);

            // Only edge pixels differ, few by more than a quarter of a step: the two fill a
            // pixel's share alike, each edge flattened and its arcs cut a little differently.
            int covered = 0, apart = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb a = outlines.pixel(x, y), b = grown.pixel(x, y);
                    covered += qAlpha(b) > 0;
                    const int most =
                        std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                    apart += most > 64;
                }
            EXPECT_GT(covered, 0);
            EXPECT_LE(apart, covered / 25) << covered;
        }
    }
}

} // namespace
