#include "mapdata/RegularFile.h"

#include <algorithm>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <windows.h>
#endif

namespace maputil {

RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        RegularFile old(std::move(*this));
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
    }
    return *this;
}

#if defined(__unix__) || defined(__APPLE__)

namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& file) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    return Checked(::open(file.c_str(), kOpenFlags));
}

std::optional<RegularFile> RegularFile::OpenAt(int folderFd, const char* name,
                                               bool listedAsRegular) {
    if (listedAsRegular) {
        // A scan opens hundreds of these: one system call fewer for each counts.
        const int fd = ::openat(folderFd, name, kOpenFlags);
        if (fd < 0) {
            return std::nullopt;
        }
        return RegularFile(fd, 0);
    }
    return Checked(::openat(folderFd, name, kOpenFlags));
}

std::optional<RegularFile> RegularFile::Checked(int fd) {
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return RegularFile(fd, static_cast<std::uint64_t>(info.st_size));
}

RegularFile::~RegularFile() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

bool RegularFile::ReadUpTo(std::size_t limit, std::string& out) {
    while (out.size() < limit) {
        const std::size_t start = out.size();
        const std::size_t want = std::min<std::size_t>(limit - start, 64 * 1024);
        out.resize(start + want);
        const ssize_t got = ::read(static_cast<int>(handle_), out.data() + start, want);
        if (got < 0 && errno == EINTR) {
            out.resize(start);
            continue;
        }
        out.resize(start + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
    }
    return true;
}

std::optional<std::size_t> RegularFile::Read(char* buffer, std::size_t size) {
    // One read: a regular file gives less than asked only at its end, so asking again just to
    // hear so would double the reads of a scan.
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

#else

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& file) {
    // Shared for deletion too, so that a read never makes another program's replacement of
    // the file fail. A folder cannot be opened this way (that needs backup semantics).
    const HANDLE handle =
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // A device name such as NUL or CON, or a named pipe, opens as well: only a disk file
    // counts.
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (::GetFileType(handle) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(handle, &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        ::GetFileSizeEx(handle, &size) == 0) {
        ::CloseHandle(handle);
        return std::nullopt;
    }
    return RegularFile(reinterpret_cast<std::intptr_t>(handle),
                       static_cast<std::uint64_t>(size.QuadPart));
}

RegularFile::~RegularFile() {
    if (handle_ != -1) {
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

bool RegularFile::ReadUpTo(std::size_t limit, std::string& out) {
    const auto handle = reinterpret_cast<HANDLE>(handle_);
    while (out.size() < limit) {
        const std::size_t start = out.size();
        const std::size_t want = std::min<std::size_t>(limit - start, 64 * 1024);
        out.resize(start + want);
        DWORD got = 0;
        const bool ok =
            ::ReadFile(handle, out.data() + start, static_cast<DWORD>(want), &got, nullptr) != 0;
        out.resize(start + got);
        if (!ok) {
            return false;
        }
        if (got == 0) {
            break;
        }
    }
    return true;
}

std::optional<std::size_t> RegularFile::Read(char* buffer, std::size_t size) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, want, &got, nullptr) == 0) {
        return std::nullopt;
    }
    return got;
}

#endif

}  // namespace maputil
