/*
 * Checks at the controller, with no window, what keyboard and screen reader users depend on. Each
 * test starts from one open map with two typed points, moves or places pins, and reads the outcome
 * from the scene that Now() gives. The last pin placed is shared state: it decides which pin
 * MoveLastPin moves, so the order of the pinning calls matters.
 */
#include <gtest/gtest.h>

#include "controller/ToolController.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

using testing::ToolControllerTest;

// What the keyboard and a screen reader get of the map: pins put and moved without a mouse, the
// map in words, and a Write confirmed.
class KeyboardPin : public ToolControllerTest {
  protected:
    void SetUp() override {
        AddMap("World", 317, 146);
        OpenTool();
        controller.SetRoutesShown(false);
        controller.SetPointText(0, "12.5054", "41.8901");   // Rome, at (339, 78)
        controller.SetPointText(1, "-73.9621", "40.7702");  // New York, at (186, 79)
    }
};

// Each case starts from the cross at (186, 79). A press moves one pixel, or 10 with Shift, and the
// pin is held within columns 0 to 634 and rows 0 to 291: 60 presses right with Shift would reach
// 786 and stop at 634.
TEST_F(KeyboardPin, AltArrowsMoveTheLastPinPlacedAndStopAtTheImagesEdge) {
    const struct {
        NudgeDirection direction;
        bool shift;
        int presses;
        PixelPoint pin;
    } cases[] = {
        {NudgeDirection::Left, false, 1, {185, 79}},  {NudgeDirection::Right, false, 2, {188, 79}},
        {NudgeDirection::Up, true, 1, {186, 69}},     {NudgeDirection::Down, true, 3, {186, 109}},
        {NudgeDirection::Left, true, 30, {0, 79}},    {NudgeDirection::Down, true, 30, {186, 291}},
        {NudgeDirection::Right, true, 60, {634, 79}}, {NudgeDirection::Up, false, 100, {186, 0}},
    };
    for (const auto& c : cases) {
        // Pinning both again undoes the moves of the case before.
        controller.PinPointAtCross(0);
        controller.PinPointAtCross(1);  // the last placed: the one the keys move
        ASSERT_EQ(Now().points[1].pin, (PixelPoint{186, 79}));
        for (int i = 0; i < c.presses; ++i) {
            controller.MoveLastPin(c.direction, {c.shift, false});
        }
        EXPECT_EQ(Now().points[1].pin, c.pin) << c.pin.x << "," << c.pin.y;
        EXPECT_EQ(Now().points[0].pin, (PixelPoint{339, 78}));
    }
    // Placing pin 1 again makes it the last placed, so the keys now move it and leave pin 2 alone.
    controller.PinPointAtCross(0);
    controller.MoveLastPin(NudgeDirection::Up, {});
    EXPECT_EQ(Now().points[0].pin, (PixelPoint{339, 77}));
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));  // a pin is no change to write
    EXPECT_FALSE(Now().writeEnabled);
}

// A loupe's source begins 15 pixels left of its centre. A move by key centres it on the pin, 186 +
// 10 = 196, while the other loupe stays on its cross.
TEST_F(KeyboardPin, APinMovedByTheKeysIsWhatItsLoupeShows) {
    controller.SetLoupesShown(true);
    controller.PinPointAtCross(1);
    EXPECT_EQ(Now().loupes.at(1).source.left, 186 - 15);
    controller.MoveLastPin(NudgeDirection::Right, {true, false});
    EXPECT_EQ(Now().loupes.at(1).source.left, 196 - 15);
    EXPECT_EQ(Now().loupes.at(0).source.left, 339 - 15);
    controller.PinPointAtCross(0);  // a new pin: the loupes are back on the crosses
    EXPECT_EQ(Now().loupes.at(1).source.left, 186 - 15);
}

TEST_F(KeyboardPin, TheMapsDescriptionTellsCrossesPinsAndTheLabel) {
    // A point without coordinates has no cross and is left out of the description.
    controller.SetPointText(1, "", "");
    EXPECT_EQ(Now().mapDescription,
              "Map World. Point 1: cross at pixel 339, 78. "
              "Label: zero 317, 146   ratio 1.7639 \u00d7 1.6222");
    // The pin lies (+3, -3) from its cross. A single pin is met wholly by a shift, so no error is
    // left over.
    controller.PinPoint(0, {342, 75});
    EXPECT_EQ(
        Now().mapDescription,
        "Map World. Point 1: cross at pixel 339, 78. "
        "Pin 1 at pixel 342, 75, leftover error +0.0, +0.0 px. "
        "Label: zero 317, 146   ratio 1.7639 \u00d7 1.6222   pin 1 +0.0, +0.0 px   after shift "
        "+3.0, -3.0");
    controller.SetPointText(1, "-73.9621", "40.7702");
    // Pin 2 lies (-6, +1) from its cross. The best shift is the mean of both offsets, (-1.5,
    // -1.0), which leaves (+4.5, -2.0) and (-4.5, +2.0). The ratios that would fit come from the
    // pins' distances: 162 / 86.4675 = 1.8735 and 5 / 1.1199 = 4.4647.
    controller.PinPoint(1, {180, 80});
    EXPECT_EQ(
        Now().mapDescription,
        "Map World. Point 1: cross at pixel 339, 78. "
        "Pin 1 at pixel 342, 75, leftover error +4.5, -2.0 px. "
        "Point 2: cross at pixel 186, 79. Pin 2 at pixel 180, 80, leftover error -4.5, "
        "+2.0 px. Label: zero 317, 146   ratio 1.7639 \u00d7 1.6222   pin 1 +4.5, -2.0 px   pin 2 "
        "-4.5, +2.0 px   after shift -1.5, "
        "-1.0   no shift fixes: ratio x 1.8735 ratio y 4.4647");

    // Once the image is no longer shown, points, pins and label all drop out of the description.
    folder.Write("World.jpg", "1x1");
    controller.Refresh();
    EXPECT_EQ(Now().mapDescription, "Map World. No image shown.");
}

TEST_F(KeyboardPin, TheLabelConfirmsAWriteUntilTheNextChange) {
    // Not only changes of the calibration end the message: a pin, a new coordinate and choosing
    // the same map again do so too.
    const std::function<void()> changes[] = {
        [&] { controller.Nudge(NudgeDirection::Up, {}); },
        [&] { controller.Undo(); },
        [&] { controller.PinPointAtCross(0); },
        [&] { controller.SetPointText(0, "12.5", "41.8901"); },
        [&] { controller.ChooseMap("World"); },
    };
    for (const auto& change : changes) {
        // Gives Write a change to write in every round.
        controller.Nudge(NudgeDirection::Left, {});
        controller.Write();
        EXPECT_EQ(Now().label.text, "Wrote World.cfg");
        EXPECT_NE(Now().mapDescription.English().find("Label: Wrote World.cfg"), std::string::npos);
        controller.HoverAt(PixelPoint{10, 10});  // the mouse's degrees win while it is there
        EXPECT_NE(Now().label.text, "Wrote World.cfg");
        controller.HoverAt(std::nullopt);
        EXPECT_EQ(Now().label.text, "Wrote World.cfg");
        change();
        EXPECT_NE(Now().label.text, "Wrote World.cfg");
    }
}

}  // namespace
}  // namespace maputil
