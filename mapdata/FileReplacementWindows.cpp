#include "mapdata/FileReplacement.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <system_error>

#include "mapdata/FileNameText.h"
#include "mapdata/TemporaryName.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;

// The attributes a replacement carries over. Read-only never gets here (it is refused), and
// the ones the system manages (directory, compressed, encrypted, reparse point...) cannot be
// set by hand.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                  FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
constexpr DWORD kRefusedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
// How often a clash with an existing name is met before giving up: with 62^6 names a clash
// is already rare, so many in a row mean something else is wrong.
constexpr int kNameAttempts = 100;

// The file a write lands in: a symbolic link's final target, or the name itself when it does
// not exist yet.
fs::path WriteTarget(const fs::path& file) {
    std::error_code error;
    auto target = fs::canonical(file, error);
    return error ? file : target;
}

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        const bool ok = !Valid() || ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

  private:
    HANDLE handle_;
};

// TemporaryNameStem keeps the first bytes of the name; a Windows name is UTF-16, so the cut
// must fall between two characters or the stem could not be turned into a file name.
std::string WholeCharacterStem(const std::string& name) {
    std::string stem = TemporaryNameStem(name);
    if (name.size() <= TemporaryNameKeptBytes) {
        return stem;
    }
    std::size_t kept = TemporaryNameKeptBytes;
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    stem.erase(1 + kept, TemporaryNameKeptBytes - kept);
    return stem;
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLeftoverOf(const std::string& candidate, const std::string& stem, const std::string& name) {
    if (IsTemporaryNameOf(candidate, name)) {
        return true;
    }
    return candidate.size() == stem.size() + TemporaryNameRandomLength &&
           candidate.starts_with(stem) &&
           std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(stem.size()),
                       candidate.end(), IsLetterOrDigit);
}

std::string RandomPart() {
    static constexpr char kLetters[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string part;
    for (std::size_t i = 0; i < TemporaryNameRandomLength; ++i) {
        part += kLetters[pick(device)];
    }
    return part;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (::WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// Whether the old file may go: not held open by a program that keeps others from deleting
// it, and not denied to us. Asked before anything is written, so that such a file costs no
// temporary file (Wine's ReplaceFileW even leaves one of its own behind when it meets one).
bool CanBeReplaced(const fs::path& file) {
    const HANDLE probe =
        ::CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(probe);
    return true;
}

bool SetAttributes(HANDLE file, DWORD attributes) {
    FILE_BASIC_INFO info{};  // zero times: left as they are
    info.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

// Removes what earlier writes of this file left when they were killed before their rename.
// A leftover still open by a write in progress cannot be deleted, so a running write of
// another instance is not disturbed while it writes.
void RemoveLeftovers(const fs::path& folder, const std::string& name, const std::string& stem) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto candidate = NameFromPath(it->path().filename());
        if (candidate && IsLeftoverOf(*candidate, stem, name)) {
            ::DeleteFileW(it->path().c_str());
        }
    }
}

}  // namespace

bool ReplaceFileContents(const fs::path& file, std::string_view contents) {
    const fs::path target = WriteTarget(file);
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }

    const DWORD old = ::GetFileAttributesW(target.c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return false;  // no such folder, or a name the system refuses
    }
    if (exists && (old & kRefusedAttributes) != 0) {
        return false;
    }

    if (exists && !CanBeReplaced(target)) {
        return false;
    }

    const auto leaf = NameFromPath(target.filename());
    if (!leaf) {
        return false;  // no stem can be made, nor any map have this name
    }
    const std::string& name = *leaf;
    const std::string stem = WholeCharacterStem(name);

    // A folder is read-only when the system refuses the new file in it: its read-only
    // attribute means nothing for a folder (Explorer sets it on customised ones), while a
    // denying ACL, a write-protected medium or a read-only share all fail this creation.
    fs::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kNameAttempts && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder / PathFromName(stem + RandomPart());
        // Hidden while it is being written, like the dot name of other systems.
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    Handle out(created);
    if (!out.Valid()) {
        return false;
    }

    bool ok = WriteAll(out.Get(), contents);
    ok = ok && SetAttributes(out.Get(), exists ? (old & kKeptAttributes) : FILE_ATTRIBUTE_ARCHIVE);
    ok = ok && ::FlushFileBuffers(out.Get()) != 0;
    ok = out.Close() && ok;
    if (ok) {
        if (exists) {
            ok = ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
            // This failure has already removed the old file and left the new one under its
            // temporary name: finish the move rather than lose both.
            if (!ok && ::GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
                ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
                if (::MoveFileExW(temporary.c_str(), target.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
                    return false;  // the temporary file now holds the only copy: keep it
                }
                ok = true;
            }
        } else {
            ok = ::MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }
    }
    if (!ok) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    RemoveLeftovers(folder, name, stem);
    return true;
}

}  // namespace maputil
