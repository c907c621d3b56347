#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace maputil {

// What the map list shows for a map's name, as UTF-8. A name is the bytes of a file name:
// valid UTF-8 is shown as it is, anything else as Latin-1 (as a Windows program shows a name
// in its code page), so "Caf\xe9" reads "Café".
std::string ShownMapName(std::string_view name);

// The shown names of a whole list, in the same order. Two different names never look the
// same: a Latin-1 name that would look like another entry is marked " (Latin-1)".
std::vector<std::string> ShownMapNames(const std::vector<std::string>& names);

}  // namespace maputil
