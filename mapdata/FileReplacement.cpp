#include "mapdata/FileReplacement.h"

#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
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

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path target = WriteTarget(file);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || !IsWritable(target, old))) {
        return false;
    }
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0 || !IsWritable(folder, folderInfo)) {
        return false;
    }

    // Hidden, and never ending in ".cfg": a temporary file left by a crash is not a map.
    std::string leaf = ".";
    leaf += target.filename().string();
    leaf += ".XXXXXX";
    const std::string pattern = (folder / leaf).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return false;
    }
    const std::string temporary(name.data());

    bool ok = WriteAll(fd, contents);
    if (ok) {
        ok = ::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0;
    }
    if (ok && exists) {
        // Only root may give a file away; everyone else keeps the new file as their own.
        (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here no longer endangers either version.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

#endif

}  // namespace maputil
