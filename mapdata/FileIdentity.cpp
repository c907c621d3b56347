/*
 * Detects whether a file changed between its reading and its overwriting, by comparing two
 * snapshots of its metadata, link text and content hash. The earlier snapshot comes from the
 * caller; the later one is taken by opening and reading the file again.
 */
#include "mapdata/FileIdentity.h"

#include <functional>
#include <system_error>

#include "mapdata/CalibrationFile.h"
#include "mapdata/FileNameText.h"
#include "mapdata/RegularFile.h"

namespace maputil {

FileIdentity IdentityOf(const RegularFile& file, std::string_view bytes,
                        std::optional<std::string> linkTarget) {
    // std::hash need only agree within one run of the program, so identities from different runs
    // cannot be compared.
    return {file.Device(), file.FileNumber(), file.Size(), std::move(linkTarget),
            std::hash<std::string_view>{}(bytes)};
}

std::optional<std::string> LinkTargetOf(const std::filesystem::path& name) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(name, error))) {
        return std::nullopt;
    }
    const auto target = std::filesystem::read_symlink(name, error);
    if (error) {
        return std::nullopt;
    }
    return NameFromPath(target);
}

std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& file) {
    auto opened = RegularFile::Open(file);
    std::string bytes;
    if (!opened || !ReadCalibrationFileBytes(*opened, bytes)) {
        return std::nullopt;
    }
    return IdentityOf(*opened, bytes, LinkTargetOf(file));
}

FileChange ChangeSinceRead(const std::filesystem::path& file, const FileIdentity& asRead) {
    auto target = LinkTargetOf(file);
    // Tested before the contents, so a link pointing elsewhere is reported as such even if the
    // bytes match.
    if (target && target != asRead.linkTarget) {
        return {FileChangeKind::NowALink, std::move(*target)};
    }
    const auto now = IdentifyFile(file);
    if (!now || *now != asRead) {
        return {FileChangeKind::ChangedBytes, {}};
    }
    return {};
}

}  // namespace maputil
