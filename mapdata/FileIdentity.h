#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace maputil {

class RegularFile;

// A calibration file as it was read: which file it was, what it held, and for a name that is
// a symbolic link, where the link pointed. Two readings give equal identities only when
// nothing about the file changed between them that the tool could tell apart.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t fileNumber = 0;  // the inode, or the Windows file index
    std::uint64_t size = 0;
    std::optional<std::string> linkTarget;  // the link's own text ("../other/World.cfg")
    std::uint64_t bytesHash = 0;            // of the bytes the reader takes

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of an opened file from the bytes read of it.
FileIdentity IdentityOf(const RegularFile& file, std::string_view bytes,
                        std::optional<std::string> linkTarget);

// What a symbolic link of that name holds; nullopt when the name is no link.
std::optional<std::string> LinkTargetOf(const std::filesystem::path& name);

// The file read again now; nullopt when it cannot be read as a regular file.
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& file);

enum class FileChangeKind {
    None,         // the file is as it was read
    NowALink,     // the name has become a link, or a link to somewhere else
    ChangedBytes  // another file, other bytes, or gone
};

struct FileChange {
    FileChangeKind kind = FileChangeKind::None;
    std::string linkTarget;  // for NowALink: what the link now holds

    friend bool operator==(const FileChange&, const FileChange&) = default;
};

// How the file on disk differs from the one read, told just before it is written over. A name
// that was a link when read and still points to the same place is written through as before;
// only what it points to is compared.
FileChange ChangeSinceRead(const std::filesystem::path& file, const FileIdentity& asRead);

}  // namespace maputil
