/*
 * Runs tables of cases through the projection from degrees to map pixels and through the stepwise
 * moving of the zero point. A calibration is written as zero point x and y, then pixels per degree
 * across and down. The projection cases fix the rounding and the result for values no pixel can
 * hold; the nudge cases fix direction, step and the stop at the int32 limits.
 */
#include "geometry/Projection.h"

#include <gtest/gtest.h>

#include <limits>

#include "geometry/ZeroPoint.h"

namespace maputil {
namespace {

// Expected for a coordinate that is NaN or too large for an int32. The nudge cases use the same
// number simply as the lowest int32.
constexpr std::int32_t kNoPixel = std::numeric_limits<std::int32_t>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct ProjectionCase {
    MapCalibration calibration;
    float longitude, latitude;
    PixelPoint expected;
};

TEST(Projection, MapsDegreesToPixelsTruncatingTowardZero) {
    const MapCalibration world{317, 146, 1.7639f, 1.6222f};
    // x is the zero point plus longitude times ratio, y the zero point minus latitude times ratio,
    // as rows count downward: 146 - 41.8901 * 1.6222 = 78.045, so 78. Truncation takes -0.5 to 0,
    // where a floor would give -1. In the last case 2147483647.9 still fits once truncated, but a
    // sum made in float would round up to 2147483648 and be lost.
    const ProjectionCase cases[] = {
        {world, 0.0f, 0.0f, {317, 146}},
        {world, 12.5054f, 41.8901f, {339, 78}},  // Rome: 339.058..., 78.045...
        {world, -180.0f, -90.0f, {0, 291}},      // 0.498, 291.998
        {{0, 0, 1.0f, 1.0f}, -0.5f, 0.5f, {0, 0}},
        {{0, 0, 1.0f, 1.0f}, -1.5f, 1.5f, {-1, -1}},
        {{0, 0, 1.0f, 1.0f}, -3.7f, -3.7f, {-3, 3}},
        {{0, 0, 1e30f, 1.0f}, 1.0f, 0.0f, {kNoPixel, 0}},
        {{0, 0, kNaN, 1.0f}, 1.0f, 0.0f, {kNoPixel, 0}},
        {{0, 0, 1.0f, 1.0f}, kInf, kNaN, {kNoPixel, kNoPixel}},
        {{2147483647, -2147483647 - 1, 1.0f, 1.0f}, 0.9f, 0.9f, {2147483647, -2147483647 - 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProjectPoint(c.calibration, c.longitude, c.latitude), c.expected)
            << c.longitude << ", " << c.latitude;
    }
}

TEST(ZeroPoint, StepFollowsTheModifierKeys) {
    EXPECT_EQ(NudgeStep({}), 1);
    EXPECT_EQ(NudgeStep({.shift = true}), 10);
    EXPECT_EQ(NudgeStep({.control = true}), 100);
    // Shift wins when both keys are held; the steps do not multiply.
    EXPECT_EQ(NudgeStep({.shift = true, .control = true}), 10);
}

TEST(ZeroPoint, NudgesMoveOnlyTheZeroPointAndStopAtTheLimits) {
    struct Case {
        NudgeDirection direction;
        std::int32_t step;
        MapCalibration start, expected;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Up lowers y, and a zero point may lie off the map: 5 - 100 gives -95. Near a limit the move
    // is cut short rather than wrapping, so kMax - 5 plus 100 ends at kMax.
    const Case cases[] = {
        {NudgeDirection::Left, 1, {317, 146, 1.5f, 2.5f}, {316, 146, 1.5f, 2.5f}},
        {NudgeDirection::Right, 10, {317, 146, 1.5f, 2.5f}, {327, 146, 1.5f, 2.5f}},
        {NudgeDirection::Up, 10, {317, 146, 1.5f, 2.5f}, {317, 136, 1.5f, 2.5f}},
        {NudgeDirection::Down, 100, {317, 146, 1.5f, 2.5f}, {317, 246, 1.5f, 2.5f}},
        {NudgeDirection::Up, 100, {0, 5, 0, 0}, {0, -95, 0, 0}},
        {NudgeDirection::Right, 100, {kMax - 5, 0, 0, 0}, {kMax, 0, 0, 0}},
        {NudgeDirection::Up, 100, {0, kNoPixel + 5, 0, 0}, {0, kNoPixel, 0, 0}},
    };
    for (const auto& c : cases) {
        MapCalibration calibration = c.start;
        NudgeZeroPoint(calibration, c.direction, c.step);
        EXPECT_EQ(calibration, c.expected) << static_cast<int>(c.direction) << " by " << c.step;
    }
}

}  // namespace
}  // namespace maputil
