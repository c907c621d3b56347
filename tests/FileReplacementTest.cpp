#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/xattr.h>
#endif

#include "mapdata/FileCalls.h"
#include "mapdata/FileNameText.h"
#include "mapdata/TemporaryName.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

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

// Each call a replacement makes, by name, the temporary file's descriptor told from the
// folder's; one of them may be made to fail, and something may happen at the first write.
class RecordingCalls : public FileCalls {
  public:
    std::vector<std::string> made;
    std::string failing;
    std::function<void()> atFirstWrite;

    int MakeTemporary(char* pattern) override {
        return Fails("make") ? -1 : (temporary_ = FileCalls::MakeTemporary(pattern));
    }
    int LockExclusive(int fd) override { return Fails("lock") ? -1 : FileCalls::LockExclusive(fd); }
    ssize_t Write(int fd, const void* bytes, std::size_t size) override {
        if (atFirstWrite) {
            std::exchange(atFirstWrite, nullptr)();
        }
        return Fails("write") ? -1 : FileCalls::Write(fd, bytes, size);
    }
    int ChangeMode(int fd, mode_t mode) override {
        return Fails("mode") ? -1 : FileCalls::ChangeMode(fd, mode);
    }
    int Sync(int fd) override { return Fails("sync " + Of(fd)) ? -1 : FileCalls::Sync(fd); }
    int Close(int fd) override {
        const bool fails = Fails("close " + Of(fd));
        FileCalls::Close(fd);
        (fd == temporary_ ? temporary_ : folder_) = -1;  // the number may come again
        return fails ? -1 : 0;
    }
    int Rename(const char* from, const char* to) override {
        return Fails("rename") ? -1 : FileCalls::Rename(from, to);
    }
    int Unlink(const char* path) override { return Fails("unlink") ? -1 : FileCalls::Unlink(path); }
    int OpenFolder(const char* path) override {
        return Fails("open folder") ? -1 : (folder_ = FileCalls::OpenFolder(path));
    }

  private:
    bool Fails(const std::string& call) {
        made.push_back(call);
        if (call == failing) {
            errno = EIO;
            return true;
        }
        return false;
    }
    std::string Of(int fd) const {
        return fd == temporary_ ? "temporary" : fd == folder_ ? "folder" : "other";
    }
    int temporary_ = -1;
    int folder_ = -1;
};

// The new bytes reach the disk before the rename makes them the file, and the rename reaches
// it before the write counts as done.
TEST(FileReplacement, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    RecordingCalls calls;
    ASSERT_TRUE(ReplaceFileContents(file, "new", calls));
    EXPECT_EQ(folder.Read("World.cfg"), "new");
    EXPECT_EQ(calls.made, (std::vector<std::string>{"make", "lock", "write", "mode",
                                                    "sync temporary", "rename", "close temporary",
                                                    "open folder", "sync folder", "close folder"}));
}

struct FailureCase {
    const char* what;
    std::string failing;
    bool replaced;
};

// Up to the rename, any failure leaves the old file and no temporary one; after it, the new
// file stands whatever the folder's flush says.
TEST(FileReplacement, AFailedCallLeavesOneWholeVersion) {
    const FailureCase cases[] = {
        {"no temporary file", "make", false},
        {"no lock to be had", "lock", true},
        {"the write", "write", false},
        {"the permission bits", "mode", false},
        {"the file's flush", "sync temporary", false},
        {"the rename", "rename", false},
        {"the folder's opening", "open folder", true},
        {"the folder's flush", "sync folder", true},
    };
    for (const FailureCase& c : cases) {
        testing::TempFolder folder;
        const auto file = folder.Write("World.cfg", "old");
        RecordingCalls calls;
        calls.failing = c.failing;
        EXPECT_EQ(ReplaceFileContents(file, "new", calls), c.replaced) << c.what;
        EXPECT_EQ(folder.Read("World.cfg"), c.replaced ? "new" : "old") << c.what;
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << c.what;
    }
}

// Another instance finishing its write of the same file while this one is writing must not
// take this one's temporary file for a leftover of a killed write.
TEST(FileReplacement, AWriteFinishingMeanwhileLeavesTheRunningOnesTemporaryFile) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    RecordingCalls calls;
    bool otherReplaced = false;
    calls.atFirstWrite = [&] { otherReplaced = ReplaceFileContents(file, "other"); };
    EXPECT_TRUE(ReplaceFileContents(file, "this", calls));
    EXPECT_TRUE(otherReplaced);
    EXPECT_EQ(folder.Read("World.cfg"), "this");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// Two writers of one file at once, as two instances would be: every write succeeds, and the
// file is always one of them, whole.
TEST(FileReplacement, TwoWritersRacingBothSucceedEveryTime) {
    testing::TempFolder folder;
    const auto file = folder.Write("World.cfg", "old");
    testing::Watchdog watchdog(60);
    std::atomic<int> failures = 0;
    auto writer = [&](std::string contents) {
        for (int i = 0; i < 300; ++i) {
            failures += ReplaceFileContents(file, contents) ? 0 : 1;
        }
    };
    std::thread first(writer, std::string(100, 'a'));
    std::thread second(writer, std::string(200, 'b'));
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const std::string last = folder.Read("World.cfg");
    EXPECT_TRUE(last == std::string(100, 'a') || last == std::string(200, 'b'));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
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

#endif  // !_WIN32

}  // namespace
}  // namespace maputil
