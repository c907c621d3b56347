#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace maputil {

// `map-utility --fit NAME [--write]`: fits the map NAME of the folder to the coastlines, with
// its file's calibration as the start, and needs no window or display.
//   found:    the calibration in the file's four-line form on `out`, the fit's quality in one
//             line on `err`; status 0. With `write` the map's .cfg is replaced as Write
//             replaces it, and the status is 0 only when it was written (1 otherwise).
//   refused:  the reason on `err`, nothing on `out`, nothing written; status 1.
//   no map, or its image or .cfg unreadable: said on `err`; status 2.
int RunFitCommand(const std::string& name, bool write, const std::filesystem::path& mapFolder,
                  std::ostream& out, std::ostream& err);

}  // namespace maputil
