#include "controller/OverlayMarks.h"

#include <gtest/gtest.h>

#include <limits>

#include "controller/ReferencePoint.h"

namespace maputil {
namespace {

TEST(OverlayMarks, CrossIsTwoFortyPixelArmsOnThePoint) {
    OverlayMarks marks;
    AddCross(marks, {339, 78});
    EXPECT_EQ(marks.lines, (std::vector<MarkLine>{{{339, 58}, {339, 98}}, {{319, 78}, {359, 78}}}));
    EXPECT_TRUE(marks.boxes.empty());
}

TEST(OverlayMarks, RouteIsALineWithABoxOnEachEnd) {
    OverlayMarks marks;
    AddRoute(marks, {10, 20}, {30, -40});
    EXPECT_EQ(marks.lines, (std::vector<MarkLine>{{{10, 20}, {30, -40}}}));
    EXPECT_EQ(marks.boxes, (std::vector<MarkBox>{{9, 18, 12, 22}, {29, -42, 32, -38}}));
}

TEST(OverlayMarks, MarksAroundAPointWithoutPixelDoNotOverflow) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    OverlayMarks marks;
    AddCross(marks, {kMin, -1});
    AddRoute(marks, {kMin, 1}, {kMin, 2});
    EXPECT_EQ(marks.lines[1], (MarkLine{{kMin, -1}, {kMin + 20, -1}}));
    EXPECT_EQ(marks.boxes[0], (MarkBox{kMin, -1, kMin + 2, 3}));
}

struct PointCase {
    const char* longitude;
    const char* latitude;
    PointState state;
    bool longitudeOut;
    bool latitudeOut;
};

TEST(ReferencePoint, ReadsTheFirstEightCharactersAndChecksTheBounds) {
    const PointCase cases[] = {
        {"", "", PointState::Empty, false, false},
        {"12", "", PointState::Empty, false, false},
        {"", "12", PointState::Empty, false, false},
        {"180.0", "-90.0", PointState::Valid, false, false},  // bounds included
        {"-180", "90", PointState::Valid, false, false},
        {"180.01", "0", PointState::OutOfRange, true, false},
        {"0", "-90.5", PointState::OutOfRange, false, true},
        {"1e9", "1e9", PointState::OutOfRange, true, true},
        {"51'30", "abc", PointState::Valid, false, false},    // 51 and 0
        {"-109.9128", "0", PointState::Valid, false, false},  // read as -109.912
        {"12345678901", "0", PointState::OutOfRange, true, false},
    };
    for (const PointCase& c : cases) {
        const PointReading reading = ReadReferencePoint(c.longitude, c.latitude);
        EXPECT_EQ(reading.state, c.state) << c.longitude << " " << c.latitude;
        EXPECT_EQ(reading.longitudeOutOfRange, c.longitudeOut) << c.longitude;
        EXPECT_EQ(reading.latitudeOutOfRange, c.latitudeOut) << c.latitude;
    }
    EXPECT_EQ(ReadReferencePoint("-109.9128", "0").at.longitude, -109.912f);
    EXPECT_EQ(ReadReferencePoint("51'30", "x").at, (GeoPoint{51.0f, 0.0f}));
}

TEST(ReferencePoint, CaptionsNameThePointByItsNumber) {
    EXPECT_EQ(OutOfRangeCaption(0), "error longitude1 or latitude1 point");
    EXPECT_EQ(OutOfRangeCaption(1), "error longitude2 or latitude2 point");
}

}  // namespace
}  // namespace maputil
