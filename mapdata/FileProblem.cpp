/*
 * Finds why a path cannot be read by trying it, as a folder listing or a file stream, and
 * returning the error's text.
 */
#include "mapdata/FileProblem.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace maputil {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

std::optional<std::string> OpenProblem(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::filesystem::directory_iterator listing(path, error);
        return error ? std::optional(error.message()) : std::nullopt;
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        return error.message();
    }
    // The stream gives no reason itself, so errno is cleared to keep out a stale value.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return SystemReason(errno != 0 ? errno : ENOENT);
    }
    return std::nullopt;
}

}  // namespace maputil
