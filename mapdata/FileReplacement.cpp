#include "mapdata/FileReplacement.h"

#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include <sys/file.h>

#include <cerrno>
#include <vector>

#include "mapdata/FileCalls.h"
#include "mapdata/TemporaryName.h"
#define MAPUTIL_POSIX_FILES 1
#endif

namespace maputil {
namespace {

// The file a write lands in: a symbolic link's final target, or the name itself when it does
// not exist yet.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
    std::error_code error;
    auto target = std::filesystem::canonical(file, error);
    return error ? file : target;
}

}  // namespace

#if MAPUTIL_POSIX_FILES

namespace {

// Read-only in the sense of a file manager: nobody may write it, whoever we are (root
// included), or we may not.
bool IsWritable(const std::filesystem::path& path, const struct stat& info) {
    return (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Where the new bytes land. A chain of links is followed to its end even when that end does
// not exist yet (a dangling link is written through: its target is created, the link stays).
std::filesystem::path PosixWriteTarget(const std::filesystem::path& file) {
    std::filesystem::path target = WriteTarget(file);
    // As the system does, give up on a chain this long: it is a loop.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return target;
        }
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return target;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

bool WriteAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The old file's extended attributes (its ACL among them) onto the new one. What the file
// system or our rights do not allow is left out: the write itself matters more.
void CopyExtendedAttributes([[maybe_unused]] const std::filesystem::path& from,
                            [[maybe_unused]] int to) {
#if defined(__linux__)
    std::vector<char> names(1024);
    ssize_t length = 0;
    for (;;) {
        length = ::listxattr(from.c_str(), names.data(), names.size());
        if (length >= 0 || errno != ERANGE) {
            break;
        }
        const ssize_t needed = ::listxattr(from.c_str(), nullptr, 0);
        if (needed < 0) {
            return;
        }
        names.resize(static_cast<std::size_t>(needed) + 1);
    }
    if (length <= 0) {
        return;
    }
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + length;
         name += std::char_traits<char>::length(name) + 1) {
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0) {
            continue;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
        }
    }
#endif
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Leftovers of earlier writes of this file that were killed before their rename: our own
// temporary names only, and only regular files. A writer holds a lock on its temporary file
// from its making to its rename, so a file that cannot be locked belongs to a write still
// running (in another instance, say) and stays.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::string_view fileName) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryNameOf(entry->d_name, fileName)) {
            continue;
        }
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(folderFd, entry->d_name, O_RDONLY | kFlags);
        if (fd < 0) {
            fd = ::openat(folderFd, entry->d_name, O_WRONLY | kFlags);  // a write-only mode
        }
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(named.st_mode) && SameFile(held, named)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// A new temporary file beside the target, locked. Between its making and its locking another
// writer's clean-up may have taken it for a leftover and removed it: the name must still be
// this file once the lock is held, or another is made. -1 when none can be made.
int MakeLockedTemporary(FileCalls& calls, const std::string& pattern, std::string& temporary) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = calls.MakeTemporary(name.data());
        if (fd < 0) {
            return -1;
        }
        temporary.assign(name.data());
        // A file system without locks still gets its write; only the clean-up then cannot
        // tell a running write from a leftover, and leaves both.
        if (calls.LockExclusive(fd) != 0) {
            return fd;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
            SameFile(held, named)) {
            return fd;
        }
        calls.Close(fd);  // the name is no longer ours: never unlink it
    }
    return -1;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view contents) {
    return ReplaceFileContents(file, contents, SystemFileCalls());
}

// The new file replaces the old one by a rename, so a file with several hard links is split:
// this name gets the new contents, the other names keep the old ones.
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view contents,
                         FileCalls& calls) {
    const std::filesystem::path target = PosixWriteTarget(file);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string fileName = target.filename().string();

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || !IsWritable(target, old))) {
        errno = S_ISREG(old.st_mode) ? EACCES : EISDIR;
        return false;
    }
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        return false;
    }
    if (!IsWritable(folder, folderInfo)) {
        errno = EACCES;
        return false;
    }

    // Short whatever the file's name, so that every name a folder holds can be replaced.
    const std::string pattern =
        (folder / (TemporaryNameStem(fileName) + std::string(TemporaryNameRandomLength, 'X')))
            .string();
    std::string temporary;
    const int fd = MakeLockedTemporary(calls, pattern, temporary);
    if (fd < 0) {
        return false;
    }

    int failure = 0;  // the first call's error: the clean-up after it may set errno again
    const auto noted = [&failure](bool done) {
        if (!done && failure == 0) {
            failure = errno;
        }
        return done;
    };
    bool ok = noted(WriteAll(calls, fd, contents));
    if (ok) {
        ok = noted(calls.ChangeMode(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0);
    }
    if (ok && exists) {
        // Only root may give a file away; everyone else keeps the new file as their own.
        (void)!::fchown(fd, old.st_uid, old.st_gid);
        CopyExtendedAttributes(target, fd);
    }
    ok = ok && noted(calls.Sync(fd) == 0);
    // Renamed while still locked, so that no clean-up takes it for a leftover before.
    ok = ok && noted(calls.Rename(temporary.c_str(), target.c_str()) == 0);
    if (!ok) {
        calls.Unlink(temporary.c_str());
    }
    // The flush has already told every error a close could.
    calls.Close(fd);
    if (!ok) {
        errno = failure;
        return false;
    }
    // Make the rename itself durable; a failure here no longer endangers either version.
    const int folderFd = calls.OpenFolder(folder.c_str());
    if (folderFd >= 0) {
        calls.Sync(folderFd);
        calls.Close(folderFd);
    }
    RemoveLeftoverTemporaries(folder, fileName);
    return true;
}

#endif

}  // namespace maputil
