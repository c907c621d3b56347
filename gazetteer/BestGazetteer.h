#pragma once

#include <memory>

#include "controller/Gazetteer.h"

namespace maputil {

// The fullest gazetteer this build has: GeoNames' cities where libgeonames is built in, the
// generated city table otherwise.
std::unique_ptr<Gazetteer> BestGazetteer();

}  // namespace maputil
