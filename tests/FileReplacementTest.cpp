#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "mapdata/FileNameText.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;

TEST(FileReplacement, ReplacesContentsAndKeepsPermissionBits) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old contents that are longer");
    // Windows keeps no bits beyond its read-only attribute, so ask what the system made of it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto before = fs::status(file).permissions();
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_EQ(fs::status(file).permissions(), before);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(FileReplacement, CreatesAMissingFile) {
    testing::TempFolder folder;
    ASSERT_TRUE(ReplaceFileContents(folder / "New.cfg", "made"));
    EXPECT_EQ(folder.Read("New.cfg"), "made");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

struct NameCase {
    const char* what;
    std::string name;

    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }
};

class FileReplacementNames : public ::testing::TestWithParam<NameCase> {};

// The name reaches the system whole: no character is lost to a code page, and a temporary
// name cut from a long name still names a file.
TEST_P(FileReplacementNames, ReplaceAndCreateEveryName) {
    const auto& c = GetParam();
    testing::TempFolder folder;
    const auto file = folder.Write(c.name, "old");
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    ASSERT_TRUE(ReplaceFileContents(folder / ("new " + c.name), "made"));
    EXPECT_EQ(folder.Read(c.name), "new");
    EXPECT_EQ(folder.Read("new " + c.name), "made");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(NameFromPath(entry.path().filename()).value_or("<no text>"));
    }
    std::vector<std::string> expected = {c.name, "new " + c.name};
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileReplacementNames,
    ::testing::Values(NameCase{"ascii", "World.cfg"},
                      NameCase{"ansi code page", "Caf\xc3\xa9 \xc3\x84gypten.cfg"},
                      NameCase{"beyond the ansi code page",
                               "\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0 "
                               "\xe5\x9c\xb0\xe5\x9b\xb3 \xf0\x9f\x97\xba.cfg"},
                      NameCase{
                          "long, with a character across the kept bytes",
                          std::string(31, 'a') + "\xe5\x9c\xb0" + std::string(60, 'b') + ".cfg"}),
    testing::CaseName());

// A file system that can make no symbolic link (Wine, Windows without the right to make
// them) has nothing to test here.
bool MakeLink(const fs::path& target, const fs::path& link) {
    std::error_code error;
    fs::create_symlink(target, link, error);
    return !error;
}

TEST(FileReplacement, WritesThroughASymbolicLink) {
    testing::TempFolder folder;
    fs::create_directory(folder / "real");
    folder.Write("real/World.cfg", "old");
    if (!MakeLink("real/World.cfg", folder / "World.cfg")) {
        GTEST_SKIP() << "no symbolic links here";
    }
    ASSERT_TRUE(ReplaceFileContents(folder / "World.cfg", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "World.cfg"));
    EXPECT_EQ(folder.Read("real/World.cfg"), "new");
}

TEST(FileReplacement, LeavesReadOnlyFilesAndFoldersUntouched) {
    testing::TempFolder folder;
    const auto file = folder.Write("Locked.cfg", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("Locked.cfg"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);

#if !defined(_WIN32)
    // Windows has no read-only bit for a folder (its attribute of that name does not stop
    // new files); a folder that refuses the temporary file is met below.
    fs::create_directory(folder / "sealed");
    const auto inside = folder.Write("sealed/World.cfg", "old");
    fs::permissions(folder / "sealed", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileContents(inside, "new"));
    EXPECT_EQ(folder.Read("sealed/World.cfg"), "old");
    EXPECT_EQ(FilesIn(folder / "sealed"), 1u);
#endif
}

TEST(FileReplacement, RefusesWhatIsNotAFile) {
    testing::TempFolder folder;
    fs::create_directory(folder / "X.cfg");
    EXPECT_FALSE(ReplaceFileContents(folder / "X.cfg", "new"));
    EXPECT_TRUE(fs::is_directory(folder / "X.cfg"));
    EXPECT_FALSE(ReplaceFileContents(folder / "no-such-folder" / "X.cfg", "new"));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

#if defined(_WIN32)

// Replacing a file that another program holds open without sharing its deletion fails on
// Windows (POSIX lets the rename through): the old file stays and no temporary file is left.
TEST(FileReplacement, AFileHeldOpenByAnotherProgramIsReportedAndLeftWhole) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool replaced = ReplaceFileContents(file, "new");
    ::CloseHandle(held);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(folder.Read("World.cfg"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

#endif  // _WIN32

#if !defined(_WIN32)

TEST(FileReplacement, WritesEveryNameAFolderHolds) {
    testing::TempFolder folder;
    for (std::size_t length : {244u, 250u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".cfg";
        folder.Write(name, "old");
        EXPECT_TRUE(ReplaceFileContents(folder / name, "new")) << length;
        EXPECT_EQ(folder.Read(name), "new") << length;
    }
    EXPECT_EQ(FilesIn(folder.Path()), 4u);
}

TEST(FileReplacement, WritesThroughADanglingLinkAndKeepsIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links;  // name, what it points to
    };
    const Case cases[] = {
        {"one link", {{"World.cfg", "real/World.cfg"}}},
        {"a chain", {{"World.cfg", "Middle.cfg"}, {"Middle.cfg", "real/World.cfg"}}},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        fs::create_directory(folder / "real");
        for (const auto& [name, to] : c.links) {
            fs::create_symlink(to, folder / name);
        }
        ASSERT_TRUE(ReplaceFileContents(folder / "World.cfg", "new")) << c.what;
        EXPECT_EQ(folder.Read("real/World.cfg"), "new") << c.what;
        for (const auto& [name, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder / name)) << c.what << ": " << name;
        }
    }
}

#endif  // !_WIN32

}  // namespace
}  // namespace maputil
