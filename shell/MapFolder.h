#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace maputil {

// Where the user's own files go, as the environment tells.
struct UserEnvironment {
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when not set
    std::string home;         // $HOME, or the home folder of the user's account

    friend bool operator==(const UserEnvironment&, const UserEnvironment&) = default;
};

// The environment of this process.
UserEnvironment CurrentUserEnvironment();

// $XDG_DATA_HOME/map-utility/maps, or ~/.local/share/map-utility/maps when XDG_DATA_HOME is not
// set or not an absolute path (which the XDG base directories ask to ignore).
std::filesystem::path UserMapFolder(const UserEnvironment& environment);

// Whether a write into the folder can succeed: someone may write it, and we may. A folder
// without any write permission counts as read-only even to root, as it does to the write.
bool CanWriteFolder(const std::filesystem::path& folder);

// The folder the tool opens when it is given none: the program's own while it can be written,
// otherwise the user's map folder. Touches nothing.
std::filesystem::path DefaultMapFolder(const std::filesystem::path& programFolder,
                                       const UserEnvironment& environment);

enum class MapFolderOrigin {
    Given,          // named by the user
    ProgramFolder,  // the folder that holds the program
    UserFolder,     // the user's map folder, in place of a program folder we cannot write
};

struct MapFolderChoice {
    std::filesystem::path folder;
    MapFolderOrigin origin = MapFolderOrigin::Given;
    // What failed on the way, each as "path: reason".
    std::vector<std::string> failures;

    friend bool operator==(const MapFolderChoice&, const MapFolderChoice&) = default;
};

// DefaultMapFolder, made ready: the user's map folder is made when it is missing (private to
// the user, as the XDG base directories ask), and each map file beside the program, a ".cfg"
// and the ".jpg" of the same name, is copied into it where no file of its name is there.
// Nothing the user has is ever replaced, even when a file of that name appears during the
// copy. When the user's map folder cannot be made, the program's folder is opened instead,
// to read from.
MapFolderChoice ChooseMapFolder(const std::filesystem::path& programFolder,
                                const UserEnvironment& environment);

}  // namespace maputil
