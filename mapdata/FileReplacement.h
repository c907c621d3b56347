#pragma once

#include <filesystem>
#include <string_view>

namespace maputil {

// Gives the file new contents so that, whatever happens on the way (a full disk, a crash, a
// kill), the file afterwards holds either its old contents or the new ones, whole.
//
// The bytes go to a temporary file in the same folder (named as TemporaryName.h tells), are
// flushed to the disk and then renamed over the old file, which keeps its permission bits,
// its extended attributes (on Linux) and, where allowed, its owner. A symbolic link is written
// through to its target and stays a link, even when the target does not exist yet. Being a rename,
// a write splits a file with several hard links: only this name gets the new contents. A read-only
// file, or a file in a read-only folder, is left untouched. A missing file is created. A failed
// write leaves no temporary file; a successful one removes the temporary files that killed writes
// of the same file left, but never one that a write still running holds (another instance's).
// False when the file was not replaced, with errno telling why (on POSIX systems).
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view contents);

#if defined(__unix__) || defined(__APPLE__)
class FileCalls;

// The same through the given calls (FileCalls.h).
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view contents,
                         FileCalls& calls);
#endif

}  // namespace maputil
