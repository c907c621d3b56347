// Real faults on real file systems, met by the whole tool: nothing written so far may be lost,
// and a write that did not happen must say so.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#if defined(__linux__)
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "controller/ToolController.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/TemporaryName.h"
#include "support/CommaDecimalLocale.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::FakeImage;
using testing::ShownWarning;

using testing::warnings::Unwritable;
const std::string kWorld = CalibrationText(317, 146, "1.7639", "1.6222");

// The tool opened on a folder holding World, with one nudge waiting to be written.
struct NudgedTool {
    explicit NudgedTool(const fs::path& folder) {
        controller.Start(folder);
        controller.Open();
        controller.Nudge(NudgeDirection::Up, {});
    }
    testing::FakePrompts view;
    testing::FakeImageSource images;
    ToolController controller{view, images, "Tool"};
};

void AddWorld(const fs::path& folder) {
    testing::TempFolder::WriteTo(folder / "World.cfg", kWorld);
    testing::TempFolder::WriteTo(folder / "World.jpg", FakeImage());
}

#if defined(__linux__)

// The kernel refusing the bytes of a write, as on a full disk: either a real file system that
// is full, or a file-size limit that makes every write past it fail.
class FullDisk : public ::testing::TestWithParam<const char*> {};

// A small file system mounted for the test's life.
struct SmallFileSystem {
    explicit SmallFileSystem(const fs::path& at) : path(at) {
        fs::create_directory(path);
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted) {
            ::umount(path.c_str());
        }
    }
    fs::path path;
    bool mounted = false;
};

TEST_P(FullDisk, KeepsTheOldFileAndWarns) {
    testing::TempFolder scratch;
    fs::path folder = scratch.Path();
    const bool tmpfs = std::string(GetParam()) == "full file system";
    std::optional<SmallFileSystem> small;
    if (tmpfs) {
        folder = small.emplace(scratch / "small").path;
        if (!small->mounted) {
            GTEST_SKIP() << "cannot mount a small file system here";
        }
    }
    AddWorld(folder);
    NudgedTool tool(folder);
    if (tmpfs) {
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (!tmpfs) {
        struct rlimit limit = previous;
        limit.rlim_cur = 40;  // the new file needs about 126 bytes
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

    tool.controller.Write();

    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(testing::ReadWholeFile(folder / "World.cfg"), kWorld);
    EXPECT_EQ(tool.view.warnings, std::vector<ShownWarning>{Unwritable});
    EXPECT_TRUE(tool.controller.CurrentScene().writeEnabled);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, tmpfs ? 3u : 2u) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Ways, FullDisk, ::testing::Values("full file system", "file size limit"),
                         [](const auto& info) {
                             return std::string(info.param).substr(0, 4) == "full" ? "FileSystem"
                                                                                   : "SizeLimit";
                         });

TEST(KilledWrite, LeavesTheOldOrTheNewFileWholeNeverAPart) {
    testing::TempFolder folder;
    const fs::path file = folder / "World.cfg";
    const MapCalibration versions[] = {{317, 146, 1.7639f, 1.6222f}, {-5, 99999, 2.5f, 0.125f}};
    const std::string texts[] = {FormatCalibration(versions[0]), FormatCalibration(versions[1])};
    ASSERT_TRUE(WriteCalibrationFile(file, versions[0]));

    std::mt19937 random(20261220);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i) {
                WriteCalibrationFile(file, versions[i % 2]);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 5000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = testing::ReadWholeFile(file);
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now;
    }
    // What a kill leaves behind is a hidden temporary file, never a name the catalogue lists,
    // and the next write that succeeds removes it.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "World.cfg" || IsTemporaryNameOf(name, "World.cfg")) << name;
    }
    ASSERT_TRUE(WriteCalibrationFile(file, versions[0]));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

#endif  // __linux__

struct ProtectedCase {
    const char* what;
    void (*protect)(const fs::path& folder);
    void (*unprotect)(const fs::path& folder);
};

TEST(ProtectedFiles, AreLeftUntouchedAndTheWriteWarns) {
    const ProtectedCase cases[] = {
        {"read-only file",
         [](const fs::path& f) { fs::permissions(f / "World.cfg", fs::perms::owner_read); },
         [](const fs::path&) {}},
#if !defined(_WIN32)
        // A Windows folder has no read-only bit: its attribute of that name lets files in.
        {"read-only folder",
         [](const fs::path& f) {
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all); }},
#endif
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        AddWorld(folder.Path());
        NudgedTool tool(folder.Path());
        c.protect(folder.Path());
        tool.controller.Write();
        c.unprotect(folder.Path());
        EXPECT_EQ(folder.Read("World.cfg"), kWorld) << c.what;
        EXPECT_EQ(tool.view.warnings, std::vector<ShownWarning>{Unwritable}) << c.what;
        EXPECT_TRUE(tool.controller.CurrentScene().writeEnabled) << c.what;
    }
}

TEST(LinkedCalibration, UpdatesTheTargetAndKeepsTheLink) {
    testing::TempFolder folder;
    fs::create_directory(folder / "shared");
    folder.Write("shared/world-calibration.txt", kWorld);
    std::error_code error;
    fs::create_symlink("shared/world-calibration.txt", folder / "World.cfg", error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here";  // Wine; Windows without the right
    }
    folder.Write("World.jpg", FakeImage());
    NudgedTool tool(folder.Path());
    tool.controller.Write();
    EXPECT_TRUE(tool.view.warnings.empty());
    EXPECT_TRUE(fs::is_symlink(folder / "World.cfg"));
    EXPECT_EQ(folder.Read("shared/world-calibration.txt"),
              FormatCalibration({317, 145, 1.7639f, 1.6222f}));
}

TEST(CommaDecimalLocale, AWholeCalibrationGivesTheBytesOfTheCLocale) {
    auto calibrate = [] {
        testing::TempFolder folder;
        folder.Write("World.cfg", CalibrationText(317, 146, "1.7639", "1.6222"));
        folder.Write("World.jpg", FakeImage());
        NudgedTool tool(folder.Path());
        tool.controller.Write();
        return folder.Read("World.cfg");
    };
    const std::string inC = calibrate();
    testing::CommaDecimalLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    EXPECT_EQ(calibrate(), inC);
    EXPECT_NE(inC.find("=1.7639\r\n"), std::string::npos);
}

// A name that is no text: bytes that are not UTF-8 where names are bytes; where names are
// UTF-16 no such name exists, and the same letters ("D" y-diaeresis thorn) stand in.
#if defined(_WIN32)
const std::string kOddName = "D\xc3\xbf\xc3\xbe";
#else
const std::string kOddName = "D\xff\xfe";
#endif

// A map folder full of what should not be there: the scan finishes, keeps exactly the maps
// the rules keep and shows no warning.
TEST(HostileFolder, KeepsWhatTheRulesKeepAndStaysQuiet) {
    testing::TempFolder folder;
    AddWorld(folder.Path());
    for (int i = 0; i < 10000; ++i) {
        folder.Write("zz" + std::to_string(100000 + i) + ".cfg", "");
    }
    // Two long lines around the keys, all within the first MiB that is read.
    const std::string half(CalibrationFileLimit / 2 - 100, 'L');
    folder.Write("AHuge.cfg", half + "\nLongitudeZeroInPixel=1\n" + half +
                                  "LatitudeZeroInPixel=2\nPixelRatioPerDegreeX=3\n"
                                  "PixelRatioPerDegreeY=4\n");
    folder.Write("AHuge.jpg", FakeImage());
    folder.Write("BNul.cfg", std::string("LongitudeZeroInPixel=\0"
                                         "9\n",
                                         24) +
                                 "LatitudeZeroInPixel=2\nPixelRatioPerDegreeX=3\n"
                                 "PixelRatioPerDegreeY=4\n");
    folder.Write("BNul.jpg", FakeImage());
    std::string garbage;
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        garbage.push_back(static_cast<char>(random()));
    }
    folder.Write("CGarbage.cfg", garbage);
    folder.Write("CGarbage.jpg", FakeImage());
    folder.Write(kOddName + ".cfg", CalibrationText(5, 6, "7", "8"));
    folder.Write(kOddName + ".jpg", FakeImage());
    folder.Write("EEmpty.cfg", "");
    folder.Write("EEmpty.jpg", "");
    fs::create_directory(folder / "X.cfg");
    fs::create_directory(folder / "X.jpg");

    testing::FakePrompts view;
    testing::FakeImageSource images;
    ToolController controller(view, images, "Tool");
    controller.Start(folder.Path());
    controller.Open();
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(view.closeCount, 0);
    std::vector<std::string> listed;
    for (const MapListEntry& entry : controller.CurrentScene().maps) {
        listed.push_back(entry.name);
    }
    ASSERT_EQ(listed, (std::vector<std::string>{"AHuge", "BNul", kOddName, "World"}));
    EXPECT_EQ(controller.Catalogue().FindMapEntry("AHuge")->calibration,
              (MapCalibration{1, 2, 3.0f, 4.0f}));
    EXPECT_EQ(controller.Catalogue().FindMapEntry("BNul")->calibration,
              (MapCalibration{0, 2, 3.0f, 4.0f}));
    EXPECT_EQ(controller.CurrentMapName(), "World");
}

}  // namespace
}  // namespace maputil
