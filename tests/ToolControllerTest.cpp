/*
 * Runs a ToolController without a window, over temporary folders, fake prompts and a fake image
 * source, and checks the state it reports. A typical test adds maps, opens the tool, gives
 * commands, and then compares the scene, the calibration, the image last shown and the recorded
 * warnings and closes. Two names are followed apart throughout: the map selected in the list, and
 * the current map, whose calibration is held. They differ when the selected map's image cannot be
 * shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "controller/ToolController.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::FakeImage;
using testing::ShownWarning;
using testing::ToolControllerTest;

using namespace testing::warnings;

constexpr const char* kCaption = testing::kToolCaption;

TEST_F(ToolControllerTest, StartsInTheFolderOfTheProgram) {
    controller.Start(fs::path("/opt/maps"));
    // No Open follows, so these are the values held before a map is read: World as the name, Red
    // as the colour and a default calibration.
    EXPECT_EQ(controller.MapDirectory(), fs::path("/opt/maps"));
    EXPECT_EQ(controller.CurrentMapName(), "World");
    EXPECT_EQ(Now().colourName, "Red");
    EXPECT_EQ(controller.Calibration(), MapCalibration{});
}

// The scenes made between two scans share one list of maps, however many a nudge makes; a scan
// makes the list anew, and a list of the same maps still equals the one before.
TEST_F(ToolControllerTest, ScenesShareTheMapListUntilTheFolderIsReadAgain) {
    OpenWorldAndEurope();
    const Scene before = Now();
    controller.Nudge(NudgeDirection::Left, {});
    const Scene nudged = Now();
    // Addresses are compared, not contents, because a copied list would still be equal. The scene
    // kept in "before" also gives the later comparison its two-map list.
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
    EXPECT_EQ(scene.caption, std::string(kCaption) + " - " + folder.Path().string());  // its folder
    EXPECT_EQ(scene.calibration, ZeroPoint(317, 146));
    EXPECT_EQ(images.shown, folder / "World.jpg");
    // Opening loads the image of the selected map alone; Europe is listed without its image being
    // read.
    EXPECT_EQ(images.loaded.size(), 1u);
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(view.closeCount, 0);
}

TEST_F(ToolControllerTest, WithoutWorldNothingIsShownUntilAMapIsChosen) {
    AddMap("Europe", 100, 200);
    OpenTool();
    // There is no falling back to the first map in the list, and the missing World is not worth a
    // warning.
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
    // One name has World as a prefix and the other differs only in case, so a loose match of
    // either kind would select something.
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
    // The warning depends on whether the folder holds a .cfg file at all: with none, even beside
    // an image, it is NoDirectory; with one that yields no map, as here where three of the four
    // values are absent, it is NoMap.
    const Case cases[] = {
        {"empty folder", [](const auto&) {}, NoDirectory},
        {"only images", [](const auto& f) { f.Write("World.jpg", FakeImage()); }, NoDirectory},
        {"no usable map", [](const auto& f) { f.Write("World.cfg", "PixelRatioPerDegreeX=1\n"); },
         NoMap},
    };
    for (const auto& c : cases) {
        testing::TempFolder caseFolder;
        // Each case has its own prompts, so one warning and one close are counted per case and
        // cannot add up.
        testing::FakePrompts caseView;
        ToolController tool(caseView, images, kCaption);
        c.prepare(caseFolder);
        tool.Start(caseFolder.Path());
        tool.Open();
        EXPECT_EQ(caseView.warnings, std::vector<ShownWarning>{c.warning}) << c.what;
        EXPECT_EQ(caseView.closeCount, 1) << c.what;
    }
}

TEST_F(ToolControllerTest, RefreshAfterDeletingEveryCalibrationFileCloses) {
    AddMap("World", 317, 146);
    OpenTool();
    fs::remove(folder / "World.cfg");
    // An empty .cfg gives no map but keeps a calibration file in the folder, so the warning is
    // NoMap and not NoDirectory.
    folder.Write("Other.cfg", "");
    controller.Refresh();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{NoMap});
    EXPECT_EQ(view.closeCount, 1);
}

// What the scene says after a sequence of calibration commands on World (317, 146).
TEST_F(ToolControllerTest, ImageFailuresKeepTheEarlierCalibrationAndName) {
    AddMap("World", 317, 146);
    // The size must be 635 x 292. Wide is off in its width alone and Tall by one row in its height
    // alone, so each dimension is checked by itself.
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
        // The selection follows the choice even though the image failed, while the name and
        // calibration below stay those of World, the last map whose image was shown.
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
    // World's calibration was never taken, as its image failed, so the nudge starts from the
    // default row 0 and gives -1; 145 would mean that the file's 146 had been used. The row is not
    // held at zero either.
    EXPECT_EQ(controller.Calibration().LatitudeZeroInPixel, -1);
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
    // Asia keeps the folder usable, since a refresh that finds no map closes the tool. World is
    // removed as well, so that the map opened by default is not there to take over.
    AddMap("Asia", 5, 6);
    controller.Refresh();
    EXPECT_EQ(controller.CurrentMapName(), "Europe");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(100, 200));
    EXPECT_TRUE(Now().imageShown);
}

}  // namespace
}  // namespace maputil
