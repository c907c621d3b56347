#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace maputil {

// The core holds file names as std::string: the name's own bytes where the system names files
// with bytes, UTF-8 where it names them with UTF-16 (Windows). Converting through these two
// functions, and never through the path's narrow constructor or string(), keeps the two
// directions the same: on Windows those use the C library's code page one way and UTF-8 the
// other, so a listed name with a non-ASCII character would name another file when opened.

// The path of a file or folder name. On Windows, text that is not UTF-8 names no file that
// can exist.
std::filesystem::path PathFromName(std::string_view name);

// The name a path's text gives; nullopt on Windows for a name holding a lone surrogate, which
// no UTF-8 text can carry.
std::optional<std::string> NameFromPath(const std::filesystem::path& path);

}  // namespace maputil
