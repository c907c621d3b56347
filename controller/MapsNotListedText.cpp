#include "controller/MapsNotListedText.h"

#include "controller/ShownMapName.h"
#include "resources/ToolTexts.h"

namespace maputil {

ToolText MapsNotListedText(const MapCatalogue& catalogue) {
    ToolText text;
    for (const SkippedMap& skipped : catalogue.Skipped()) {
        ToolText reason;
        switch (skipped.reason) {
            case SkipReason::NoImage:
                reason = texts::NotListedNoImage;
                break;
            case SkipReason::MissingKeys: {
                std::string keys;
                for (std::size_t i = 0; i < skipped.missingKeys.size(); ++i) {
                    keys += (i == 0 ? "" : ", ") + std::string(skipped.missingKeys[i]);
                }
                reason = {texts::NotListedMissing, {ToolText::Verbatim(keys)}};
                break;
            }
            case SkipReason::NotRegularFile:
                reason = texts::NotListedNotRegular;
                break;
            case SkipReason::BeyondListing:
                reason = {texts::NotListedBeyondListing,
                          {ToolText::Verbatim(std::to_string(MaxMaps))}};
                break;
        }
        text += ToolText(texts::NotListedLine,
                         {ToolText::Verbatim(ShownMapName(skipped.fileName)), reason}) +
                ToolText::Verbatim("\n");
    }
    return text.Pieces().empty() ? ToolText(texts::EveryFileListed) : text;
}

}  // namespace maputil
