#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/TemporaryName.h"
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

// Leftovers of killed writes go with the next write that succeeds; nothing else does.
TEST(FileReplacement, RemovesOnlyItsOwnLeftoverTemporaryFiles) {
    testing::TempFolder folder;
    folder.Write("World.cfg", "old");
    const std::string stem = TemporaryNameStem("World.cfg");
    folder.Write(stem + "a1B2c3", "left by a kill");
    folder.Write(stem + "Zz9900", "left by another kill");
    const std::vector<std::string> kept = {
        stem + "a1B2c",                              // not a name the writer makes
        stem + "a1B-c3",                             //
        TemporaryNameStem("Europe.cfg") + "a1B2c3",  // another file's
        ".World.cfg.a1B2c3",                         // someone else's pattern
        stem + "folder",                             // a folder
        stem + "linked",                             // a link
    };
    for (std::size_t i = 0; i < 4; ++i) {
        folder.Write(kept[i], "kept");
    }
    fs::create_directory(folder / kept[4]);
    fs::create_symlink("World.cfg", folder / kept[5]);

    ASSERT_TRUE(ReplaceFileContents(folder / "World.cfg", "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_FALSE(fs::exists(folder / (stem + "a1B2c3")));
    EXPECT_FALSE(fs::exists(folder / (stem + "Zz9900")));
    for (const auto& name : kept) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name;
    }
    EXPECT_EQ(FilesIn(folder.Path()), 1u + kept.size());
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

// An access list giving user 1234 read and write, in the kernel's form.
std::string AccessList() {
    std::string acl;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    put(2, 4);  // version
    const std::uint32_t none = 0xFFFFFFFF;
    const std::uint32_t entries[][3] = {
        {0x01, 6, none}, {0x02, 6, 1234}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 4, none}};
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return acl;
}

std::string Attribute(const fs::path& file, const char* name) {
    std::string value(4096, '\0');
    const ssize_t got = ::getxattr(file.c_str(), name, value.data(), value.size());
    return got < 0 ? "<none>" : value.substr(0, static_cast<std::size_t>(got));
}

TEST(FileReplacement, KeepsExtendedAttributesAndTheAccessList) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    const std::string acl = AccessList();
    if (::setxattr(file.c_str(), "user.origin", "survey", 6, 0) != 0 ||
        ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "no extended attributes or access lists here";
    }
    const std::string aclBefore = Attribute(file, "system.posix_acl_access");
    const auto modeBefore = fs::status(file).permissions();

    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_EQ(Attribute(file, "user.origin"), "survey");
    EXPECT_EQ(Attribute(file, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(fs::status(file).permissions(), modeBefore);
}

// As with every save by rename: the name written gets the new contents, its other names keep
// the old ones.
TEST(FileReplacement, SplitsAHardLinkedFile) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    fs::create_hard_link(file, folder / "Copy.cfg");
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_EQ(folder.Read("Copy.cfg"), "old");
    EXPECT_EQ(fs::hard_link_count(file), 1u);
}

}  // namespace
}  // namespace maputil
