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

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size when it was opened.
    std::uint64_t Size() const { return size_; }

    // Appends the file's bytes from where the last read stopped, until its end or until `out`
    // holds `limit` bytes. False on a read error.
    bool ReadUpTo(std::size_t limit, std::string& out);

  private:
    RegularFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}

    std::intptr_t handle_ = -1;  // the platform's descriptor or handle
    std::uint64_t size_ = 0;
};

}  // namespace maputil
