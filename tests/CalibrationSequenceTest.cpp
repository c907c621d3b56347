/*
 * Runs short sequences of commands on a ToolController and compares the scene they leave with a
 * table of expectations. A row of the table pairs a lambda that issues the commands with the
 * calibration and flags that must hold afterwards. The one parameterised test adds the map, opens
 * the tool, runs the lambda and then takes a single scene, so states in between are not checked.
 * GoogleTest builds a new fixture for each row, so no undo history or written file carries over to
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "controller/ToolController.h"
#include "geometry/SampleRoutes.h"
#include "mapdata/CalibrationFile.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

using testing::ToolControllerTest;

constexpr const char* kCaption = testing::kToolCaption;

// What the scene says after a sequence of calibration commands on World (317, 146).
struct Expected {
    MapCalibration calibration;
    // Separate from unsaved: a nudge left and one right end on the file's own values, so unsaved
    // is false while Write stays enabled. Undo and Revert back to the file turn both off.
    bool writeEnabled;
    bool unsaved;
    bool canUndo;
    bool canRedo;
};

struct SequenceCase {
    const char* what;
    std::function<void(ToolController&)> steps;
    Expected expected;

    // GoogleTest finds this by argument-dependent lookup and prints the row's words in a failure;
    // a std::function has no readable form of its own.
    friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.what; }
};

// The ratios are fixed and only the zero point varies. The comparison covers the ratios too, which
// is how the row with the fit notices if undo restores the zero point alone.
constexpr MapCalibration World(int x, int y) {
    return {x, y, 1.7639f, 1.6222f};
}
constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.control = true};
constexpr Modifiers kBoth{.shift = true, .control = true};

using D = NudgeDirection;

const SequenceCase kSequences[] = {
    {"three nudges up",
     [](ToolController& c) {
         for (int i = 0; i < 3; ++i)
             c.Nudge(D::Up, kNone);
     },
     {World(317, 143), true, true, true, false}},
    {"steps follow the modifiers of each nudge",
     [](ToolController& c) {
         // Left by 100 and right by 1 give 317 - 100 + 1 = 218. Up with Shift and down with both
         // keys cancel out at 146, so those two steps must be of equal size.
         c.Nudge(D::Up, kShift);
         c.Nudge(D::Left, kCtrl);
         c.Nudge(D::Down, kBoth);
         c.Nudge(D::Right, kNone);
     },
     {World(218, 146), true, true, true, false}},
    {"undo back to the file clears the mark and Write",
     [](ToolController& c) {
         c.Nudge(D::Left, kNone);
         c.Undo();
     },
     {World(317, 146), false, false, false, true}},
    {"redo brings the nudge back",
     [](ToolController& c) {
         c.Nudge(D::Left, kNone);
         c.Undo();
         c.Redo();
     },
     {World(316, 146), true, true, true, false}},
    {"undo takes one step at a time",
     [](ToolController& c) {
         c.Nudge(D::Left, kNone);
         c.Nudge(D::Left, kShift);
         c.Undo();
     },
     {World(316, 146), true, true, true, true}},
    {"a new change forgets what could be redone",
     [](ToolController& c) {
         c.Nudge(D::Left, kNone);
         c.Undo();
         c.Nudge(D::Down, kNone);
     },
     {World(317, 147), true, true, true, false}},
    {"nudging back and forth is still a nudge for Write",
     [](ToolController& c) {
         c.Nudge(D::Left, kNone);
         c.Nudge(D::Right, kNone);
     },
     {World(317, 146), true, false, true, false}},
    {"revert goes back to the file as one step",
     [](ToolController& c) {
         c.Nudge(D::Left, kCtrl);
         c.Nudge(D::Up, kNone);
         c.Revert();
     },
     {World(317, 146), false, false, true, false}},
    {"a revert is undone like any step",
     [](ToolController& c) {
         c.Nudge(D::Left, kCtrl);
         c.Revert();
         c.Undo();
     },
     {World(217, 146), true, true, true, true}},
    {"a drag moves the zero point by the mouse's movement",
     [](ToolController& c) {
         // Positions count from where the drag began, not from the last call: 137 - 100 = 37 and
         // 88 - 100 = -12 give (354, 134). Adding up the two DragTo offsets would give 374
         // instead.
         c.BeginDrag({100, 100});
         c.DragTo({120, 90});
         c.DragTo({137, 88});
         c.EndDrag();
     },
     {World(354, 134), true, true, true, false}},
    {"a drag is one undo step",
     [](ToolController& c) {
         c.BeginDrag({100, 100});
         c.DragTo({120, 90});
         c.DragTo({137, 88});
         c.EndDrag();
         c.Undo();
     },
     {World(317, 146), false, false, false, true}},
    {"a click without movement changes nothing",
     [](ToolController& c) {
         c.BeginDrag({10, 10});
         c.DragTo({10, 10});
         c.EndDrag();
     },
     {World(317, 146), false, false, false, false}},
    {"write saves and clears the mark",
     [](ToolController& c) {
         c.Nudge(D::Left, kNone);
         c.Write();
     },
     {World(316, 146), false, false, true, false}},
    {"undo after a write differs from the file again",
     [](ToolController& c) {
         // Write keeps the history but makes 316 the file's value, so going back to 317 is a
         // difference that can be saved again.
         c.Nudge(D::Left, kNone);
         c.Write();
         c.Undo();
     },
     {World(317, 146), true, true, false, true}},
    {"undoing a fit brings back the ratios with the zero point",
     [](ToolController& c) {
         // Place texts and pins are no undo steps. The first Undo takes back the nudge, the second
         // the fit, and canUndo is then false.
         c.SetPointText(0, "12.5054", "41.8901");   // Rome
         c.SetPointText(1, "-73.9621", "40.7702");  // New York
         c.PinPoint(0, {345, 80});
         c.PinPoint(1, {185, 82});
         c.FitToPins();
         c.Nudge(D::Up, kNone);
         c.Undo();
         c.Undo();
     },
     {World(317, 146), false, false, false, true}},
    {"choosing the map again drops the change and the history",
     [](ToolController& c) {
         c.Nudge(D::Down, kNone);
         c.ChooseMap("World");  // the question is answered No
     },
     {World(317, 146), false, false, false, false}},
};

// WithParamInterface adds the parameter without bringing in a second testing::Test base beside the
// fixture's own.
class CalibrationSequence : public ToolControllerTest,
                            public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(CalibrationSequence, LeavesTheSceneItShould) {
    AddMap("World", 317, 146);
    OpenTool();
    // The answer is there for the row that chooses the map again with an unsaved change; No
    // discards that change.
    view.answers = {Answer::No};
    GetParam().steps(controller);
    const Scene scene = Now();
    const Expected& expected = GetParam().expected;
    EXPECT_EQ(scene.calibration, expected.calibration);
    EXPECT_EQ(scene.writeEnabled, expected.writeEnabled);
    EXPECT_EQ(scene.unsaved, expected.unsaved);
    const std::string caption = std::string(kCaption) + " - " + folder.Path().string();
    EXPECT_EQ(scene.caption, expected.unsaved ? caption + " *" : caption);
    // Revert is offered exactly when the calibration differs from the file, so it needs no column
    // in the table.
    EXPECT_EQ(scene.canRevert, expected.unsaved);
    EXPECT_EQ(scene.canUndo, expected.canUndo);
    EXPECT_EQ(scene.canRedo, expected.canRedo);
    EXPECT_TRUE(view.warnings.empty());
}

// Test names may not contain spaces, so the index names the row and PrintTo supplies the words.
INSTANTIATE_TEST_SUITE_P(ToolControllerTest, CalibrationSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace maputil
