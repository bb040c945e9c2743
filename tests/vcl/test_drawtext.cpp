// DrawTextA, the measuring context, OffsetRect and the shell call.
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include <string>
#include <vector>

using namespace vcl;

namespace {

// Sizes are set in pixels rather than points, so the extents the tests compare do not change with
// the screen's resolution.
QFont PixelFont(const char* family, int pixels, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The rectangle is taken by value and returned, so a caller can pass a literal and compare the
// result without its own copy changing. DT_CALCRECT is added here, which leaves callers to pass
// layout flags alone, and -1 makes the length run to the terminating null.
TRect Measure(const QFont& font, const std::string& text, UINT flags, TRect rect = {0, 0, 0, 0}) {
    HDC dc = GetDC(nullptr);
    dc->Font = font;
    DrawTextA(dc, text.c_str(), -1, &rect, flags | DT_CALCRECT);
    ReleaseDC(nullptr, dc);
    return rect;
}

// One line's extent as Qt measures the text shown.
QSize LineExtent(const QFont& font, const QString& shown) {
    // Without a word-wrap flag the empty rectangle puts no limit on the width. Without
    // Qt::TextShowMnemonic an ampersand in the shown text counts as an ordinary character, so the
    // prefix rules have to be applied by hand in Shown.
    return QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, shown).size();
}

// Text and Shown differ where prefixes are read: "A&&B" with flags 0 must measure like "A&B", and
// with DT_NOPREFIX like itself.
struct MeasureCase {
    const char* Text;
    UINT Flags;
    const char* Shown; // the text as it appears on one line
};

TEST(DrawTextMeasure, OneLineTakesTheShownTextsExtentForEachFont) {
    const MeasureCase cases[] = {
        {"Plate", 0, "Plate"},
        {"USGS Plate Tectonics", DT_EXPANDTABS, "USGS Plate Tectonics"},
        {"A&B", 0, "AB"},
        {"A&B", DT_NOPREFIX, "A&B"},
        {"A&&B", 0, "A&B"},
        {"A&&B", DT_NOPREFIX, "A&&B"},
        {"&", DT_NOPREFIX, "&"},
        {"Right", DT_RIGHT, "Right"},
        {"Centre", DT_CENTER, "Centre"},
        {"short words", DT_WORDBREAK, "short words"}, // wide enough: one line
    };
    const QFont fonts[] = {PixelFont("Arial", 16), PixelFont("MS Sans Serif", 11),
                           PixelFont("Arial", 40, true)};
    for (const QFont& font : fonts)
        for (const MeasureCase& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + " in " + font.family().toStdString() + " " +
                         std::to_string(font.pixelSize()));
            // The rectangle is wide enough for each text on one line, but its height of 5 is less
            // than a line, so Bottom has to come from the text and not from the input. Left and
            // Top are 0, which makes Right and Bottom the width and height themselves.
            const TRect r = Measure(font, c.Text, c.Flags, {0, 0, 1000, 5});
            const QSize expected = LineExtent(font, QString::fromLatin1(c.Shown));
            EXPECT_EQ(r.Right, expected.width());
            EXPECT_EQ(r.Bottom, expected.height());
        }
}

TEST(DrawTextMeasure, OnlyTheRightAndBottomEdgesMove) {
    const QFont font = PixelFont("Arial", 16);
    const QSize line = LineExtent(font, "Tectonics");
    // Alignment must not shift a measured rectangle. Right-aligned text still gives 10 to 10 +
    // width, not a span that ends at 500.
    for (UINT align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        const TRect r = Measure(font, "Tectonics", align, {10, 20, 500, 400});
        EXPECT_EQ(r, (TRect{10, 20, 10 + line.width(), 20 + line.height()})) << align;
    }
}

TEST(DrawTextMeasure, WordBreakBreaksAtTheRectanglesWidth) {
    const QFont font = PixelFont("Arial", 16);
    const std::string text = "one two three four five six";
    // The height of one line, taken from the same call under test, is the unit for the line counts
    // below.
    const int lineHeight = Measure(font, "one", 0).Bottom;
    // Without DT_WORDBREAK the width of 60 is no limit, so the text stays on one line and Right
    // passes 60.
    const TRect single = Measure(font, text, 0, {0, 0, 60, 0});
    const TRect broken = Measure(font, text, DT_WORDBREAK, {0, 0, 60, 0});
    EXPECT_EQ(single.Bottom, lineHeight);
    EXPECT_GT(single.Right, 60);
    EXPECT_LE(broken.Right, 60);
    // Three lines is a lower bound and not an exact count, because where the breaks fall depends
    // on the glyph widths of the font Qt finds.
    EXPECT_GE(broken.Bottom, 3 * lineHeight);
    // A word wider than the rectangle is not cut: the extent grows to hold it.
    const TRect longWord = Measure(font, "Supercontinent", DT_WORDBREAK, {0, 0, 10, 0});
    EXPECT_EQ(longWord.Right, Measure(font, "Supercontinent", 0).Right);
}

TEST(DrawTextMeasure, LineEndsAndTabsAndCount) {
    const QFont font = PixelFont("Arial", 16);
    const TRect lf = Measure(font, "ab\ncd\nef", 0);
    // Whole rectangles are compared: taking "\r\n" for two breaks would make Bottom larger, and
    // measuring a stray "\r" as a character could make Right larger.
    EXPECT_EQ(Measure(font, "ab\r\ncd\r\nef", 0), lf);
    EXPECT_EQ(Measure(font, "ab\rcd\ref", 0), lf);
    EXPECT_GT(lf.Bottom, 2 * Measure(font, "ab", 0).Bottom);

    EXPECT_GT(Measure(font, "a\tb", DT_EXPANDTABS).Right, Measure(font, "a\tb", 0).Right);

    // Measure passes -1 as the count, so a counted text needs a context of its own here.
    HDC dc = GetDC(nullptr);
    dc->Font = font;
    TRect part{0, 0, 0, 0};
    // A count of 3 stops after "abc" although the string goes on, so the result must equal that of
    // "abc" measured whole.
    DrawTextA(dc, "abcdef", 3, &part, DT_CALCRECT);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(part, Measure(font, "abc", 0));
}

// Draws onto a white image with a context that has a painter.
QImage Draw(const std::string& text, UINT flags, TRect rect, QColor color = Qt::black,
            QSize size = {200, 60}) {
    // RGB32 pixels read back with full alpha, which is what qRgb produces, so they can be compared
    // directly.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // This context is filled in by hand, because the one from GetDC(nullptr) has no painter and
    // could only measure.
    TDeviceContext dc;
    dc.Painter = &painter;
    dc.Font = PixelFont("Arial", 30, true);
    dc.TextColor = color;
    DrawTextA(&dc, text.c_str(), -1, &rect, flags);
    return image;
}

// Starts from a null rectangle, and uniting that with a pixel gives just the pixel. The result is
// therefore the tightest box around everything not pure white, antialiased edges included, and it
// stays null when nothing was drawn.
QRect InkBounds(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(DrawTextDraw, PrefixesAlignmentAndClipping) {
    const TRect box{10, 5, 190, 55};
    // "&&" with prefixes shows what "&" shows without them.
    EXPECT_EQ(Draw("A&&B", 0, box), Draw("A&B", DT_NOPREFIX, box));
    // A marked character is underlined: the same glyphs, more ink below them.
    const QRect marked = InkBounds(Draw("&B", 0, box));
    const QRect plain = InkBounds(Draw("B", 0, box));
    EXPECT_EQ(marked.top(), plain.top());
    EXPECT_GT(marked.bottom(), plain.bottom());

    const QRect left = InkBounds(Draw("I", DT_LEFT, box));
    const QRect right = InkBounds(Draw("I", DT_RIGHT, box));
    const QRect centre = InkBounds(Draw("I", DT_CENTER, box));
    // The slack of 10 pixels leaves room for the blank margin a glyph has inside its cell.
    EXPECT_LT(left.left() - box.Left, 10);
    // Right is the first column outside the box, while QRect::right() is the last column inside,
    // hence the - 1.
    EXPECT_LT(box.Right - 1 - right.right(), 10);
    // The middle of the box is (10 + 190) / 2 = 100, and 3 pixels either way cover rounding and
    // uneven glyph margins.
    EXPECT_NEAR(centre.center().x(), (box.Left + box.Right) / 2, 3);

    // The text stays inside its rectangle.
    const QRect clipped = InkBounds(Draw("WWWWWWWWWW", 0, {20, 10, 60, 30}));
    // The edges 20, 10, 60, 30 are the same area as a QRect at 20, 10 of size 40 by 20.
    // QRect::contains answers false for a null rectangle, so this also fails if no text was drawn
    // at all.
    EXPECT_TRUE(QRect(20, 10, 40, 20).contains(clipped)) << clipped.x() << "," << clipped.y();

    // Measuring draws nothing.
    EXPECT_TRUE(InkBounds(Draw("Plate", DT_CALCRECT, box)).isNull());
}

TEST(DrawTextDraw, TextColourAndBackgroundMode) {
    const QImage red = Draw("H", 0, {0, 0, 200, 60}, QColor(255, 0, 0));
    // The middle of an H lies on its crossbar, where the pixel is fully covered and has the exact
    // text colour instead of an antialiased blend.
    EXPECT_TRUE(red.pixel(InkBounds(red).center()) == qRgb(255, 0, 0));

    // Draw sets no background fields, so this test builds its own image and context.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDeviceContext dc;
    dc.Painter = &painter;
    dc.Font = PixelFont("Arial", 20);
    dc.TransparentBackground = false;
    dc.BackgroundColor = QColor(0, 0, 255);
    TRect rect{0, 0, 60, 40};
    DrawTextA(&dc, "i", -1, &rect, 0);
    // Painting is ended before the pixels are read.
    painter.end();
    // An opaque background fills the text's cell, not only its glyphs.
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
}

TEST(DeviceContext, ScreenContextMeasuresOnlyAndOffsetRectMovesAllEdges) {
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Painter, nullptr);
    dc->Font = PixelFont("Arial", 16);
    TRect rect{0, 0, 100, 20};
    // With no painter there is nowhere to draw, and the call has to return quietly.
    DrawTextA(dc, "nothing to paint on", -1, &rect, 0); // must not crash
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);

    TRect r{1, 2, 11, 22};
    EXPECT_TRUE(OffsetRect(&r, 0, -3));
    EXPECT_EQ(r, (TRect{1, -1, 11, 19}));
    EXPECT_TRUE(OffsetRect(&r, 4, 5));
    EXPECT_EQ(r, (TRect{5, 4, 15, 24}));
}

// Each edge is moved and limited on its own, so a rectangle can shrink at the end of the range.
// Moving -5 to 10 by Max gives Max - 5 to Max, which is 5 wide instead of 15. Max moved by Min is
// exactly -1 and needs no limiting.
TEST(DeviceContext, EdgesMovedPastTheIntRangeStopAtItsEnds) {
    constexpr int Max = INT32_MAX;
    constexpr int Min = INT32_MIN;
    const struct {
        TRect From;
        int DX, DY;
        TRect To;
    } cases[] = {
        {{0, 0, 10, 20}, Max, Max, {Max, Max, Max, Max}},
        {{-5, -5, 10, 20}, Max, Max, {Max - 5, Max - 5, Max, Max}},
        {{0, 0, 10, 20}, Min, Min, {Min, Min, Min + 10, Min + 20}},
        {{-1, -2, 10, 20}, Min, Min, {Min, Min, Min + 10, Min + 20}},
        {{Max, Min, Max, Min}, Max, Min, {Max, Min, Max, Min}},
        {{Max, Min, Max, Min}, Min, Max, {-1, -1, -1, -1}},
        {{Min, Min, Max, Max}, 1, -1, {Min + 1, Min, Max, Max - 1}},
    };
    for (const auto& c : cases) {
        TRect r = c.From;
        EXPECT_TRUE(OffsetRect(&r, c.DX, c.DY));
        EXPECT_EQ(r, c.To) << c.From.Left << " " << c.From.Right << " by " << c.DX;
    }
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

TEST(DeviceContext, ExtremeRectanglesMeasureAndDrawWithinTheIntRange) {
    constexpr int Max = INT32_MAX;
    constexpr int Min = INT32_MIN;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDeviceContext dc;
    dc.Painter = &painter;
    dc.Font = PixelFont("Arial", 16);
    // These include empty and inverted rectangles, and some whose width does not fit in an int,
    // such as Min to Max.
    const TRect rects[] = {
        {Max, Max, Max, Max},  {Max - 3, 0, Max, 20}, {Min, Min, Max, Max},
        {Min, 0, Min + 5, 20}, {Max, Min, Min, Max},  {0, 0, Min, Min},
    };
    for (const TRect& from : rects) {
        TRect measured = from;
        DrawTextA(&dc, "Wide", -1, &measured, DT_CALCRECT);
        EXPECT_EQ(measured.Left, from.Left);
        EXPECT_EQ(measured.Top, from.Top);
        // An edge computed as Left plus the text's width must stop at Max. If it wrapped round,
        // Right would land far below Left.
        EXPECT_GE(measured.Right, from.Left);
        EXPECT_GE(measured.Bottom, from.Top);
        TRect drawn = from;
        for (UINT align : {DT_LEFT, DT_CENTER, DT_RIGHT})
            DrawTextA(&dc, "Wide", -1, &drawn, align | DT_WORDBREAK);
    }
    // A rectangle that reaches the image from far off still draws its text.
    TRect reaching{Min, 0, 40, 20};
    // The width from Min to 40 is larger than an int can hold, yet right alignment has to place
    // the W against column 40. That is why the count below looks only at columns 20 and up.
    DrawTextA(&dc, "W", -1, &reaching, DT_RIGHT);
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 20; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 0);
}

// Puts a recording opener in place of the desktop's for one test.
class ShellExecuteTest : public ::testing::Test {
protected:
    // The opener and the handler outlive a single test, so both are saved first. The handler is
    // set as well, so that ShellExecuteA reaches the recording opener whichever handler was in
    // place.
    void SetUp() override {
        FSavedOpener = UrlOpener;
        FSavedHandler = ShellExecuteHandler;
        ShellExecuteHandler = DesktopShellExecute;
        UrlOpener = [this](const QUrl& url) {
            Opened.push_back(url);
            return OpenerAnswer;
        };
    }
    // The recording opener captures this, so it has to be taken out before the fixture is
    // destroyed or a later call would use a dead object.
    void TearDown() override {
        UrlOpener = FSavedOpener;
        ShellExecuteHandler = FSavedHandler;
    }
    std::vector<QUrl> Opened;
    // Read at the time of each call, so a test can change the answer between two calls.
    bool OpenerAnswer = true;

private:
    std::function<bool(const QUrl&)> FSavedOpener;
    TShellExecute FSavedHandler;
};

TEST_F(ShellExecuteTest, AnAddressGoesToTheOpenerAndSuccessIsAbove32) {
    const char* address = "http://pubs.usgs.gov/publications/text/historical.html";
    // A null verb must act like "open", and both calls are expected to reach the opener.
    EXPECT_EQ(ShellExecuteA(nullptr, nullptr, address, nullptr, nullptr, SW_SHOW), 42);
    EXPECT_EQ(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW), 42);
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[0], QUrl(QString::fromLatin1(address)));

    // When the opener refuses, the result must fall into the failure range of 32 and below.
    OpenerAnswer = false;
    EXPECT_LE(ShellExecuteA(nullptr, nullptr, address, nullptr, nullptr, SW_SHOW), 32);
}

TEST_F(ShellExecuteTest, NothingToOpenOrAnUnknownActionFailsWithoutOpening) {
    EXPECT_LE(ShellExecuteA(nullptr, nullptr, "", nullptr, nullptr, SW_SHOW), 32);
    EXPECT_LE(ShellExecuteA(nullptr, nullptr, nullptr, nullptr, nullptr, SW_SHOW), 32);
    EXPECT_LE(ShellExecuteA(nullptr, "print", "http://example.org/", nullptr, nullptr, SW_SHOW),
              32);
    // The failures have to be decided before the opener is called, so nothing may have been
    // recorded.
    EXPECT_TRUE(Opened.empty());
}

TEST_F(ShellExecuteTest, TextWithoutASchemeIsAFile) {
    EXPECT_EQ(ShellExecuteA(nullptr, nullptr, "maps/present.bmp", nullptr, nullptr, SW_SHOW), 42);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_TRUE(Opened[0].isLocalFile());
    // The relative path must come through unchanged, not resolved against the current directory.
    EXPECT_EQ(Opened[0].toLocalFile(), QStringLiteral("maps/present.bmp"));
}

} // namespace
