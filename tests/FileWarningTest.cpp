#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controller/ToolController.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::FakeImage;
using testing::ToolControllerTest;

// Every warning about a file keeps its caption and text, and says on a second line which file
// it is and what went wrong with it. (POSIX paths and permissions: not under Wine.)
#if !defined(_WIN32)
TEST_F(ToolControllerTest, AWarningAboutAFileNamesItAndTheReason) {
    AddMap("World", 317, 146);
    AddMap("Wide", 1, 2, testing::FakeImage(640, 292));
    AddMap("Junk", 1, 2, "not an image");
    folder.Write("Gone.cfg", CalibrationText(1, 2, "3", "4"));
    folder.Write("Gone.jpg", FakeImage());
    OpenTool();
    fs::remove(folder / "Gone.jpg");
    const struct {
        const char* map;
        std::string detail;
    } cases[] = {
        {"Wide", (folder / "Wide.jpg").string() + ": 640 x 292 pixels"},
        {"Junk", (folder / "Junk.jpg").string() + ": not an image the tool can read"},
        {"Gone", (folder / "Gone.jpg").string() + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        view.warnings.clear();
        controller.ChooseMap(c.map);
        ASSERT_EQ(view.warnings.size(), 1u) << c.map;
        EXPECT_EQ(view.warnings[0].detail, c.detail) << c.map;
    }

    // A folder that refuses the new file: the write's own reason.
    controller.ChooseMap("World");
    controller.Nudge(NudgeDirection::Up, {});
    view.warnings.clear();
    fs::permissions(folder.Path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    controller.Write();
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0].text, "Unable to write the cfg file of the current map.");
    EXPECT_EQ(view.warnings[0].detail, (folder / "World.cfg").string() + ": Permission denied");
}
#endif

// "Maps not listed…" gives at most 50 reasons, then how many more there are.
TEST_F(ToolControllerTest, MapsNotListedGivesFiftyReasonsAndCountsTheRest) {
    AddMap("World", 317, 146);
    for (int i = 0; i < 60; ++i) {
        folder.Write("E" + std::to_string(100 + i) + ".cfg", "");
    }
    folder.Write("Huge.cfg", CalibrationText(1, 2, "3.5e38", "4"));
    folder.Write("Huge.jpg", FakeImage());
    OpenTool();
    const std::string text = controller.MapsNotListedText().English();
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(lines, 51u) << text;
    EXPECT_NE(text.find("\nand 11 more\n"), std::string::npos) << text;
    EXPECT_NE(text.find("E100.cfg: no image beside it\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace maputil
