/*
 * Tests the controller's coastline commands: showing the coast over the map and taking over the
 * result of a fit. A fit has two halves, StartCoastlineFit, which hands out a start, and
 * ApplyCoastlineFit, which takes that start back together with a result. The tests fill in the
 * result by hand, so no picture is searched and the numbers are known beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controller/ToolController.h"
#include "geometry/ColourPalette.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

using testing::ToolControllerTest;

class CoastlineCommands : public ToolControllerTest {
  protected:
    void SetUp() override {
        // The maps are added before the tool opens, and the tool then stands on World. Europe is
        // there for the test that changes maps between the start and the end of a fit.
        AddMap("World", 317, 146);
        AddMap("Europe", 100, 200);
        OpenTool();
        controller.SetRoutesShown(false);
    }
};

TEST_F(CoastlineCommands, TheCoastFollowsTheCalibrationInAColourOfItsOwnAndCostsNothingOff) {
    EXPECT_TRUE(Now().coastline.empty());
    controller.SetCoastlinesShown(true);
    const Scene shown = Now();
    ASSERT_GT(shown.coastline.size(), 100u);
    EXPECT_NE(shown.coastlineColour, shown.colour);
    EXPECT_EQ(shown.coastlineColour, ContrastingColour(shown.colour));
    controller.Nudge(NudgeDirection::Right, {});
    const Scene nudged = Now();
    // Every pixel away from the edges moves with the nudge.
    int checked = 0;
    // Samples one point in 37, because each one costs a linear search through the nudged coast.
    for (std::size_t i = 0; i < shown.coastline.size(); i += 37) {
        const PixelPoint pixel = shown.coastline[i];
        // Close to the left and right edges a shift by one pixel can push a point out of the
        // picture, so those points are no evidence.
        if (pixel.x < 5 || pixel.x > 625) {
            continue;
        }
        const PixelPoint moved{pixel.x + 1, pixel.y};
        // Searches by value and not at the same index, since points entering or leaving at the
        // edges can shift the positions in the list.
        EXPECT_NE(std::find(nudged.coastline.begin(), nudged.coastline.end(), moved),
                  nudged.coastline.end())
            << i;
        ++checked;
    }
    // Guards against a loop that skipped nearly everything; over 100 checks need more than 3700
    // points.
    EXPECT_GT(checked, 100);
    controller.SetCoastlinesShown(false);
    EXPECT_TRUE(Now().coastline.empty());
}

TEST_F(CoastlineCommands, AFitIsOneStepAndTheLabelSaysHowWellItMatched) {
    const auto start = controller.StartCoastlineFit();
    ASSERT_TRUE(start);
    CoastlineFitResult fit;
    fit.calibration = MapCalibration{320, 150, 1.75f, 1.6f};
    // The mean distance comes first, then the share of the coast: the label rounds 0.314 to 0.31
    // px and 0.867 to 87 %.
    fit.quality = {0.314, 0.867};
    controller.ApplyCoastlineFit(*start, fit);
    EXPECT_EQ(controller.Calibration(), *fit.calibration);
    EXPECT_TRUE(Now().writeEnabled);
    EXPECT_NE(
        Now().label.text.English().find("0.31 px from the edges, 87 % of the coast found one"),
        std::string::npos)
        << Now().label.text;
    controller.Nudge(NudgeDirection::Up, {});
    EXPECT_EQ(Now().label.text.English().find("coast fit"), std::string::npos)
        << "until the next change";
    // The first Undo takes back the nudge and the second the whole fit, zero point and ratios
    // together.
    controller.Undo();
    controller.Undo();
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
    EXPECT_FALSE(Now().canUndo);
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(CoastlineCommands, ARefusalWarnsAndAFitOfAnotherMapIsDropped) {
    const auto start = controller.StartCoastlineFit();
    ASSERT_TRUE(start);
    CoastlineFitResult refused;
    refused.refusal = CoastlineFitRefusal::NoEdges;
    controller.ApplyCoastlineFit(*start, refused);
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0].caption, "Fit the calibration to the coastlines");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
    // A refusal must leave no empty step behind that Undo would offer.
    EXPECT_FALSE(Now().canUndo);

    CoastlineFitResult fit;
    // These values belong to neither map, so a fit applied to Europe by mistake would show at
    // once.
    fit.calibration = MapCalibration{1, 2, 3.0f, 4.0f};
    controller.ChooseMap("Europe");
    // The start still belongs to World, so the result is dropped without a warning; the count
    // stays at the one from the refusal.
    controller.ApplyCoastlineFit(*start, fit);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(100, 200));
    EXPECT_EQ(view.warnings.size(), 1u);
}

}  // namespace
}  // namespace maputil
