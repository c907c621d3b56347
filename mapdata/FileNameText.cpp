#include "mapdata/FileNameText.h"

#include <system_error>

namespace maputil {

// The char8_t forms of path are the ones the standard defines alike everywhere: the bytes
// themselves on POSIX, UTF-8 converted to and from UTF-16 on Windows.

std::filesystem::path PathFromName(std::string_view name) {
    try {
        return std::filesystem::path(std::u8string(name.begin(), name.end()));
    } catch (const std::system_error&) {
        // A name no file can have; "<" is refused by Windows in every file name.
        return std::filesystem::path(u8"<not a name>");
    }
}

std::optional<std::string> NameFromPath(const std::filesystem::path& path) {
    try {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

}  // namespace maputil
