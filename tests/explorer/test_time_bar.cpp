// The geological time bar: where a click lands, its keys and its marker.
#include "explorer/TimeBar.h"
#include "map/GeologicTime.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace explorer;
using namespace map;

namespace {

struct Bar : ::testing::Test {
    TimeBar bar;
    void SetUp() override {
        bar.resize(832, bar.sizeHint().height());
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    // A row of pixels through the periods' cells, above the events' marks.
    int periodY() const { return bar.cells().constLast().rect.center().y(); }
    double clickAt(int x) {
        QSignalSpy requested(&bar, &TimeBar::ageRequested);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(x, bar.height() / 2));
        EXPECT_EQ(requested.count(), 1);
        return requested.isEmpty() ? -1 : requested.at(0).at(0).toDouble();
    }
};

} // namespace

TEST_F(Bar, AClickAsksForTheAgeUnderThePointerOlderToTheLeft) {
    const int left = bar.xOf(oldestAge);
    const int right = bar.xOf(0);
    EXPECT_LT(left, right);
    EXPECT_EQ(clickAt(left), 410);
    EXPECT_EQ(clickAt(right), 0);
    EXPECT_EQ(clickAt((left + right) / 2), 205);
    // Beyond the ends the bar asks for the end.
    EXPECT_EQ(clickAt(0), 410);
    EXPECT_EQ(clickAt(bar.width() - 1), 0);
    // Each period's cell maps back into that period.
    for (const TimeSpan& p : periods()) {
        if (spanEnd(periods(), p) >= oldestAge)
            continue; // before the bar's span
        const double start = std::min(p.start, oldestAge);
        const double middle = (start + spanEnd(periods(), p)) / 2;
        const double age = clickAt(bar.xOf(middle));
        EXPECT_STREQ(spanAt(periods(), age).name, p.name) << middle;
        EXPECT_NEAR(age, middle, 1.0);
    }
}

TEST_F(Bar, TakesTheSpanOfADeeperModel) {
    bar.setSpan(1000);
    EXPECT_EQ(bar.span(), 1000);
    EXPECT_EQ(clickAt(bar.xOf(1000)), 1000);
    EXPECT_EQ(clickAt(0), 1000);
    EXPECT_EQ(clickAt(bar.xOf(0)), 0);
    for (const TimeSpan& p : periods()) {
        const double middle = (p.start + spanEnd(periods(), p)) / 2;
        EXPECT_STREQ(spanAt(periods(), clickAt(bar.xOf(middle))).name, p.name) << middle;
    }
    // The Tonian is drawn at the left end, and the Devonian where its ages fall.
    const QImage image = bar.grab().toImage();
    const int y = periodY();
    EXPECT_EQ(QColor(image.pixel(bar.xOf(990), y)), QColor(periods().front().colour));
    EXPECT_EQ(QColor(image.pixel(bar.xOf(408), y)), QColor(spanAt(periods(), 408).colour));
    bar.setSpan(750);
    EXPECT_EQ(clickAt(0), 750);
    EXPECT_EQ(clickAt(bar.xOf(740)), 740);
}

TEST_F(Bar, AClickWithAnotherButtonAsksForNothing) {
    QSignalSpy requested(&bar, &TimeBar::ageRequested);
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(100, bar.height() / 2));
    EXPECT_EQ(requested.count(), 0);
}

TEST(TimeBarStops, LeftAndRightGoAPeriodAtATimeLandingInsideIt) {
    struct Case {
        double from, older, younger;
    };
    // A period's start is taken to the whole million years inside it: the ages shown are whole,
    // and 299 Ma would be said as the Carboniferous.
    const Case cases[] = {
        {0, 2, 0},                          // Quaternary: back to its start; the present is the end
        {2, 23, 0},                         // at the Quaternary's start: on to the Neogene's
        {2.58, 23, 0},                      // at its exact boundary too
        {180, 201, 145},                    // inside the Jurassic
        {201, 251, 145},                    // at the Jurassic's start
        {201.4, 251, 145}, {145, 201, 66},  // at the Cretaceous's start
        {260, 298, 251},                    // the Permian, from 298.9
        {298, 358, 251},   {330, 358, 298}, // the Carboniferous, from 358.9
        {400, 410, 358},                    // the Devonian, shown from 410
        {410, 410, 358},                    // nothing older
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeBar::olderStop(c.from), c.older) << c.from;
        EXPECT_EQ(TimeBar::youngerStop(c.from), c.younger) << c.from;
    }
    // Over a deeper model's span, back to its oldest age and no further.
    const Case deep[] = {
        {410, 419, 358}, // the Devonian, whole
        {700, 720, 635}, // inside the Cryogenian
        {720, 750, 635}, // at its start: the Tonian, shown from 750
        {745, 750, 720}, // inside the Tonian
        {750, 750, 720}, // nothing older
    };
    for (const Case& c : deep) {
        EXPECT_EQ(TimeBar::olderStop(c.from, 750), c.older) << c.from;
        EXPECT_EQ(TimeBar::youngerStop(c.from), c.younger) << c.from;
    }
    // Every stop lies in the period the caption then names: the one begun there.
    for (double span : {410.0, 750.0, 1000.0}) {
        for (double age = 0; age <= span; age += 1) {
            const double older = TimeBar::olderStop(age, span);
            const double younger = TimeBar::youngerStop(age);
            for (double stop : {older, younger}) {
                EXPECT_EQ(stop, std::floor(stop)) << age;
                if (stop == 0 || stop == std::floor(span))
                    continue;
                const TimeSpan& named = spanAt(periods(), stop);
                // The stop is the first whole age of its period.
                EXPECT_LE(stop, named.start) << age;
                EXPECT_GT(stop + 1, named.start) << age << " lands at " << stop;
            }
        }
    }
}

TEST_F(Bar, TakesTheFocusAndStepsByPeriodWithCtrlAndTheArrows) {
    EXPECT_EQ(bar.focusPolicy(), Qt::StrongFocus);
    bar.setAge(180);
    QSignalSpy requested(&bar, &TimeBar::ageRequested);
    QTest::keyClick(&bar, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&bar, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(0).at(0).toDouble(), 201);
    EXPECT_EQ(requested.at(1).at(0).toDouble(), 145);
    // The plain arrows are the window's: the bar asks for nothing.
    QTest::keyClick(&bar, Qt::Key_Left);
    QTest::keyClick(&bar, Qt::Key_Right);
    EXPECT_EQ(requested.count(), 2);
}

TEST_F(Bar, ShowsWhenItHasTheFocus) {
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    bar.clearFocus();
    const QImage without = bar.grab().toImage();
    bar.setFocus();
    ASSERT_TRUE(bar.hasFocus());
    const QImage with = bar.grab().toImage();
    EXPECT_NE(with, without);
}

TEST_F(Bar, TheYoungestPeriodsSymbolIsShownWhole) {
    // The Quaternary is 2.58 million years of 410: a few pixels, less than its "Q".
    bar.setAge(300);
    const QImage image = bar.grab().toImage();
    const int y = periodY();
    const QColor quaternary(249, 249, 127);
    const int qWidth = bar.fontMetrics().horizontalAdvance(QLatin1Char('Q'));
    ASSERT_GT(qWidth, bar.xOf(0) - bar.xOf(2.58));
    // Its tag ends at the bar's end and holds the letter with room either side, where the
    // Neogene would be without it.
    EXPECT_EQ(image.pixelColor(bar.xOf(0) - qWidth - 2, y), quaternary);
    EXPECT_NE(image.pixelColor(bar.xOf(0) - qWidth / 2 - 2, y), QColor(255, 230, 25));
}

// At the present day the marker stands at the bar's right end: the Quaternary's letter keeps
// clear of it, and the Neogene, a few pixels wide over a deep model, gets its letter on a tag
// of its own beside the Quaternary's.
TEST_F(Bar, TheYoungestLettersKeepClearOfTheMarkerAndEachOther) {
    for (const double span : {410.0, 750.0, 1000.0}) {
        for (const int width : {640, 832, 1200}) {
            SCOPED_TRACE(testing::Message() << span << " Ma, " << width << " px");
            bar.setSpan(span);
            bar.resize(width, bar.sizeHint().height());
            bar.setAge(0);
            const QFontMetrics metrics = bar.fontMetrics();
            QHash<QString, QRect> texts;
            for (const TimeBar::Cell& cell : bar.cells()) {
                if (cell.label.isEmpty())
                    continue;
                const QRect room = cell.rect.adjusted(0, 0, -cell.clear, 0);
                const int advance = metrics.horizontalAdvance(cell.label);
                texts.insert(
                    QString::fromLatin1(cell.span->name),
                    QRect(room.center().x() - advance / 2, room.top(), advance, room.height()));
            }
            ASSERT_TRUE(texts.contains("Quaternary"));
            ASSERT_TRUE(texts.contains("Neogene"));
            // The marker's line with its light edge: two pixels either side of the present.
            const int marker = bar.xOf(0) - 2;
            EXPECT_LT(texts["Quaternary"].right(), marker);
            EXPECT_LT(texts["Neogene"].right(), texts["Quaternary"].left());
        }
    }
}

TEST_F(Bar, DrawsThePeriodColoursAndTheMarker) {
    // Ages away from the names written in the cells.
    bar.setAge(245);
    const QImage image = bar.grab().toImage();
    const int y = periodY();
    EXPECT_EQ(image.pixelColor(bar.xOf(295), y), QColor(240, 64, 40));   // Permian
    EXPECT_EQ(image.pixelColor(bar.xOf(140), y), QColor(127, 198, 78));  // Cretaceous
    EXPECT_EQ(image.pixelColor(bar.xOf(240), 8), QColor(103, 197, 202)); // Mesozoic
    // The marker, in the window text colour, moves with the age.
    const QColor ink = bar.palette().color(QPalette::WindowText);
    EXPECT_EQ(image.pixelColor(bar.xOf(245), y), ink);
    bar.setAge(140);
    const QImage moved = bar.grab().toImage();
    EXPECT_EQ(moved.pixelColor(bar.xOf(140), y), ink);
    EXPECT_EQ(moved.pixelColor(bar.xOf(245), y), QColor(129, 43, 146)); // Triassic again
}

// Over a model reaching 1000 Ma the bar shows the eons above the eras, and at every width each
// name stays inside its own cell: the full name where it fits, else the chart's symbol, else
// nothing, so that no two names ever overlap.
TEST(TimeBarNames, FitTheirCellsAtEveryWidthOverAThousandMillionYears) {
    TimeBar bar;
    const int shallowHeight = bar.sizeHint().height();
    bar.setSpan(1000);
    EXPECT_GT(bar.sizeHint().height(), shallowHeight) << "a row for the eons";
    const QFontMetrics metrics = bar.fontMetrics();
    bool abbreviated = false, dropped = false;
    for (const int width : {120, 200, 320, 480, 640, 900, 1400, 2400}) {
        SCOPED_TRACE(width);
        bar.resize(width, bar.sizeHint().height());
        const QList<TimeBar::Cell> cells = bar.cells();
        QStringList full;
        QList<QRect> texts;
        QStringList lettered;
        for (const TimeBar::Cell& cell : cells) {
            const QString name = QString::fromLatin1(cell.span->name);
            const QString symbol = QString::fromLatin1(cell.span->symbol);
            EXPECT_TRUE(cell.label.isEmpty() || cell.label == name || cell.label == symbol);
            abbreviated |= cell.label == symbol;
            dropped |= cell.label.isEmpty();
            if (cell.label == name)
                full << name;
            if (cell.label.isEmpty())
                continue;
            const int advance = metrics.horizontalAdvance(cell.label);
            EXPECT_LE(advance, cell.rect.width() - 2) << cell.label.toStdString();
            const QRect room = cell.rect.adjusted(0, 0, -cell.clear, 0);
            EXPECT_LE(advance, room.width() - 2) << cell.label.toStdString();
            const QRect text(room.center().x() - advance / 2, room.top(), advance, room.height());
            for (qsizetype i = 0; i < texts.size(); ++i)
                EXPECT_FALSE(text.intersects(texts[i]))
                    << cell.label.toStdString() << " over " << lettered[i].toStdString();
            texts << text;
            lettered << cell.label;
        }
        if (width >= 1400) {
            for (const char* name : {"Proterozoic", "Phanerozoic", "Neoproterozoic", "Tonian",
                                     "Cryogenian", "Ediacaran", "Cambrian", "Devonian"})
                EXPECT_TRUE(full.contains(name)) << name;
        }
    }
    EXPECT_TRUE(abbreviated);
    EXPECT_TRUE(dropped);

    // A model of the Phanerozoic alone has no eon row.
    bar.setSpan(410);
    EXPECT_EQ(bar.sizeHint().height(), shallowHeight);
    for (const TimeBar::Cell& cell : bar.cells())
        EXPECT_STRNE(cell.span->name, "Proterozoic");
}
