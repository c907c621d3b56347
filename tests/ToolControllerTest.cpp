#include "controller/ToolController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mapdata/CalibrationFile.h"
#include "support/FakeToolView.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::FakeImage;
using testing::ShownWarning;

using namespace testing::warnings;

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

    void Choose(ToolList list, const std::string& text) {
        view.Choose(list, text);
        list == ToolList::Maps ? controller.MapChosen() : controller.ColourChosen();
    }

    MapCalibration ZeroPoint(int x, int y) const { return {x, y, 1.7639f, 1.6222f}; }

    testing::TempFolder folder;
    testing::FakeToolView view;
    testing::FakeMapImages images;
    ToolController controller{view, images};
};

TEST_F(ToolControllerTest, StartsInTheFolderOfTheProgram) {
    controller.Start(fs::path("/opt/maps") / "map-utility");
    EXPECT_EQ(controller.MapDirectory(), fs::path("/opt/maps"));
    EXPECT_EQ(controller.CurrentMapName(), "World");
    EXPECT_EQ(controller.CurrentColourName(), "Red");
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
        testing::FakeToolView view;
        testing::FakeMapImages images;
        ToolController controller(view, images);
        controller.Start(c.program);
        EXPECT_EQ(controller.MapDirectory(), folder.Path()) << c.what;
        controller.Open();
        EXPECT_EQ(view.lists[ToolList::Maps].entries, std::vector<std::string>{"World"}) << c.what;
        controller.NudgeZeroPoint(NudgeDirection::Up);
        controller.WriteCalibration();
        EXPECT_TRUE(view.warnings.empty()) << c.what;
        EXPECT_EQ(ReadCalibrationFile(folder / "World.cfg").calibration.LatitudeZeroInPixel,
                  --zeroY)
            << c.what;
    }
}

TEST_F(ToolControllerTest, OpensOnWorldWithRedRoutesAndWriteDisabled) {
    AddMap("World", 317, 146);
    AddMap("Europe", 100, 200);
    bool routesAtFirstPaint = true;
    view.onRepaint = [&] { routesAtFirstPaint = view.routesChecked; };
    OpenTool();

    EXPECT_EQ(view.lists[ToolList::Maps].entries, (std::vector<std::string>{"Europe", "World"}));
    EXPECT_EQ(view.lists[ToolList::Maps].SelectedText(), "World");
    EXPECT_EQ(view.lists[ToolList::Colours].entries.size(), 9u);
    EXPECT_EQ(view.lists[ToolList::Colours].SelectedText(), "Red");
    EXPECT_EQ(controller.OverlayColour(), (Rgb{220, 0, 0}));
    EXPECT_TRUE(view.routesChecked);
    EXPECT_FALSE(routesAtFirstPaint);
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
    ASSERT_NE(controller.CurrentBitmap(), nullptr);
    EXPECT_EQ(images.loaded, (std::vector<fs::path>{folder / "World.jpg"}));
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(view.closeCount, 0);
}

TEST_F(ToolControllerTest, WithoutWorldNothingIsShownUntilAMapIsChosen) {
    AddMap("Europe", 100, 200);
    OpenTool();
    EXPECT_EQ(controller.CurrentBitmap(), nullptr);
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(view.repaintCount, 0);

    Choose(ToolList::Maps, "Europe");
    EXPECT_NE(controller.CurrentBitmap(), nullptr);
    EXPECT_EQ(controller.CurrentMapName(), "Europe");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(100, 200));
}

TEST_F(ToolControllerTest, SelectsOnlyTheMapOfExactlyThatName) {
    AddMap("World2", 1, 2);
    AddMap("world", 3, 4);
    OpenTool();
    EXPECT_EQ(view.lists[ToolList::Maps].selected, -1);
    EXPECT_EQ(controller.CurrentBitmap(), nullptr);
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
        testing::FakeToolView caseView;
        ToolController tool(caseView, images);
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
    controller.RefreshButton();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{NoMap});
    EXPECT_EQ(view.closeCount, 1);
}

TEST_F(ToolControllerTest, NudgeThenWriteStoresTheNewZeroPoint) {
    AddMap("World", 317, 146);
    OpenTool();
    for (int i = 0; i < 3; ++i) {
        controller.NudgeZeroPoint(NudgeDirection::Up);
    }
    EXPECT_TRUE(view.writeEnabled);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 143));
    const int repaints = view.repaintCount;

    controller.WriteCalibration();
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_EQ(view.repaintCount, repaints + 1);
    EXPECT_EQ(folder.Read("World.cfg"),
              "LongitudeZeroInPixel    =317\r\n"
              "LatitudeZeroInPixel     =143\r\n"
              "PixelRatioPerDegreeX    =1.7639\r\n"
              "PixelRatioPerDegreeY    =1.6222\r\n");
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(ToolControllerTest, StepsFollowTheModifiersHeldAtEachNudge) {
    AddMap("World", 317, 146);
    OpenTool();
    view.modifiers = {.shift = true};
    controller.NudgeZeroPoint(NudgeDirection::Up);
    view.modifiers = {.control = true};
    controller.NudgeZeroPoint(NudgeDirection::Left);
    view.modifiers = {.shift = true, .control = true};
    controller.NudgeZeroPoint(NudgeDirection::Down);
    view.modifiers = {};
    controller.NudgeZeroPoint(NudgeDirection::Right);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(218, 146));
}

TEST_F(ToolControllerTest, ChoosingAMapDropsUnwrittenNudgesAndKeepsCatalogueValues) {
    AddMap("World", 317, 146);
    AddMap("Europe", 100, 200);
    OpenTool();
    controller.NudgeZeroPoint(NudgeDirection::Left);
    Choose(ToolList::Maps, "Europe");
    EXPECT_FALSE(view.writeEnabled);
    Choose(ToolList::Maps, "World");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));

    // A write does not change the catalogue either: until a refresh, the values read then
    // come back.
    controller.NudgeZeroPoint(NudgeDirection::Left);
    controller.WriteCalibration();
    Choose(ToolList::Maps, "Europe");
    Choose(ToolList::Maps, "World");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));

    controller.RefreshButton();
    EXPECT_EQ(controller.CurrentMapName(), "World");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(316, 146));
}

TEST_F(ToolControllerTest, ChoosingTheSameMapAgainDisablesWrite) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.NudgeZeroPoint(NudgeDirection::Down);
    Choose(ToolList::Maps, "World");
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
}

TEST_F(ToolControllerTest, RefreshWithoutWritingRestoresTheFile) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.NudgeZeroPoint(NudgeDirection::Right);
    controller.RefreshButton();
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
    EXPECT_EQ(view.lists[ToolList::Colours].SelectedText(), "Red");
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
        Choose(ToolList::Maps, c.map);
        EXPECT_EQ(view.warnings, std::vector<ShownWarning>{c.warning}) << c.map;
        EXPECT_EQ(controller.CurrentBitmap(), nullptr) << c.map;
        EXPECT_EQ(view.lists[ToolList::Maps].SelectedText(), c.map);
        EXPECT_EQ(controller.CurrentMapName(), "World") << c.map;
        EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146)) << c.map;
    }
}

TEST_F(ToolControllerTest, WithoutAnImageNudgesMoveButNeverOfferAWrite) {
    AddMap("World", 317, 146, "not an image");
    OpenTool();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{Unloadable});
    controller.NudgeZeroPoint(NudgeDirection::Up);
    EXPECT_FALSE(view.writeEnabled);
    EXPECT_EQ(controller.Calibration().LatitudeZeroInPixel, -1);
}

TEST_F(ToolControllerTest, AFailedWriteWarnsAndKeepsWriteEnabled) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.NudgeZeroPoint(NudgeDirection::Up);
    const std::string before = folder.Read("World.cfg");
    fs::remove(folder / "World.cfg");
    fs::create_directory(folder / "World.cfg");  // cannot be replaced by a file
    const int repaints = view.repaintCount;

    controller.WriteCalibration();
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{Unwritable});
    EXPECT_TRUE(view.writeEnabled);
    EXPECT_EQ(view.repaintCount, repaints);
    EXPECT_TRUE(fs::is_directory(folder / "World.cfg"));
}

TEST_F(ToolControllerTest, ColoursRepaintAndLeaveWriteAlone) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.NudgeZeroPoint(NudgeDirection::Up);
    const int repaints = view.repaintCount;
    Choose(ToolList::Colours, "Gray");
    EXPECT_EQ(controller.OverlayColour(), (Rgb{128, 128, 128}));
    EXPECT_EQ(controller.CurrentColourName(), "Gray");
    EXPECT_EQ(view.repaintCount, repaints + 1);
    EXPECT_TRUE(view.writeEnabled);

    controller.SelectColour("Grey", false);
    EXPECT_EQ(controller.CurrentColourName(), "Red");
    EXPECT_EQ(view.lists[ToolList::Colours].SelectedText(), "Red");

    controller.SelectColour("Black", true);
    controller.RefreshButton();  // the colour survives a refresh
    EXPECT_EQ(view.lists[ToolList::Colours].SelectedText(), "Black");
    EXPECT_EQ(controller.OverlayColour(), (Rgb{0, 0, 0}));
}

TEST_F(ToolControllerTest, OverlayReadsTheWindowAndFillsReadouts) {
    AddMap("World", 317, 146);
    OpenTool();
    view.texts[ToolField::Lon1] = "12.5054";
    view.texts[ToolField::Lat1] = "41.8901";
    view.texts[ToolField::Lon2] = "500";
    view.texts[ToolField::Lat2] = "0";
    view.texts[ToolField::PX2] = "stale";
    testing::RecordingSurface surface;
    const auto warnings = controller.DrawOverlay(surface);
    EXPECT_EQ(view.texts[ToolField::PX1], "339");
    EXPECT_EQ(view.texts[ToolField::PY1], "78");
    EXPECT_EQ(view.texts[ToolField::PX2], "");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].caption, "error longitude2 or latitude2 point");
    EXPECT_TRUE(view.warnings.empty());  // the window shows them after painting
    EXPECT_EQ(surface.lines.size(), 2 + SampleRoutes.size());
}

TEST_F(ToolControllerTest, ExitFreesTheImageAndCloses) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.Exit();
    EXPECT_EQ(controller.CurrentBitmap(), nullptr);
    EXPECT_EQ(view.closeCount, 1);
}

TEST_F(ToolControllerTest, ACurrentMapThatLeftTheFolderStaysUntilAnotherIsShown) {
    AddMap("World", 317, 146);
    AddMap("Europe", 100, 200);
    OpenTool();
    Choose(ToolList::Maps, "Europe");
    fs::remove(folder / "Europe.cfg");
    fs::remove(folder / "World.cfg");
    AddMap("Asia", 5, 6);
    controller.RefreshButton();
    EXPECT_EQ(controller.CurrentMapName(), "Europe");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(100, 200));
    EXPECT_NE(controller.CurrentBitmap(), nullptr);
}

}  // namespace
}  // namespace maputil
