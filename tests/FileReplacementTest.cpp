#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(FileReplacement, CreatesAMissingFile) {
    testing::TempFolder folder;
    ASSERT_TRUE(ReplaceFileContents(folder / "New.cfg", "made"));
    EXPECT_EQ(folder.Read("New.cfg"), "made");
}

TEST(FileReplacement, WritesThroughASymbolicLink) {
    testing::TempFolder folder;
    fs::create_directory(folder / "real");
    folder.Write("real/World.cfg", "old");
    fs::create_symlink("real/World.cfg", folder / "World.cfg");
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

    fs::create_directory(folder / "sealed");
    const auto inside = folder.Write("sealed/World.cfg", "old");
    fs::permissions(folder / "sealed", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileContents(inside, "new"));
    EXPECT_EQ(folder.Read("sealed/World.cfg"), "old");
    EXPECT_EQ(FilesIn(folder / "sealed"), 1u);
}

TEST(FileReplacement, RefusesWhatIsNotAFile) {
    testing::TempFolder folder;
    fs::create_directory(folder / "X.cfg");
    EXPECT_FALSE(ReplaceFileContents(folder / "X.cfg", "new"));
    EXPECT_TRUE(fs::is_directory(folder / "X.cfg"));
    EXPECT_FALSE(ReplaceFileContents(folder / "no-such-folder" / "X.cfg", "new"));
}

}  // namespace
}  // namespace maputil
