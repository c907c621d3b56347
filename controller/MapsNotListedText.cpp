#include "controller/MapsNotListedText.h"

#include "controller/ShownMapName.h"
#include "resources/ToolTexts.h"

namespace maputil {

std::string MapsNotListedText(const MapCatalogue& catalogue) {
    std::string text;
    for (const SkippedMap& skipped : catalogue.Skipped()) {
        std::string reason;
        switch (skipped.reason) {
            case SkipReason::NoImage:
                reason = texts::NotListedNoImage;
                break;
            case SkipReason::MissingKeys: {
                std::string keys;
                for (std::size_t i = 0; i < skipped.missingKeys.size(); ++i) {
                    keys += (i == 0 ? "" : ", ") + std::string(skipped.missingKeys[i]);
                }
                reason = Filled(texts::NotListedMissing, {keys});
                break;
            }
            case SkipReason::NotRegularFile:
                reason = texts::NotListedNotRegular;
                break;
            case SkipReason::BeyondListing:
                reason = Filled(texts::NotListedBeyondListing, {std::to_string(MaxMaps)});
                break;
        }
        text += Filled(texts::NotListedLine, {ShownMapName(skipped.fileName), reason}) + "\n";
    }
    return text.empty() ? std::string(texts::EveryFileListed) : text;
}

}  // namespace maputil
