/*
 * Turns the catalogue's skipped files into one block of text, a line for each file the catalogue
 * kept, with the name made displayable by ShownMapName and the cause worded by Reason. Files that
 * were only counted share a closing line. An empty result cannot occur for a clean scan, which
 * gets a sentence of its own.
 */
#include "controller/MapsNotListedText.h"

#include "controller/ShownMapName.h"
#include "resources/ToolTexts.h"

namespace maputil {
namespace {

ToolText Joined(const std::vector<std::string_view>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The separator goes before each key but the first, so two keys a and b give "a, b" and no
        // keys give an empty text.
        text += (i == 0 ? "" : ", ") + std::string(keys[i]);
    }
    return ToolText::Verbatim(text);
}

ToolText Reason(const SkippedMap& skipped) {
    switch (skipped.cause) {
        case SkipCause::NoImage:
            return texts::NotListedNoImage;
        case SkipCause::MissingKeys:
            return {texts::NotListedMissing, {Joined(skipped.missingKeys)}};
        case SkipCause::ValueDoesNotFit:
            return {texts::NotListedValueDoesNotFit, {Joined(skipped.unfitKeys)}};
        case SkipCause::NotRegularFile:
            return texts::NotListedNotRegular;
        case SkipCause::Unreadable:
            return {texts::NotListedUnreadable, {ToolText::Verbatim(skipped.systemError)}};
        case SkipCause::NameTooLong:
            return texts::NotListedNameTooLong;
        // This cause leaves the switch for the return below it, which also gives the function a
        // result on every path.
        case SkipCause::BeyondLimit:
            break;
    }
    return {texts::NotListedBeyondLimit, {ToolText::Verbatim(std::to_string(MaxMaps))}};
}

}  // namespace

ToolText MapsNotListedText(const MapCatalogue& catalogue) {
    if (catalogue.SkippedCount() == 0) {
        return texts::EveryFileListed;
    }
    const ToolText lineEnd = ToolText::Verbatim("\n");
    ToolText text;
    for (const SkippedMap& skipped : catalogue.Skipped()) {
        text += ToolText(texts::NotListedLine,
                         {ToolText::Verbatim(ShownMapName(skipped.fileName)), Reason(skipped)}) +
                lineEnd;
    }
    // A folder of junk would make a box taller than any screen.
    if (catalogue.SkippedCount() > catalogue.Skipped().size()) {
        // The catalogue may count more skipped files than it keeps: 25 counted and 20 kept makes
        // this line say 5. The test above also keeps the unsigned subtraction from wrapping.
        text += ToolText(texts::NotListedMore,
                         {ToolText::Verbatim(std::to_string(catalogue.SkippedCount() -
                                                            catalogue.Skipped().size()))}) +
                lineEnd;
    }
    return text;
}

}  // namespace maputil
