/*
 * Drives the controller as a user would, choosing colours, typing points, nudging and hovering,
 * and checks the scene it then offers for drawing. The fixture supplies the controller, the maps
 * and a view that records warnings. Maps are added before the tool is opened, and Now() is asked
 * again after each step, since a scene taken earlier is a copy in time.
 */
#include <gtest/gtest.h>

#include "controller/ToolController.h"
#include "geometry/SampleRoutes.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

using testing::CalibrationText;
using testing::FakeImage;
using testing::ShownWarning;
using testing::ToolControllerTest;

TEST_F(ToolControllerTest, ColoursLeaveWriteAloneAndSurviveARefresh) {
    AddMap("World", 317, 146);
    OpenTool();
    // The nudge leaves a change not yet written, so the check on writeEnabled below shows that
    // choosing a colour does not clear it.
    controller.Nudge(NudgeDirection::Up, {});
    controller.ChooseColour("Gray");
    EXPECT_EQ(Now().colour, (Rgb{128, 128, 128}));
    EXPECT_EQ(Now().colourName, "Gray");
    EXPECT_TRUE(Now().writeEnabled);

    // A name the controller does not know falls back to Red instead of keeping the Gray chosen
    // before.
    controller.ChooseColour("Grey");
    EXPECT_EQ(Now().colourName, "Red");

    controller.ChooseColour("Black");
    controller.Write();
    controller.Refresh();
    EXPECT_EQ(Now().colourName, "Black");
    EXPECT_EQ(Now().colour, (Rgb{0, 0, 0}));
}

TEST_F(ToolControllerTest, TypedPointsAreDrawnLiveWithTheirReadouts) {
    AddMap("World", 317, 146);
    OpenTool();
    // With the routes hidden, the marks hold just what the typed points add, so they can be
    // compared with a single cross.
    controller.SetRoutesShown(false);
    controller.SetPointText(0, "12.5054", "41.8901");
    // Only the longitude is out of range, so the problem is reported on that field alone, and the
    // point adds nothing to the marks.
    controller.SetPointText(1, "500", "0");
    Scene scene = Now();
    EXPECT_EQ(scene.points[0].readoutX, "339");
    EXPECT_EQ(scene.points[0].readoutY, "78");
    EXPECT_EQ(scene.points[1].readoutX, "");
    EXPECT_EQ(scene.points[1].longitudeProblem, OutOfRangeText);
    EXPECT_EQ(scene.points[1].latitudeProblem, "");
    OverlayMarks cross;
    AddCross(cross, {339, 78});
    EXPECT_EQ(scene.marks, cross);

    // Shift makes the step 10: the zero point goes from 146 to 136, and the readout follows from
    // 78 to 68 without the point being typed again.
    controller.Nudge(NudgeDirection::Up, {.shift = true});
    EXPECT_EQ(Now().points[0].readoutY, "68");
    controller.SetPointText(0, "", "41.8901");  // cleared: the cross goes at once
    EXPECT_TRUE(Now().marks.lines.empty());
    EXPECT_EQ(Now().points[0].readoutX, "");

    controller.SetRoutesShown(true);
    // The first point is cleared and the second out of range, so every mark left is a route's: one
    // line and two boxes each.
    EXPECT_EQ(Now().marks.lines.size(), SampleRoutes.size());
    EXPECT_EQ(Now().marks.boxes.size(), 2 * SampleRoutes.size());
    EXPECT_TRUE(view.warnings.empty());  // typing alone never warns
}

TEST_F(ToolControllerTest, AnOutOfRangePointWarnsOnceForItsText) {
    AddMap("World", 317, 146);
    OpenTool();
    const ShownWarning second{"error longitude2 or latitude2 point", std::string(OutOfRangeText)};
    controller.SetPointText(1, "200", "0");
    // Typing only marks the field; confirming is what warns. The fault is in the longitude, yet
    // confirming from the latitude field reports it, as the pair is judged together.
    controller.ConfirmPointText(1, CoordinateField::Latitude);
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{second});

    controller.ConfirmPointText(1, CoordinateField::Latitude);  // leaving the field after Enter
    controller.Nudge(NudgeDirection::Up, {});
    controller.ChooseColour("Blue");
    controller.Write();
    EXPECT_EQ(view.warnings.size(), 1u);

    // Still out of range, but a different text, so it earns a warning of its own.
    controller.SetPointText(1, "2000", "0");
    controller.ConfirmPointText(1, CoordinateField::Latitude);
    EXPECT_EQ(view.warnings.size(), 2u);

    controller.SetPointText(0, "12", "45");  // in range: nothing to say
    controller.ConfirmPointText(0, CoordinateField::Longitude);
    EXPECT_EQ(view.warnings.size(), 2u);
}

TEST_F(ToolControllerTest, TheLabelShowsDegreesUnderTheMouseOrTheZeroPoint) {
    AddMap("World", 317, 146);
    AddMap("Flat", 10, 20, FakeImage());
    // Replaces the calibration with one whose horizontal ratio is 0, from which no longitude can
    // be worked out.
    folder.Write("Flat.cfg", CalibrationText(10, 20, "0", "2"));
    OpenTool();
    EXPECT_EQ(Now().label.text, "zero 317, 146   ratio 1.7639 \u00d7 1.6222");

    controller.HoverAt(PixelPoint{339, 78});
    // Degrees are taken at the middle of the pixel: (339 + 0.5 - 317) / 1.7639 = 12.7558 and (146
    // - 78.5) / 1.6222 = 41.6102.
    EXPECT_EQ(Now().label.text, "lon 12.7558   lat 41.6102   pixel 339, 78");
    EXPECT_EQ(Now().label.corner, MapCorner::BottomLeft);
    // Near the bottom left the label would lie under the mouse, so it moves to the opposite
    // corner.
    controller.HoverAt(PixelPoint{10, 280});
    EXPECT_EQ(Now().label.corner, MapCorner::TopRight);

    controller.ChooseMap("Flat");
    controller.HoverAt(PixelPoint{10, 20});
    // Dividing by the zero ratio is avoided and a dash stands for the longitude; the latitude is
    // still given, (20 - 20.5) / 2 = -0.25.
    EXPECT_EQ(Now().label.text, "lon \u2013   lat -0.2500   pixel 10, 20");
    controller.HoverAt(std::nullopt);
    EXPECT_EQ(Now().label.text, "zero 10, 20   ratio 0.0000 \u00d7 2.0000");
}

// Each way a point stops being drawn empties its readouts, and only its own.
TEST_F(ToolControllerTest, APointNoLongerDrawnHasEmptyReadouts) {
    AddMap("World", 317, 146);
    OpenTool();
    const struct {
        const char* what;
        const char* longitude;
        const char* latitude;
    } cases[] = {
        {"longitude emptied", "", "41.8901"},         {"latitude emptied", "12.5054", ""},
        {"longitude out of range", "200", "41.8901"}, {"latitude out of range", "12.5054", "91"},
        {"unreadable", "12.5x", "41.8901"},           {"a latitude as longitude", "41N", "41.8901"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both points are made valid again in each round, so that a case starts from a drawn point
        // and not from what the case before left empty.
        controller.SetPointText(0, "12.5054", "41.8901");
        controller.SetPointText(1, "-0.1264", "51.5086");
        ASSERT_EQ(Now().points[0].readoutX, "339");
        controller.SetPointText(0, c.longitude, c.latitude);
        EXPECT_EQ(Now().points[0].readoutX, "");
        EXPECT_EQ(Now().points[0].readoutY, "");
        // The other point keeps its readout: 317 - 0.1264 * 1.7639 = 316.777, truncated to 316.
        EXPECT_EQ(Now().points[1].readoutX, "316");
    }
}

}  // namespace
}  // namespace maputil
