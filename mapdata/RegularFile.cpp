/*
 * Opens a name, lets through only a regular file, and reads it forward from the system's own file
 * position, with one half for POSIX and one for Windows. Both halves check the opened handle
 * rather than the name, so the file that was tested is the one that gets read. The object owns
 * that handle: -1 marks one that owns nothing, which is how moves and the destructor avoid closing
 * a handle twice. Failed opens report through `refused`, failed reads through readError_, which a
 * later successful read leaves as it was.
 */
#include "mapdata/RegularFile.h"

#include <algorithm>
#include <system_error>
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

// The source is left with -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)),
      size_(other.size_),
      device_(other.device_),
      fileNumber_(other.fileNumber_),
      readError_(other.readError_) {}

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& file) {
    std::error_code refused;
    return Open(file, refused);
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // `old` takes over the present handle and closes it at the end of this block; without it
        // the handle would leak.
        RegularFile old(std::move(*this));
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
        device_ = other.device_;
        fileNumber_ = other.fileNumber_;
        readError_ = other.readError_;
    }
    return *this;
}

#if defined(__unix__) || defined(__APPLE__)

namespace {

// O_NOCTTY keeps a terminal opened by name from becoming the process's controlling terminal;
// O_CLOEXEC keeps the descriptor out of programs started with exec.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& file,
                                             std::error_code& refused) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    return Checked(::open(file.c_str(), kOpenFlags), refused);
}

std::optional<RegularFile> RegularFile::OpenAt(int folderFd, const char* name,
                                               std::error_code& refused) {
    // folderFd stays the caller's to close. An absolute name would ignore it.
    return Checked(::openat(folderFd, name, kOpenFlags), refused);
}

std::optional<RegularFile> RegularFile::Checked(int fd, std::error_code& refused) {
    // Cleared first, so that an opened non-regular file is told apart from a name the system
    // refused.
    refused.clear();
    if (fd < 0) {
        refused.assign(errno, std::generic_category());
        return std::nullopt;
    }
    struct stat info {};
    // A failed fstat counts as not regular: the descriptor is closed and `refused` stays clear.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return RegularFile(fd, static_cast<std::uint64_t>(info.st_size),
                       static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino));
}

RegularFile::~RegularFile() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

// `limit` counts what `out` already holds. From an empty `out`, a limit of 100000 asks for 65536
// bytes, then 34464; an `out` already at the limit returns true without reading.
bool RegularFile::ReadUpTo(std::size_t limit, std::string& out) {
    while (out.size() < limit) {
        const std::size_t start = out.size();
        const std::size_t want = std::min<std::size_t>(limit - start, 64 * 1024);
        out.resize(start + want);
        const ssize_t got = ::read(static_cast<int>(handle_), out.data() + start, want);
        if (got < 0 && errno == EINTR) {
            // Drops the unfilled bytes, so that the retry starts at the same place.
            out.resize(start);
            continue;
        }
        // Cut back before the error check: even on failure `out` ends with bytes really read,
        // earlier chunks included.
        out.resize(start + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got < 0) {
            readError_.assign(errno, std::generic_category());
            return false;
        }
        if (got == 0) {
            break;
        }
    }
    return true;
}

// For a nonzero size, a result of 0 means the end of the file; only an interrupted call is
// repeated.
std::optional<std::size_t> RegularFile::Read(char* buffer, std::size_t size) {
    // One read: a regular file gives less than asked only at its end, so asking again just to
    // hear so would double the reads of a scan.
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            readError_.assign(errno, std::generic_category());
            return std::nullopt;
        }
    }
}

#else

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& file,
                                             std::error_code& refused) {
    refused.clear();
    // Shared for deletion too, so that a read never makes another program's replacement of
    // the file fail. A folder cannot be opened this way (that needs backup semantics).
    const HANDLE handle =
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Saved before the attribute query, which can replace the thread's last error.
        const DWORD error = ::GetLastError();
        // A folder is refused this way too, though nothing denies it to us.
        const DWORD attributes = ::GetFileAttributesW(file.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            refused.assign(static_cast<int>(error), std::system_category());
        }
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
    // The two 32-bit halves make one number: high 1 and low 2 give 4294967298.
    return RegularFile(reinterpret_cast<std::intptr_t>(handle),
                       static_cast<std::uint64_t>(size.QuadPart), info.dwVolumeSerialNumber,
                       static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow);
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
            readError_.assign(static_cast<int>(::GetLastError()), std::system_category());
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
    // ReadFile takes a 32-bit count: without the cap, a size of 4 GiB would be cast to 0 and look
    // like the end of the file.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, want, &got, nullptr) == 0) {
        readError_.assign(static_cast<int>(::GetLastError()), std::system_category());
        return std::nullopt;
    }
    return got;
}

#endif

}  // namespace maputil
