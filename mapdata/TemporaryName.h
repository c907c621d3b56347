#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace maputil {

// The name of the temporary file that a replacement writes first, beside the file it
// replaces:
//   "." + the first TemporaryNameKeptBytes bytes of the file name + "~" + 16 hex digits of a
//   hash of the whole file name + "." + TemporaryNameRandomLength random letters or digits
// Hidden, never ending in ".cfg" (so a leftover is never listed as a map), at most 57 bytes
// long whatever the file name (so every name a folder can hold can be replaced), and
// recognisable as belonging to its file, so that leftovers of a killed write can be removed.
inline constexpr std::size_t TemporaryNameKeptBytes = 32;
inline constexpr std::size_t TemporaryNameRandomLength = 6;

// Everything before the random part, e.g. ".World.cfg~1b6e0c5a8d2f4e97.".
std::string TemporaryNameStem(std::string_view fileName);

// True when the name is the stem of this file name followed by exactly
// TemporaryNameRandomLength ASCII letters or digits.
bool IsTemporaryNameOf(std::string_view candidate, std::string_view fileName);

}  // namespace maputil
