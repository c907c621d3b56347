#include "controller/ToolController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "geometry/SampleRoutes.h"
#include "mapdata/CalibrationFile.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::FakeImage;
using testing::ShownWarning;

using namespace testing::warnings;

constexpr const char* kCaption = "Tool 1.0";

std::string FileText(int zeroX, int zeroY) {
    return "LongitudeZeroInPixel    =" + std::to_string(zeroX) +
           "\r\n"
           "LatitudeZeroInPixel     =" +
           std::to_string(zeroY) +
           "\r\n"
           "PixelRatioPerDegreeX    =1.7639\r\n"
           "PixelRatioPerDegreeY    =1.6222\r\n";
}

class ToolControllerTest : public ::testing::Test {
  protected:
    void AddMap(const std::string& name, int zeroX, int zeroY,
                const std::string& image = FakeImage()) {
        folder.Write(name + ".cfg", CalibrationText(zeroX, zeroY, "1.7639", "1.6222"));
        folder.Write(name + ".jpg", image);
    }

    void OpenTool() {
        controller.Start(folder / "map-utility");
        controller.Open();
    }

    void OpenWorldAndEurope() {
        AddMap("World", 317, 146);
        AddMap("Europe", 100, 200);
        OpenTool();
    }

    Scene Now() const { return controller.CurrentScene(); }
    MapCalibration ZeroPoint(int x, int y) const { return {x, y, 1.7639f, 1.6222f}; }

    testing::TempFolder folder;
    testing::FakePrompts view;
    testing::FakeImageSource images;
    ToolController controller{view, images, kCaption};
};

TEST_F(ToolControllerTest, StartsInTheFolderOfTheProgram) {
    controller.Start(fs::path("/opt/maps") / "map-utility");
    EXPECT_EQ(controller.MapDirectory(), fs::path("/opt/maps"));
    EXPECT_EQ(controller.CurrentMapName(), "World");
    EXPECT_EQ(Now().colourName, "Red");
    EXPECT_EQ(controller.Calibration(), MapCalibration{});
}

// The program's path as a launcher may spell it: "/" is a separator everywhere, "\\" too on
// Windows, and either may be mixed with the other there.
TEST(ToolControllerPaths, FindsAndWritesTheMapsBesideTheProgramHoweverItsPathIsSpelt) {
    testing::TempFolder folder;
    folder.Write("World.cfg", CalibrationText(317, 146, "1.7639", "1.6222"));
    folder.Write("World.jpg", FakeImage());
    const std::u8string generic = folder.Path().generic_u8string();
    std::u8string mixed = generic;
    mixed[mixed.rfind(u8'/')] = static_cast<char8_t>(fs::path::preferred_separator);
    const struct {
        const char* what;
        fs::path program;
    } cases[] = {
        {"as given", folder / "map-utility"},
        {"forward slashes", fs::path(generic + u8"/map-utility.exe")},
        {"preferred separators", fs::path(folder.Path()).make_preferred() / "map-utility.exe"},
        {"mixed", fs::path(mixed + u8"/map-utility.exe")},
    };
    int zeroY = 146;
    for (const auto& c : cases) {
        testing::FakePrompts view;
        testing::FakeImageSource images;
        ToolController controller(view, images, kCaption);
        controller.Start(c.program);
        EXPECT_EQ(controller.MapDirectory(), folder.Path()) << c.what;
        controller.Open();
        ASSERT_EQ(controller.CurrentScene().maps.size(), 1u) << c.what;
        EXPECT_EQ(controller.CurrentScene().maps[0].name, "World") << c.what;
        controller.Nudge(NudgeDirection::Up, {});
        controller.Write();
        EXPECT_TRUE(view.warnings.empty()) << c.what;
        EXPECT_EQ(ReadCalibrationFile(folder / "World.cfg").calibration.LatitudeZeroInPixel,
                  --zeroY)
            << c.what;
    }
}

// The scenes made between two scans share one list of maps, however many a nudge makes; a scan
// makes the list anew, and a list of the same maps still equals the one before.
TEST_F(ToolControllerTest, ScenesShareTheMapListUntilTheFolderIsReadAgain) {
    OpenWorldAndEurope();
    const Scene before = Now();
    controller.Nudge(NudgeDirection::Left, {});
    const Scene nudged = Now();
    EXPECT_EQ(&nudged.maps.Entries(), &before.maps.Entries()) << "a nudge copied the list";
    controller.Nudge(NudgeDirection::Right, {});  // back as saved: nothing to ask about
    AddMap("Asia", 50, 60);
    controller.Refresh();
    const Scene rescanned = Now();
    EXPECT_EQ(rescanned.maps.size(), 3u);
    EXPECT_NE(rescanned.maps, before.maps);
    const MapList copy(before.maps.Entries());
    EXPECT_EQ(copy, before.maps) << "lists of the same maps, made apart";
}

TEST_F(ToolControllerTest, OpensOnWorldWithRedRoutesAndWriteDisabled) {
    OpenWorldAndEurope();
    const Scene scene = Now();
    EXPECT_EQ(scene.maps.Entries(),
              (std::vector<MapListEntry>{{"Europe", "Europe"}, {"World", "World"}}));
    EXPECT_EQ(scene.selectedMap, "World");
    EXPECT_EQ(scene.colourName, "Red");
    EXPECT_EQ(scene.colour, (Rgb{220, 0, 0}));
    EXPECT_TRUE(scene.routesShown);
    EXPECT_TRUE(scene.imageShown);
    EXPECT_FALSE(scene.writeEnabled);
    EXPECT_FALSE(scene.unsaved);
    EXPECT_EQ(scene.caption, kCaption);
    EXPECT_EQ(scene.calibration, ZeroPoint(317, 146));
    EXPECT_EQ(images.shown, folder / "World.jpg");
    EXPECT_EQ(images.loaded.size(), 1u);
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(view.closeCount, 0);
}

TEST_F(ToolControllerTest, WithoutWorldNothingIsShownUntilAMapIsChosen) {
    AddMap("Europe", 100, 200);
    OpenTool();
    EXPECT_FALSE(Now().imageShown);
    EXPECT_EQ(Now().selectedMap, std::nullopt);
    EXPECT_TRUE(view.warnings.empty());

    controller.ChooseMap("Europe");
    EXPECT_TRUE(Now().imageShown);
    EXPECT_EQ(Now().selectedMap, "Europe");
    EXPECT_EQ(controller.CurrentMapName(), "Europe");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(100, 200));
}

TEST_F(ToolControllerTest, SelectsOnlyTheMapOfExactlyThatName) {
    AddMap("World2", 1, 2);
    AddMap("world", 3, 4);
    OpenTool();
    EXPECT_EQ(Now().selectedMap, std::nullopt);
    EXPECT_FALSE(Now().imageShown);
}

TEST_F(ToolControllerTest, FatalRefreshesWarnAndClose) {
    struct Case {
        const char* what;
        std::function<void(const testing::TempFolder&)> prepare;
        ShownWarning warning;
    };
    const Case cases[] = {
        {"empty folder", [](const auto&) {}, NoDirectory},
        {"only images", [](const auto& f) { f.Write("World.jpg", FakeImage()); }, NoDirectory},
        {"no usable map", [](const auto& f) { f.Write("World.cfg", "PixelRatioPerDegreeX=1\n"); },
         NoMap},
    };
    for (const auto& c : cases) {
        testing::TempFolder caseFolder;
        testing::FakePrompts caseView;
        ToolController tool(caseView, images, kCaption);
        c.prepare(caseFolder);
        tool.Start(caseFolder / "map-utility");
        tool.Open();
        EXPECT_EQ(caseView.warnings, std::vector<ShownWarning>{c.warning}) << c.what;
        EXPECT_EQ(caseView.closeCount, 1) << c.what;
    }
}

TEST_F(ToolControllerTest, RefreshAfterDeletingEveryCalibrationFileCloses) {
    AddMap("World", 317, 146);
    OpenTool();
    fs::remove(folder / "World.cfg");
    folder.Write("Other.cfg", "");
    controller.Refresh();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{NoMap});
    EXPECT_EQ(view.closeCount, 1);
}

// What the scene says after a sequence of calibration commands on World (317, 146).
struct Expected {
    MapCalibration calibration;
    bool writeEnabled;
    bool unsaved;
    bool canUndo;
    bool canRedo;
};

struct SequenceCase {
    const char* what;
    std::function<void(ToolController&)> steps;
    Expected expected;

    friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.what; }
};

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
         c.Nudge(D::Left, kNone);
         c.Write();
         c.Undo();
     },
     {World(317, 146), true, true, false, true}},
    {"undoing a fit brings back the ratios with the zero point",
     [](ToolController& c) {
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

class CalibrationSequence : public ToolControllerTest,
                            public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(CalibrationSequence, LeavesTheSceneItShould) {
    AddMap("World", 317, 146);
    OpenTool();
    view.answers = {Answer::No};
    GetParam().steps(controller);
    const Scene scene = Now();
    const Expected& expected = GetParam().expected;
    EXPECT_EQ(scene.calibration, expected.calibration);
    EXPECT_EQ(scene.writeEnabled, expected.writeEnabled);
    EXPECT_EQ(scene.unsaved, expected.unsaved);
    EXPECT_EQ(scene.caption, expected.unsaved ? std::string(kCaption) + " *" : kCaption);
    EXPECT_EQ(scene.canRevert, expected.unsaved);
    EXPECT_EQ(scene.canUndo, expected.canUndo);
    EXPECT_EQ(scene.canRedo, expected.canRedo);
    EXPECT_TRUE(view.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(ToolControllerTest, CalibrationSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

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
    std::string fileAfter;
    std::string currentAfter;
    MapCalibration calibrationAfter;
    bool closed;
    bool writeEnabledAfter;
};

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
        testing::TempFolder caseFolder;
        testing::FakePrompts caseView;
        testing::FakeImageSource caseImages;
        ToolController tool(caseView, caseImages, kCaption);
        caseFolder.Write("World.cfg", FileText(317, 146));
        caseFolder.Write("World.jpg", FakeImage());
        caseFolder.Write("Europe.cfg", CalibrationText(100, 200, "1.7639", "1.6222"));
        caseFolder.Write("Europe.jpg", FakeImage());
        tool.Start(caseFolder / "map-utility");
        tool.Open();
        tool.Nudge(NudgeDirection::Left, {});
        caseView.answers = {c.answer};

        c.leave(tool);
        EXPECT_EQ(caseView.questions, std::vector<std::string>{"Write the change to World.cfg?"})
            << c.what;
        EXPECT_EQ(caseFolder.Read("World.cfg"), c.fileAfter) << c.what;
        EXPECT_EQ(tool.CurrentMapName(), c.currentAfter) << c.what;
        EXPECT_EQ(tool.CurrentScene().selectedMap, c.currentAfter) << c.what;
        EXPECT_EQ(tool.Calibration(), c.calibrationAfter) << c.what;
        EXPECT_EQ(caseView.closeCount, c.closed ? 1 : 0) << c.what;
        EXPECT_EQ(tool.CurrentScene().writeEnabled, c.writeEnabledAfter) << c.what;
        EXPECT_TRUE(caseView.warnings.empty()) << c.what;
    }
}

// Yes, when the write then fails, must not let the command go on: the change would be lost.
TEST_F(ToolControllerTest, AYesWhoseWriteFailsKeepsTheMapAndItsChange) {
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
        tool.Start(caseFolder / "map-utility");
        tool.Open();
        tool.Nudge(NudgeDirection::Left, {});
        fs::remove(caseFolder / "World.cfg");
        fs::create_directory(caseFolder / "World.cfg");  // cannot be replaced by a file
        // Yes to the change, and Yes to overwriting what is no longer the file that was read.
        caseView.answers = {Answer::Yes, Answer::Yes};

        leave(tool);
        EXPECT_EQ(caseView.warnings, std::vector<ShownWarning>{Unwritable}) << what;
        EXPECT_EQ(tool.CurrentMapName(), "World") << what;
        EXPECT_EQ(tool.CurrentScene().selectedMap, "World") << what;
        EXPECT_EQ(tool.Calibration(), ZeroPoint(316, 146)) << what;
        EXPECT_TRUE(tool.CurrentScene().unsaved) << what;
        EXPECT_EQ(caseView.closeCount, 0) << what;
    }
}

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

TEST_F(ToolControllerTest, WriteAsksBeforeOverwritingAnOutsideChange) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.Nudge(NudgeDirection::Up, {});
    const std::string outside = CalibrationText(300, 100, "1.7639", "1.6222");
    folder.Write("World.cfg", outside);

    view.answers = {Answer::No};
    controller.Write();
    EXPECT_EQ(view.questions,
              std::vector<std::string>{
                  "World.cfg was changed by another program since it was read. Overwrite it?"});
    EXPECT_EQ(folder.Read("World.cfg"), outside);
    EXPECT_TRUE(Now().writeEnabled);

    view.answers = {Answer::Yes};
    controller.Write();
    EXPECT_EQ(folder.Read("World.cfg"), FileText(317, 145));
    EXPECT_FALSE(Now().writeEnabled);
    EXPECT_EQ(view.questions.size(), 2u);
}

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

TEST_F(ToolControllerTest, ImageFailuresKeepTheEarlierCalibrationAndName) {
    AddMap("World", 317, 146);
    AddMap("Wide", 1, 2, FakeImage(640, 292));
    AddMap("Tall", 1, 2, FakeImage(635, 293));
    AddMap("Broken", 1, 2, "not an image");
    OpenTool();
    const struct {
        const char* map;
        ShownWarning warning;
    } cases[] = {{"Wide", WrongSize}, {"Tall", WrongSize}, {"Broken", Unloadable}};
    for (const auto& c : cases) {
        view.warnings.clear();
        controller.ChooseMap(c.map);
        EXPECT_EQ(view.warnings, std::vector<ShownWarning>{c.warning}) << c.map;
        EXPECT_FALSE(Now().imageShown) << c.map;
        EXPECT_EQ(images.shown, std::nullopt) << c.map;
        EXPECT_EQ(Now().selectedMap, c.map);
        EXPECT_EQ(controller.CurrentMapName(), "World") << c.map;
        EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146)) << c.map;
    }
}

TEST_F(ToolControllerTest, WithoutAnImageNudgesMoveButNeverOfferAWrite) {
    AddMap("World", 317, 146, "not an image");
    OpenTool();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{Unloadable});
    controller.Nudge(NudgeDirection::Up, {});
    EXPECT_FALSE(Now().writeEnabled);
    EXPECT_FALSE(Now().unsaved);
    EXPECT_EQ(controller.Calibration().LatitudeZeroInPixel, -1);
}

TEST_F(ToolControllerTest, AFailedWriteWarnsAndKeepsWriteEnabled) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.Nudge(NudgeDirection::Up, {});
    fs::remove(folder / "World.cfg");
    fs::create_directory(folder / "World.cfg");  // cannot be replaced by a file
    view.answers = {Answer::Yes};                // it is no longer what was read

    controller.Write();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{Unwritable});
    EXPECT_TRUE(Now().writeEnabled);
    EXPECT_TRUE(Now().unsaved);
    EXPECT_TRUE(fs::is_directory(folder / "World.cfg"));
}

TEST_F(ToolControllerTest, ColoursLeaveWriteAloneAndSurviveARefresh) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.Nudge(NudgeDirection::Up, {});
    controller.ChooseColour("Gray");
    EXPECT_EQ(Now().colour, (Rgb{128, 128, 128}));
    EXPECT_EQ(Now().colourName, "Gray");
    EXPECT_TRUE(Now().writeEnabled);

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
    controller.SetRoutesShown(false);
    controller.SetPointText(0, "12.5054", "41.8901");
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

    controller.Nudge(NudgeDirection::Up, {.shift = true});
    EXPECT_EQ(Now().points[0].readoutY, "68");
    controller.SetPointText(0, "", "41.8901");  // cleared: the cross goes at once
    EXPECT_TRUE(Now().marks.lines.empty());
    EXPECT_EQ(Now().points[0].readoutX, "");

    controller.SetRoutesShown(true);
    EXPECT_EQ(Now().marks.lines.size(), SampleRoutes.size());
    EXPECT_EQ(Now().marks.boxes.size(), 2 * SampleRoutes.size());
    EXPECT_TRUE(view.warnings.empty());  // typing alone never warns
}

TEST_F(ToolControllerTest, AnOutOfRangePointWarnsOnceForItsText) {
    AddMap("World", 317, 146);
    OpenTool();
    const ShownWarning second{"error longitude2 or latitude2 point", std::string(OutOfRangeText)};
    controller.SetPointText(1, "200", "0");
    controller.ConfirmPointText(1, CoordinateField::Latitude);
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{second});

    controller.ConfirmPointText(1, CoordinateField::Latitude);  // leaving the field after Enter
    controller.Nudge(NudgeDirection::Up, {});
    controller.ChooseColour("Blue");
    controller.Write();
    EXPECT_EQ(view.warnings.size(), 1u);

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
    folder.Write("Flat.cfg", CalibrationText(10, 20, "0", "2"));
    OpenTool();
    EXPECT_EQ(Now().label.text, "zero 317, 146   ratio 1.7639 \u00d7 1.6222");

    controller.HoverAt(PixelPoint{339, 78});
    EXPECT_EQ(Now().label.text, "lon 12.7558   lat 41.6102   pixel 339, 78");
    EXPECT_EQ(Now().label.corner, MapCorner::BottomLeft);
    controller.HoverAt(PixelPoint{10, 280});
    EXPECT_EQ(Now().label.corner, MapCorner::TopRight);

    controller.ChooseMap("Flat");
    controller.HoverAt(PixelPoint{10, 20});
    EXPECT_EQ(Now().label.text, "lon \u2013   lat -0.2500   pixel 10, 20");
    controller.HoverAt(std::nullopt);
    EXPECT_EQ(Now().label.text, "zero 10, 20   ratio 0.0000 \u00d7 2.0000");
}

TEST_F(ToolControllerTest, ExitDropsTheImageAndCloses) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.Exit();
    EXPECT_EQ(images.shown, std::nullopt);
    EXPECT_EQ(view.closeCount, 1);
}

TEST_F(ToolControllerTest, ACurrentMapThatLeftTheFolderStaysUntilAnotherIsShown) {
    OpenWorldAndEurope();
    controller.ChooseMap("Europe");
    fs::remove(folder / "Europe.cfg");
    fs::remove(folder / "World.cfg");
    AddMap("Asia", 5, 6);
    controller.Refresh();
    EXPECT_EQ(controller.CurrentMapName(), "Europe");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(100, 200));
    EXPECT_TRUE(Now().imageShown);
}

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {

// The aids of a calibration: pins, the fit, loupes, the graticule, coordinates as typed.
class CalibrationAids : public ToolControllerTest {
  protected:
    void SetUp() override {
        AddMap("World", 317, 146);
        OpenTool();
        controller.SetRoutesShown(false);
    }
};

TEST_F(CalibrationAids, APinIsARingJoinedToItsCrossAndMovingToItIsOneStep) {
    controller.PinPoint(0, {300, 60});  // no place typed: nothing to pin
    EXPECT_FALSE(Now().points[0].pin);
    controller.SetPointText(0, "12.5054", "41.8901");  // at (339, 78)
    EXPECT_TRUE(Now().canPin[0]);
    controller.PinPoint(0, {342, 75});
    const Scene pinned = Now();
    EXPECT_EQ(pinned.points[0].pin, (PixelPoint{342, 75}));
    EXPECT_EQ(pinned.marks.rings, (std::vector<MarkRing>{{{342, 75}, 4}}));
    EXPECT_EQ(pinned.marks.lines.back(), (MarkLine{{342, 75}, {339, 78}}));
    EXPECT_TRUE(pinned.canMoveToPin[0]);
    EXPECT_FALSE(pinned.canFit);

    controller.MoveZeroToPin(0);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(320, 143));
    EXPECT_EQ(Now().points[0].readoutX, "342");
    EXPECT_EQ(Now().points[0].readoutY, "75");
    EXPECT_FALSE(Now().canMoveToPin[0]);
    controller.Undo();
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));

    controller.SetPointText(0, "12.5", "41.8901");  // another place: the pin goes
    EXPECT_FALSE(Now().points[0].pin);
    controller.PinPoint(0, {1, 1});
    controller.ChooseMap("World");  // another map, or the same again: the pin goes
    EXPECT_FALSE(Now().points[0].pin);
}

// Enter turning "12,5054" into "12.5054" is the tool's own spelling of the same place: the
// pin on it stays.
TEST_F(CalibrationAids, APinSurvivesTheDecimalSpellingOfItsPlace) {
    controller.SetPointText(0, "12,5054", "41,8901");
    controller.PinPoint(0, {342, 75});
    controller.ConfirmPointText(0, CoordinateField::Longitude);
    controller.ConfirmPointText(0, CoordinateField::Latitude);
    EXPECT_EQ(Now().points[0].longitudeText, "12.5054");
    EXPECT_EQ(Now().points[0].latitudeText, "41.8901");
    EXPECT_EQ(Now().points[0].pin, (PixelPoint{342, 75}));
}

TEST_F(CalibrationAids, AFitPutsBothCrossesOnTheirPinsThroughAWriteAndIsOneStep) {
    controller.SetPointText(0, "12.5054", "41.8901");   // Rome
    controller.SetPointText(1, "-73.9621", "40.7702");  // New York
    controller.PinPoint(0, {345, 80});
    controller.PinPoint(1, {185, 82});
    ASSERT_TRUE(Now().canFit);
    controller.FitToPins();
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(Now().points[0].readoutX + "," + Now().points[0].readoutY, "345,80");
    EXPECT_EQ(Now().points[1].readoutX + "," + Now().points[1].readoutY, "185,82");
    EXPECT_TRUE(Now().unsaved);

    controller.Write();
    controller.Refresh();
    EXPECT_EQ(Now().points[0].readoutX + "," + Now().points[0].readoutY, "345,80");
    EXPECT_EQ(Now().points[1].readoutX + "," + Now().points[1].readoutY, "185,82");
    EXPECT_NE(controller.Calibration().PixelRatioPerDegreeX, 1.7639f);

    controller.Undo();  // the history went with the refresh
    EXPECT_FALSE(Now().canUndo);
}

// Ratios with more decimals than Write keeps: after Write the tool holds what the file holds,
// so undo comes back to it and the next Write finds the file as it left it.
TEST_F(CalibrationAids, AfterAWriteTheToolHoldsTheRoundedValuesTheFileHolds) {
    folder.Write("World.cfg", CalibrationText(317, 146, "1.76391", "1.62224"));
    controller.Refresh();
    controller.Nudge(NudgeDirection::Up, {});
    controller.Write();
    EXPECT_EQ(controller.Calibration(), (MapCalibration{317, 145, 1.7639f, 1.6222f}));
    controller.Nudge(NudgeDirection::Up, {});
    controller.Undo();
    EXPECT_FALSE(Now().unsaved);
    controller.Nudge(NudgeDirection::Up, {});
    controller.Write();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(folder.Read("World.cfg"), FileText(317, 144));
}

// The label takes a corner that no loupe covers, wherever the mouse is.
TEST_F(CalibrationAids, TheLabelKeepsClearOfTheLoupes) {
    controller.SetPointText(0, "12.5054", "41.8901");  // its loupe bottom left
    controller.SetPointText(1, "-73.9621", "-40");     // its loupe top right
    controller.SetLoupesShown(true);
    ASSERT_EQ(Now().loupes.size(), 2u);
    EXPECT_EQ(Now().label.corner, MapCorner::BottomRight);
    controller.HoverAt(PixelPoint{600, 280});  // the label would go top left
    EXPECT_EQ(Now().label.corner, MapCorner::TopLeft);
    controller.HoverAt(PixelPoint{600, 10});  // ...and here bottom left, a loupe's corner
    EXPECT_NE(Now().label.corner, MapCorner::BottomLeft);
    EXPECT_NE(Now().label.corner, MapCorner::TopRight);
}

// A zero point at the edge of 32 bits stays there: a drag or a move to a pin never wraps it.
TEST_F(CalibrationAids, TheZeroPointNeverWrapsAtTheEdgeOf32Bits) {
    folder.Write("World.cfg", CalibrationText(2147483640, -2147483640, "1.7639", "1.6222"));
    controller.Refresh();
    controller.BeginDrag({100, 100});
    controller.DragTo({130, 70});
    controller.EndDrag();
    EXPECT_EQ(controller.Calibration().LongitudeZeroInPixel, 2147483647);
    EXPECT_EQ(controller.Calibration().LatitudeZeroInPixel, -2147483647 - 1);
}

TEST_F(CalibrationAids, AFitOfPlacesOnOneLatitudeIsRefusedWithAMessage) {
    controller.SetPointText(0, "10", "40");
    controller.SetPointText(1, "20", "40");
    controller.PinPoint(0, {300, 60});
    controller.PinPoint(1, {320, 62});
    controller.FitToPins();
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0].caption, "Fit to pins");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
    EXPECT_FALSE(Now().canUndo);
}

TEST_F(CalibrationAids, TwoPinsTellTheLeftoverErrorAndWhatNoShiftFixes) {
    controller.SetPointText(0, "12.5054", "41.8901");   // (339, 78)
    controller.SetPointText(1, "-73.9621", "40.7702");  // (186, 79)
    controller.PinPoint(0, {341, 78});
    controller.PinPoint(1, {186, 79});
    EXPECT_EQ(Now().label.text,
              "pin 1 +1.0, +0.0 px   pin 2 -1.0, +0.0 px   after shift +1.0, +0.0   "
              "no shift fixes: ratio x 1.7926");
}

TEST_F(CalibrationAids, LoupesFollowTheCrossesAndCostNothingWhileOff) {
    controller.SetPointText(0, "12.5054", "41.8901");  // (339, 78): top right of centre
    EXPECT_TRUE(Now().loupes.empty());
    controller.SetLoupesShown(true);
    ASSERT_EQ(Now().loupes.size(), 1u);
    EXPECT_EQ(Now().loupes[0].source, (MarkBox{324, 63, 355, 94}));
    EXPECT_EQ(Now().loupes[0].target.left, 5);  // bottom left, farthest from it
    EXPECT_EQ(Now().loupes[0].target.bottom, 292 - 5);
    controller.Nudge(NudgeDirection::Right, {});
    EXPECT_EQ(Now().loupes[0].source.left, 325);
    controller.SetLoupesShown(false);
    EXPECT_TRUE(Now().loupes.empty());
}

TEST(Loupes, EachCrossOnTheImageGetsACornerOfItsOwn) {
    // Both in the top left quarter: the second takes the farthest corner still free.
    const auto loupes = LayOutLoupes(std::vector<PixelPoint>{{100, 60}, {110, 70}});
    ASSERT_EQ(loupes.size(), 2u);
    EXPECT_NE(loupes[0].target, loupes[1].target);
    EXPECT_GT(loupes[0].target.left, 635 / 2);  // bottom right, the farthest
    EXPECT_GT(loupes[0].target.top, 292 / 2);
    // A cross off the image has nothing to magnify.
    EXPECT_TRUE(LayOutLoupes(std::vector<PixelPoint>{{-1, 60}, {100, 292}}).empty());
}

TEST_F(CalibrationAids, TheGraticuleLiesUnderTheMarksAndTellsTheMissAt180) {
    EXPECT_TRUE(Now().marks.guides.empty());
    controller.SetGraticuleShown(true);
    const auto& guides = Now().marks.guides;
    const auto equator = std::find_if(guides.begin(), guides.end(), [](const MarkGuide& g) {
        return g.row && g.label == "0\u00b0";
    });
    ASSERT_NE(equator, guides.end());
    EXPECT_EQ(equator->pixel, 146);
    EXPECT_EQ(equator->style, GuideStyle::Major);
    EXPECT_NE(Now().label.text.find("180\u00b0W"), std::string::npos);
    // The minor lines, every 30 degrees, are fainter.
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [](const MarkGuide& g) {
        return !g.row && g.label == "30\u00b0E" && g.style == GuideStyle::Minor;
    }));
    controller.Nudge(NudgeDirection::Down, {});
    // One scene for both ends of the search: each call of Now() makes another.
    const Scene nudged = Now();
    const auto moved =
        std::find_if(nudged.marks.guides.begin(), nudged.marks.guides.end(),
                     [](const MarkGuide& g) { return g.row && g.label == "0\u00b0"; });
    ASSERT_NE(moved, nudged.marks.guides.end());
    EXPECT_EQ(moved->pixel, 147);
}

TEST_F(CalibrationAids, CoordinatesAsPeopleWriteThemAndCitiesBecomeDecimalOnEnter) {
    struct Case {
        const char* longitude;
        const char* latitude;
        CoordinateField confirmed;
        const char* longitudeAfter;
        const char* latitudeAfter;
        bool drawn;
    };
    const Case cases[] = {
        {"0\u00b07'39\"W", "51\u00b030'N", CoordinateField::Longitude, "-0.1275", "51\u00b030'N",
         true},
        {"12,4964", "41.9028", CoordinateField::Longitude, "12.4964", "41.9028", true},
        {"", "41.9028 N, 12.4964 E", CoordinateField::Latitude, "12.4964", "41.9028", true},
        {"41.9028, 12.4964", "", CoordinateField::Longitude, "12.4964", "41.9028", true},
        // A city's name, ASCII case and spaces aside, fills both fields with its place.
        {"Rome", "41.9", CoordinateField::Longitude, "12.5054", "41.8901", true},
        {"  rOME ", "", CoordinateField::Longitude, "12.5054", "41.8901", true},
        {"", "new york", CoordinateField::Latitude, "-73.9621", "40.7702", true},
        {"Romeo", "41.9", CoordinateField::Longitude, "Romeo", "41.9", false},
        {"51'30", "0", CoordinateField::Longitude, "51'30", "0", false},
    };
    for (const Case& c : cases) {
        controller.SetPointText(0, c.longitude, c.latitude);
        controller.ConfirmPointText(0, c.confirmed);
        const PointScene point = Now().points[0];
        EXPECT_EQ(point.longitudeText, c.longitudeAfter) << c.longitude;
        EXPECT_EQ(point.latitudeText, c.latitudeAfter) << c.longitude;
        EXPECT_EQ(!point.readoutX.empty(), c.drawn) << c.longitude;
        EXPECT_EQ(point.longitudeProblem.empty(), c.drawn) << c.longitude;
    }
    EXPECT_TRUE(view.warnings.empty());  // a text it cannot read is marked, not warned about
}

TEST_F(CalibrationAids, EveryMapNotListedIsGivenWithItsReason) {
    folder.Write("NoImage.cfg", CalibrationText(1, 2, "3", "4"));
    folder.Write("Short.cfg", "LongitudeZeroInPixel=1\nPixelRatioPerDegreeY=2\n");
    folder.Write("Short.jpg", FakeImage());
    controller.Refresh();
    EXPECT_EQ(controller.MapsNotListedText(),
              "NoImage.cfg: no image beside it\n"
              "Short.cfg: missing LatitudeZeroInPixel, PixelRatioPerDegreeX\n");
}

}  // namespace
}  // namespace maputil
