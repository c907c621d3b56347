/*
 * Stands in for the user and the image loader when the controller is tested. Questions and
 * warnings are recorded in English, and answers are taken from the front of queues that a test
 * fills beforehand. FakeImage writes the content that FakeImageSource::Load parses, so a small
 * text file serves as an image of a chosen size.
 */
#include "support/FakePrompts.h"

#include <cstdio>

#include "support/TempFolder.h"

namespace maputil::testing {

ShownWarning WarningAsShown(std::string caption, const std::string& text) {
    const auto cut = text.rfind('\n');
    // Paths are absolute in the tests ("/tmp/..." or "Z:\\..."): a last line that does not
    // begin with one is the text's own.
    const auto absolute = [&](std::size_t at) {
        // A text ending in a newline gives `at` equal to its length, which compare accepts and
        // finds unequal.
        return text.compare(at, 1, "/") == 0 || (text.size() > at + 2 && text[at + 1] == ':' &&
                                                 (text[at + 2] == '\\' || text[at + 2] == '/'));
    };
    if (cut == std::string::npos || !absolute(cut + 1)) {
        return {std::move(caption), text, std::nullopt};
    }
    return {std::move(caption), text.substr(0, cut), text.substr(cut + 1)};
}

Answer FakePrompts::Ask(const ToolText& question) {
    questions.push_back(question.English());
    if (answers.empty()) {
        return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

OutsideChangeAnswer FakePrompts::AskAboutOutsideChange(const ToolText& question) {
    questions.push_back(question.English());
    if (outsideChangeAnswers.empty()) {
        return OutsideChangeAnswer::Cancel;
    }
    const OutsideChangeAnswer answer = outsideChangeAnswers.front();
    outsideChangeAnswers.pop_front();
    return answer;
}

std::optional<ImageSize> FakeImageSource::Load(const std::filesystem::path& file) {
    loaded.push_back(file);
    // Cleared before reading, so a failed load leaves no image shown.
    shown.reset();
    const std::string content = ReadWholeFile(file);
    int width = 0;
    int height = 0;
    char separator = 0;
    // Exactly two conversions must succeed. "635x292" gives 2, while one more character, even a
    // newline, fills `separator` and gives 3.
    if (std::sscanf(content.c_str(), "%dx%d%c", &width, &height, &separator) != 2) {
        return std::nullopt;
    }
    shown = file;
    return ImageSize{width, height};
}

std::string FakeImage(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace maputil::testing
