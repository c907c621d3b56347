#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace maputil {

// A file opened for reading that is known to be a regular file. Opening never blocks and
// never reads: a FIFO, a device, a socket or a folder under the name is refused at once, so
// that a hostile name can neither hang the tool nor feed it without end.
class RegularFile {
  public:
    // nullopt when nothing can be opened under the name or it is not a regular file (a link
    // counts as what it points to).
    static std::optional<RegularFile> Open(const std::filesystem::path& file);

#if defined(__unix__) || defined(__APPLE__)
    // The same for a name inside an open folder: a scan opens each of its files without the
    // system resolving the folder's path again. `listedAsRegular`: the folder's listing has
    // just told that the name is a regular file, so its type is not asked again (nor its size:
    // Size() is then 0). Should the name have been swapped since, opening still never blocks
    // and a read never waits.
    static std::optional<RegularFile> OpenAt(int folderFd, const char* name,
                                             bool listedAsRegular = false);
#endif

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size when it was opened (0 when not asked).
    std::uint64_t Size() const {
        return size_;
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
    static std::optional<RegularFile> Checked(int fd);
#endif
    RegularFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}

    std::intptr_t handle_ = -1;  // the platform's descriptor or handle
    std::uint64_t size_ = 0;
};

}  // namespace maputil
