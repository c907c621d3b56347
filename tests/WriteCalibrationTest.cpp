/*
 * Checks how the controller stores a calibration and guards an unsaved one, using real files in a
 * temporary folder and prompts whose answers are set beforehand. A nudge changes only the
 * calibration in memory; Write compares the file with what was read, asks if it differs, and then
 * replaces it. Choosing a map, refreshing and exiting first go through the question about the
 * unsaved change, and a Yes there runs the same write. Answers must therefore be queued before the
 * command that asks.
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

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::FakeImage;
using testing::FileText;
using testing::ShownWarning;
using testing::ToolControllerTest;

using namespace testing::warnings;

constexpr const char* kCaption = testing::kToolCaption;

// A nudge without modifiers is one pixel, so three steps up take the zero row from 146 to 143. The
// file is still as it was read, so Write has nothing to ask.
TEST_F(ToolControllerTest, WriteStoresTheFourLineForm) {
    AddMap("World", 317, 146);
    OpenTool();
    for (int i = 0; i < 3; ++i) {
        controller.Nudge(NudgeDirection::Up, {});
    }
    controller.Write();
    EXPECT_EQ(folder.Read("World.cfg"), FileText(317, 143));
    EXPECT_TRUE(view.questions.empty());
}

// With an unsaved change, the three ways away from it ask, and each answer does what it says.
struct LeaveCase {
    const char* what;
    std::function<void(ToolController&)> leave;
    Answer answer;
    // Text of World.cfg, the map being left, even where the command ends on Europe.
    std::string fileAfter;
    std::string currentAfter;
    // Calibration held in memory, which can differ from the file: after "exit, no" it is still 316
    // while the file says 317.
    MapCalibration calibrationAfter;
    bool closed;
    bool writeEnabledAfter;
};

// The cases cross three commands with three answers. World starts at 317 and is nudged to 316, so
// 316 in the file means the change was written, and 316 in memory means it was not dropped.
// "refresh, no" reads 317 back from the file, whereas "exit, no" closes without reloading and so
// leaves both the change and Write as they were.
TEST_F(ToolControllerTest, LeavingAnUnsavedChangeAsks) {
    const auto choose = [](ToolController& c) { c.ChooseMap("Europe"); };
    const auto refresh = [](ToolController& c) { c.Refresh(); };
    const auto exit = [](ToolController& c) { c.Exit(); };
    const LeaveCase cases[] = {
        {"choose, yes", choose, Answer::Yes, FileText(316, 146), "Europe", ZeroPoint(100, 200),
         false, false},
        {"choose, no", choose, Answer::No, FileText(317, 146), "Europe", ZeroPoint(100, 200), false,
         false},
        {"choose, cancel", choose, Answer::Cancel, FileText(317, 146), "World", ZeroPoint(316, 146),
         false, true},
        {"refresh, yes", refresh, Answer::Yes, FileText(316, 146), "World", ZeroPoint(316, 146),
         false, false},
        {"refresh, no", refresh, Answer::No, FileText(317, 146), "World", ZeroPoint(317, 146),
         false, false},
        {"refresh, cancel", refresh, Answer::Cancel, FileText(317, 146), "World",
         ZeroPoint(316, 146), false, true},
        {"exit, yes", exit, Answer::Yes, FileText(316, 146), "World", ZeroPoint(316, 146), true,
         false},
        {"exit, no", exit, Answer::No, FileText(317, 146), "World", ZeroPoint(316, 146), true,
         true},
        {"exit, cancel", exit, Answer::Cancel, FileText(317, 146), "World", ZeroPoint(316, 146),
         false, true},
    };
    for (const LeaveCase& c : cases) {
        // Each case gets its own folder, prompts and controller, because a Yes rewrites World.cfg
        // and an exit closes the tool; shared ones would carry that into the next case.
        testing::TempFolder caseFolder;
        testing::FakePrompts caseView;
        testing::FakeImageSource caseImages;
        ToolController tool(caseView, caseImages, kCaption);
        caseFolder.Write("World.cfg", FileText(317, 146));
        caseFolder.Write("World.jpg", FakeImage());
        caseFolder.Write("Europe.cfg", CalibrationText(100, 200, "1.7639", "1.6222"));
        caseFolder.Write("Europe.jpg", FakeImage());
        tool.Start(caseFolder.Path());
        tool.Open();
        tool.Nudge(NudgeDirection::Left, {});
        caseView.answers = {c.answer};

        c.leave(tool);
        EXPECT_EQ(caseView.questions, std::vector<std::string>{"Write the change to World.cfg?"})
            << c.what;
        EXPECT_EQ(caseFolder.Read("World.cfg"), c.fileAfter) << c.what;
        EXPECT_EQ(tool.CurrentMapName(), c.currentAfter) << c.what;
        // After a cancel the scene must name World again, or the list would show a map that is not
        // the loaded one.
        EXPECT_EQ(tool.CurrentScene().selectedMap, c.currentAfter) << c.what;
        EXPECT_EQ(tool.Calibration(), c.calibrationAfter) << c.what;
        EXPECT_EQ(caseView.closeCount, c.closed ? 1 : 0) << c.what;
        EXPECT_EQ(tool.CurrentScene().writeEnabled, c.writeEnabledAfter) << c.what;
        EXPECT_TRUE(caseView.warnings.empty()) << c.what;
    }
}

// Yes, when the write then fails, must not let the command go on: the change would be lost.
TEST_F(ToolControllerTest, AYesWhoseWriteFailsKeepsTheMapAndItsChange) {
    // The same three ways out as above, but here each has to stop at the failed write.
    const std::pair<const char*, std::function<void(ToolController&)>> leaves[] = {
        {"choose", [](ToolController& c) { c.ChooseMap("Europe"); }},
        {"refresh", [](ToolController& c) { c.Refresh(); }},
        {"exit", [](ToolController& c) { c.Exit(); }},
    };
    for (const auto& [what, leave] : leaves) {
        testing::TempFolder caseFolder;
        testing::FakePrompts caseView;
        testing::FakeImageSource caseImages;
        ToolController tool(caseView, caseImages, kCaption);
        for (const char* name : {"World", "Europe"}) {
            caseFolder.Write(std::string(name) + ".cfg", FileText(317, 146));
            caseFolder.Write(std::string(name) + ".jpg", FakeImage());
        }
        tool.Start(caseFolder.Path());
        tool.Open();
        tool.Nudge(NudgeDirection::Left, {});
        fs::remove(caseFolder / "World.cfg");
        // A directory under the file's name makes the write fail.
        fs::create_directory(caseFolder / "World.cfg");  // cannot be replaced by a file
        // Yes to the change, and Yes to overwriting what is no longer the file that was read.
        caseView.answers = {Answer::Yes};
        // Two questions come in turn: whether to write the change, then whether to overwrite,
        // since World.cfg no longer matches what was read. Only after both does the write run and
        // fail.
        caseView.outsideChangeAnswers = {OutsideChangeAnswer::Overwrite};

        leave(tool);
        EXPECT_EQ(caseView.warnings, std::vector<ShownWarning>{Unwritable}) << what;
        EXPECT_EQ(tool.CurrentMapName(), "World") << what;
        EXPECT_EQ(tool.CurrentScene().selectedMap, "World") << what;
        // The nudged value, not the 317 that was read: the change must survive so that the user
        // can try again.
        EXPECT_EQ(tool.Calibration(), ZeroPoint(316, 146)) << what;
        EXPECT_TRUE(tool.CurrentScene().unsaved) << what;
        EXPECT_EQ(caseView.closeCount, 0) << what;
    }
}

// Left and Right cancel out, 317 to 316 and back, so the calibration equals the file again.
// Unsaved means different from the file, not merely touched, and so none of the three commands
// asks.
TEST_F(ToolControllerTest, NothingUnsavedMeansNoQuestion) {
    OpenWorldAndEurope();
    controller.Nudge(NudgeDirection::Left, {});
    controller.Nudge(NudgeDirection::Right, {});
    controller.ChooseMap("Europe");
    controller.Refresh();
    controller.Exit();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.closeCount, 1);
}

// Another program changed the file since it was read: Write asks, and each answer leaves the
// file, the calibration and the history as it says.
TEST_F(ToolControllerTest, AnOutsideChangeIsOverwrittenLoadedOrLeftAsAnswered) {
    const struct {
        const char* what;
        OutsideChangeAnswer answer;
        std::string fileAfter;
        MapCalibration calibrationAfter;
        bool writeEnabledAfter;
        // What a single Undo gives after the answer. Loading is a step of its own in the history,
        // so Undo returns to the nudged 317, 145; after the other two answers it takes back the
        // nudge itself and gives 317, 146.
        MapCalibration afterUndo;
    } cases[] = {
        {"overwrite", OutsideChangeAnswer::Overwrite, FileText(317, 145), ZeroPoint(317, 145),
         false, ZeroPoint(317, 146)},
        {"load", OutsideChangeAnswer::LoadFile, FileText(300, 100), ZeroPoint(300, 100), false,
         ZeroPoint(317, 145)},
        {"cancel", OutsideChangeAnswer::Cancel, FileText(300, 100), ZeroPoint(317, 145), true,
         ZeroPoint(317, 146)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder caseFolder;
        testing::FakePrompts caseView;
        testing::FakeImageSource caseImages;
        ToolController tool(caseView, caseImages, testing::kToolCaption);
        caseFolder.Write("World.cfg", FileText(317, 146));
        caseFolder.Write("World.jpg", FakeImage());
        tool.Start(caseFolder.Path());
        tool.Open();
        tool.Nudge(NudgeDirection::Up, {});
        // Plays the other program: the file now differs both from what was read and from the
        // calibration in memory.
        caseFolder.Write("World.cfg", FileText(300, 100));

        caseView.outsideChangeAnswers = {c.answer};
        tool.Write();
        EXPECT_EQ(caseView.questions,
                  std::vector<std::string>{
                      "World.cfg was changed by another program since it was read. Overwrite it?"});
        EXPECT_EQ(caseFolder.Read("World.cfg"), c.fileAfter);
        EXPECT_EQ(tool.Calibration(), c.calibrationAfter);
        EXPECT_EQ(tool.CurrentScene().writeEnabled, c.writeEnabledAfter);
        tool.Undo();
        EXPECT_EQ(tool.Calibration(), c.afterUndo);
        // Still the one question from Write: Undo works in memory and does not ask.
        EXPECT_EQ(caseView.questions.size(), 1u);
    }
}

// Loading a file that no longer holds all four keys is refused with a warning.
TEST_F(ToolControllerTest, AnIncompleteOutsideChangeCannotBeLoaded) {
    // One key of the four is left in the file. The refusal must change nothing: the nudged 317,
    // 145 stays, and Write stays enabled because it is still unsaved.
    AddMap("World", 317, 146);
    OpenTool();
    controller.Nudge(NudgeDirection::Up, {});
    folder.Write("World.cfg", "LongitudeZeroInPixel=1\r\n");
    view.outsideChangeAnswers = {OutsideChangeAnswer::LoadFile};
    controller.Write();
    EXPECT_EQ(
        view.warnings,
        (std::vector<testing::ShownWarning>{
            {"Error Map",
             "World.cfg no longer holds a complete calibration: there is nothing to load."}}));
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 145));
    EXPECT_TRUE(Now().writeEnabled);
}

// Leaving World and coming back must give the stored 316, not the 317 first read. The second write
// then has to recognise the file as its own, without asking about an outside change, and keeps the
// earlier step: 316, 145.
TEST_F(ToolControllerTest, WhatWasWrittenIsWhatTheMapBringsBack) {
    OpenWorldAndEurope();
    controller.Nudge(NudgeDirection::Left, {});
    controller.Write();
    controller.ChooseMap("Europe");
    controller.ChooseMap("World");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(316, 146));
    // ...so a further write starts from the file and undoes nothing.
    controller.Nudge(NudgeDirection::Up, {});
    controller.Write();
    EXPECT_EQ(folder.Read("World.cfg"), FileText(316, 145));
    EXPECT_TRUE(view.questions.empty());
}

// Write is called directly here, so only the question about the outside change comes before the
// failure.
TEST_F(ToolControllerTest, AFailedWriteWarnsAndKeepsWriteEnabled) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.Nudge(NudgeDirection::Up, {});
    fs::remove(folder / "World.cfg");
    fs::create_directory(folder / "World.cfg");  // cannot be replaced by a file
    // It is no longer what was read.
    view.outsideChangeAnswers = {OutsideChangeAnswer::Overwrite};

    controller.Write();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{Unwritable});
    EXPECT_TRUE(Now().writeEnabled);
    EXPECT_TRUE(Now().unsaved);
    // The failed write must leave what stood under that name in place.
    EXPECT_TRUE(fs::is_directory(folder / "World.cfg"));
}

}  // namespace
}  // namespace maputil
