#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace maputil {

// What the system says when the file or folder cannot be opened for reading, as it words it
// ("Permission denied", "No such file or directory"); nullopt where it can be.
std::optional<std::string> OpenProblem(const std::filesystem::path& path);

// The system's wording of an error number.
std::string SystemReason(int error);

}  // namespace maputil
