#include "mapdata/FileReplacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "mapdata/FileCalls.h"
#include "mapdata/TemporaryName.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;

#if defined(_WIN32)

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

#endif  // !_WIN32

}  // namespace
}  // namespace maputil
