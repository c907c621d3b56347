#pragma once

#include <functional>

namespace maputil {

// Runs a controller command, then shows the scene it leaves.
using RunCommand = std::function<void(const std::function<void()>& command)>;

}  // namespace maputil
