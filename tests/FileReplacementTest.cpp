#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "mapdata/FileNameText.h"
#include "mapdata/TemporaryName.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;

// Nothing but the file itself may be left in the folder.
std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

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

TEST(FileReplacement, KeepsTheFileAttributes) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_NE(::SetFileAttributesW(file.c_str(), kept), 0);
    if ((::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    }
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_EQ(::GetFileAttributesW(file.c_str()) & (kept | FILE_ATTRIBUTE_READONLY), kept);
}

// What killed writes left of this file goes with the next write; nothing else does.
TEST(FileReplacement, RemovesTheLeftoversOfThisFileOnly) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    const std::string stem = TemporaryNameStem("World.cfg");
    const std::vector<std::string> leftovers = {stem + "a1B2c3", stem + "zzzzzz"};
    const std::vector<std::string> others = {stem + "a1B2c", stem + "a1B2c3d", stem + "a1-2c3",
                                             TemporaryNameStem("Europe.cfg") + "a1B2c3",
                                             "World.cfg.new"};
    for (const auto& name : leftovers) {
        folder.Write(name, "partial");
    }
    for (const auto& name : others) {
        folder.Write(name, "keep");
    }
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    for (const auto& name : leftovers) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
    for (const auto& name : others) {
        EXPECT_EQ(folder.Read(name), "keep") << name;
    }
    EXPECT_EQ(FilesIn(folder.Path()), 1 + others.size());
}

#endif  // _WIN32

}  // namespace
}  // namespace maputil
