#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace maputil {

// `map-utility --fit NAME [--write]`: fits the map NAME of the folder to the coastlines, with
// its file's calibration as the start, and needs no window or display.
//   found:    the calibration in the file's four-line form on `out`, the fit's quality in one
//             line on `err`; status 0. With --write the map's .cfg is replaced as Write
//             replaces it, and the status is 0 only when it was written (1 otherwise).
//   refused:  the reason on `err`, nothing on `out`, nothing written; status 1.
//   no map, or its image or .cfg unreadable: said on `err`; status 2.
// nullopt when the arguments (the program's name first) do not ask for a fit.
std::optional<int> RunFitCommand(const std::vector<std::string>& arguments,
                                 const std::filesystem::path& mapFolder, std::ostream& out,
                                 std::ostream& err);

// The same for main(): the maps are those beside the program. Builds no application object
// with a window system.
std::optional<int> RunFitCommandLine(int argc, char** argv);

}  // namespace maputil
