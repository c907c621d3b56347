/*
 * Picks the gazetteer at compile time; callers own the result and see only the interface.
 */
#include "gazetteer/BestGazetteer.h"

#if MAP_UTILITY_GEONAMES
#include "gazetteer/GeonamesGazetteer.h"
#endif

namespace maputil {

std::unique_ptr<Gazetteer> BestGazetteer() {
#if MAP_UTILITY_GEONAMES
    return std::make_unique<GeonamesGazetteer>();
#else
    return std::make_unique<TableGazetteer>();
#endif
}

}  // namespace maputil
