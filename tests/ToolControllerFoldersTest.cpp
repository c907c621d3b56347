/*
 * Checks which folder the controller reads its maps from, and what it does when a folder gives
 * none. The tests fill temporary folders with calibration text and fake images, send commands to a
 * ToolController, then look at its scene, its map directory and what the fake prompts recorded.
 * The first test makes a new controller for each spelling of the path; the others use their
 * fixture's controller, so state carries over from one command to the next within a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "controller/ToolController.h"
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

// The folder as a command line may spell it: "/" is a separator everywhere, "\\" too on
// Windows, and either may be mixed with the other there.
TEST(ToolControllerPaths, FindsAndWritesTheMapsOfTheFolderHoweverItsPathIsSpelt) {
    testing::TempFolder folder;
    folder.Write("World.cfg", CalibrationText(317, 146, "1.7639", "1.6222"));
    folder.Write("World.jpg", FakeImage());
    const std::u8string generic = folder.Path().generic_u8string();
    std::u8string mixed = generic;
    // Only the last separator changes: on Windows "C:/a/b" becomes "C:/a\b", while elsewhere the
    // text stays as it was. rfind has to find a "/", since npos would index past the end.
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
    // The cases share one World.cfg, and each pass moves its zero up and writes it, so the
    // expected row falls to 145, 144, 143 and 142. EXPECT_EQ evaluates its arguments once, which
    // keeps the decrement in step.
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

// Where the maps were found is said once, in the label, until the next change.
TEST_F(ToolControllerTest, TheFolderAnnouncedStaysInTheLabelUntilTheNextChange) {
    AddMap("World", 317, 146);
    OpenTool();
    controller.AnnounceFolder();
    EXPECT_EQ(Now().label.text, "Maps are read from and written to " + folder.Path().string());
    controller.Nudge(NudgeDirection::Up, {});
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the label open.
    EXPECT_EQ(Now().label.text.English().rfind("zero 317, 145", 0), 0u) << Now().label.text;
}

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
    // The order matters, as one controller runs through these cases: the two failures come first
    // and must leave it in World's folder, and only the last moves it.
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
    // Asia is shown although its folder has no World, whereas Open leaves nothing chosen in such a
    // folder.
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
    // Cancel keeps both the folder and the change, so the second OpenFolder meets the same unsaved
    // change, and No lets it go on.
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
    // The argument is the fallback for a folder given to Start that has no maps. As it does give
    // one, the tool warns but stays open.
    controller.Open(folder.Path());
    EXPECT_EQ(view.warnings, std::vector<ShownWarning>{NoDirectory});
    EXPECT_EQ(view.closeCount, 0);
    EXPECT_EQ(controller.MapDirectory(), folder.Path());
    EXPECT_TRUE(Now().imageShown);
}

}  // namespace
}  // namespace maputil
