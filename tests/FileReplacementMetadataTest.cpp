/*
 * Checks what replacing a file's contents does to everything but the contents. Each test writes a
 * small file in its own temporary folder, gives it metadata or a second name, calls
 * ReplaceFileContents and reads the result back. The metadata tests skip where the file system
 * can't hold what they set.
 */
#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/xattr.h>
#endif

#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)

TEST(FileReplacement, KeepsTheFileAttributes) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_NE(::SetFileAttributesW(file.c_str(), kept), 0);
    // Setting the attributes can succeed on a file system that then drops the bit, so it is read
    // back before the test relies on it.
    if ((::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    }
    ASSERT_TRUE(ReplaceFileContents(file, "new"));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    // Read-only is in the mask but not in kept, so a replacement that leaves the file read-only
    // fails here; bits outside the mask are ignored.
    EXPECT_EQ(::GetFileAttributesW(file.c_str()) & (kept | FILE_ATTRIBUTE_READONLY), kept);
}

#endif  // _WIN32

#if !defined(_WIN32)

// An access list giving user 1234 read and write, in the kernel's form.
std::string AccessList() {
    std::string acl;
    // Appends the least significant byte first on every machine: put(1234, 4) gives D2 04 00 00.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    put(2, 4);  // version
    const std::uint32_t none = 0xFFFFFFFF;
    // Each entry is tag, permissions and id. The kernel wants the tags in this order, and a named
    // user (0x02) requires the mask entry (0x10).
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
    // Read after the access list is set, because the list's mask entry becomes the group bits of
    // the mode.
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

#endif  // !_WIN32

}  // namespace
}  // namespace maputil
