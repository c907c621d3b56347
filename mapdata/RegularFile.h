#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace maputil {

// A file opened for reading that is known to be a regular file. Opening never blocks and
// never reads: a FIFO, a device, a socket or a folder under the name is refused at once, so
// that a hostile name can neither hang the tool nor feed it without end.
class RegularFile {
  public:
    // nullopt when nothing can be opened under the name or it is not a regular file (a link
    // counts as what it points to). `refused` then holds the system's reason when it would not
    // open the name (no such file, permission denied), and is clear when the name opened but
    // is not a regular file.
    static std::optional<RegularFile> Open(const std::filesystem::path& file,
                                           std::error_code& refused);
    static std::optional<RegularFile> Open(const std::filesystem::path& file);

#if defined(__unix__) || defined(__APPLE__)
    // The same for a name inside an open folder: a scan opens each of its files without the
    // system resolving the folder's path again.
    static std::optional<RegularFile> OpenAt(int folderFd, const char* name,
                                             std::error_code& refused);
#endif

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size when it was opened.
    std::uint64_t Size() const {
        return size_;
    }
    // The file itself, whatever name it was opened by: the device (on Windows the volume) and
    // the file's number on it.
    std::uint64_t Device() const {
        return device_;
    }
    std::uint64_t FileNumber() const {
        return fileNumber_;
    }

    // Why the last read that failed did, as the system tells it.
    const std::error_code& ReadError() const {
        return readError_;
    }

    // Appends the file's bytes from where the last read stopped, until its end or until `out`
    // holds `limit` bytes. False on a read error.
    bool ReadUpTo(std::size_t limit, std::string& out);

    // Fills the buffer from where the last read stopped, until it is full or a read gives
    // less than asked: for a regular file, its end. The number of bytes read, or nullopt on a
    // read error.
    std::optional<std::size_t> Read(char* buffer, std::size_t size);

  private:
#if defined(__unix__) || defined(__APPLE__)
    // Takes the descriptor; keeps it only when it is a regular file.
    static std::optional<RegularFile> Checked(int fd, std::error_code& refused);
#endif
    RegularFile(std::intptr_t handle, std::uint64_t size, std::uint64_t device,
                std::uint64_t fileNumber)
        : handle_(handle), size_(size), device_(device), fileNumber_(fileNumber) {}

    std::intptr_t handle_ = -1;  // the platform's descriptor or handle
    std::uint64_t size_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t fileNumber_ = 0;
    std::error_code readError_;
};

}  // namespace maputil
