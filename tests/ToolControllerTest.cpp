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
using testing::ShownWarning;
using testing::ToolControllerTest;

using namespace testing::warnings;

constexpr const char* kCaption = testing::kToolCaption;

TEST_F(ToolControllerTest, StartsInTheFolderOfTheProgram) {
    controller.Start(fs::path("/opt/maps"));
    EXPECT_EQ(controller.MapDirectory(), fs::path("/opt/maps"));
    EXPECT_EQ(controller.CurrentMapName(), "World");
    EXPECT_EQ(Now().colourName, "Red");
    EXPECT_EQ(controller.Calibration(), MapCalibration{});
}

// The folder as a command line may spell it: "/" is a separator everywhere, "\\" too on
// Windows, and either may be mixed with the other there.
TEST(ToolControllerPaths, FindsAndWritesTheMapsOfTheFolderHoweverItsPathIsSpelt) {
    testing::TempFolder folder;
    folder.Write("World.cfg", CalibrationText(317, 146, "1.7639", "1.6222"));
    folder.Write("World.jpg", FakeImage());
    const std::u8string generic = folder.Path().generic_u8string();
    std::u8string mixed = generic;
    mixed[mixed.rfind(u8'/')] = static_cast<char8_t>(fs::path::preferred_separator);
    const struct {
        const char* what;
        fs::path folder;
    } cases[] = {
        {"as given", folder.Path()},
        {"forward slashes", fs::path(generic)},
        {"preferred separators", fs::path(folder.Path()).make_preferred()},
        {"mixed", fs::path(mixed)},
    };
    int zeroY = 146;
    for (const auto& c : cases) {
        testing::FakePrompts view;
        testing::FakeImageSource images;
        ToolController controller(view, images, kCaption);
        controller.Start(c.folder);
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
    EXPECT_EQ(scene.caption, std::string(kCaption) + " - " + folder.Path().string());  // its folder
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
    folder.Write("Other.cfg", "");
    controller.Refresh();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{NoMap});
    EXPECT_EQ(view.closeCount, 1);
}

// What the scene says after a sequence of calibration commands on World (317, 146).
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

// Where the maps were found is said once, in the label, until the next change.
TEST_F(ToolControllerTest, TheFolderAnnouncedStaysInTheLabelUntilTheNextChange) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.AnnounceFolder();
    EXPECT_EQ(Now().label.text, "Maps are read from and written to " + folder.Path().string());
    controller.Nudge(NudgeDirection::Up, {});
    EXPECT_EQ(Now().label.text.English().rfind("zero 317, 145", 0), 0u) << Now().label.text;
}

}  // namespace
}  // namespace maputil

namespace maputil {
namespace {

// Another folder's maps, as the chooser and a drop open them; one that gives none warns, and
// the tool stays where it was.
TEST_F(ToolControllerTest, OpeningAFolderShowsItsMapsOrWarnsAndStays) {
    AddMap("World", 317, 146);
    OpenTool();
    testing::TempFolder other;
    other.Write("Asia.cfg", CalibrationText(10, 20, "2", "3"));
    other.Write("Asia.jpg", FakeImage());
    testing::TempFolder empty;
    empty.Write("notes.txt", "no maps here");
    const struct {
        const char* what;
        fs::path folder;
        std::vector<ShownWarning> warnings;
        fs::path openAfter;
    } cases[] = {
        {"a folder that cannot be read", folder / "missing", {NoDirectory}, folder.Path()},
        {"a folder without maps", empty.Path(), {NoDirectory}, folder.Path()},
        {"a folder with maps", other.Path(), {}, other.Path()},
    };
    for (const auto& c : cases) {
        view.warnings.clear();
        controller.OpenFolder(c.folder);
        EXPECT_EQ(view.warnings, c.warnings) << c.what;
        EXPECT_EQ(controller.MapDirectory(), c.openAfter) << c.what;
        EXPECT_EQ(view.closeCount, 0) << c.what;
    }
    EXPECT_EQ(Now().maps.size(), 1u);
    EXPECT_EQ(Now().maps[0].name, "Asia");
    EXPECT_EQ(controller.Calibration(), (MapCalibration{10, 20, 2.0f, 3.0f}));
    EXPECT_NE(Now().caption.find(other.Path().string()), std::string::npos);
}

TEST_F(ToolControllerTest, OpeningAFolderAsksAboutAnUnsavedChangeFirst) {
    AddMap("World", 317, 146);
    OpenTool();
    testing::TempFolder other;
    other.Write("Asia.cfg", CalibrationText(10, 20, "2", "3"));
    other.Write("Asia.jpg", FakeImage());
    controller.Nudge(NudgeDirection::Up, {});
    view.answers = {Answer::Cancel};
    controller.OpenFolder(other.Path());
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(controller.MapDirectory(), folder.Path());
    EXPECT_TRUE(Now().unsaved);
    view.answers = {Answer::No};
    controller.OpenFolder(other.Path());
    EXPECT_EQ(controller.MapDirectory(), other.Path());
}

// A folder named on the command line that gives no map: the warning, then the default folder.
TEST_F(ToolControllerTest, AFolderGivenThatGivesNoMapFallsBackWithAWarning) {
    AddMap("World", 317, 146);
    testing::TempFolder empty;
    controller.Start(empty.Path());
    controller.Open(folder.Path());
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{NoDirectory});
    EXPECT_EQ(view.closeCount, 0);
    EXPECT_EQ(controller.MapDirectory(), folder.Path());
    EXPECT_TRUE(Now().imageShown);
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
        controller.SetPointText(0, "12.5054", "41.8901");
        controller.SetPointText(1, "-0.1264", "51.5086");
        ASSERT_EQ(Now().points[0].readoutX, "339");
        controller.SetPointText(0, c.longitude, c.latitude);
        EXPECT_EQ(Now().points[0].readoutX, "");
        EXPECT_EQ(Now().points[0].readoutY, "");
        EXPECT_EQ(Now().points[1].readoutX, "316");
    }
}

}  // namespace
}  // namespace maputil
